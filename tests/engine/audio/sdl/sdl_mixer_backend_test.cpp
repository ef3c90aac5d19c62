/*
 * Runs the SDL_mixer backend on SDL's dummy audio driver, so effects and music start without a
 * sound card. Each test gets a temporary asset folder with a generated tone and a file that is not
 * audio, while the global asset root and log sink are swapped for its own and put back afterwards.
 * The backend is constructed in the test body, after the driver hint and the folder are in place.
 * Results are read from the backend's own queries, from SDL_mixer's global channel state and from
 * the captured log lines.
 */
#include "engine/audio/sdl/sdl_mixer_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace {

// A mono 16-bit PCM WAV of a soft sine tone.
void writeWav(const std::string& path, double seconds, int rate = 22050) {
  // Two bytes per sample: 3.0 s at 22050 Hz gives 66150 samples and 132300 data bytes.
  const uint32_t samples = uint32_t(seconds * rate), dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Copies the bytes in host order; WAV fields are little-endian, so this relies on a
  // little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, so the
  // 3-second tone gives 132336.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(rate));
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // 3000 stays well inside the 16-bit range. The cast goes through int16_t first because
  // converting a negative floating value straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(3000 * std::sin(2 * M_PI * 440 * i / rate))));
}

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // The process id keeps test processes running in parallel apart; file names are appended
    // directly, hence the trailing slash.
    dir_ = ::testing::TempDir() + "sdl_mixer_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir_);
    // Long enough that an effect checked right after its start has not ended by itself.
    writeWav(dir_ + "tone.wav", 3.0);
    std::ofstream(dir_ + "broken.mp3", std::ios::binary) << "this is no sound at all";
    oldRoot_ = eng::FileUtils::instance().assetRoot();
    eng::FileUtils::instance().setAssetRoot(dir_);
    // The sink captures this fixture, so TearDown has to put the old one back before the fixture
    // is destroyed.
    oldSink_ = eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    eng::setLogSink(std::move(oldSink_));
    eng::FileUtils::instance().setAssetRoot(oldRoot_);
    std::filesystem::remove_all(dir_);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }

  // Log lines that mention `text`.
  int logsWith(const std::string& text) const {
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line naming the text twice
    // counts once.
    int n = 0;
    for (const auto& l : logs) n += l.find(text) != std::string::npos;
    return n;
  }

  std::string dir_, oldRoot_;
  eng::LogSink oldSink_;
  std::vector<std::string> logs;
};

TEST_F(SdlMixerBackendTest, EffectsPlayByIdAndStopById) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  // The fourth argument is the pitch and the last one the gain, as the pitch and volume tests
  // below show.
  audio.playEffect(1, "tone.wav", true, 1, 0, 1);
  audio.playEffect(2, "tone.wav", false, 1, -0.5f, 1);
  EXPECT_TRUE(audio.isEffectPlaying(1));
  EXPECT_TRUE(audio.isEffectPlaying(2));
  EXPECT_NE(audio.effectChannel(1), audio.effectChannel(2));
  audio.stopEffect(1);
  EXPECT_FALSE(audio.isEffectPlaying(1));
  EXPECT_TRUE(audio.isEffectPlaying(2));
  audio.stopEffect(1);   // again: nothing
  audio.stopEffect(99);  // never played: nothing
  EXPECT_TRUE(audio.isEffectPlaying(2));
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(2));
  // The streamed operand is evaluated only when the check fails, so front() is never called on an
  // empty vector.
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(SdlMixerBackendTest, AFinishedEffectsIdDoesNotStopTheNextOnItsChannel) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  audio.playEffect(1, "tone.wav", false, 1, 0, 1);
  const int channel = audio.effectChannel(1);
  // Halts all the mixer's channels directly, without going through stopEffect, so the backend has
  // to notice by itself that id 1 is over.
  Mix_HaltChannel(-1);  // as if it had played to its end
  EXPECT_FALSE(audio.isEffectPlaying(1));
  audio.playEffect(2, "tone.wav", false, 1, 0, 1);
  EXPECT_EQ(audio.effectChannel(2), channel);  // the idle channel is reused
  // Id 1 once had the channel that id 2 now holds; stopping it must not silence the newer effect.
  audio.stopEffect(1);
  EXPECT_TRUE(audio.isEffectPlaying(2));
}

TEST_F(SdlMixerBackendTest, MoreChannelsWhenAllAreBusy) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  const int first = audio.channelCount();
  // Eight more effects than there are channels at the start, whatever that number is: with 16
  // channels, 24 effects must all be playing at once.
  for (unsigned id = 1; id <= unsigned(first) + 8; ++id) audio.playEffect(id, "tone.wav", true, 1, 0, 1);
  EXPECT_GT(audio.channelCount(), first);
  for (unsigned id = 1; id <= unsigned(first) + 8; ++id) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

TEST_F(SdlMixerBackendTest, VolumeIsEffectsVolumeTimesGain) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  audio.playEffect(1, "tone.wav", true, 1, 0, 0.5f);
  audio.playEffect(2, "tone.wav", true, 1, 1, 1);
  // Passing -1 as the volume only queries it. With MIX_MAX_VOLUME at 128, a gain of 0.5 gives 64,
  // and halving the effects volume below gives 32.
  EXPECT_EQ(Mix_Volume(audio.effectChannel(1), -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(audio.effectChannel(2), -1), MIX_MAX_VOLUME);
  audio.setEffectsVolume(0.5f);  // reaches the effects already playing
  EXPECT_EQ(Mix_Volume(audio.effectChannel(1), -1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Volume(audio.effectChannel(2), -1), MIX_MAX_VOLUME / 2);
  audio.setEffectsVolume(0);
  // Started after the change, so the stored volume must apply to new effects as well as to running
  // ones.
  audio.playEffect(3, "tone.wav", false, 1, 0, 1);
  EXPECT_EQ(Mix_Volume(audio.effectChannel(3), -1), 0);
}

TEST_F(SdlMixerBackendTest, UnplayableFilesAreSilentAndLoggedOnce) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  for (const char* file : {"missing.mp3", "broken.mp3"}) {
    audio.playEffect(1, file, false, 1, 0, 1);
    // A second id with the same file adds no line, so the once-only rule goes by file and not by
    // effect id.
    audio.playEffect(2, file, true, 1, 0, 1);
    EXPECT_FALSE(audio.isEffectPlaying(1)) << file;
    EXPECT_FALSE(audio.isEffectPlaying(2)) << file;
    // Checked before the music calls, whose log lines contain this file name too and would raise
    // the count.
    EXPECT_EQ(logsWith(file), 1) << file;
    // No file with the prefix exists, so both rounds take the missing-file path for music;
    // unreadable music contents are covered by the next test.
    audio.playMusic(std::string("music-") + file, true);
    audio.playMusic(std::string("music-") + file, true);
    EXPECT_FALSE(audio.isMusicPlaying()) << file;
    EXPECT_EQ(logsWith(std::string("music-") + file), 1) << file;
  }
  audio.playEffect(3, "tone.wav", false, 1, 0, 1);  // others still play
  EXPECT_TRUE(audio.isEffectPlaying(3));
}

// Every line says why, also for an empty file (the mixer's own reason was empty).
TEST_F(SdlMixerBackendTest, EmptyAndBrokenFilesAreLoggedWithAReason) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  std::ofstream(dir_ + "empty.mp3", std::ios::binary).flush();
  audio.playEffect(1, "empty.mp3", false, 1, 0, 1);
  audio.playMusic("empty.mp3", true);
  audio.playMusic("broken.mp3", true);
  // The empty file is logged once as a sound and once as music: a line for one use does not
  // suppress the other.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[0], "audio: cannot play sound empty.mp3: empty file");
  EXPECT_EQ(logs[1], "audio: cannot play music empty.mp3: empty file");
  // A match at position 0 means "starts with". The rest of the line is left open, and the size
  // check below only demands that some reason follows.
  EXPECT_EQ(logs[2].rfind("audio: cannot play music broken.mp3: ", 0), 0u) << logs[2];
  EXPECT_GT(logs[2].size(), std::string("audio: cannot play music broken.mp3: ").size()) << logs[2];
}

TEST_F(SdlMixerBackendTest, OtherPitchesPlayAtTheirOwnWithOneLogLine) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  audio.playEffect(1, "tone.wav", false, 1.5f, 0, 1);
  audio.playEffect(2, "tone.wav", false, 0.5f, 0, 1);
  EXPECT_TRUE(audio.isEffectPlaying(1));
  EXPECT_TRUE(audio.isEffectPlaying(2));
  // Two different pitches share a single line, so the notice is not repeated per value or per
  // effect.
  EXPECT_EQ(logsWith("pitch"), 1);
}

TEST_F(SdlMixerBackendTest, MusicPausesResumesAndRestarts) {
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  audio.setMusicVolume(0.2f);
  audio.playMusic("tone.wav", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  // 0.2 * 128 is 25.6, so the backend must round to nearest; truncating would give 25.
  EXPECT_EQ(Mix_VolumeMusic(-1), 26);  // 0.2 of 128
  audio.pauseMusic();
  EXPECT_TRUE(audio.isMusicPaused());
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.setMusicVolume(0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.pauseMusic();
  audio.playMusic("tone.wav", false);  // a new start is not held by the old pause
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  // Stopping clears the paused state too, which is why the resume below has nothing to act on.
  EXPECT_FALSE(audio.isMusicPaused());
  audio.resumeMusic();  // nothing to resume
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, PlaysMp3) {
  // The game's sounds are MP3; lame makes one from the tone.
  const std::string cmd = "lame --quiet '" + dir_ + "tone.wav' '" + dir_ + "tone.mp3' 2>/dev/null";
  // The conversion runs only if lame was found; a failed conversion skips the test as well.
  if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(cmd.c_str()) != 0)
    GTEST_SKIP() << "lame is not installed";
  eng::SdlMixerBackend audio;
  ASSERT_TRUE(audio.isOpen());
  audio.playEffect(1, "tone.mp3", true, 1, 0, 1);
  EXPECT_TRUE(audio.isEffectPlaying(1));
  audio.playMusic("tone.mp3", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(SdlMixerBackendTest, NoSoundDeviceIsSilence) {
  // Replaces the fixture's dummy driver. It must come before the backend is constructed, since
  // that is when the device is opened.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  eng::SdlMixerBackend audio;
  EXPECT_FALSE(audio.isOpen());
  EXPECT_EQ(logsWith("no sound device"), 1);
  audio.playMusic("tone.wav", true);
  audio.pauseMusic();
  audio.resumeMusic();
  audio.setMusicVolume(0.5f);
  audio.playEffect(1, "tone.wav", true, 1, 0, 1);
  audio.setEffectsVolume(0.5f);
  audio.stopEffect(1);
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(1));
  EXPECT_FALSE(audio.isMusicPlaying());
  // The line logged at construction stays the only one: every call above is silently ignored, even
  // for a file that exists.
  EXPECT_EQ(logs.size(), 1u);
}

}  // namespace
