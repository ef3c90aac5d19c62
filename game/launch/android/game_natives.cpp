/*
 * Links the app's Java classes and the native code at library load: Java gets its start hook and
 * the engine's natives, and the audio engine gets a backend that is given the Java audio class.
 */
#include "game/launch/android/game_natives.h"

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/android/android_natives.h"
#include "engine/platform/android/jni_audio_backend.h"
#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"
#include "game/app/game_globals.h"
#include "game/launch/native_start.h"

namespace {

void JNICALL nativeInit(JNIEnv*, jclass) { tamburel_native_init(); }

// Bound by registration rather than by exported name, so the activity's
// class path is a setting (AppActivityClassName), not a function name.
bool bindNativeInit(JNIEnv* env) {
  const JNINativeMethod methods[] = {
      eng::nativeMethod("nativeInit", "()V", reinterpret_cast<void*>(&nativeInit))};
  eng::LocalRefGuard<jclass> cls = eng::ClassLoaderCache::findClass(AppActivityClassName);
  if (!cls || env->RegisterNatives(cls.get(), methods, 1) != JNI_OK) {
    // A failed class lookup or RegisterNatives leaves a Java exception pending, and most JNI calls
    // are illegal until it is cleared, including the registrations that follow.
    eng::jni::clearException(env);
    eng::log("no host activity %s with nativeInit()", AppActivityClassName);
    return false;
  }
  return true;
}

}  // namespace

bool registerGameNatives(JNIEnv* env) {
  if (!env) return false;
  const bool init = bindNativeInit(env);
  // Both results are stored before being combined, so a failed nativeInit binding does not
  // short-circuit this call.
  const bool platform = eng::registerAndroidNatives(env, AppActivityClassName, kSurfaceViewClass, "Tamburel");
  eng::AudioEngine::instance().setBackend(std::make_unique<eng::JniAudioBackend>(kAudioClass));
  return init && platform;
}
