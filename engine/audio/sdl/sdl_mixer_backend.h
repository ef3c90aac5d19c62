#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

// Real sound on the desktop through SDL2_mixer: one music stream and
// decoded, cached effects on mixing channels. Files are read through
// FileUtils. A file that cannot be read or decoded is silent and logged once;
// without a sound device everything is silent after one log line. Only one
// may exist at a time: SDL_mixer's state is process-wide.
//
// Pitch: SDL_mixer cannot change it, and the game only plays at 1.0, so
// another pitch plays at 1.0 with one log line per process.
class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend();            // opens the default device, 44100 Hz stereo, with MP3 decoding
  ~SdlMixerBackend() override;  // stops all sound and closes the device
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void playMusic(const std::string& file, bool loop) override;  // replaces the current track
  void stopMusic() override;
  void pauseMusic() override;                  // keeps the position
  void resumeMusic() override;                 // from where it was paused
  void setMusicVolume(float volume) override;  // 0..1

  void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                  float gain) override;
  void stopEffect(unsigned id) override;  // no-op for an id that finished or never played
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;  // 0..1, also for effects already playing

  bool isOpen() const { return open_; }  // false: no device, silent
  bool isEffectPlaying(unsigned id) const;
  int effectChannel(unsigned id) const;  // mixing channel the effect plays on; -1 when it does not
  bool isMusicPlaying() const;           // playing and not paused
  bool isMusicPaused() const;
  int channelCount() const { return int(slots_.size()); }  // mixing channels allocated

 private:
  struct Slot {
    unsigned id = 0;  // effect that was last started on the channel; 0 for none
    float gain = 1;
  };
  // Cached per file; nullptr when it cannot be read or decoded (logged on the first try).
  Mix_Chunk* chunkFor(const std::string& file);
  // A channel playing nothing, allocating more when all are busy; -1 at the limit.
  int freeChannel();
  int ownChannel(unsigned id) const;  // channel still owned by `id`, or -1
  void applyVolume(int channel);
  void freeMusic();

  bool open_ = false;
  bool ownsSdlAudio_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<Slot> slots_;                      // one per mixing channel
  std::unordered_map<unsigned, int> channelOf_;  // effect id -> channel it was started on
  Mix_Music* music_ = nullptr;
  std::vector<unsigned char> musicBytes_;  // the music streams from these, so they live as long
  std::string musicFile_;
  std::unordered_set<std::string> failedMusic_;
  float musicVolume_ = 1, effectsVolume_ = 1;
  bool warnedPitch_ = false, warnedChannels_ = false;
};

}  // namespace eng
