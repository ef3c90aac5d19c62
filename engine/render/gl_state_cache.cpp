/*
 * Remembers the GL state last set in the current context and skips calls that would set it again.
 * The setters fetch the record through state(), which starts an empty one when the context
 * generation has changed, then compare, call GL if needed, count the call and store the new value.
 * Record and counters are shared by the whole process without locking, so calls belong on the
 * thread that has the context. Code that changes this state directly must be followed by
 * invalidate(), and deleted names must be passed to the forget methods.
 */
#include "engine/render/gl_state_cache.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/render/gl_context_state.h"
#include "engine/render/gl_program.h"

namespace eng {

namespace {

// What the current context is known to have; `known*` false means "ask GL
// again", i.e. the next set is always made.
struct Known {
  uint32_t generation = 0;
  bool knownProgram = false, knownTexture = false, knownBlend = false, knownScissorTest = false,
       knownScissorBox = false, knownBuffers = false, knownLayout = false, knownFixed = false;
  uint32_t program = 0, texture = 0;
  bool blendEnabled = false;
  // Separate from knownBlend: while blending is off the function is not sent, so the toggle can be
  // known and the function not.
  bool blendFuncSet = false;
  BlendFunc blend;
  bool scissorTest = false;
  int box[4] = {0, 0, 0, 0};
  uint32_t arrayBuffer = 0, elementBuffer = 0;
  uint32_t layoutBuffer = 0;
  size_t layoutOffset = 0;
};

Known known;
GLStateCache::Counts counted;

// The state of another context (or of a lost one) says nothing about this one.
Known& state() {
  if (known.generation != GLContextState::generation()) {
    known = Known{};
    known.generation = GLContextState::generation();
  }
  return known;
}

}  // namespace

void GLStateCache::useProgram(uint32_t program) {
  Known& k = state();
  if (k.knownProgram && k.program == program) return;
  glUseProgram(program);
  ++counted.programs;
  k.knownProgram = true;
  k.program = program;
}

void GLStateCache::bindTexture(uint32_t texture) {
  Known& k = state();
  if (k.knownTexture && k.texture == texture) return;
  // The texture unit is chosen only when nothing is known, then stays at 0. The first bind
  // therefore counts as 2 calls and a later change as 1.
  if (!k.knownTexture) {
    glActiveTexture(GL_TEXTURE0);
    ++counted.textures;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  ++counted.textures;
  k.knownTexture = true;
  k.texture = texture;
}

void GLStateCache::forgetProgram(uint32_t program) {
  Known& k = state();
  // Clearing the flag is enough, as the old number is not trusted without it. If program 7 is
  // deleted and a new one also gets the name 7, useProgram(7) then makes its call.
  if (k.program == program) k.knownProgram = false;
}

void GLStateCache::forgetTexture(uint32_t texture) {
  Known& k = state();
  if (k.texture == texture) k.knownTexture = false;
}

void GLStateCache::forgetBuffer(uint32_t buffer) {
  Known& k = state();
  // One flag covers both bindings, so losing either buffer makes the next bindBuffers() bind both
  // again.
  if (k.arrayBuffer == buffer || k.elementBuffer == buffer) k.knownBuffers = false;
  if (k.layoutBuffer == buffer) k.knownLayout = false;
}

void GLStateCache::setBlend(const BlendFunc& blend) {
  Known& k = state();
  // Drawing with function A, then disabled, then A again costs two more toggles but no second
  // glBlendFunc, as A is still remembered.
  const bool enable = !(blend == BlendFunc::disabled());
  if (!k.knownBlend || k.blendEnabled != enable) {
    if (enable)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    ++counted.blendToggles;
    if (!k.knownBlend) k.blendFuncSet = false;
    k.knownBlend = true;
    k.blendEnabled = enable;
  }
  // With blending off the function does not matter: leave it for the next blended batch.
  if (!enable || (k.blendFuncSet && k.blend == blend)) return;
  glBlendFunc(blend.src, blend.dst);
  ++counted.blendFuncs;
  k.blendFuncSet = true;
  k.blend = blend;
}

void GLStateCache::setScissorTest(bool enabled) {
  Known& k = state();
  if (k.knownScissorTest && k.scissorTest == enabled) return;
  if (enabled)
    glEnable(GL_SCISSOR_TEST);
  else
    glDisable(GL_SCISSOR_TEST);
  ++counted.scissorToggles;
  k.knownScissorTest = true;
  k.scissorTest = enabled;
}

// x and y are the lower left corner in window pixels, as glScissor takes them.
void GLStateCache::setScissorBox(int x, int y, int width, int height) {
  Known& k = state();
  const int box[4] = {x, y, width, height};
  if (k.knownScissorBox && std::equal(box, box + 4, k.box)) return;
  glScissor(x, y, width, height);
  ++counted.scissorBoxes;
  k.knownScissorBox = true;
  std::copy(box, box + 4, k.box);
}

void GLStateCache::bindBuffers(uint32_t arrayBuffer, uint32_t elementBuffer) {
  Known& k = state();
  if (k.knownBuffers && k.arrayBuffer == arrayBuffer && k.elementBuffer == elementBuffer) return;
  // Going from buffers (3, 4) to (3, 5) makes one call; with nothing known it makes two.
  if (!k.knownBuffers || k.arrayBuffer != arrayBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    ++counted.buffers;
  }
  if (!k.knownBuffers || k.elementBuffer != elementBuffer) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
    ++counted.buffers;
  }
  k.knownBuffers = true;
  k.arrayBuffer = arrayBuffer;
  k.elementBuffer = elementBuffer;
}

// glVertexAttribPointer captures the array buffer bound at that moment, so the buffer is compared
// as well as the offset. The layout is recorded before the caller sets the pointers: a true result
// must not be ignored.
bool GLStateCache::needsVertexLayout(uint32_t arrayBuffer, size_t byteOffset) {
  Known& k = state();
  if (k.knownLayout && k.layoutBuffer == arrayBuffer && k.layoutOffset == byteOffset) return false;
  // Enabled arrays stay enabled, so a change of buffer or offset alone needs new pointers but not
  // these calls.
  if (!k.knownLayout) {
    glEnableVertexAttribArray(GLProgram::kAttribPosition);
    glEnableVertexAttribArray(GLProgram::kAttribColor);
    glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
  }
  ++counted.vertexLayouts;
  k.knownLayout = true;
  k.layoutBuffer = arrayBuffer;
  k.layoutOffset = byteOffset;
  return true;
}

void GLStateCache::setFixedState() {
  Known& k = state();
  if (k.knownFixed) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ++counted.fixed;
  k.knownFixed = true;
}

void GLStateCache::invalidate() {
  // The counters live outside Known and keep their values; only resetCounts() clears them.
  known = Known{};
  known.generation = GLContextState::generation();
}

const GLStateCache::Counts& GLStateCache::counts() { return counted; }

void GLStateCache::resetCounts() { counted = {}; }

}  // namespace eng
