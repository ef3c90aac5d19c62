#include "game/screens/draw_warmup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/widgets/sprite_with_hue.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/game/widgets/hue_frame_test.h"

namespace {

using eng::Color4B;

constexpr eng::Size kDesign{768, 1024};
constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kSeeThrough{0, 128, 0, 128};

using DrawWarmupTest = HueFrameTest;

// The warm-up runs between frames, while the loading screen shows: it must
// leave the frame on screen as it was, the next frame must draw as if it
// never ran, and what the scenes then draw must need no variant it left out.
TEST_F(DrawWarmupTest, LeavesNoTraceAndLeavesNoVariantToBuildLater) {
  REQUIRE_GL(768, 1024);
  eng::Renderer r;
  render_test::setUpRenderer(r, kDesign);
  eng::RefPtr<eng::Node> shown = eng::Node::create();
  eng::Sprite* plain = eng::Sprite::createWithTexture(render_test::solidTexture(60, 60, kBlue));
  plain->setPosition({200, 300});
  shown->addChild(plain);
  auto drawFrame = [&](eng::Node* root) {
    r.beginFrame({1, 1, 1, 1});
    root->visit(r, eng::AffineTransform::identity(), 255);
    r.endFrame();
    return r.readFrame();
  };
  const std::vector<uint8_t> before = drawFrame(shown.get());

  DrawWarmup warmup;
  EXPECT_FALSE(warmup.step(r, 1));  // one a frame: more are left
  EXPECT_TRUE(warmup.step(r, SIZE_MAX));
  EXPECT_TRUE(warmup.done());
  EXPECT_TRUE(r.readFrame() == before) << "the frame on screen changed";
  EXPECT_TRUE(drawFrame(shown.get()) == before) << "the next frame drew otherwise";

  // What the scenes draw: opaque and see-through images, turned hues, opaque
  // and faded, particles adding light, and a render texture painted into.
  const std::set<eng::Renderer::DrawVariant> warmed = r.variantsIssued();
  eng::RefPtr<eng::Node> scene = eng::Node::create();
  for (int i = 0; i < 2; ++i) {
    SpriteWithHue* hue = SpriteWithHue::createWithTexture(render_test::solidTexture(60, 60, kRed));
    hue->setPosition({300.0f + 100 * i, 500});
    hue->setHue(2);
    hue->setOpacity(i == 0 ? 255 : 128);
    scene->addChild(hue);
  }
  eng::Sprite* glass = eng::Sprite::createWithTexture(render_test::solidTexture(60, 60, kSeeThrough));
  glass->setPosition({100, 100});
  scene->addChild(glass);
  eng::Sprite* light = eng::Sprite::createWithTexture(render_test::solidTexture(60, 60, kSeeThrough));
  light->setBlendFunc({eng::BlendFunc::kOne, eng::BlendFunc::kOne});
  light->setPosition({600, 100});
  scene->addChild(light);
  drawFrame(scene.get());
  eng::RefPtr<eng::RenderTexture> canvas = eng::RenderTexture::create(r, 64, 64);
  for (const eng::BlendFunc blend : {eng::BlendFunc::premultiplied(), eng::BlendFunc::disabled()}) {
    eng::RefPtr<eng::Sprite> stamp = eng::Sprite::createWithTexture(render_test::solidTexture(8, 8, kBlue));
    stamp->setBlendFunc(blend);
    stamp->setPosition({32, 32});
    canvas->begin();
    canvas->drawNode(stamp.get());
    canvas->end();
  }
  for (const auto& v : r.variantsIssued()) {
    EXPECT_TRUE(warmed.count(v)) << v.program->debugName() << " blend " << v.blend.src << "," << v.blend.dst
                                 << (v.offscreen ? " offscreen" : " on the frame") << " was not warmed";
  }
}

}  // namespace
