#pragma once

#include "engine/platform/application.h"

namespace eng {

// The engine's own small showcase (DemoLayer): particles, a skeletal
// character, a scroll view, a slider and a label on one screen, from its own
// demo_* assets. The desktop binary's `--demo` plays it, in a window or headless, and it is
// the engine's end-to-end test subject.
class DemoApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace eng
