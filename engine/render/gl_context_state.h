#pragma once

#include <cstdint>

namespace eng {

// Whether a GL context is current on the render thread, and which one. All
// GL objects (textures, programs, buffers) are made lazily at first use and
// remember the generation of the context they were made in; in another
// context, or after a context loss (Android drops it in the background),
// they are made again instead of using dead ids.
class GLContextState {
 public:
  static bool isCurrent();       // false in the logic-only mode
  static uint32_t generation();  // of the current (or last) context; 0 before any
  // The platform made a new context current; returns its generation.
  static uint32_t contextCreated();
  // A context made earlier (its generation) is current again.
  static void contextMadeCurrent(uint32_t generation);
  // A context is gone; 0 means the current one. Losing another one changes nothing.
  static void contextLost(uint32_t generation = 0);
};

}  // namespace eng
