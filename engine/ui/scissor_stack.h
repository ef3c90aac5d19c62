#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace eng {
class Renderer;
}

namespace eng::ui {

// Rectangular clipping of later draws, for scroll views. Rectangles nest: each
// push draws only inside its intersection with the enclosing ones. Pending
// draws are flushed before every change, so they keep the clip they were
// queued under. Without GL the rectangles are only tracked.
//
// Stop-gap until the renderer clips by itself: the mapping to pixels is exact
// on the frame (exact fit per axis) and assumes square pixels inside render
// targets.
class ScissorStack {
 public:
  // Clips to `rect` in points of the current render target (axis-aligned).
  static void push(Renderer& renderer, const Rect& rect);
  static void pop(Renderer& renderer);  // back to the enclosing clip; ignored when none is pushed
  static size_t depth() { return stack().size(); }
  // The clip in force (points); the empty rectangle when none is pushed.
  static Rect current() { return stack().empty() ? Rect() : stack().back(); }

 private:
  static std::vector<Rect>& stack();
  static void apply(Renderer& renderer);
};

}  // namespace eng::ui
