// The menus as a child meets them: loading bar, title screen, level select.
#include <algorithm>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/engine_shutdown.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/store/user_default.h"
#include "game/app/game_globals.h"
#include "tests/game/game_harness.h"

using namespace eng;

namespace {

// Title screen positions (design points) once everything has arrived.
constexpr Vec2 kSpeaker(705, 736), kStar(705, 844), kPlay(198, 374), kMoreGames(705, 951);
// Level select.
constexpr Vec2 kNext(700, 408), kPrevious(66, 408), kHome(70, 924), kPicture(384, 400);
// A phase's exit popup.
constexpr Vec2 kYes(684, 672);

class MenuFlow : public GameHarness {
 protected:
  // Launch and wait until the title screen's buttons are all in place.
  void toMainScreen() {
    launch();
    seconds(7);
    ASSERT_EQ(layerType(), "Main_Screen");
    seconds(5);
  }
  // Play, then through the second loading screen to a ready level select.
  void toLevelScreen() {
    // Play pulses for 0.4 s, then 1 s of fade to the loading screen, which
    // fades to the level select 2 s after it started.
    tap(kPlay.x, kPlay.y);
    seconds(1.5);
    ASSERT_EQ(layerType(), "loading_add");
    seconds(2.0);
    ASSERT_EQ(layerType(), "LevelScreen");
    seconds(1.1);  // input on 1 s after it started, the back key after 2 s
  }
  int tapsOf(const std::string& file) const {
    auto e = effectsPlayed();
    return int(std::count(e.begin(), e.end(), file));
  }
};

TEST_F(MenuFlow, LoadingBarFillsInSevenSecondsThenTheTitleScreen) {
  launch();
  auto* bar = [&]() -> ProgressTimer* {
    for (Node* n : layer()->getChildren())
      if (auto* p = dynamic_cast<ProgressTimer*>(n)) return p;
    return nullptr;
  }();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  seconds(3.5);
  EXPECT_NEAR(bar->getPercentage(), 50, 1);
  frames(419 - 210);
  EXPECT_EQ(layerType(), "loading_add");
  frames(1);
  EXPECT_EQ(layerType(), "Main_Screen") << "the title screen replaces loading at exactly 7 s";
}

TEST_F(MenuFlow, FirstTitleScreenStoresFirstInstallLaterOnesAskForCrossPromotion) {
  toMainScreen();
  EXPECT_TRUE(UserDefault::instance().getBoolForKey("FirstInstall"));
  EXPECT_EQ(javaCalls("Show_Cross_Full_AD"), 0);
  toLevelScreen();
  tap(kHome.x, kHome.y);
  seconds(1);
  ASSERT_EQ(layerType(), "Main_Screen");
  EXPECT_EQ(javaCalls("Show_Cross_Full_AD"), 1);
}

TEST_F(MenuFlow, InputIsLockedForTheFirstSecondOfTheTitleScreen) {
  launch();
  seconds(7);
  ASSERT_EQ(layerType(), "Main_Screen");
  clearRecords();
  tap(384, 808);  // the popup: would play the title vocal
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_FALSE(Director::instance().getEventDispatcher().isEnabled());
  back();
  EXPECT_EQ(javaCalls("popup1"), 0);
}

TEST_F(MenuFlow, BackKeyAsksForTheExitDialogFromTwoSeconds) {
  launch();
  seconds(7);
  seconds(1.5);
  back();
  EXPECT_EQ(javaCalls("popup1"), 0) << "key handling starts at 2 s";
  seconds(0.6);
  back();
  EXPECT_EQ(javaCalls("popup1"), 1);
}

TEST_F(MenuFlow, SpeakerTogglesSoundAndImage) {
  toMainScreen();
  auto* speaker = [&]() -> Sprite* {
    for (Node* n : layer()->getChildren())
      if (auto* s = dynamic_cast<Sprite*>(n); s && s->getFileName().rfind("Main_Speaker", 0) == 0) return s;
    return nullptr;
  }();
  ASSERT_NE(speaker, nullptr);
  tap(kSpeaker.x, kSpeaker.y);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(speaker->getFileName(), "Main_Speaker_Off.png");
  EXPECT_FLOAT_EQ(AudioEngine::instance().getEffectsVolume(), 0);
  EXPECT_FLOAT_EQ(AudioEngine::instance().getBackgroundMusicVolume(), 0);
  seconds(0.7);
  tap(kSpeaker.x, kSpeaker.y);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(speaker->getFileName(), "Main_Speaker_ON.png");
  EXPECT_FLOAT_EQ(AudioEngine::instance().getEffectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(AudioEngine::instance().getBackgroundMusicVolume(), 0.2f)
      << "back on at the launch volume, not louder";
}

TEST_F(MenuFlow, StarDoubleTapAsksForTheStorePageOnce) {
  toMainScreen();
  tap(kStar.x, kStar.y);
  seconds(0.2);
  tap(kStar.x, kStar.y);
  EXPECT_EQ(javaCalls("launchMarket"), 1);
  seconds(0.6);
  tap(kStar.x, kStar.y);
  EXPECT_EQ(javaCalls("launchMarket"), 2) << "ready again after the pulse";
}

TEST_F(MenuFlow, InterstitialOnEverySecondPlay) {
  toMainScreen();
  std::vector<int> interstitials;
  for (int pass = 1; pass <= 4; ++pass) {
    clearRecords();
    toLevelScreen();
    interstitials.push_back(javaCalls("Show_Interstitial_AD"));
    tap(kHome.x, kHome.y);
    seconds(1);
    ASSERT_EQ(layerType(), "Main_Screen");
    seconds(5);
  }
  EXPECT_EQ(interstitials, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(MenuFlow, LevelsPageToBothEndsOneStepAtATime) {
  toMainScreen();
  toLevelScreen();
  EXPECT_EQ(whichCurrenLevel, 1);
  tap(kPrevious.x, kPrevious.y);
  EXPECT_EQ(whichCurrenLevel, 1) << "the dimmed previous arrow does nothing";

  tap(kNext.x, kNext.y);
  seconds(0.3);
  tap(kNext.x, kNext.y);  // lands while the arrow wiggles
  EXPECT_EQ(whichCurrenLevel, 2);
  seconds(1);
  for (int i = 0; i < 6; ++i) {
    tap(kNext.x, kNext.y);
    seconds(1.2);
  }
  EXPECT_EQ(whichCurrenLevel, 6) << "never past the last level";
  for (int i = 0; i < 7; ++i) {
    tap(kPrevious.x, kPrevious.y);
    seconds(1.2);
  }
  EXPECT_EQ(whichCurrenLevel, 1);
}

TEST_F(MenuFlow, PictureTapWhileSwingingInDoesNothingAndALevelStartsItsPhase) {
  toMainScreen();
  toLevelScreen();
  for (int i = 0; i < 3; ++i) {
    tap(kNext.x, kNext.y);
    seconds(1.2);
  }
  ASSERT_EQ(whichCurrenLevel, 4);
  tap(kPrevious.x, kPrevious.y);
  seconds(0.3);
  tap(kPicture.x, kPicture.y);  // level 3's picture is still swinging in
  seconds(1);
  EXPECT_EQ(layerType(), "LevelScreen");
  tap(kNext.x, kNext.y);
  seconds(1.2);
  tap(kPicture.x, kPicture.y);
  seconds(0.7);
  ASSERT_EQ(layerType(), "phase_6") << "level 4 is the makeup phase";

  // Coming back (the exit popup's yes) shows the same level again.
  seconds(2);
  back();
  seconds(0.5);
  tap(684, 672);
  seconds(0.1);
  ASSERT_EQ(layerType(), "LevelScreen");
  EXPECT_EQ(whichCurrenLevel, 4);
}

// Texture memory holds the menus' images and the running phase's: a phase's
// page and background go once the level select is back; the menus' stay.
TEST_F(MenuFlow, APhasesImagesAreReleasedWhenItsSceneGoes) {
  toMainScreen();
  toLevelScreen();
  const TextureCache& textures = TextureCache::instance();
  auto cached = [&](const char* name) { return textures.getTextureForKey(name) != nullptr; };
  EXPECT_TRUE(cached("atlas_menus.png"));
  EXPECT_TRUE(cached("LS_Background.png"));
  tap(kPicture.x, kPicture.y);
  seconds(1.7);
  ASSERT_EQ(layerType(), "phase_1");
  EXPECT_TRUE(cached("atlas_phase_1.png"));
  EXPECT_TRUE(cached("Phase_1_Background.png"));
  EXPECT_TRUE(cached("atlas_menus.png")) << "the menus' page stays for the way back";

  back();
  seconds(0.5);
  tap(kYes.x, kYes.y);
  seconds(0.2);
  ASSERT_EQ(layerType(), "LevelScreen");
  EXPECT_FALSE(cached("atlas_phase_1.png"));
  EXPECT_FALSE(cached("Phase_1_Background.png"));
  EXPECT_TRUE(cached("atlas_menus.png"));
  EXPECT_TRUE(cached("LS_Background.png"));
}

TEST_F(MenuFlow, TheTitleScreenClearsTheLooksButKeepsTheChoices) {
  toMainScreen();
  toLevelScreen();
  mackup_values["Lips"] = 3;
  dreesup_indian_values["Indian_Dress"] = 2;
  which_hand = 5;
  which_veni = 2;
  tap(kHome.x, kHome.y);
  seconds(1);
  ASSERT_EQ(layerType(), "Main_Screen");
  for (const auto& [key, value] : mackup_values) EXPECT_EQ(value, 0) << key;
  for (const auto& [key, value] : dreesup_indian_values) EXPECT_EQ(value, 0) << key;
  EXPECT_EQ(mackup_values.size() + dreesup_indian_values.size(), 15u);
  EXPECT_EQ(which_hand, 5);
  EXPECT_EQ(which_veni, 2);
}

// Every screen of the menus, a page turn, a phase and the way back: when the
// engine shuts down, nothing the game made may still be alive.
TEST_F(MenuFlow, AFullPlayOfTheMenusLeavesNothingAliveAtShutdown) {
  toMainScreen();
  toLevelScreen();
  tap(kNext.x, kNext.y);
  seconds(1.2);
  tap(kPicture.x, kPicture.y);
  seconds(3);
  ASSERT_NE(layerType(), "LevelScreen") << "level 2 starts its phase";
  back();  // the exit popup, and yes
  seconds(0.5);
  tap(kYes.x, kYes.y);
  seconds(1.1);
  ASSERT_EQ(layerType(), "LevelScreen");
  tap(kHome.x, kHome.y);
  seconds(1);
  ASSERT_EQ(layerType(), "Main_Screen");
  EXPECT_EQ(eng::shutDownEngine(), 0) << "objects outlived the engine's shutdown";
}

TEST_F(MenuFlow, HomeAndBackReturnToTheTitleScreen) {
  toMainScreen();
  toLevelScreen();
  back();
  seconds(1.1);
  EXPECT_EQ(layerType(), "Main_Screen");
}

}  // namespace
