// Draw-call counting. The counts are the same with and without GL, so these
// run in the logic-only mode too.
#include <gtest/gtest.h>

#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::solidTexture;

// Draws root once through a Renderer made for this call, so no count carries over from another
// scene; the stats are taken after endFrame has closed the frame they describe.
Renderer::FrameStats drawFrame(Node* root) {
  Renderer r;
  render_test::setUpRenderer(r, {768, 1024});
  r.beginFrame({0, 0, 0, 1});
  root->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  return r.lastFrameStats();
}

TEST(RenderBatching, ThousandSpritesOfOneTextureAreOneDrawCall) {
  RefPtr<Texture2D> texture = solidTexture(8, 8, {255, 0, 0, 255});
  RefPtr<Node> root = Node::create();
  for (int i = 0; i < 1000; ++i) {
    Sprite* s = Sprite::createWithTexture(texture.get());
    // The remainders keep every position inside the 768 x 1024 frame while spreading the sprites
    // out: number 999 goes to (299, 999).
    s->setPosition(float(i % 700), float(i % 1000));
    root->addChild(s);
  }
  const auto stats = drawFrame(root.get());
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.quads, 1000);
}

TEST(RenderBatching, ChangesOfTextureBlendOrStateSplitBatches) {
  RefPtr<Texture2D> a = solidTexture(8, 8, {255, 0, 0, 255}), b = solidTexture(8, 8, {0, 255, 0, 255});
  RefPtr<GLProgramState> own =
      GLProgramState::create(GLProgramCache::instance().getProgram(GLProgramCache::kPositionTextureColor));
  const struct {
    const char* what;
    std::function<void(Sprite*, int)> setUp;
    // Out of ten sprites: 10 means no two neighbours merged, 1 means all of them did.
    int drawCalls;
  } cases[] = {
      {"textures alternate", [&](Sprite* s, int i) { s->setTexture(i % 2 ? a.get() : b.get()); }, 10},
      {"blend alternates",
       [&](Sprite* s, int i) {
         // Even sprites keep the blend they were created with, so each one differs from the next.
         if (i % 2) s->setBlendFunc(BlendFunc::disabled());
       },
       10},
      {"one shared state", [&](Sprite* s, int) { s->setGLProgramState(own.get()); }, 1},
      {"a state each, with a callback",
       [&](Sprite* s, int) {
         // Texture and program are the same for all ten; a state object per sprite is what keeps
         // them apart.
         GLProgramState* st = GLProgramState::create(own->program());
         st->setUniformCallback("u_hue", [](GLProgram*, int) {});
         s->setGLProgramState(st);
       },
       10},
  };
  for (const auto& c : cases) {
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 10; ++i) {
      Sprite* s = Sprite::createWithTexture(a.get());
      c.setUp(s, i);
      root->addChild(s);
    }
    EXPECT_EQ(drawFrame(root.get()).drawCalls, c.drawCalls) << c.what;
  }
}

// 16-bit indices cap a batch; beyond it the batcher splits rather than wraps.
TEST(RenderBatching, HugeBatchesSplitAtTheIndexLimit) {
  Renderer r;
  r.beginFrame({0, 0, 0, 1});
  // Four vertices a quad make 80000, and 16-bit indices reach 65536: the first batch holds 16384
  // quads, the second the remaining 3616.
  std::vector<V3F_C4B_T2F_Quad> quads(20000);
  r.drawQuads(nullptr, nullptr, BlendFunc::premultiplied(), quads.data(), quads.size());
  const V3F_C4B_T2F tri[3];
  // Index 7 points past the three vertices passed, so the whole call is refused and adds neither a
  // triangle nor a third draw call.
  const uint16_t bad[3] = {0, 1, 7};
  r.drawTriangles(nullptr, nullptr, BlendFunc::premultiplied(), tri, 3, bad, 3);  // dropped, no crash
  r.endFrame();
  EXPECT_EQ(r.lastFrameStats().drawCalls, 2);
  EXPECT_EQ(r.lastFrameStats().quads, 20000);
  EXPECT_EQ(r.lastFrameStats().triangles, 0);
}

}  // namespace
}  // namespace eng
