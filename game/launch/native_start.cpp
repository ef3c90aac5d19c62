#include "game/launch/native_start.h"

#include <memory>

#include "engine/base/log.h"
#include "game/launch/game_application.h"

namespace {
std::unique_ptr<GameApplication> gApplication;
}

extern "C" void tamburel_native_init() {
  eng::setLogTag("Tamburel");
  eng::log("tamburel_native_init: creating the application");
  gApplication.reset();  // the old one must be gone before the new one registers itself
  gApplication = std::make_unique<GameApplication>();
}

GameApplication* gameApplication() { return gApplication.get(); }

#ifdef __ANDROID__
#include <jni.h>

// The host activity's `static native void nativeInit()`, called once when it
// has loaded the library. The name follows the default host class
// ("org/tamburel/game/AppActivity"); a build with another class renames it.
extern "C" JNIEXPORT void JNICALL Java_org_tamburel_game_AppActivity_nativeInit(JNIEnv*, jclass) {
  tamburel_native_init();
}
#endif
