// The leg-care phase's tool strip: what is offered when, picking up and
// putting back, the hand-over from tool to tool and the input locks.
#include <string>

#include "engine/particles/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/app/game_globals.h"
#include "game/shell/setting_panel.h"
#include "game/widgets/hand_indication.h"
#include "tests/game/phases/phase_2_fixture.h"

using namespace eng;

namespace {

TEST_F(LegCare, StartsWithTheTrimmerOfferedAndTheHandPointingAtIt) {
  run(phase_2::createScene());
  auto* phase = dynamic_cast<phase_2*>(layer());
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(how_open, 1);
  ASSERT_NE(setting_phase_2, nullptr);
  ASSERT_NE(phase2_hand_indication, nullptr);
  EXPECT_EQ(phase2_hand_indication->getParent(), phase);
  EXPECT_EQ(phase2_hand_indication->getLocalZOrder(), 1000);

  EXPECT_EQ(phase->toolImage(1)->getPosition(), Vec2(384, 80));
  for (int t = 2; t <= 7; ++t) EXPECT_EQ(phase->toolImage(t)->getPosition(), Vec2(1152, 80)) << t;
  EXPECT_EQ(phase->toolImage(1)->getScaleX(), 0) << "tools grow in after 1 s";
  EXPECT_FALSE(inputOn()) << "the first second is locked";
  seconds(1.6);
  EXPECT_EQ(phase->toolImage(1)->getScaleX(), 1);
  EXPECT_TRUE(inputOn());

  // The hair is only seen through the scratch layer; the marks stand on the table's points.
  EXPECT_FALSE(phase->hair()->isVisible());
  EXPECT_EQ(phase->hidden_points()[0], Vec2(487.83f, 729.64f));
  EXPECT_EQ(phase->hidden_points()[78], Vec2(391.99f, 412.16f));
  EXPECT_EQ(phase->hidden_points()[79], Vec2(0, 0));
  EXPECT_EQ(phase->hiddenMark(78)->getPosition(), Vec2(391.99f, 412.16f));

  seconds(0.5);  // 2 s in: the hand shows at the trimmer and glides to the leg
  Sprite* hand = phase2_hand_indication->getHand();
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_GT(hand->getPosition().y, 80) << "on its way up to the leg";
}

TEST_F(LegCare, TheTrimmerIsPickedUpAndPutBackAndEveryLiftCounts) {
  phase_2* phase = start();
  Sprite* trimmer = phase->toolImage(1);
  down(kSlot);
  EXPECT_EQ(phase->which_tool(), 1);
  EXPECT_EQ(trimmer->getFileName(), "Trimmer_use.png");
  EXPECT_EQ(trimmer->getLocalZOrder(), 100);
  EXPECT_EQ(phase2_hand_indication->getHand()->getOpacity(), 0) << "picking a tool ends the hint";
  EXPECT_EQ(played("tap button.mp3"), 1);
  up(kSlot);  // lifted without moving: still a step of progress
  EXPECT_EQ(phase->which_tool(), 0);
  EXPECT_EQ(phase->Hidden_CNT(), 1);
  EXPECT_EQ(trimmer->getFileName(), "panel_tool_1.png");
  EXPECT_EQ(trimmer->getPosition(), Vec2(384, 80));
  EXPECT_EQ(trimmer->getLocalZOrder(), 6);

  tap(600, 900);  // a tap anywhere counts too
  frames(1);
  EXPECT_EQ(phase->Hidden_CNT(), 2);
}

TEST_F(LegCare, ReleasesCountSoTheTrimmerCanFinishBeforeEveryMarkIsPassed) {
  phase_2* phase = start();
  for (int i = 0; i < 75; ++i) {
    tap(700, 950);
    frames(1);
  }
  ASSERT_EQ(phase->Hidden_CNT(), 75);
  stroke(kSlot, {{400, 620}, {620, 620}});
  EXPECT_EQ(phase->hair()->getOpacity(), 254) << "the trimmer is done";
  EXPECT_EQ(played("tool_particle.mp3"), 1);
  int passed = 0;
  for (int i = 0; i < legcare::kHiddenMarkCount; ++i)
    passed += phase->hiddenMark(i)->getOpacity() == 255 ? 0 : 1;
  EXPECT_EQ(passed, 0) << "the marks are re-armed for the wax stick";
  EXPECT_EQ(phase->Hidden_CNT(), 1) << "reset for the wax stick, plus the lift that ended the stroke";
}

TEST_F(LegCare, ToolImageTwoOnlyEndsTheHintTheWaxStickIsTheTool) {
  phase_2* phase = start();
  doTool(1);
  Sprite* stripImage = phase->toolImage(2);
  ASSERT_EQ(stripImage->getPosition(), Vec2(384, 80));
  seconds(2);  // the new hint shows
  ASSERT_EQ(phase2_hand_indication->getHand()->getOpacity(), 255);

  tap(330, 40);  // on the strip image, off the wax stick
  frames(1);
  EXPECT_EQ(phase->which_tool(), 0);
  EXPECT_EQ(phase2_hand_indication->getHand()->getOpacity(), 0);

  down(kWaxStick);
  EXPECT_EQ(phase->which_tool(), 2);
  EXPECT_EQ(phase->waxStick()->getLocalZOrder(), 100);
  move({480, 300});
  EXPECT_EQ(phase->waxStick()->getPosition(), Vec2(480, 320));
  up({480, 300});
  EXPECT_EQ(phase->waxStick()->getPosition(), Vec2(444.9f, 148.6f));
  EXPECT_EQ(phase->waxStick()->getLocalZOrder(), 10);
}

TEST_F(LegCare, TheWaxStickShowsOnlyASecondAfterTheTrimmer) {
  phase_2* phase = start();
  ASSERT_TRUE(finishTool(1));
  down(kWaxStick);
  EXPECT_NE(phase->which_tool(), 2) << "still hidden";
  up(kWaxStick);
  seconds(1);
  down(kWaxStick);
  EXPECT_EQ(phase->which_tool(), 2);
  up(kWaxStick);
}

TEST_F(LegCare, AFinishedToolCannotBePickedAgain) {
  phase_2* phase = start();
  // Straight after its finish the trimmer still sits on the slot, used up,
  // while the wax stick's strip image slides in from the right.
  ASSERT_TRUE(finishTool(1));
  ASSERT_EQ(phase->toolImage(1)->getOpacity(), 254);
  down(kSlot);
  EXPECT_EQ(phase->which_tool(), 0) << "opacity 254: used up";
  up(kSlot);
  seconds(2);
  ASSERT_TRUE(finishTool(2));
  seconds(2);
  down(kWaxStick);
  EXPECT_EQ(phase->which_tool(), 0) << "the used wax stick is gone";
  up(kWaxStick);
  EXPECT_EQ(phase->toolImage(1)->getOpacity(), 0) << "slid out and gone";

  for (int t = 3; t <= 7; ++t) doTool(t);
  ASSERT_EQ(phase->toolImage(7)->getPosition(), Vec2(384, 80));
  down(kSlot);
  EXPECT_EQ(phase->which_tool(), 0) << "the towel stays on the slot, used up";
  up(kSlot);
}

struct LockCase {
  int tool;    // the tool that finishes
  bool locks;  // input off from its finish until 1.5 s after the next tool's entry
};
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << "tool " << c.tool << (c.locks ? " locks" : " does not lock");
}

class LegCareLocks : public LegCare, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LegCareLocks, AfterAToolFinishes) {
  const LockCase c = GetParam();
  start();
  playUpTo(c.tool);
  ASSERT_TRUE(inputOn());
  ASSERT_TRUE(finishTool(c.tool));
  EXPECT_EQ(inputOn(), !c.locks);
  seconds(1.4);
  EXPECT_EQ(inputOn(), !c.locks) << "still in the hand-over";
  seconds(0.2);
  EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(EveryTool, LegCareLocks,
                         ::testing::Values(LockCase{1, false}, LockCase{2, false}, LockCase{3, true},
                                           LockCase{4, true}, LockCase{5, true}, LockCase{6, true},
                                           LockCase{7, false}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

}  // namespace
