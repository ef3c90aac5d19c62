#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {

// Two copies of one scene, one with a drawing shortcut under test and one
// without: each frame draws both, and their pixels must agree. Derived
// fixtures fill layers_ in their SetUp after calling this one's (and return
// when it skipped for want of GL).
class TwinLayersTest : public ::testing::Test {
 protected:
  static constexpr Size kFrame{96, 128};
  static constexpr Size kDesign{768, 1024};

  void SetUp() override {
    if (!render_test::sharedGL(int(kFrame.width), int(kFrame.height))) GTEST_SKIP() << "no GLES2 context";
    render_test::setUpRenderer(r_, kFrame, kDesign);
    for (RefPtr<Layer>& layer : layers_) {
      layer = Layer::create();
      layer->setContentSize(kDesign);
    }
  }

  // Draws both layers as a frame each; the pixels must agree. The counts of the first.
  Renderer::FrameStats frame() {
    std::vector<uint8_t> px[2];
    Renderer::FrameStats stats;
    for (int i = 0; i < 2; ++i) {
      r_.beginFrame({0, 0, 0, 1});
      layers_[i]->visit(r_, AffineTransform::identity(), 255);
      px[i] = r_.readFrame();
      r_.endFrame();
      if (i == 0) stats = r_.lastFrameStats();
    }
    EXPECT_EQ(px[0], px[1]);
    return stats;
  }

  // 8 x 8 texels of distinct colours, so a hole or part shifted by a texel shows.
  static Texture2D* checkerTexture() {
    std::vector<uint8_t> px(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
      px[size_t(i) * 4 + 0] = uint8_t(30 * (i % 8));
      px[size_t(i) * 4 + 1] = uint8_t(30 * (i / 8));
      px[size_t(i) * 4 + 2] = uint8_t(255 - 3 * i);
      px[size_t(i) * 4 + 3] = 255;
    }
    return Texture2D::createWithRGBA(px.data(), 8, 8, false);
  }

  // A sprite of `texture` over the whole frame, added to `layer` at z 0.
  static Sprite* addBackground(Layer* layer, Texture2D* texture) {
    Sprite* bg = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, true));
    bg->setScale(96, 128);
    bg->setPosition(384, 512);
    layer->addChild(bg, 0);
    return bg;
  }

  Renderer r_;
  RefPtr<Layer> layers_[2];
};

}  // namespace eng
