#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Application;

// How the desktop build runs. The caller has set FileUtils' asset root and
// writable path before.
struct DesktopOptions {
  std::string viewName;   // window title
  int windowWidth = 576;  // points; portrait, small enough for a laptop screen
  int windowHeight = 768;
  bool audio = true;       // false: silent (no sound device is opened)
  uint64_t maxFrames = 0;  // stop after this many loop passes; 0: until the window is closed
};

// Runs `app` in a desktop window: SDL set-up, the render view with the app's
// GL context attributes, launch, then one frame per 1/60 s (vsync, else a
// limiter) until the window is closed; then everything is shut down again.
// Returns the process exit code: 0 after a normal close, 1 when SDL, the
// window or the launch failed.
int runDesktop(Application& app, const DesktopOptions& options);

}  // namespace eng
