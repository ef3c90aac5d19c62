#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

// One background music track and any number of sound effects, by file name.
// Keeps the volumes and music state itself, so they can be read back whatever
// the backend, and tells an observer about the music, effect, stop-effect and
// volume calls (the runner logs them).
class AudioEngine {
 public:
  static AudioEngine& instance();

  void setBackend(std::unique_ptr<AudioBackend> backend);  // null: silent
  AudioBackend& backend() { return *backend_; }

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void setBackgroundMusicVolume(float volume);  // clamped to 0..1
  float getBackgroundMusicVolume() const { return musicVolume_; }
  bool isBackgroundMusicPlaying() const { return musicState_ == MusicState::kPlaying; }
  const std::string& getMusicFile() const { return musicFile_; }

  // Plays once (or looping) and returns the effect's id (1, 2, ...).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void setEffectsVolume(float volume);  // clamped to 0..1
  float getEffectsVolume() const { return effectsVolume_; }

  struct Call {
    std::string op;      // "music", "effect", "stop-effect", "volume"
    std::string detail;  // the music op ("play", "pause", ...), or "music"/"effects" for volume
    std::string file;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1, value = 0;
    unsigned id = 0;
  };
  using Observer = std::function<void(const Call&)>;
  void setObserver(Observer observer) { observer_ = std::move(observer); }

  void reset();  // stops everything, volumes back to 1, ids from 1 again

 private:
  AudioEngine();
  void notify(const Call& call) {
    if (observer_) observer_(call);
  }

  enum class MusicState { kStopped, kPlaying, kPaused };
  std::unique_ptr<AudioBackend> backend_;
  Observer observer_;
  std::string musicFile_;
  MusicState musicState_ = MusicState::kStopped;
  float musicVolume_ = 1, effectsVolume_ = 1;
  unsigned nextId_ = 1;
};

}  // namespace eng
