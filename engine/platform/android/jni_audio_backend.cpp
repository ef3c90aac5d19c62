/*
 * Turns each audio request into a call of a static Java method. The requests go through resolve(),
 * which fetches the JNIEnv and, the first time there is one, looks up the class and fills a table
 * of method ids. call() then invokes the method by its id and clears what it threw. A class or
 * method that was not found leaves its id null, and a request with a null id returns without
 * reaching Java.
 */
#include "engine/platform/android/jni_audio_backend.h"

#include "engine/base/log.h"
#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"

namespace eng {

namespace {

struct Signature {
  const char* name;
  const char* signature;
};

constexpr Signature kMethods[] = {
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"stopMusic", "()V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(ILjava/lang/String;ZFFF)V"},
    {"stopEffect", "(I)V"},
    {"stopAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
};

}  // namespace

JniAudioBackend::~JniAudioBackend() {
  if (cls_ && jni::javaVM())
    if (JNIEnv* env = jni::currentEnv()) env->DeleteGlobalRef(cls_);
}

JNIEnv* JniAudioBackend::resolve() {
  JNIEnv* env = jni::currentEnv();
  // looked_ is set only once there is an env, so a request made without one leaves the lookup for
  // a later call.
  if (!env || looked_) return env;
  looked_ = true;
  LocalRefGuard<jclass> cls = ClassLoaderCache::findClass(class_.c_str());
  if (!cls) {
    log("audio: no class %s, the game is silent", class_.c_str());
    return env;
  }
  cls_ = static_cast<jclass>(env->NewGlobalRef(cls.get()));
  for (int m = 0; m < kCount; ++m) {
    ids_[m] = env->GetStaticMethodID(cls_, kMethods[m].name, kMethods[m].signature);
    // A failed lookup leaves a Java exception pending, which has to be cleared before the next JNI
    // lookup may run.
    if (jni::clearException(env) || !ids_[m]) {
      ids_[m] = nullptr;
      log("audio: %s has no %s%s", class_.c_str(), kMethods[m].name, kMethods[m].signature);
    }
  }
  return env;
}

bool JniAudioBackend::bound() {
  resolve();
  for (jmethodID id : ids_)
    if (!id) return false;
  return cls_ != nullptr;
}

template <typename... Args>
void JniAudioBackend::call(Method m, Args... args) {
  JNIEnv* env = resolve();
  // Ids are filled only after the class was found, so a null id covers a missing class too.
  if (!env || !ids_[m]) return;
  env->CallStaticVoidMethod(cls_, ids_[m], args...);
  jni::clearException(env);
}

void JniAudioBackend::playMusic(const std::string& file, bool loop) {
  JNIEnv* env = resolve();
  if (!env || !ids_[kPlayMusic]) return;
  LocalRefGuard<jstring> name(env, env->NewStringUTF(file.c_str()));
  if (jni::clearException(env) || !name) return;
  call(kPlayMusic, name.get(), jboolean(loop));
}

void JniAudioBackend::stopMusic() { call(kStopMusic); }
void JniAudioBackend::pauseMusic() { call(kPauseMusic); }
void JniAudioBackend::resumeMusic() { call(kResumeMusic); }
// float arguments travel as double through the C varargs of Call*Method.
void JniAudioBackend::setMusicVolume(float volume) { call(kMusicVolume, double(volume)); }

void JniAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  JNIEnv* env = resolve();
  if (!env || !ids_[kPlayEffect]) return;
  LocalRefGuard<jstring> name(env, env->NewStringUTF(file.c_str()));
  if (jni::clearException(env) || !name) return;
  // An id above 2147483647 arrives in Java as a negative int; stopEffect() casts the same way, so
  // the two still match.
  call(kPlayEffect, jint(id), name.get(), jboolean(loop), double(pitch), double(pan), double(gain));
}

void JniAudioBackend::stopEffect(unsigned id) { call(kStopEffect, jint(id)); }
void JniAudioBackend::stopAllEffects() { call(kStopAll); }
void JniAudioBackend::setEffectsVolume(float volume) { call(kEffectsVolume, double(volume)); }

}  // namespace eng
