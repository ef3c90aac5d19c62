// Between the batches of a flush only the GL state that differs is set:
// counted through GLStateCache, which every state change goes through.
#include "engine/render/gl_state_cache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "tests/engine/render/gl_test_support.h"

namespace eng {
namespace {

using render_test::near;
using render_test::quadOver;
using render_test::solidTexture;

constexpr Size kFrame{64, 64};

class GLStateCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render_test::sharedGL(int(kFrame.width), int(kFrame.height))) GTEST_SKIP() << "no GLES2 context";
    render_test::setUpRenderer(r_, kFrame, kFrame);
    a_ = solidTexture(2, 2, {255, 0, 0, 255});
    b_ = solidTexture(2, 2, {0, 0, 255, 255});
    // Uploaded now, so that a draw's counts are the draw's alone.
    ASSERT_TRUE(a_->bind() && b_->bind());
  }
  void quad(Texture2D* t, BlendFunc blend, float x = 0) {
    const V3F_C4B_T2F_Quad q = quadOver({x, 0, 8, 8});
    r_.drawQuads(t, nullptr, blend, &q, 1);
  }
  Renderer r_;
  RefPtr<Texture2D> a_, b_;
};

TEST_F(GLStateCacheTest, NothingIsSetAgainThatDidNotChange) {
  using C = GLStateCache::Counts;
  const BlendFunc on = BlendFunc::premultiplied(), off = BlendFunc::disabled();
  const struct Case {
    const char* what;
    std::function<void()> draw;
    int drawCalls;
    C expected;  // programs, textures, blend toggles, blend funcs, scissor toggles, boxes, buffers, layouts,
                 // fixed
  } cases[] = {
      // The first texture bind also selects texture unit 0.
      {"textures alternate",
       [&] {
         for (int i = 0; i < 4; ++i) quad(i % 2 ? b_.get() : a_.get(), on, float(i) * 8);
       },
       4, C{1, 5, 1, 1, 1, 0, 2, 1, 1}},
      {"blend functions alternate",
       [&] {
         quad(a_.get(), on);
         quad(a_.get(), BlendFunc::additive());
         quad(a_.get(), on);
       },
       3, C{1, 2, 1, 3, 1, 0, 2, 1, 1}},
      {"blending off and on again",
       [&] {
         quad(a_.get(), off);
         quad(a_.get(), on);
         quad(a_.get(), off);
       },
       3, C{1, 2, 3, 1, 1, 0, 2, 1, 1}},
      {"a second and third flush in the frame",
       [&] {
         quad(a_.get(), on);
         r_.pushScissor({0, 0, 32, 32});
         quad(a_.get(), on);
         quad(b_.get(), on);
         r_.popScissor();
         quad(b_.get(), on);
       },
       4, C{1, 3, 1, 1, 3, 1, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    r_.beginFrame({0, 0, 0, 1});
    GLStateCache::resetCounts();
    c.draw();
    r_.endFrame();
    const C& n = GLStateCache::counts();
    EXPECT_EQ(r_.lastFrameStats().drawCalls, c.drawCalls) << c.what;
    const C& e = c.expected;
    EXPECT_EQ(n.programs, e.programs) << c.what;
    EXPECT_EQ(n.textures, e.textures) << c.what;
    EXPECT_EQ(n.blendToggles, e.blendToggles) << c.what;
    EXPECT_EQ(n.blendFuncs, e.blendFuncs) << c.what;
    EXPECT_EQ(n.scissorToggles, e.scissorToggles) << c.what;
    EXPECT_EQ(n.scissorBoxes, e.scissorBoxes) << c.what;
    EXPECT_EQ(n.buffers, e.buffers) << c.what;
    EXPECT_EQ(n.vertexLayouts, e.vertexLayouts) << c.what;
    EXPECT_EQ(n.fixed, e.fixed) << c.what;
  }
}

// Over 65536 vertices the 16-bit indices need a second vertex run: the
// attributes are pointed anew once, and every quad still lands.
TEST_F(GLStateCacheTest, ALongFlushPointsTheAttributesOncePerVertexRun) {
  std::vector<V3F_C4B_T2F_Quad> quads(20000, quadOver({0, 0, 64, 64}));
  quads.back() = quadOver({32, 0, 32, 64});
  r_.beginFrame({0, 0, 0, 1});
  GLStateCache::resetCounts();
  r_.drawQuads(a_.get(), nullptr, BlendFunc::disabled(), quads.data(), quads.size() - 1);
  r_.drawQuads(b_.get(), nullptr, BlendFunc::disabled(), &quads.back(), 1);
  r_.endFrame();
  EXPECT_EQ(GLStateCache::counts().vertexLayouts, 2);
  EXPECT_EQ(r_.lastFrameStats().drawCalls, 3);  // 16384 quads, the rest of the red, the blue
  const auto px = r_.readFrame();
  EXPECT_TRUE(near(render_test::pixelAt(px, 64, 10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(near(render_test::pixelAt(px, 64, 50, 10), {0, 0, 255, 255}));
}

// Two states of one program with their own values, drawn in turn: each
// batch gets its state's values though the program skips re-sending them.
TEST_F(GLStateCacheTest, ProgramStatesTakingTurnsEachDrawWithTheirOwnValues) {
  RefPtr<GLProgram> program = GLProgram::createWithSources(GLProgram::kPositionTextureColorVertex, R"(
precision mediump float;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)");
  RefPtr<GLProgramState> red = GLProgramState::create(program.get());
  RefPtr<GLProgramState> blue = GLProgramState::create(program.get());
  red->setUniformVec4("u_tint", 1, 0, 0, 1);
  blue->setUniformVec4("u_tint", 0, 0, 1, 1);
  auto draw = [&] {
    r_.beginFrame({0, 0, 0, 1});
    for (int i = 0; i < 3; ++i) {
      const V3F_C4B_T2F_Quad q = quadOver({float(i) * 16, 0, 16, 64});
      r_.drawQuads(a_.get(), i == 1 ? blue.get() : red.get(), BlendFunc::disabled(), &q, 1);
    }
    r_.endFrame();
    return r_.readFrame();
  };
  auto px = draw();
  EXPECT_TRUE(near(render_test::pixelAt(px, 64, 8, 32), {255, 0, 0, 255}));
  EXPECT_TRUE(near(render_test::pixelAt(px, 64, 24, 32), {0, 0, 255, 255}));
  EXPECT_TRUE(near(render_test::pixelAt(px, 64, 40, 32), {255, 0, 0, 255}));
  red->setUniformVec4("u_tint", 0, 1, 0, 1);  // a changed value is sent again
  px = draw();
  EXPECT_TRUE(near(render_test::pixelAt(px, 64, 40, 32), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace eng
