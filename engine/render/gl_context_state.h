#pragma once

#include <cstdint>

namespace eng {

// Whether a GL context is current on the render thread, and which one. All
// GL objects (textures, programs, buffers) are made lazily at first use and
// remember the generation they were made in; after a context loss (Android
// drops it in the background) they are made again instead of using dead ids.
class GLContextState {
 public:
  static bool isCurrent();          // false in the logic-only mode
  static uint32_t generation();     // 0 before any context; changes with each new one
  static void contextCreated();     // the platform made a new context current
  static void contextLost();        // the context is gone; ids of the old one are invalid
};

}  // namespace eng
