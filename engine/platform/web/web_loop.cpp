#include "engine/platform/web/web_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <malloc.h>

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_catch_up.h"
#include "engine/platform/web/local_storage_store.h"
#include "engine/platform/web/web_audio_backend.h"
#include "engine/platform/web/web_gl_view.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

// What the page (and the browser test) can see of the running game.
// clang-format off
EM_JS(void, publishScene, (const char* name), {
  var s = Module.engineState = Module.engineState || {};
  s.scene = UTF8ToString(name);
  s.scenes = (s.scenes || []).concat([s.scene]);
});
// clang-format on

// clang-format off
EM_JS(void, publishFrame, (double workMs, double heapUsed), {
  var s = Module.engineState = Module.engineState || {};
  s.frames = (s.frames || 0) + 1;
  if (s.frames === 1) {
    s.firstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
  s.workMs = (s.workMs || 0) + workMs;  // summed; divided by frames for the mean
  s.memoryBytes = HEAP8.length;
  if (heapUsed >= 0) s.heapUsedBytes = heapUsed;
});
// clang-format on

// A page that sets Module.engineTimerFrames (the browser test does, through
// "?frames=timer") has its frames on timers instead of animation frames:
// headless Chromium's virtual time moves timers exactly, animation frames not.
// clang-format off
EM_JS(int, pageWantsTimerFrames, (), { return Module.engineTimerFrames ? 1 : 0; });
// clang-format on

// Tells the page the game cannot run here, so it can say so instead of
// loading for ever.
// clang-format off
EM_JS(void, publishStartFailed, (const char* why), {
  if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(why));
});
// clang-format on

struct Loop {
  std::unique_ptr<WebGLView> view;
  FrameCatchUp catchUp{1.0 / 60};
  unsigned frames = 0;
};

Loop* gLoop = nullptr;  // lives as long as the page

EM_BOOL tick(double timeMs, void*) {
  gLoop->view->cancelLostFingers();
  // Timers run on in a hidden page; without a GL context nothing can be drawn.
  if (gLoop->view->inBackground() || gLoop->view->contextLost()) return EM_TRUE;
  Director& director = Director::instance();
  gLoop->catchUp.setStep(director.getAnimationInterval());
  const int steps = gLoop->catchUp.stepsFor(timeMs / 1000.0);
  if (steps == 0) return EM_TRUE;
  const double start = emscripten_get_now();
  gLoop->view->followPage();
  for (int i = 0; i < steps; ++i) director.mainLoop();
  // The heap in use is read now and then: it walks the allocator's state.
  const double heapUsed = gLoop->frames++ % 60 == 0 ? double(mallinfo().uordblks) : -1.0;
  publishFrame(emscripten_get_now() - start, heapUsed);
  return EM_TRUE;
}

}  // namespace

int runWeb(Application& app, const WebOptions& options) {
  app.initGLContextAttrs();
  auto loop = std::make_unique<Loop>();
  loop->view = WebGLView::create(options.viewName.empty() ? "Game" : options.viewName, options.canvas,
                                 app.getGLContextAttrs(), options.designWidth, options.designHeight);
  if (!loop->view) {
    publishStartFailed("no WebGL");
    return 1;
  }

  // Sound and settings before the launch, which starts the music and reads the store.
  auto audio = std::make_unique<WebAudioBackend>();
  audio->preloadAll();
  AudioEngine::instance().setBackend(std::move(audio));
  LocalStorageStore::attach(options.storageKey, options.storeFile);

  Director& director = Director::instance();
  director.setOpenGLView(loop->view.get());
  director.setSceneObserver([](Scene* scene) {
    // A screen is a scene holding one layer of the screen's class.
    const auto& children = scene->getChildren();
    publishScene((children.empty() ? scene->typeName() : children.front()->typeName()).c_str());
  });
  loop->view->setBackgroundObserver([](bool background) {
    WebAudioBackend::setPageHidden(background);
    if (!background) gLoop->catchUp.restart();  // the hidden time is not made up
  });
  gLoop = loop.release();
  if (!app.applicationDidFinishLaunching()) {
    log("web: the application did not launch");
    publishStartFailed("the launch failed");
    return 1;
  }
  if (pageWantsTimerFrames())
    emscripten_set_timeout_loop(&tick, 1000.0 * director.getAnimationInterval(), nullptr);
  else
    emscripten_request_animation_frame_loop(&tick, nullptr);
  return 0;
}

}  // namespace eng
