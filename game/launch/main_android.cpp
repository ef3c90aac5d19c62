// The Android library's entry point, built into libtamburel.so itself (an
// object file of a static library that nothing refers to would be left out).
#include <jni.h>

#include "engine/platform/jni/jni_env.h"
#include "game/launch/android/game_natives.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  const jint version = eng::jni::onLoad(vm);
  registerGameNatives(eng::jni::currentEnv());
  return version;
}
