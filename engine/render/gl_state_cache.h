#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/color.h"

namespace eng {

// The GL state the engine draws with, as last set in the current context, so
// that a call which would not change it is never made: the driver pays for
// each one (llvmpipe revalidates the whole pipeline). Everything that binds
// textures, uses programs or sets blending and clipping goes through here.
// What is known is forgotten with a new context generation and by
// invalidate(), which the renderer calls at each frame start in case code
// outside the engine touched GL.
class GLStateCache {
 public:
  // GL calls made through the cache since resetCounts(); for tests and stats.
  struct Counts {
    int programs = 0;        // glUseProgram
    int textures = 0;        // glBindTexture (and glActiveTexture)
    int blendToggles = 0;    // glEnable/glDisable(GL_BLEND)
    int blendFuncs = 0;      // glBlendFunc
    int scissorToggles = 0;  // glEnable/glDisable(GL_SCISSOR_TEST)
    int scissorBoxes = 0;    // glScissor
    int buffers = 0;         // glBindBuffer
    int vertexLayouts = 0;   // the attribute set-ups (enables and pointers) for one vertex base
    int fixed = 0;           // depth test and face culling off
    int total() const {
      return programs + textures + blendToggles + blendFuncs + scissorToggles + scissorBoxes + buffers +
             vertexLayouts + fixed;
    }
  };

  static void useProgram(uint32_t program);
  static void bindTexture(uint32_t texture);  // on texture unit 0, the only one used
  // A deleted name may come back from glGen*: it must not look bound.
  static void forgetProgram(uint32_t program);
  static void forgetTexture(uint32_t texture);
  static void forgetBuffer(uint32_t buffer);  // also drops a vertex layout that points into it
  // (GL_ONE, GL_ZERO) turns blending off: the same pixels, without reading the target.
  static void setBlend(const BlendFunc& blend);
  static void setScissorTest(bool enabled);
  static void setScissorBox(int x, int y, int width, int height);
  static void bindBuffers(uint32_t arrayBuffer, uint32_t elementBuffer);
  // True when the vertex attributes must be pointed at `byteOffset` of the
  // bound array buffer (the caller then does it); records that they are.
  static bool needsVertexLayout(uint32_t arrayBuffer, size_t byteOffset);
  // Depth test and culling off (2D draws use neither); once per context or invalidate().
  static void setFixedState();
  static void invalidate();  // nothing is known any more

  static const Counts& counts();
  static void resetCounts();
};

}  // namespace eng
