/*
 * Turns the engine's music and effect calls into SDL_mixer calls, and does nothing audible when no
 * device could be opened. An effect goes from its file to a cached decoded chunk, then to an idle
 * channel, then gets its volume and panning before it starts. The slot table, one entry per
 * channel, and the id-to-channel map are kept in step so that an id can stop only the sound it
 * started. Music takes a separate path: one track stays loaded, together with the file bytes it
 * streams from, until another replaces it.
 */
#include "engine/audio/sdl/sdl_mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;  // ~23 ms: taps sound at once
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// A sound or track of the game is at most a few megabytes.
constexpr size_t kMaxSoundBytes = 32u << 20;

// The mixer's reason, or a word when it gives none (an empty text is no reason).
std::string mixerError() {
  const char* e = Mix_GetError();
  return e && *e ? e : "not a sound the mixer can decode";
}

// Maps 0..1 to the mixer's integer scale, 0 to MIX_MAX_VOLUME (128): 0.5 becomes 64, and 1.7 is
// clamped to 128.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
  // If the audio subsystem is already running, somebody else owns it; ownsSdlAudio_ then stays
  // false and the destructor leaves it running.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log("audio: no sound device (%s); playing silently", SDL_GetError());
      return;
    }
    ownsSdlAudio_ = true;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder: %s", Mix_GetError());
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    log("audio: no sound device (%s); playing silently", Mix_GetError());
    return;
  }
  open_ = true;
  // Sized by what the mixer really allocated, so a slot index is always a valid channel number.
  // Without a device the table stays empty.
  slots_.resize(size_t(Mix_AllocateChannels(kInitialChannels)));
}

SdlMixerBackend::~SdlMixerBackend() {
  if (open_) {
    // Channels must be silent and the music freed before the chunks go, and all of it before the
    // device closes.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::freeMusic() {
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  // Cleared only after the track is freed, because the mixer reads from this memory while the
  // track exists.
  musicBytes_.clear();
  musicFile_.clear();
}

void SdlMixerBackend::playMusic(const std::string& file, bool loop) {
  if (!open_) return;
  // The same file again skips the read and decode and just restarts the loaded track, also after
  // stopMusic(), which halts it without unloading.
  if (file != musicFile_ || !music_) {
    freeMusic();
    FileBytes read = FileUtils::instance().readAsset(file, kMaxSoundBytes);
    Mix_Music* music = nullptr;
    std::string why = read.ok() ? "empty file" : read.reason();
    if (read.ok() && !read.bytes.empty()) {
      // Moved into the member before loading, since the track keeps pointing at these bytes long
      // after this call returns.
      musicBytes_ = std::move(read.bytes);
      music = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
      if (!music) why = mixerError();
    }
    if (!music) {
      musicBytes_.clear();
      // insert() reports whether the name is new, so a bad file is tried again on each call but
      // logged once.
      if (failedMusic_.insert(file).second) log("audio: cannot play music %s: %s", file.c_str(), why.c_str());
      return;
    }
    music_ = music;
    musicFile_ = file;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
    log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
  Mix_ResumeMusic();  // a pause from before the new start would otherwise hold it
}

void SdlMixerBackend::stopMusic() {
  if (open_) Mix_HaltMusic();
}

void SdlMixerBackend::pauseMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// The mixer counts a paused track as playing, so the pause has to be tested separately.
bool SdlMixerBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

bool SdlMixerBackend::isMusicPaused() const { return open_ && Mix_PlayingMusic() && Mix_PausedMusic(); }

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& file) {
  auto it = chunks_.find(file);
  // A null entry is a hit too: a file that failed once is neither read nor logged again.
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const FileBytes read = FileUtils::instance().readAsset(file, kMaxSoundBytes);
  if (!read.ok()) {
    log("audio: cannot play sound %s: %s", file.c_str(), read.reason().c_str());
  } else if (read.bytes.empty()) {
    log("audio: cannot play sound %s: empty file", file.c_str());
  } else {
    // Decoded once, whole, into the device's format.
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size())), 1);
    if (!chunk) log("audio: cannot play sound %s: %s", file.c_str(), mixerError().c_str());
  }
  chunks_.emplace(file, chunk);
  return chunk;
}

int SdlMixerBackend::freeChannel() {
  // Channels are only ever started here, on the main thread, so one that is
  // idle now stays idle until we start it: no callback from the audio thread
  // is needed to know which ids are still playing.
  for (int c = 0; c < int(slots_.size()); ++c)
    if (!Mix_Playing(c)) return c;
  // At the limit the new sound is dropped and those already playing go on.
  if (slots_.size() >= size_t(kMaxChannels)) {
    if (!warnedChannels_) log("audio: all %d channels busy; sound dropped", kMaxChannels);
    warnedChannels_ = true;
    return -1;
  }
  // Doubles the channels, 32 to 64 to 128 to 256. The old ones were all busy, so the first new
  // one, numbered `first`, is free.
  const int first = int(slots_.size());
  slots_.resize(size_t(Mix_AllocateChannels(std::min(kMaxChannels, first * 2))));
  return int(slots_.size()) > first ? first : -1;
}

int SdlMixerBackend::ownChannel(unsigned id) const {
  auto it = channelOf_.find(id);
  // Both tables must agree: the map says where the id was started, the slot who started there
  // last. A finished effect still owns its channel until another takes it.
  if (it == channelOf_.end() || slots_[size_t(it->second)].id != id) return -1;
  return it->second;
}

void SdlMixerBackend::applyVolume(int channel) {
  // Effect gain and overall volume multiply: 0.5 x 0.5 gives 0.25, which is 32 of 128.
  Mix_Volume(channel, mixerVolume(effectsVolume_ * slots_[size_t(channel)].gain));
}

void SdlMixerBackend::playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  if (!open_) return;
  if (pitch != 1.0f && !warnedPitch_) {
    log("audio: pitch %.2f is not supported; sounds play at their own pitch", double(pitch));
    warnedPitch_ = true;
  }
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return;
  const int channel = freeChannel();
  if (channel < 0) return;

  // Taken only after freeChannel(), which may resize slots_ and would leave an earlier reference
  // dangling.
  Slot& slot = slots_[size_t(channel)];
  if (slot.id) channelOf_.erase(slot.id);  // that effect finished; its id must not stop this one
  slot = {id, std::clamp(gain, 0.0f, 1.0f)};
  channelOf_[id] = channel;
  applyVolume(channel);
  // Set on every start: the panning of the channel's previous effect stays otherwise.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, -1
  // gives 255 and 0.
  Mix_SetPanning(channel, Uint8(std::lround(255 * (p > 0 ? 1 - p : 1))),
                 Uint8(std::lround(255 * (p < 0 ? 1 + p : 1))));
  // The loop count here means extra repeats, so 0 plays once and -1 repeats until halted.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log("audio: cannot play sound %s: %s", file.c_str(), Mix_GetError());
    // Undoes the bookkeeping, so the id does not claim a channel it never played on.
    channelOf_.erase(id);
    slot.id = 0;
  }
}

void SdlMixerBackend::stopEffect(unsigned id) {
  const int channel = ownChannel(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelOf_.erase(id);
  slots_[size_t(channel)].id = 0;
}

void SdlMixerBackend::stopAllEffects() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  channelOf_.clear();
  for (Slot& slot : slots_) slot.id = 0;
}

void SdlMixerBackend::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Reapplies every channel's own gain, so sounds already playing change at once and keep their
  // relative loudness.
  for (int c = 0; c < int(slots_.size()); ++c) applyVolume(c);
}

bool SdlMixerBackend::isEffectPlaying(unsigned id) const { return effectChannel(id) >= 0; }

int SdlMixerBackend::effectChannel(unsigned id) const {
  const int channel = ownChannel(id);
  // Owning the channel is not enough, as the effect may have ended by itself; the mixer decides
  // whether it still plays.
  return channel >= 0 && Mix_Playing(channel) ? channel : -1;
}

}  // namespace eng
