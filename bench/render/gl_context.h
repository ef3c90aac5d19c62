#pragma once

#include <memory>

#include "engine/platform/headless/egl_context.h"

namespace bench_render {

// One off-screen GL context of `width` x `height` for the whole benchmark
// binary, made current again on each call: SDL's GL renderer may have taken
// over in between. Null where no EGL can be had.
inline eng::EglContext* glContext(int width = 768, int height = 1024) {
  static std::unique_ptr<eng::EglContext> ctx = eng::EglContext::create(width, height);
  if (ctx) ctx->makeCurrent();
  return ctx.get();
}

}  // namespace bench_render
