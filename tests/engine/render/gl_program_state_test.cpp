/*
 * Checks that what a GLProgramState stores under a uniform's name reaches the shader when a sprite
 * using that state is drawn. The first test looks at the stored values alone; the other two draw
 * through a Renderer and read pixels back, one with a working fragment shader and one with a
 * shader that fails to compile. A state holds a plain value or a callback for a name, and the
 * callback does its own upload at draw time.
 */
#include "engine/render/gl_program_state.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

using render_test::near;

// The shape of the hue sprite: own fragment shader with a mat3 set per draw
// and a float stored on the state.
const char* const kTintFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_matrix;
uniform float u_alpha;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  gl_FragColor = vec4(u_matrix * texel.rgb, texel.a * u_alpha);
}
)";

TEST(GLProgramStateValues, StoredWithoutAContext) {
  // Neither source is valid GLSL; storing and finding values has to work without the program being
  // compiled.
  RefPtr<GLProgramState> s = GLProgramState::create(GLProgram::createWithSources("x", "y"));
  s->setUniformFloat("u_alpha", 0.5f);
  const float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  s->setUniformMat3("u_matrix", m);
  ASSERT_NE(s->findUniform("u_alpha"), nullptr);
  EXPECT_EQ(s->findUniform("u_alpha")->floats[0], 0.5f);
  EXPECT_EQ(s->findUniform("u_matrix")->floats[8], 9.0f);
  s->setUniformCallback("u_matrix", [](GLProgram*, int) {});  // a callback replaces the value
  EXPECT_EQ(s->findUniform("u_matrix"), nullptr);
  EXPECT_TRUE(s->hasUniformCallback("u_matrix"));
  // No program, no state: the caller gets null back.
  EXPECT_EQ(GLProgramState::create(nullptr), nullptr);
}

TEST(GLProgramStatePixels, CustomShaderGetsStoredAndPerDrawUniforms) {
  REQUIRE_GL(768, 1024);
  GLProgram* program = GLProgram::createWithSources(GLProgram::kPositionTextureColorVertex, kTintFragment);
  GLProgramCache::instance().addProgram("test_tint", program);
  ASSERT_EQ(GLProgramCache::instance().getProgram("test_tint"), program);

  Renderer r;
  render_test::setUpRenderer(r, {768, 1024});
  RefPtr<Node> root = Node::create();
  int callbacks = 0;
  for (int i = 0; i < 2; ++i) {
    Sprite* s = Sprite::createWithTexture(render_test::solidTexture(50, 50, {255, 0, 0, 255}));
    s->setPosition(100.0f + 200.0f * float(i), 100);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformFloat("u_alpha", 1.0f);
    // Sprite 0 turns red into green, sprite 1 into blue: each draw sees its own matrix.
    state->setUniformCallback("u_matrix", [i, &callbacks](GLProgram*, int location) {
      ++callbacks;
      // Sent untransposed, the floats run column by column, and the texel's red multiplies the
      // first three. For sprite 0 that column is (0, 1, 0), so red (1, 0, 0) comes out green; for
      // sprite 1 it is (0, 0, 1), blue.
      const float m[9] = {0, i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, 0, 0, 0, 0, 0, 0};
      glUniformMatrix3fv(location, 1, GL_FALSE, m);
    });
    s->setGLProgramState(state);
    root->addChild(s);
  }
  r.beginFrame({0, 0, 0, 1});
  root->visit(r, AffineTransform::identity(), 255);
  r.endFrame();
  EXPECT_EQ(callbacks, 2);
  const auto px = r.readFrame();
  EXPECT_TRUE(
      near(render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {100, 100}), {0, 255, 0, 255}));
  EXPECT_TRUE(
      near(render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {300, 100}), {0, 0, 255, 255}));
  // The cache is shared by the whole process, so the name is not left pointing at this test's
  // program.
  GLProgramCache::instance().addProgram("test_tint", nullptr);
}

TEST(GLProgramStatePixels, ABrokenShaderLogsOnceAndDrawsNothing) {
  REQUIRE_GL(768, 1024);
  test::LogCapture log;
  RefPtr<GLProgram> broken =
      GLProgram::createWithSources(GLProgram::kPositionTextureColorVertex, "void main() { oops }");
  broken->setDebugName("broken");
  RefPtr<GLProgramState> state = GLProgramState::create(broken.get());
  Renderer r;
  render_test::setUpRenderer(r, {768, 1024});
  RefPtr<Sprite> s = Sprite::createWithTexture(render_test::solidTexture(50, 50, {255, 0, 0, 255}));
  s->setPosition(100, 100);
  s->setGLProgramState(state.get());
  // One frame would not show a repeat: the failure must be remembered, or the second and third
  // frames would log it again.
  for (int frame = 0; frame < 3; ++frame) {
    r.beginFrame({0, 0, 0, 1});
    s->visit(r, AffineTransform::identity(), 255);
    r.endFrame();
  }
  log.stop();
  EXPECT_TRUE(broken->failed());
  // Fatal, because the next check reads lines[0].
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("shader broken: fragment shader does not compile"), std::string::npos)
      << log.lines[0];
  // The sprite's own spot keeps the clear colour: its red texture is not drawn with some other
  // program instead.
  EXPECT_TRUE(near(render_test::framePixelAtPoint(r.readFrame(), {768, 1024}, {768, 1024}, {100, 100}),
                   {0, 0, 0, 255}));
}

}  // namespace
}  // namespace eng
