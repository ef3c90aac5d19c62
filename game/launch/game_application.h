#pragma once

#include "engine/platform/application.h"

// The application object the host drives: launch configures the render view
// and the shared state and shows the first loading screen; background and
// foreground stop and restart the frame loop and the music.
class GameApplication : public eng::Application {
 public:
  GameApplication() = default;

  void initGLContextAttrs() override;  // RGBA 8888, depth 24, stencil 8
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
