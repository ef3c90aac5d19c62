#pragma once

#include <string>

namespace eng {

// What actually makes sound. The desktop uses SDL2_mixer, Android its own
// player; tests and the headless runner use a backend that records calls.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;  // 0..1

  // Returns the id given by the engine's facade, for stopEffect.
  virtual void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                          float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0..1, scales every effect
};

// Makes no sound; remembers nothing.
class NullAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void setMusicVolume(float) override {}
  void playEffect(unsigned, const std::string&, bool, float, float, float) override {}
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}
};

}  // namespace eng
