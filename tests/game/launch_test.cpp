/*
 * Drives the game's launch through GameHarness and checks what it leaves in the store, the
 * globals, the audio and Java records and the running screen. The store tests relaunch on the same
 * file or read it from disk while the launch writes it. The last test counts frames to tell a
 * stopped game from a running one.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/store/user_default.h"
#include "game/app/game_globals.h"
#include "tests/game/game_harness.h"

using namespace eng;

namespace {

class Launch : public GameHarness {};

TEST_F(Launch, FirstLaunchSeedsTheStoreAndLaterLaunchesReadIt) {
  launch();
  EXPECT_TRUE(UserDefault::instance().getBoolForKey("FirstTime"));
  // 7 is the fallback for a missing key, so reading -1 shows that the launch stored a value.
  EXPECT_EQ(UserDefault::instance().getIntegerForKey("LevelNo", 7), -1);
  EXPECT_EQ(levelNo, -1);

  // A later process on the same file reads the stored level back.
  UserDefault::instance().setIntegerForKey("LevelNo", 4);
  restartProcess();
  launch();
  EXPECT_EQ(levelNo, 4);
  EXPECT_TRUE(UserDefault::instance().getBoolForKey("FirstTime"));
}

// Seeding is one write: no moment on disk (where a kill could stop it) holds
// "FirstTime" without "LevelNo".
TEST_F(Launch, FirstLaunchSeedsBothKeysInOneWrite) {
  int writes = 0;
  // Reads the file back inside the callback: with two separate writes, the first call would find
  // one key on disk without the other.
  UserDefault::instance().setObserver([&](const std::string&, const UserDefault::Value&) {
    ++writes;
    std::ifstream in(UserDefault::instance().getFilePath());
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.contains("FirstTime"), json.contains("LevelNo")) << json.dump();
  });
  launch();
  // The observer captures the local counter by reference, so it must be gone before the test
  // returns.
  UserDefault::instance().setObserver(nullptr);
  EXPECT_EQ(writes, 2);  // the two keys, seen after their one write
}

TEST_F(Launch, StartsMusicResetsMapsAsksForTheBannerAndShowsTheLoadingScreen) {
  launch();
  ASSERT_GE(audio_.size(), 2u);
  EXPECT_EQ(audio_[0].op, "music");
  EXPECT_EQ(audio_[0].file, "Indian_bgWedding.mp3");
  EXPECT_TRUE(audio_[0].loop);
  EXPECT_FLOAT_EQ(AudioEngine::instance().getBackgroundMusicVolume(), 0.2f);
  EXPECT_EQ(mackup_values.size(), 10u);
  EXPECT_EQ(dreesup_indian_values.size(), 5u);
  for (const auto& [key, value] : mackup_values) EXPECT_EQ(value, 0) << key;
  EXPECT_EQ(javaCalls("Show_Banner_Top"), 1);
  EXPECT_EQ(layerType(), "loading_add");
  EXPECT_FLOAT_EQ(heightY, 1024);
  EXPECT_EQ(Director::instance().getWinSize(), Size(768, 1024));
}

TEST_F(Launch, BackgroundStopsFramesAndPausesMusicForegroundResumes) {
  launch();
  seconds(1);
  auto* app = Application::getInstance();
  ASSERT_NE(app, nullptr);
  const uint64_t before = Director::instance().getFrameCount();
  app->applicationDidEnterBackground();
  EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
  // These are 600 main loop calls, and none of them may raise the frame count.
  seconds(10);  // the loading screen would have moved on by now
  EXPECT_EQ(Director::instance().getFrameCount(), before);
  EXPECT_EQ(layerType(), "loading_add");
  app->applicationWillEnterForeground();
  EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
  EXPECT_EQ(music, 1);
  EXPECT_EQ(isSound, 1);
  // 390 frames, on top of the 60 run before the pause, bring up the main screen.
  seconds(6.5);
  EXPECT_EQ(layerType(), "Main_Screen");
}

}  // namespace
