#include "engine/platform/desktop/desktop_loop.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop/desktop_gl_view.h"
#include "engine/platform/desktop/frame_limiter.h"
#include "engine/platform/engine_shutdown.h"

namespace eng {

namespace {

// Only what this loop started is shut down again: an embedder (or a test) may
// use SDL too.
constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Ends the game's objects while the GL context is still current, so their
// textures and programs are deleted in the context that made them.
void shutDown(std::unique_ptr<DesktopGLView>& view) {
  shutDownEngine();
  AudioEngine::instance().setBackend(nullptr);
  Director::instance().setOpenGLView(nullptr);
  view.reset();
  SDL_QuitSubSystem(kSdlSystems);
  if (SDL_WasInit(0) == 0) SDL_Quit();  // nobody else uses SDL: its remaining state goes too
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's built-in suppressions for desktop runs of the sanitizer
// build: state the desktop libraries keep to the end of the process, none of
// it the game's (its own objects are counted at shutdown, and headless runs,
// which use neither library for a window, are checked in full).
// - libdbus: SDL talks to the session's D-Bus (screensaver, input methods)
//   and never calls dbus_shutdown, since other libraries may share the
//   connection, so libdbus's global state is still allocated at exit.
// - libSDL2: its record of the GL library held above, which it frees only
//   when it unloads that library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n"; }
#endif

int runDesktop(Application& app, const DesktopOptions& options) {
  if (SDL_InitSubSystem(kSdlSystems) != 0) {
    log("desktop: SDL cannot start: %s", SDL_GetError());
    return 1;
  }

  // The window's context is made with what the game asks for, so ask first.
  app.initGLContextAttrs();
  std::unique_ptr<DesktopGLView> view =
      DesktopGLView::create(options.viewName.empty() ? "Game" : options.viewName, options.windowWidth,
                            options.windowHeight, app.getGLContextAttrs());
  if (!view) {
    SDL_QuitSubSystem(kSdlSystems);
    return 1;
  }
  // One more hold on the GL library the window loaded, never let go: SDL
  // unloads it with the last GL window, and Mesa's driver leaves a few bytes
  // behind when it is unloaded (reported as leaks under the sanitizers, from
  // code no longer mapped). While it is loaded they are still its own.
  static const bool glHeld = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)glHeld;
  // Sound before the launch, which starts the music.
  if (options.audio) AudioEngine::instance().setBackend(std::make_unique<SdlMixerBackend>());

  Director& director = Director::instance();
  director.setOpenGLView(view.get());
  if (!app.applicationDidFinishLaunching()) {
    log("desktop: the application did not launch");
    shutDown(view);
    return 1;
  }

  FrameLimiter limiter(director.getAnimationInterval());
  for (uint64_t pass = 0; options.maxFrames == 0 || pass < options.maxFrames; ++pass) {
    if (!view->pollEvents()) break;
    director.mainLoop();
    // The game may change the interval at any time; in the background no frame
    // is drawn, and this wait keeps the loop from spinning.
    limiter.setInterval(director.getAnimationInterval());
    const double wait = limiter.frameDone(secondsNow());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  shutDown(view);
  return 0;
}

}  // namespace eng
