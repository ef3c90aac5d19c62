#pragma once

#include "engine/platform/application.h"

namespace eng {

// The engine's own small demo: a few shapes that move, pulse and answer
// touches. The runner plays it when no game is linked in, and it is the
// engine's end-to-end test subject.
class DemoApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace eng
