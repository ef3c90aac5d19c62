#pragma once

#include <jni.h>

namespace eng {

// Binds the natives of the host's Java side (classes by slash path, found
// through the class-loader cache) to the surface host and the asset reader:
//
//   activity: static void nativeSetAssets(android.content.res.AssetManager, String writablePath)
//   surface view: static void nativeSurfaceCreated(), nativeSurfaceChanged(int, int),
//     nativeDrawFrame(long nanos), nativeTouch(int phase, int pointerId, float x, float y),
//     nativeBackKey(boolean down), nativePause(), nativeResume()
//
// Every surface call must come on the GL thread. `viewName` names the
// render view. False (with a log line and no exception pending) when a
// class or one of the methods is missing.
// One entry of RegisterNatives (the desktop JDK's jni.h has char* fields, the NDK's const char*).
inline JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

bool registerAndroidNatives(JNIEnv* env, const char* activityClass, const char* surfaceClass,
                            const char* viewName);

}  // namespace eng
