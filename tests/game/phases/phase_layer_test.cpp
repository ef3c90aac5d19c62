// What every phase shares: build order, the first-second lock, the back key,
// the panel pointer's life, the banner squeeze and the sparkles.
#include <algorithm>
#include <map>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "game/app/game_globals.h"
#include "game/shell/setting_panel.h"
#include "tests/game/game_harness.h"
#include "tests/game/phases/test_phase.h"

using namespace eng;

namespace {

class PhaseLayerTest : public GameHarness {
 protected:
  // N picks the phase at compile time. The cast gives null when the running layer is not that test
  // phase.
  template <int N>
  TestPhase<N>* start() {
    run(TestPhase<N>::createScene());
    return dynamic_cast<TestPhase<N>*>(layer());
  }
  // Java calls in order, without the banner height query: it is repeated as frames pass and would
  // drown the calls being checked.
  std::vector<std::string> adCalls() const {
    std::vector<std::string> out;
    for (const auto& c : java_)
      if (c.method != "Get_Banner_Height") out.push_back(c.method);
    return out;
  }
  int sparkles() const {
    return int(std::count_if(layer()->getChildren().begin(), layer()->getChildren().end(),
                             [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; }));
  }
};

// Both globals are given wrong values first, so the checks prove that the build resets them.
TEST_F(PhaseLayerTest, BuildSetsTheGlobalsThenThePanelThenTheContent) {
  isExitPopupVisible = true;  // as a yes in the last phase's popup leaves it
  how_open = 7;
  auto* phase = start<3>();
  ASSERT_NE(phase, nullptr);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(setting_phase_3, nullptr);
  EXPECT_EQ(setting_phase_3->getParent(), phase);
  EXPECT_EQ(setting_phase_3->getLocalZOrder(), 1000);
  EXPECT_EQ(phase->panelWhileBuilding, setting_phase_3) << "the panel exists before the content";
  // With the anchor's y at 0, the squeeze under the banner shrinks the layer towards its bottom
  // edge.
  EXPECT_EQ(phase->getAnchorPoint(), Vec2(0.5f, 0));
  EXPECT_EQ(javaCalls("Show_Interstitial_AD"), 1) << "one interstitial per phase start";
}

struct LockCase {
  int phase;
  double keyFrom;  // seconds until the back key works
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LockCase.
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << "phase_" << c.phase << ", back key from " << c.keyFrom << " s";
}

class FirstSecond : public PhaseLayerTest, public ::testing::WithParamInterface<LockCase> {
 protected:
  // Walks one timeline: input at 0 s and 0.5 s must be swallowed, a touch at 1 s must arrive, and
  // the back key must work only from keyFrom.
  template <int N>
  void check(double keyFrom) {
    auto* phase = start<N>();
    tap(400, 500);
    back();
    seconds(0.5);
    EXPECT_EQ(phase->touches, 0) << "no touch in the first second";
    EXPECT_FALSE(isExitPopupVisible) << "no back key in the first second";
    back();
    seconds(0.5);
    tap(400, 500);
    EXPECT_EQ(phase->touches, 1) << "touches work after one second";
    back();
    // The popup opens a moment after the key, once the level button has pulsed, so a shorter wait
    // would miss it.
    seconds(0.3);
    EXPECT_EQ(isExitPopupVisible, keyFrom <= 1.0) << "back key at 1.1 s";
    // Waits nothing for phase 1 and one more second for phase 6, which takes the clock past its 2
    // s lock.
    seconds(keyFrom - 1.0);
    // Pressed only while the popup is closed, because a second press would close it again.
    if (!isExitPopupVisible) back();
    seconds(0.3);
    EXPECT_TRUE(isExitPopupVisible) << "the back key works from " << keyFrom << " s";
  }
};

// The phase number is a template argument, so the run-time value is matched by hand; a case for
// another phase needs its own line here.
TEST_P(FirstSecond, NothingReachesThePhaseUntilItsLocksEnd) {
  const LockCase c = GetParam();
  if (c.phase == 1) check<1>(c.keyFrom);
  if (c.phase == 6) check<6>(c.keyFrom);
}

INSTANTIATE_TEST_SUITE_P(Phases, FirstSecond, ::testing::Values(LockCase{1, 1.0}, LockCase{6, 2.0}),
                         [](const auto& info) { return "Phase" + std::to_string(info.param.phase); });

TEST_F(PhaseLayerTest, BackKeyOpensAndClosesTheExitPopup) {
  start<1>();
  seconds(1.1);
  // Drops the calls made while the phase started, so that adCalls() lists only what the popup
  // causes.
  java_.clear();
  Director::instance().getEventDispatcher().keyReleased(KeyCode::kMenu);
  seconds(0.5);
  EXPECT_FALSE(isExitPopupVisible) << "other keys do nothing";

  back();
  seconds(0.1);
  EXPECT_FALSE(isExitPopupVisible) << "the level button pulses first";
  seconds(0.2);
  ASSERT_TRUE(isExitPopupVisible);
  ASSERT_NE(setting_phase_1, nullptr);
  seconds(0.2);
  EXPECT_FLOAT_EQ(setting_phase_1->exitPopup()->getScaleX(), 1);
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"hide_Banner", "Show_Box_Landscape_Right"}));

  java_.clear();
  back();
  // The flag falls at once on the second press, while the popup itself still needs time to shrink;
  // that is why its scale and visibility are checked only after the wait.
  EXPECT_FALSE(isExitPopupVisible);
  seconds(0.3);
  EXPECT_FLOAT_EQ(setting_phase_1->exitPopup()->getScaleX(), 0);
  EXPECT_FALSE(setting_phase_1->exitPopup()->isVisible()) << "not drawn while closed";
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"Show_Banner", "Hide_Box"}));
  EXPECT_EQ(layer()->getParent(), Director::instance().getRunningScene()) << "the phase stays";
}

TEST_F(PhaseLayerTest, PanelPointerIsClearedWhenItsSceneGoesButNotWhenANewerOneTookOver) {
  start<1>();
  ASSERT_NE(setting_phase_1, nullptr);
  start<3>();
  EXPECT_EQ(setting_phase_1, nullptr) << "phase 1's scene is gone";
  ASSERT_NE(setting_phase_3, nullptr);

  // The same phase again: its new scene is built while the old one still runs.
  setting_panel* old = setting_phase_3;
  // The new scene is built before the old one ends, so the global already holds the new panel when
  // the old scene cleans up. That cleanup may null the pointer only if it still holds the old
  // scene's own panel.
  Director::instance().replaceScene(TestPhase<3>::createScene());
  setting_panel* fresh = setting_phase_3;
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  frames(1);
  ASSERT_EQ(setting_phase_3, fresh) << "the old scene's end leaves the new pointer alone";
  EXPECT_EQ(setting_phase_3->getParent(), layer());
}

TEST_F(PhaseLayerTest, KeepInGlobalFollowsTheSceneForAnyPointer) {
  auto* phase = start<2>();
  Hand_Indication* hand = reinterpret_cast<Hand_Indication*>(phase);  // any non-null value will do
  // The pointer is only stored and compared here, never followed, which is what makes the cast
  // above usable.
  phase->keepInGlobal(phase2_hand_indication, hand);
  EXPECT_EQ(phase2_hand_indication, hand);
  start<1>();
  EXPECT_EQ(phase2_hand_indication, nullptr);
}

TEST_F(PhaseLayerTest, SqueezesUnderTheBannerOnEveryFrame) {
  heightY = 2048;
  auto* phase = start<4>();
  EXPECT_FLOAT_EQ(phase->getScaleY(), 1);
  javaHost_.setAnswer("Get_Banner_Height", "256");
  frames(1);
  // A banner of 256 on a height of 2048 takes 0.125 of it, leaving a vertical scale of 0.875. The
  // width is untouched.
  EXPECT_FLOAT_EQ(phase->getScaleY(), 0.875f);
  EXPECT_FLOAT_EQ(phase->getScaleX(), 1);
  // The scale has to return to 1 within a frame, so it must follow the latest answer and not build
  // on the previous scale.
  javaHost_.setAnswer("Get_Banner_Height", "0");
  frames(1);
  EXPECT_FLOAT_EQ(phase->getScaleY(), 1);
}

TEST_F(PhaseLayerTest, ParticleCallRestartsTheOneSparkleAndPraises) {
  auto* phase = start<1>();
  // The one sparkle is there from the build on; later calls move and restart it instead of adding
  // nodes.
  ASSERT_EQ(sparkles(), 1);
  clearRecords();
  phase->Particle_Call(Vec2(100, 200));
  frames(2);
  phase->Particle_Call(Vec2(300, 400));
  frames(2);
  EXPECT_EQ(sparkles(), 1);
  ASSERT_NE(phase->itemSparkle(), nullptr);
  EXPECT_EQ(phase->itemSparkle()->getPosition(), Vec2(300, 400));
  EXPECT_TRUE(phase->itemSparkle()->isActive());
  const auto played = effectsPlayed();
  ASSERT_EQ(played.size(), 2u);
  for (const auto& f : played)
    EXPECT_NE(std::find(std::begin(kPraiseSounds), std::end(kPraiseSounds), f), std::end(kPraiseSounds)) << f;
}

TEST_F(PhaseLayerTest, LegCareSparkleAlsoPlaysItsSound) {
  auto* phase = start<2>();
  clearRecords();
  phase->Particle_Call(Vec2(100, 200));
  const auto played = effectsPlayed();
  // Two sounds for one call: the tool sound comes first, then the praise.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0], "tool_particle.mp3");
}

TEST_F(PhaseLayerTest, MakeupParticleAddsANewSparkleEachCallSilently) {
  auto* phase = start<6>();
  ASSERT_EQ(sparkles(), 0);
  clearRecords();
  phase->Particle(Vec2(100, 200));
  phase->Particle(Vec2(300, 400));
  frames(1);
  // Unlike Particle_Call(), each call adds its own system, so two calls close together overlap.
  EXPECT_EQ(sparkles(), 2);
  EXPECT_TRUE(effectsPlayed().empty());
}

// Each draw of the shared generator picks the rule's sound; over many calls
// every sound comes up about equally often.
TEST(PraiseRules, EachRuleMapsItsDrawAndSpreadsEvenly) {
  struct Rule {
    PraiseRule rule;
    int lo, hi, offset;  // draw in lo..hi; sound = draw - offset, silent past 6
    double silent;       // share of silent calls
  };
  // kAlways is also the makeup's "one of 1..7, less one": the same draw.
  for (const Rule r : {Rule{PraiseRule::kAlways, 0, 6, 0, 0}, Rule{PraiseRule::kHalfTheTime, 0, 13, 0, 0.5},
                       Rule{PraiseRule::kAlways, 1, 7, 1, 0}}) {
    // Seeding twice with the same value makes playPraise() repeat the draw made here, provided
    // that is its first use of the shared generator. In the half-the-time rule a draw of 4 plays
    // sound 4 and a draw of 9 gives -1, silence; in the 1..7 rule a draw of 7 gives sound 6.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      Random::shared().seed(seed);
      const int k = Random::shared().uniformInt(r.lo, r.hi) - r.offset;
      Random::shared().seed(seed);
      EXPECT_EQ(playPraise(r.rule), k <= 6 ? k : -1);
    }
    // A fixed seed gives the same counts on every run, so the tolerances below cannot fail by
    // chance.
    Random::shared().seed(77);
    std::map<int, int> count;
    const int calls = 14000;
    for (int i = 0; i < calls; ++i) ++count[playPraise(r.rule)];
    // Expected plays per sound: 14000 / 7 = 2000 when every call plays, 14000 * 0.5 / 7 = 1000
    // when half are silent.
    const double each = calls * (1 - r.silent) / 7;
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(count[k], each, each * 0.1) << "sound " << k;
    EXPECT_NEAR(count[-1], calls * r.silent, calls * 0.03);
  }
  // This is a plain TEST without the harness, so it resets the shared audio engine itself after
  // its thousands of plays.
  AudioEngine::instance().reset();
}

}  // namespace
