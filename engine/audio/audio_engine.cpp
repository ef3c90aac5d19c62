/*
 * Forwards music and effect requests to one replaceable backend, and keeps the volumes, music
 * state and effect ids on this side so that they outlive a change of backend. A music call updates
 * the state here, passes the request on and then notifies the observer. The state follows the
 * requests, not the sound: a track that ends by itself still counts as playing.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

namespace eng {

AudioEngine& AudioEngine::instance() {
  static AudioEngine a;
  return a;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  // Null becomes a NullAudioBackend, so backend_ can be used everywhere without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The new backend has not seen the volumes chosen earlier. Music that was playing is not started
  // again on it.
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  musicFile_ = file;
  musicState_ = MusicState::kPlaying;
  backend_->playMusic(file, loop);
  notify({"music", "play", file, loop});
}

void AudioEngine::stopBackgroundMusic() {
  musicState_ = MusicState::kStopped;
  backend_->stopMusic();
  // musicFile_ is kept after a stop, so getMusicFile() still names the last track.
  notify({"music", "stop", musicFile_});
}

void AudioEngine::pauseBackgroundMusic() {
  // Stopped music stays kStopped here, so a later resume cannot make it count as playing.
  if (musicState_ == MusicState::kPlaying) musicState_ = MusicState::kPaused;
  backend_->pauseMusic();
  notify({"music", "pause", musicFile_});
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicState_ == MusicState::kPaused) musicState_ = MusicState::kPlaying;
  backend_->resumeMusic();
  notify({"music", "resume", musicFile_});
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setMusicVolume(musicVolume_);
  Call c{"volume", "music"};
  c.value = musicVolume_;
  notify(c);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const unsigned id = nextId_++;
  backend_->playEffect(id, file, loop, pitch, pan, gain);
  Call c{"effect", "", file, loop, pitch, pan, gain};
  // Set by name, because value lies between gain and id in Call.
  c.id = id;
  notify(c);
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  backend_->stopEffect(id);
  Call c{"stop-effect"};
  c.id = id;
  notify(c);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setEffectsVolume(effectsVolume_);
  Call c{"volume", "effects"};
  c.value = effectsVolume_;
  notify(c);
}

void AudioEngine::reset() {
  backend_->stopAllEffects();
  backend_->stopMusic();
  musicFile_.clear();
  musicState_ = MusicState::kStopped;
  musicVolume_ = effectsVolume_ = 1;
  backend_->setMusicVolume(1);
  backend_->setEffectsVolume(1);
  // An id kept from before the reset may now name a new effect.
  nextId_ = 1;
}

}  // namespace eng
