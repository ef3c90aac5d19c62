#pragma once

#include "engine/render/gl_view.h"

namespace eng {

// The game's application object derives from this; the platform layer (the
// desktop main loop, the headless runner, the Android glue) drives it.
class Application {
 public:
  virtual ~Application();
  static Application* getInstance();  // the one alive, or nullptr

  virtual void initGLContextAttrs() {}
  GLContextAttrs getGLContextAttrs() const { return glContextAttrs_; }
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

 protected:
  Application();
  void setGLContextAttrs(const GLContextAttrs& attrs) { glContextAttrs_ = attrs; }

 private:
  GLContextAttrs glContextAttrs_;
};

}  // namespace eng
