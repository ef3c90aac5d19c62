#pragma once

#include "engine/audio/audio_backend.h"

namespace eng {

// Sound in a browser: each call goes to the page's Web Audio library
// (library_web_audio.js), with the sound's path in the packed asset folder.
class WebAudioBackend : public AudioBackend {
 public:
  WebAudioBackend();

  // Decodes every sound file below the asset root ahead of its first use.
  void preloadAll();
  // A hidden page makes no sound at all, looping effects included.
  static void setPageHidden(bool hidden);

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
};

}  // namespace eng
