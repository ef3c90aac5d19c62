// What the leg-care tools do while they move: marks passed, stubble, the
// rubbing sounds and their delays, lotion, foam, shower, drops and the end.
#include <algorithm>
#include <string>

#include "engine/actions/repeat_forever.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item_image.h"
#include "game/app/game_globals.h"
#include "game/shell/setting_panel.h"
#include "tests/game/phases/phase_2_fixture.h"

using namespace eng;

namespace {

// A passed mark is recognised by an opacity of exactly 150. Finishing the trimmer resets the
// marks, so the count starts over for the wax stick.
int passedMarks(const phase_2* phase) {
  int n = 0;
  for (int i = 0; i < legcare::kHiddenMarkCount; ++i) n += phase->hiddenMark(i)->getOpacity() == 150 ? 1 : 0;
  return n;
}

int visible(const std::vector<Sprite*>& sprites) {
  return int(std::count_if(sprites.begin(), sprites.end(), [](Sprite* s) { return s->isVisible(); }));
}

std::vector<Sprite*> bubbles(const phase_2* phase) {
  std::vector<Sprite*> out;
  for (int i = 0; i < legcare::kBubbleCount; ++i) out.push_back(phase->bubble(i));
  return out;
}

std::vector<Sprite*> drops(const phase_2* phase) {
  std::vector<Sprite*> out;
  for (int i = 0; i < legcare::kDropCount; ++i) out.push_back(phase->drop(i));
  return out;
}

TEST_F(LegCare, TheTrimmerPassesEachMarkOnceAndTheStubbleFadesIn) {
  phase_2* phase = start();
  // No done callback is given, so the finger lifts only at the end of the path; that lift is the
  // extra count checked below.
  stroke(kSlot, {{400, 560}, {620, 560}});
  const int marks = passedMarks(phase);
  ASSERT_GT(marks, 5);
  EXPECT_EQ(phase->Hidden_CNT(), marks + 1) << "the marks plus the lift";
  // Each mark adds 3 to the stubble's opacity, so 6 marks would give 18.
  EXPECT_EQ(phase->stubble()->getOpacity(), 3 * marks);
  stroke(kSlot, {{400, 560}, {620, 560}});
  EXPECT_EQ(passedMarks(phase), marks) << "a mark counts once";
  // The second stroke meets only marks already passed, so its lift alone raises the count from
  // marks + 1 to marks + 2.
  EXPECT_EQ(phase->Hidden_CNT(), marks + 2);
}

TEST_F(LegCare, TheTrimmerFollowsTheFingerWithItsBrushAbove) {
  phase_2* phase = start();
  down(kSlot);
  move({500, 500});
  // The tool rides 20 above the finger, and the brush sits 51 to the left of the finger and 40
  // above it: (500 - 51, 500 + 40).
  EXPECT_EQ(phase->toolImage(1)->getPosition(), Vec2(500, 520));
  EXPECT_EQ(phase->brush()->getPosition(), Vec2(449, 540));
  up({500, 500});
}

TEST_F(LegCare, AfterTheTrimmerTheWaxStickNeedsEveryMarkAgain) {
  phase_2* phase = start();
  ASSERT_TRUE(finishTool(1));
  EXPECT_EQ(phase->stubble()->getOpacity(), 255);
  EXPECT_TRUE(phase->waxLayer()->isVisible());
  EXPECT_EQ(passedMarks(phase), 0);
  // Between tools the brush is parked far off the screen, out of reach of the marks that were just
  // reset.
  EXPECT_EQ(phase->brush()->getPosition(), Vec2(100000000, 100000000));
  seconds(2);
  ASSERT_TRUE(finishTool(2));
  EXPECT_EQ(phase->waxLayer()->getOpacity(), 254);
  // The sound plays once per finished tool, so it doubles as a count of tools done: two here.
  EXPECT_EQ(played("tool_particle.mp3"), 2);
}

struct RubCase {
  int tool;
  const char* sound;
  double delay;  // seconds before the next may start while the finger keeps moving
};
// gtest finds this overload by argument lookup and prints it in failure messages; without it a
// RubCase would show as raw bytes.
void PrintTo(const RubCase& c, std::ostream* os) {
  *os << "tool " << c.tool << ": " << c.sound << " every " << c.delay << " s";
}

class LegCareRubSounds : public LegCare, public ::testing::WithParamInterface<RubCase> {};

// While the finger keeps moving a rubbing sound starts once per delay; the
// lift stops it and the next move may start one at once.
TEST_P(LegCareRubSounds, OncePerDelayStoppedByTheLift) {
  const RubCase c = GetParam();
  phase_2* phase = start();
  playUpTo(c.tool);
  const Vec2 grab = c.tool == 2 ? kWaxStick : kSlot;
  // Over the lower leg, away from bubbles, drops and marks where it can.
  down(grab);
  move({700, 900});
  // Tools 2 and 5 share Cream_mask.mp3, so by tool 5 the count already includes the wax stick's
  // plays. The checks below therefore compare with this value and not with zero.
  const int first = played(c.sound);
  ASSERT_GE(first, 1) << "the first move starts the sound";
  const unsigned id = phase->tool_sound();
  // Stops short of the delay at 60 frames a second, one move a frame. For 1.06 s that is int(63.6)
  // - 2 = 61 quiet moves; the four moves after them reach 65 and so cross the delay. The x flips
  // by one point each time because the finger has to keep moving.
  const int framesBefore = int(c.delay * 60) - 2;
  for (int i = 0; i < framesBefore; ++i) move({700.0f + float(i % 2), 900});
  EXPECT_EQ(played(c.sound), first) << "not again within " << c.delay << " s";
  for (int i = 0; i < 4; ++i) move({700.0f + float(i % 2), 900});
  EXPECT_EQ(played(c.sound), first + 1) << "again after " << c.delay << " s";
  up({700, 900});
  EXPECT_TRUE(stopped(phase->tool_sound()));
  // The lift clears the lock as well as the sound. If the lock stayed, the stroke below would have
  // to wait out the rest of the delay.
  EXPECT_FALSE(phase->sound_lock());
  down(grab);
  move({700, 900});
  EXPECT_EQ(played(c.sound), first + 2) << "a new stroke starts it at once";
  EXPECT_NE(phase->tool_sound(), id);
  up({700, 900});
}

INSTANTIATE_TEST_SUITE_P(Tools, LegCareRubSounds,
                         ::testing::Values(RubCase{1, "hair trimmer.mp3", 5.26},
                                           RubCase{2, "Cream_mask.mp3", 1.06},
                                           RubCase{5, "Cream_mask.mp3", 1.06},
                                           RubCase{7, "towel RUB.mp3", 0.79}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

TEST_F(LegCare, TheStripIsPulledOffWhereItIsDroppedAndTheSkinTurnsRed) {
  phase_2* phase = start();
  playUpTo(3);
  down(kSlot);
  EXPECT_TRUE(phase->draggedStrip()->isVisible());
  // A drop that misses: the strip must slide home and hide, and the tool stays unfinished.
  move({300, 300});
  up({300, 300});
  seconds(0.3);
  EXPECT_FALSE(phase->draggedStrip()->isVisible()) << "back to the strip, hidden";
  // Still the two plays of tools 1 and 2, as a missed strip does not count as a finished tool.
  EXPECT_EQ(played("tool_particle.mp3"), 2);
  ASSERT_TRUE(finishTool(3));
  EXPECT_TRUE(phase->stripOnLeg()->isVisible());
  EXPECT_FALSE(phase->stubble()->isVisible());
  // The strip is still on the leg when the tool finishes; the wax and the skin change only during
  // the pull that follows, so they are checked after it.
  seconds(1.1);
  EXPECT_FALSE(phase->waxLayer()->isVisible()) << "the wax came off with the strip";
  EXPECT_EQ(phase->redSkin()->getOpacity(), 255);
  EXPECT_EQ(phase->stripOnLeg()->getFileName(), "Usepati_03.png");
}

TEST_F(LegCare, TheLotionTakesExactlyFiftyRubsOnTheSkin) {
  phase_2* phase = start();
  playUpTo(4);
  ASSERT_EQ(phase->redSkin()->getOpacity(), 255);
  down(kSlot);
  // Each rub adds 5 to the lotion and takes 5 from the red skin: 49 * 5 = 245, and 255 - 245
  // leaves 10. The x alternates between 450 and 460 to stay on the skin.
  for (int i = 0; i < 49; ++i) move({450.0f + float(i % 2) * 10, 545});
  EXPECT_EQ(phase->lotionLayer()->getOpacity(), 245);
  EXPECT_EQ(phase->redSkin()->getOpacity(), 10);
  move({700, 950});  // off the skin: nothing
  EXPECT_EQ(phase->lotionLayer()->getOpacity(), 245);
  EXPECT_EQ(phase->which_tool(), 4);
  // The fiftieth rub completes the tool with the finger still down, so the lotion jumps to 255 and
  // the red skin to 0, beyond the usual step of 5. The lift below then falls into the input lock.
  move({455, 545});
  EXPECT_EQ(phase->lotionLayer()->getOpacity(), 255);
  EXPECT_EQ(phase->redSkin()->getOpacity(), 0);
  EXPECT_EQ(phase->which_tool(), 0);
  EXPECT_FALSE(inputOn());
  up({455, 545});
}

TEST_F(LegCare, TheSoapRaisesFoamUntilTheThirtyFourthCount) {
  phase_2* phase = start();
  playUpTo(5);
  ASSERT_EQ(phase->Hidden_CNT(), 0) << "the lotion's last lift fell in the lock";
  down(kSlot);
  EXPECT_EQ(phase->toolImage(5)->getFileName(), "panel_tool_5_empty.png");
  int moves = 0;
  // Aims at one bubble after another until the soap is done. A move may raise neighbouring bubbles
  // too, so 34 visible bubbles can take fewer than 34 moves but not more.
  for (int i = 0; i < legcare::kBubbleCount && phase->which_tool() == 5; ++i) {
    const Vec2 b = phase->bubble(i)->getPosition();
    move({b.x, b.y - 20});  // the soap sits 20 above the finger
    ++moves;
  }
  EXPECT_EQ(phase->which_tool(), 0);
  EXPECT_EQ(visible(bubbles(phase)), 34);
  EXPECT_EQ(phase->toolImage(5)->getFileName(), "panel_tool_5.png");
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(phase->lotionLayer()->isVisible());
  EXPECT_LE(moves, 34);
  up(kSlot);
}

TEST_F(LegCare, TheShowerLoopsItsSoundAndWashesLeftOfTheFinger) {
  phase_2* phase = start();
  playUpTo(6);
  ASSERT_GT(visible(bubbles(phase)), 25) << "foam on the leg";
  down(kSlot);
  // The id is kept because the stop is checked later, after the lift; 0 would mean that no sound
  // was started.
  const unsigned id = phase->tool_sound();
  ASSERT_NE(id, 0u);
  bool looping = false;
  for (const auto& c : audio_) looping |= c.op == "effect" && c.file == "Shower.mp3" && c.loop;
  EXPECT_TRUE(looping);
  EXPECT_TRUE(phase->showerSpray()->isActive());
  EXPECT_EQ(phase->toolImage(6)->getFileName(), "Shower_Use.png");
  // The shower head stands 300 to the right of the finger: 384 + 300 = 684.
  EXPECT_EQ(phase->toolImage(6)->getPosition(), Vec2(684, 0));

  move({40, 500});  // near the left edge the shower stays, the water follows the finger
  // A finger at 40 would put the head at 340, but it goes no further left than 365. The brush has
  // no such limit and lands at 40 - 110 = -70, off the screen.
  EXPECT_EQ(phase->toolImage(6)->getPositionX(), 365);
  EXPECT_EQ(phase->brush()->getPosition(), Vec2(-70, 510));
  up({40, 500});
  EXPECT_TRUE(stopped(id)) << "lifting the finger stops the water";
  EXPECT_FALSE(phase->showerSpray()->isActive());
  EXPECT_EQ(phase->toolImage(6)->getFileName(), "panel_tool_6.png");

  // The tool was interrupted by the lift above and must still be finishable from a new stroke.
  ASSERT_TRUE(finishTool(6));
  EXPECT_TRUE(stopped(phase->tool_sound())) << "and so does the end of the shower";
  EXPECT_EQ(visible(bubbles(phase)), 0);
  EXPECT_EQ(visible(drops(phase)), 14);
  EXPECT_NE(phase->drop(0)->getNumberOfRunningActions(), 0) << "the drops blink and bob";
}

TEST_F(LegCare, LeavingWhileTheShowerRunsSilencesIt) {
  phase_2* phase = start();
  playUpTo(6);
  down(kSlot);
  const unsigned id = phase->tool_sound();
  ASSERT_NE(id, 0u);
  seconds(1.1);  // the back key works from 1 s
  back();
  seconds(0.5);
  // Called directly and not tapped, so that finger 0 never lifts. The silence checked below must
  // then come from leaving the scene, not from the lift. The check uses the saved id because the
  // phase is no longer the running layer.
  setting_phase_2->replace_level();  // the popup's yes, the finger still down
  frames(2);
  EXPECT_NE(layerType(), "phase_2");
  EXPECT_TRUE(stopped(id)) << "no shower left running in the level select";
}

TEST_F(LegCare, TheTowelDriesTheLegAndTheDrawerOpens) {
  phase_2* phase = start();
  playUpTo(7);
  ASSERT_NE(setting_phase_2, nullptr);
  // Checked before the last tool as well, so that the open drawer below is known to come from
  // finishing the towel.
  EXPECT_FALSE(setting_phase_2->isDrawerOpen());
  ASSERT_TRUE(finishTool(7));
  EXPECT_EQ(visible(drops(phase)), 0);
  EXPECT_EQ(phase->toolImage(7)->getOpacity(), 254);
  EXPECT_EQ(phase->toolImage(7)->getFileName(), "panel_tool_7.png");
  EXPECT_TRUE(setting_phase_2->isDrawerOpen());
  EXPECT_NE(setting_phase_2->levelItem()->getNumberOfRunningActions(), 0) << "the level button pulses";
  // Counted over all children, not stopped at the first match, so a second celebration would fail
  // the test too.
  int celebrations = 0;
  for (Node* n : phase->getChildren())
    if (auto* p = dynamic_cast<ParticleSystem*>(n); p && p->getFileName() == "finalparticle.plist") {
      ++celebrations;
      EXPECT_EQ(p->getLocalZOrder(), 1000);
      EXPECT_EQ(p->getPosition(), Vec2(384, 512));
    }
  EXPECT_EQ(celebrations, 1);
  // One play for each of the seven tools; the end of the phase adds none of its own.
  EXPECT_EQ(played("tool_particle.mp3"), 7);
}

}  // namespace
