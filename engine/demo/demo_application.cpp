/*
 * Starts the demo and carries it through app switches. The design resolution is set before the
 * scene is created, since the layer reads the director's window size while it builds. Animation
 * and music are paused and resumed together.
 */
#include "engine/demo/demo_application.h"

#include "engine/audio/audio_engine.h"
#include "engine/demo/demo_layer.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace eng {

bool DemoApplication::applicationDidFinishLaunching() {
  Director& d = Director::instance();
  if (d.getOpenGLView()) d.getOpenGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::kExactFit);
  d.setAnimationInterval(1.0 / 60);
  d.runWithScene(DemoLayer::createScene());
  return true;
}

void DemoApplication::applicationDidEnterBackground() {
  Director::instance().stopAnimation();
  AudioEngine::instance().pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
  Director::instance().startAnimation();
  AudioEngine::instance().resumeBackgroundMusic();
}

}  // namespace eng
