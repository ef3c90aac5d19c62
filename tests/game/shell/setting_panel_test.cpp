// The settings panel a child meets in every phase: the gear's drawer, the
// sound switch, more games and the exit popup with its ads.
#include "game/shell/setting_panel.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "game/app/game_globals.h"
#include "tests/game/game_harness.h"
#include "tests/game/phases/test_phase.h"

using namespace eng;

namespace {

// The three buttons share x 684 and stand 160 apart, from 672 down to 352. Tests tap these raw
// points, so they must match where the popup's buttons rest once it has grown.
constexpr Vec2 kYes(684, 672), kNo(684, 512), kPopupMoreGames(684, 352);

class SettingPanelTest : public GameHarness {
 protected:
  // A ready phase of layout phase_N (input on, back key on).
  template <int N>
  setting_panel* ready() {
    // The wait lets the phase's opening pass, and the records are cleared last, so that every
    // count in a test starts after the phase is ready.
    run(TestPhase<N>::createScene());
    seconds(2.1);
    clearRecords();
    // Read through the phase's own pointer variable after the scene has run, so it gives the panel
    // of this scene and not of an earlier one.
    return *phaseTraits(N).panel;
  }
  template <int N>
  TestPhase<N>* phase() const {
    // Null when the layer on show is of another phase; the tests use the result unchecked, so ask
    // only while phase N runs.
    return dynamic_cast<TestPhase<N>*>(layer());
  }
  void tapAt(Vec2 p) { tap(p.x, p.y); }
  // Keeps the order of the calls, since tests compare whole sequences, and drops the banner height
  // query, which shows or hides nothing.
  std::vector<std::string> adCalls() const {
    std::vector<std::string> out;
    for (const auto& c : java_)
      if (c.method != "Get_Banner_Height") out.push_back(c.method);
    return out;
  }
  // Counts since the last clearRecords(); clearing java_ alone leaves this count as it was.
  int taps() const {
    auto e = effectsPlayed();
    return int(std::count(e.begin(), e.end(), "tap button.mp3"));
  }
  static std::string speakerImage(setting_panel* p) {
    return p->soundItem()->getNormalImage()->getFileName();
  }
};

struct Layout {
  int phase;
  Vec2 gear, level, sound, more;
};
// GoogleTest finds this by argument-dependent lookup and names the layout in its messages instead
// of dumping its bytes.
void PrintTo(const Layout& l, std::ostream* os) {
  *os << "phase_" << l.phase << ": gear (" << l.gear.x << ", " << l.gear.y << ")";
}

class DrawerLayout : public SettingPanelTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(DrawerLayout, OpensFromTheGearToItsSlotsAndGathersBack) {
  const Layout l = GetParam();
  // The phase is a template argument, so the run-time number has to pick an instantiation. Any
  // number but 1 runs phase 3: a row for another phase needs its own branch here.
  setting_panel* p = l.phase == 1 ? ready<1>() : ready<3>();
  ASSERT_NE(p, nullptr);
  for (ui::Menu* m : {p->gearMenu(), p->levelMenu(), p->soundMenu(), p->moreGamesMenu()})
    EXPECT_EQ(m->getPosition(), l.gear) << "every button waits behind the gear";

  tapAt(l.gear);
  EXPECT_TRUE(p->isDrawerOpen());
  EXPECT_EQ(taps(), 1);
  // The positions below are compared exactly, so the drawer must have come to rest; the gear also
  // ignores taps until then.
  seconds(1.8);
  EXPECT_EQ(p->levelMenu()->getPosition(), l.level);
  EXPECT_EQ(p->soundMenu()->getPosition(), l.sound);
  EXPECT_EQ(p->moreGamesMenu()->getPosition(), l.more);
  EXPECT_TRUE(p->levelMenu()->isEnabled());

  // Closing switches the buttons off at once, while they are still on their way back, so none can
  // be tapped in motion.
  tapAt(l.gear);
  EXPECT_FALSE(p->isDrawerOpen());
  EXPECT_FALSE(p->levelMenu()->isEnabled()) << "closed, the drawer buttons are off";
  seconds(1.8);
  for (ui::Menu* m : {p->levelMenu(), p->soundMenu(), p->moreGamesMenu()})
    EXPECT_EQ(m->getPosition(), l.gear);
  EXPECT_FALSE(p->soundMenu()->isEnabled());
  EXPECT_TRUE(p->gearMenu()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Phases, DrawerLayout,
    ::testing::Values(Layout{1, {61, 948}, {61, 842}, {61, 736}, {61, 630}},      // down the left edge
                      Layout{3, {51, 958}, {156, 958}, {282, 958}, {408, 958}}),  // along the top
    [](const auto& info) { return info.param.phase == 1 ? "LeftColumn" : "TopRow"; });

TEST_F(SettingPanelTest, GearTappedTwiceQuicklyOpensTheDrawerOnce) {
  setting_panel* p = ready<1>();
  // The taps fall at 0, 0.3, 1.3 and 1.9 s. Only the first and the last count, which makes two tap
  // sounds, not four.
  tapAt(p->gearSlot());
  seconds(0.3);
  tapAt(p->gearSlot());  // still turning
  EXPECT_TRUE(p->isDrawerOpen());
  EXPECT_EQ(taps(), 1);
  seconds(1.0);
  tapAt(p->gearSlot());  // turned, but the drawer is still coming out
  EXPECT_TRUE(p->isDrawerOpen());
  seconds(0.6);
  tapAt(p->gearSlot());
  EXPECT_FALSE(p->isDrawerOpen()) << "after 1.8 s the gear closes it";
  EXPECT_EQ(taps(), 2);
}

TEST_F(SettingPanelTest, LevelButtonOpensThePopupWhoseNoClosesIt) {
  setting_panel* p = ready<1>();
  tapAt(p->gearSlot());
  seconds(1.9);
  tapAt(p->levelSlot());
  // The popup stands 0.4 s after the tap, so the looks at 0.3 s and 0.5 s fall on either side of
  // that moment.
  seconds(0.3);
  EXPECT_EQ(phase<1>()->wholeDrawCache(), nullptr) << "pictured whole only once the popup stands";
  seconds(0.2);  // 0.2 s of pulse, 0.2 s of growing
  EXPECT_NE(phase<1>()->wholeDrawCache(), nullptr) << "the phase and its popup, one picture";
  EXPECT_TRUE(isExitPopupVisible);
  EXPECT_FALSE(p->soundMenu()->isEnabled()) << "the drawer rests while the popup shows";
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"hide_Banner", "Show_Box_Landscape_Right"}));

  // The backdrop keeps every other touch from the phase.
  const int before = phase<1>()->touches;
  tap(300, 300);
  EXPECT_EQ(phase<1>()->touches, before);

  // Only the calls are dropped, so that the next comparison holds what the no button causes and
  // not what opening the popup did.
  java_.clear();
  tapAt(kNo);
  EXPECT_EQ(p->lastButtonTag(), setting_panel::kNoTag);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(phase<1>()->wholeDrawCache(), nullptr) << "the shrinking popup is drawn live";
  EXPECT_TRUE(p->soundMenu()->isEnabled());
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"Show_Banner", "Hide_Box"}));
  // Gives the popup time to shrink away before the same point is tapped again; this time the touch
  // must reach the phase.
  seconds(0.3);
  tap(300, 300);
  EXPECT_EQ(phase<1>()->touches, before + 1) << "the hidden popup catches nothing";
}

TEST_F(SettingPanelTest, YesReturnsToTheLevelSelectAfterBannerAndBox) {
  setting_panel* p = ready<3>();
  // Calls the button's action directly, which spares opening the drawer; half a second covers the
  // pulse and the growing.
  p->levelAction();
  seconds(0.5);
  clearRecords();
  tapAt(kYes);
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"Show_Banner", "Hide_Box"}));
  EXPECT_EQ(taps(), 1);
  // The scene changes on the next frame, so the ad calls and the tap sound are checked before it.
  frames(1);
  EXPECT_EQ(layerType(), "LevelScreen") << "at once, no transition";
  EXPECT_TRUE(isExitPopupVisible) << "stays set until the next phase starts";
  EXPECT_EQ(setting_phase_3, nullptr);
}

TEST_F(SettingPanelTest, MoreGamesFromTheDrawerIsSilentFromThePopupItTaps) {
  setting_panel* p = ready<1>();
  tapAt(p->gearSlot());
  seconds(1.9);
  clearRecords();
  tapAt(p->moreGamesSlot());
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"Show_More_Games"}));
  EXPECT_EQ(taps(), 0);
  // Shown directly, the popup skips the button's 0.2 s pulse and only has to grow, so 0.3 s is
  // enough here.
  p->ShowExitPopup();
  seconds(0.3);
  clearRecords();
  tapAt(kPopupMoreGames);
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"Show_More_Games"}));
  EXPECT_EQ(taps(), 1);
  EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, SoundOffStaysOffInTheNextPhaseWhateverTheTitleScreenSaid) {
  setting_panel* p = ready<1>();
  AudioEngine& audio = AudioEngine::instance();
  EXPECT_EQ(speakerImage(p), "Main_Speaker_ON.png");
  tapAt(p->gearSlot());
  seconds(1.9);
  tapAt(p->soundSlot());
  EXPECT_EQ(isSound, 0);
  EXPECT_EQ(speakerImage(p), "Main_Speaker_Off.png");
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);

  ASSERT_EQ(music, 1);
  audio.setEffectsVolume(1);  // as the title screen's sound-on would
  // The new phase builds its own panel, so p has to be replaced; the old one went with its scene.
  p = ready<3>();
  EXPECT_EQ(speakerImage(p), "Main_Speaker_Off.png");
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);

  tapAt(p->gearSlot());
  seconds(1.9);
  tapAt(p->soundSlot());
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(speakerImage(p), "Main_Speaker_ON.png");
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.2f);
}

TEST_F(SettingPanelTest, OpenSettingPannalOpensOnceAndKeepsTheLevelButtonPulsing) {
  setting_panel* p = ready<1>();
  p->OpenSetting_Pannal();
  EXPECT_TRUE(p->isDrawerOpen());
  seconds(1.9);
  p->OpenSetting_Pannal();  // already open: only the pulse again
  EXPECT_TRUE(p->isDrawerOpen());
  // Long after the second call the pulse must still run. Where in its swing it is sampled does not
  // matter: the scale may only not exceed 1, give or take float rounding.
  seconds(5);
  EXPECT_GT(p->levelItem()->getNumberOfRunningActions(), 0);
  EXPECT_LT(p->levelItem()->getScaleX(), 1.0f + 1e-4f);
  EXPECT_EQ(p->levelMenu()->getPosition(), p->levelSlot());
}

}  // namespace
