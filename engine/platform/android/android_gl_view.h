#pragma once

#include "engine/render/gl_view.h"

namespace eng {

// The render view on an Android surface. The host's GL surface view owns the
// EGL context and swaps the buffers after each frame, so this view only
// holds the surface's size.
class AndroidGLView : public GLView {
 public:
  explicit AndroidGLView(const std::string& name) : GLView(name) {}
  bool hasGL() const override { return true; }
};

}  // namespace eng
