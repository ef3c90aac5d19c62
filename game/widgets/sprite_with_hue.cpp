/*
 * Draws textures through one cached fragment program that multiplies colour by a 3 x 3 matrix and
 * alpha by a separate factor. The factories set the texture and then the shader, whose setup ends
 * in the colour update that fills both uniforms. After that a new hue rewrites the matrix alone,
 * while an opacity change rewrites matrix and factor together. At draw time the matrix entries
 * help decide whether the program is needed at all.
 */
#include "game/widgets/sprite_with_hue.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>

#include "engine/render/draw_shortcuts.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

using namespace eng;

const char* colorRotationShaderBody() {
  // The vertex colour is left out on purpose: opacity comes in through the
  // matrix and u_alpha, and a tint is not this sprite's business.
  return R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
}
)";
}

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
  auto* s = new SpriteWithHue();
  s->setTexture(file);
  s->setupDefaultSettings();
  s->initShader();
  s->autorelease();
  return s;
}

SpriteWithHue* SpriteWithHue::create(const std::string& file, const Rect& rect) {
  SpriteWithHue* s = create(file);
  s->setTextureRect(rect);
  return s;
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture2D* texture) {
  auto* s = new SpriteWithHue();
  s->initWithTexture(texture);
  s->autorelease();
  return s;
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture2D* texture, const Rect& rect) {
  auto* s = new SpriteWithHue();
  s->initWithTexture(texture, rect);
  s->autorelease();
  return s;
}

SpriteWithHue::SpriteWithHue() = default;

bool SpriteWithHue::initWithTexture(Texture2D* texture) {
  const Size size = texture ? texture->contentSize() : Size();
  return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool SpriteWithHue::initWithTexture(Texture2D* texture, const Rect& rect) {
  setTexture(texture);
  setTextureRect(rect);
  setupDefaultSettings();
  initShader();
  return true;
}

void SpriteWithHue::setupDefaultSettings() { hue_ = 0; }

// The first sprite compiles the program and later ones find it under the key. The state must be
// set before the colour update runs, because both uniform setters skip a sprite without one.
void SpriteWithHue::initShader() {
  GLProgramCache& cache = GLProgramCache::instance();
  GLProgram* program = cache.getProgram(kProgramKey);
  if (!program) {
    program = GLProgram::createWithSources(GLProgram::kPositionTextureColorVertex, shaderBody());
    program->setDebugName(kProgramKey);
    cache.addProgram(kProgramKey, program);
  }
  setGLProgramState(GLProgramState::create(program));
  onColorOrOpacityChanged();
}

std::string SpriteWithHue::shaderBody() const { return colorRotationShaderBody(); }

// A hue of 2 pi / 3, about 2.0944, turns red into green, green into blue and blue into red.
// u_alpha does not depend on the hue, so it is left alone.
void SpriteWithHue::setHue(float radians) {
  hue_ = radians;
  updateColorMatrix();
}

float SpriteWithHue::getAlpha() const { return float(getDisplayedOpacity()) / 255.0f; }

void SpriteWithHue::updateAlpha() {
  if (GLProgramState* state = getGLProgramState()) state->setUniformFloat("u_alpha", getAlpha());
}

void SpriteWithHue::updateColorMatrix() {
  // Rebuilt from the hue each time, since premultiplying scales the entries in place and would
  // otherwise compound: at opacity 128 the hue 0 diagonal is 0.502, not 0.252.
  hueMatrix(matrix_->m, hue_);
  premultiplyAlpha(matrix_->m, getAlpha());
  GLProgramState* state = getGLProgramState();
  if (!state) return;
  state->setUniformCallback(
      "u_hue", [matrix = matrix_](GLProgram*, int location) { hueUniformCallback(matrix->m, location); });
}

void SpriteWithHue::hueUniformCallback(const Mat3& m, int location) {
  if (location < 0) return;
  // OpenGL ES 2.0 accepts only GL_FALSE for the transpose argument.
  glUniformMatrix3fv(location, 1, GL_FALSE, &m[0][0]);
}

void SpriteWithHue::draw(eng::Renderer& renderer, const eng::AffineTransform& worldTransform) {
  // Hue 0 composes its rotations to within 1e-7 of the identity; 1e-5 moves
  // no channel by a hundredth of a step, so the pixels come out the same.
  const Mat3& m = matrix_->m;
  // The tint matters here because the standard program would show it, while the hue shader ignores
  // it.
  bool identity =
      eng::drawShortcutsOn() && getDisplayedOpacity() == 255 && getColor() == eng::Color3B{255, 255, 255};
  // A full turn, 2 pi as a float, still passes; a hue of 0.001 leaves off-diagonal entries near
  // 0.00058 and keeps the shader.
  for (int i = 0; i < 3 && identity; ++i)
    for (int j = 0; j < 3 && identity; ++j) identity = std::fabs(m[i][j] - (i == j ? 1.0f : 0.0f)) <= 1e-5f;
  drawWith(renderer, worldTransform, identity ? nullptr : getGLProgramState());
}

void SpriteWithHue::onColorOrOpacityChanged() {
  Sprite::onColorOrOpacityChanged();
  updateColorMatrix();
  updateAlpha();
}

void SpriteWithHue::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  Sprite::describe(out);
  char hue[32];
  std::snprintf(hue, sizeof hue, "%g", double(hue_));
  out.emplace_back("hue", hue);
}
