/*
 * Drives the AudioEngine singleton with a backend that turns each call into a line of text, and an
 * observer that collects Call records. Each test makes engine calls, then compares the lines, the
 * records and the engine's own state. Because whole lists are compared, the order of calls and any
 * extra call matter too. The engine outlives each test, so the fixture resets it and unhooks both
 * listeners around every case.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes down every call that reaches it.
class RecordingBackend : public eng::AudioBackend {
 public:
  // The list is not owned and must outlive the calls made to this backend.
  explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
  void playMusic(const std::string& file, bool loop) override {
    add("playMusic " + file + (loop ? " loop" : " once"));
  }
  void stopMusic() override { add("stopMusic"); }
  void pauseMusic() override { add("pauseMusic"); }
  void resumeMusic() override { add("resumeMusic"); }
  // std::to_string prints a float with six decimals, so full volume reads "musicVolume 1.000000".
  void setMusicVolume(float v) override { add("musicVolume " + std::to_string(v)); }
  void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                  float gain) override {
    add("playEffect " + std::to_string(id) + " " + file + (loop ? " loop " : " once ") +
        std::to_string(pitch) + " " + std::to_string(pan) + " " + std::to_string(gain));
  }
  void stopEffect(unsigned id) override { add("stopEffect " + std::to_string(id)); }
  void stopAllEffects() override { add("stopAllEffects"); }
  void setEffectsVolume(float v) override { add("effectsVolume " + std::to_string(v)); }

 private:
  void add(std::string s) { calls_->push_back(std::move(s)); }
  std::vector<std::string>* calls_;
};

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio().reset();
    // A new backend is told the current volumes at once. The clear() below drops those lines, so
    // each test starts with an empty list.
    audio().setBackend(std::make_unique<RecordingBackend>(&backend));
    audio().setObserver([this](const eng::AudioEngine::Call& c) { observed.push_back(c); });
    backend.clear();
  }
  void TearDown() override {
    // The observer captures this and the backend points at a member, while the engine lives on.
    // Both must be gone before the fixture is destroyed.
    audio().setObserver(nullptr);
    audio().setBackend(nullptr);
    audio().reset();
  }
  static eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }

  std::vector<std::string> backend;
  std::vector<eng::AudioEngine::Call> observed;
};

TEST_F(AudioEngineTest, MusicCallsReachTheBackendAndTheObserver) {
  audio().playBackgroundMusic("bg_music.mp3", true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(audio().getMusicFile(), "bg_music.mp3");
  audio().pauseBackgroundMusic();  // going to the background
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  audio().resumeBackgroundMusic();  // and back
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  audio().stopBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  // The call is still passed on to the backend and the observer; only the playing state stays
  // false.
  audio().resumeBackgroundMusic();  // a stopped track does not come back by resuming
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());

  EXPECT_EQ(backend, (std::vector<std::string>{"playMusic bg_music.mp3 loop", "pauseMusic", "resumeMusic",
                                               "stopMusic", "resumeMusic"}));
  std::vector<std::string> ops;
  // The file column shows that pause, resume and stop report the current track, and that its name
  // survives the stop.
  for (const auto& c : observed) ops.push_back(c.op + " " + c.detail + " " + c.file);
  EXPECT_EQ(ops, (std::vector<std::string>{"music play bg_music.mp3", "music pause bg_music.mp3",
                                           "music resume bg_music.mp3", "music stop bg_music.mp3",
                                           "music resume bg_music.mp3"}));
  EXPECT_TRUE(observed[0].loop);
}

TEST_F(AudioEngineTest, EffectsGetIdsOneTwoThreeAndStopById) {
  // The bare call must equal the spelled-out one below it: once, pitch 1, pan 0, gain 1. The
  // backend lines prove the defaults.
  EXPECT_EQ(audio().playEffect("tap button.mp3"), 1u);
  EXPECT_EQ(audio().playEffect("perfect.mp3", false, 1.0f, 0.0f, 1.0f), 2u);
  EXPECT_EQ(audio().playEffect("shower.mp3", true), 3u);
  audio().stopEffect(3);
  EXPECT_EQ(backend, (std::vector<std::string>{
                         "playEffect 1 tap button.mp3 once 1.000000 0.000000 1.000000",
                         "playEffect 2 perfect.mp3 once 1.000000 0.000000 1.000000",
                         "playEffect 3 shower.mp3 loop 1.000000 0.000000 1.000000",
                         "stopEffect 3",
                     }));
  // Three plays and one stop. The stop record carries the id it was asked to stop.
  ASSERT_EQ(observed.size(), 4u);
  EXPECT_EQ(observed[0].op, "effect");
  EXPECT_EQ(observed[0].file, "tap button.mp3");
  EXPECT_EQ(observed[0].id, 1u);
  EXPECT_TRUE(observed[2].loop);
  EXPECT_EQ(observed[3].op, "stop-effect");
  EXPECT_EQ(observed[3].id, 3u);
  // Besides stopping sounds, reset() restarts the id counter, so an id is unique only between two
  // resets.
  audio().reset();
  EXPECT_EQ(audio().playEffect("tap button.mp3"), 1u);  // ids start over
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroOne) {
  struct Case {
    float asked, kept;
  };
  for (const Case c :
       {Case{0.2f, 0.2f}, Case{0, 0}, Case{1, 1}, Case{-0.5f, 0}, Case{1.7f, 1}, Case{1e9f, 1}}) {
    SCOPED_TRACE(c.asked);
    // Both lists are emptied for each case so that index 0 is always this case's music call.
    backend.clear();
    observed.clear();
    audio().setBackgroundMusicVolume(c.asked);
    audio().setEffectsVolume(c.asked);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.kept);
    // Clamping happens before the value is passed on: asking for 1.7 sends "musicVolume 1.000000",
    // and -0.5 sends 0.000000.
    EXPECT_EQ(backend, (std::vector<std::string>{"musicVolume " + std::to_string(c.kept),
                                                 "effectsVolume " + std::to_string(c.kept)}));
    ASSERT_EQ(observed.size(), 2u);
    EXPECT_EQ(observed[0].detail, "music");
    EXPECT_FLOAT_EQ(observed[0].value, c.kept);
    EXPECT_EQ(observed[1].detail, "effects");
    EXPECT_FLOAT_EQ(observed[1].value, c.kept);
  }
}

TEST_F(AudioEngineTest, NewBackendGetsTheCurrentVolumes) {
  audio().setBackgroundMusicVolume(0.2f);
  audio().setEffectsVolume(0);
  std::vector<std::string> second;
  audio().setBackend(std::make_unique<RecordingBackend>(&second));
  // Without this handover a backend set later would play at its own default volume. The expected
  // text goes through std::to_string as the backend's does, so both sides format 0.2f alike.
  EXPECT_EQ(second,
            (std::vector<std::string>{"musicVolume " + std::to_string(0.2f), "effectsVolume 0.000000"}));
}

TEST_F(AudioEngineTest, ResetStopsEverythingAndRestoresFullVolume) {
  audio().playBackgroundMusic("bg_music.mp3", true);
  // Zero differs from the full volume that reset() must bring back, so the getters below cannot
  // pass by accident.
  audio().setBackgroundMusicVolume(0);
  audio().playEffect("a.mp3");
  backend.clear();
  audio().reset();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1);
  // The order is part of the check: sounds stop before the volumes go up, so nothing still playing
  // jumps to full volume.
  EXPECT_EQ(backend, (std::vector<std::string>{"stopAllEffects", "stopMusic", "musicVolume 1.000000",
                                               "effectsVolume 1.000000"}));
}

}  // namespace
