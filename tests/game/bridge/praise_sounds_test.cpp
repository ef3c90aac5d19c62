/*
 * Checks the random choice of sounds behind BridgeClass::Appriciation and Wrong_Appriciation
 * through an observer on the shared AudioEngine. playMany draws many sounds from one seed and
 * counts them by file, which shows that each file turns up. expectTable then ties the drawn number
 * to its place in the table, seed by seed. Both reseed the shared generator, so neither depends on
 * which ran first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "game/bridge/bridge_class.h"

namespace {

using eng::AudioEngine;

// Order matters: expectTable takes a drawn 1 as the first entry and a 7 as the last.
const std::vector<std::string> kPraise = {"perfect.mp3",   "Vary_Good.mp3", "Well_Done.mp3", "amzing.mp3",
                                          "Excellent.mp3", "GOOD_JOB.mp3",  "owsome.mp3"};
const std::vector<std::string> kMistake = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3"};

class PraiseSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioEngine::instance().setObserver([this](const AudioEngine::Call& c) { played_.push_back(c); });
  }
  void TearDown() override {
    AudioEngine::instance().setObserver(nullptr);
    AudioEngine::instance().reset();
  }

  // Plays `draws` sounds from a fixed seed; checks each is a plain one-shot
  // effect and counts them by file.
  std::map<std::string, int> playMany(void (*play)(), int draws) {
    eng::Random::shared().seed(20240601);
    played_.clear();
    for (int i = 0; i < draws; ++i) play();
    std::map<std::string, int> byFile;
    for (const AudioEngine::Call& c : played_) {
      EXPECT_EQ(c.op, "effect");
      EXPECT_FALSE(c.loop);
      EXPECT_EQ(c.pitch, 1.0f);
      EXPECT_EQ(c.pan, 0.0f);
      EXPECT_EQ(c.gain, 1.0f);
      ++byFile[c.file];
    }
    EXPECT_EQ(played_.size(), size_t(draws));
    return byFile;
  }

  // The sound for each draw of the shared generator follows the tables.
  void expectTable(void (*play)(), const std::vector<std::string>& table) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      eng::Random::shared().seed(seed);
      const int value = eng::Random::shared().uniformInt(1, int(table.size()));
      // Seeding again rewinds the generator, so play() meets the same draw that value came from.
      // This holds only while play() makes a draw over the same range before any other.
      eng::Random::shared().seed(seed);
      played_.clear();
      play();
      ASSERT_EQ(played_.size(), 1u);
      EXPECT_EQ(played_[0].file, table[size_t(value - 1)]) << "drawn " << value;
    }
  }

  std::vector<AudioEngine::Call> played_;
};

TEST_F(PraiseSoundsTest, PraisePlaysEachOfItsSevenSounds) {
  const auto byFile = playMany(BridgeClass::Appriciation, 700);
  EXPECT_EQ(byFile.size(), kPraise.size());
  // An even spread gives about 100 of 700 per file, so asking for more than 50 leaves room for
  // chance.
  for (const std::string& file : kPraise) EXPECT_GT(byFile.count(file) ? byFile.at(file) : 0, 50) << file;
  expectTable(BridgeClass::Appriciation, kPraise);
}

TEST_F(PraiseSoundsTest, MistakePlaysEachOfItsThreeSounds) {
  const auto byFile = playMany(BridgeClass::Wrong_Appriciation, 300);
  EXPECT_EQ(byFile.size(), kMistake.size());
  for (const std::string& file : kMistake) EXPECT_GT(byFile.count(file) ? byFile.at(file) : 0, 50) << file;
  expectTable(BridgeClass::Wrong_Appriciation, kMistake);
}

}  // namespace
