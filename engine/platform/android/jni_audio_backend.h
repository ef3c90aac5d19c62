#pragma once

#include <jni.h>

#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

// Sound on Android through the platform's own players, called over JNI:
// static methods of the host's audio class (by slash path), one per call
// of the backend. The platform decodes the MP3s (the NDK has no decoder of
// its own), mixes and keeps the sound running while the GL thread is busy.
//
//   playMusic(String file, boolean loop), stopMusic(), pauseMusic(),
//   resumeMusic(), setMusicVolume(float)
//   playEffect(int id, String file, boolean loop, float pitch, float pan, float gain),
//   stopEffect(int id), stopAllEffects(), setEffectsVolume(float)
//
// Methods are looked up once on the first call; a class or method that is
// missing is silent (logged once), and an exception thrown by one is cleared.
class JniAudioBackend : public AudioBackend {
 public:
  explicit JniAudioBackend(std::string audioClass) : class_(std::move(audioClass)) {}
  ~JniAudioBackend() override;
  JniAudioBackend(const JniAudioBackend&) = delete;
  JniAudioBackend& operator=(const JniAudioBackend&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                  float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  // True when the class and all nine methods were found (looks them up).
  bool bound();

 private:
  enum Method {
    kPlayMusic,
    kStopMusic,
    kPauseMusic,
    kResumeMusic,
    kMusicVolume,
    kPlayEffect,
    kStopEffect,
    kStopAll,
    kEffectsVolume,
    kCount
  };
  JNIEnv* resolve();  // the env, with the methods looked up; null without a VM
  template <typename... Args>
  void call(Method m, Args... args);

  std::string class_;
  jclass cls_ = nullptr;  // global reference
  jmethodID ids_[kCount] = {};
  bool looked_ = false;
};

}  // namespace eng
