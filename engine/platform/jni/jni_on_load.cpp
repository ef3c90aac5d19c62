// The Android library's entry point. The desktop tests create their own VM and
// hand it to JniHelper, so this exists only in the Android build.
#ifdef __ANDROID__

#include <jni.h>

#include "engine/platform/jni/jni_helper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  eng::JniHelper::setJavaVM(vm);
  // System.loadLibrary runs on the app's main thread; its context loader knows
  // the app's classes, which the game's own thread could not find otherwise.
  eng::JniHelper::useContextClassLoader();
  return JNI_VERSION_1_6;
}

#endif  // __ANDROID__
