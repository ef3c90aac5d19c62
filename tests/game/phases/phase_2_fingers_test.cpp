// Leg care under real fingers: a held tool whose finger is taken away, a tool
// grabbed again while it slides home, and fingers whose lift came while a
// finish had input locked.
#include <algorithm>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "tests/game/phases/phase_2_fixture.h"

using namespace eng;

namespace {

EventDispatcher& fingers() { return Director::instance().getEventDispatcher(); }

// What the finger holds of tool `tool` while it drags it.
Sprite* held(phase_2* p, int tool) {
  switch (tool) {
    case 2:
      return p->waxStick();
    case 3:
      return p->draggedStrip();
    case 4:
      return p->lotionHand();
    case 5:
      return p->soap();
    default:
      return p->toolImage(tool);
  }
}

class LegCareCancel : public LegCare, public ::testing::WithParamInterface<int> {
 protected:
  // Every effect asked to loop that no stop-effect has ended.
  int loopsPlaying() const {
    return int(std::count_if(audio_.begin(), audio_.end(), [this](const AudioEngine::Call& c) {
      return c.op == "effect" && c.loop && !stopped(c.id);
    }));
  }
};

// The window loses focus or the page is hidden with a tool in the hand: it
// goes back where a lift would put it, its sound stops, the cancel counts no
// progress, and the tool can still be finished.
TEST_P(LegCareCancel, AHeldToolGoesBackSilencedAndCanStillBeFinished) {
  const int tool = GetParam();
  phase_2* phase = start();
  playUpTo(tool);
  const Vec2 grab = tool == 2 ? kWaxStick : kSlot;
  const Vec2 home = held(phase, tool)->getPosition();
  down(grab);
  ASSERT_EQ(phase->which_tool(), tool);
  // Over the leg away from the marks, so that the rubbing sound starts but nothing finishes.
  for (Vec2 p : {Vec2(240, 300), Vec2(250, 310), Vec2(260, 300)}) move(p);
  const int progress = phase->Hidden_CNT();
  const unsigned sound = phase->tool_sound();
  fingers().touchCancelled(0, Vec2(260, 300));
  frames(1);

  EXPECT_EQ(phase->which_tool(), 0);
  EXPECT_EQ(phase->Hidden_CNT(), progress) << "a cancel is no lift: it counts nothing";
  if (sound) {
    EXPECT_TRUE(stopped(sound)) << "the tool's sound plays on";
  }
  EXPECT_EQ(loopsPlaying(), 0) << "a looping sound outlived the finger";
  seconds(0.3);  // a slide home takes 0.2 s
  if (tool >= 3 && tool <= 5)
    EXPECT_FALSE(held(phase, tool)->isVisible()) << "still in the air";
  else
    EXPECT_EQ(held(phase, tool)->getPosition(), home) << "not back in its place";

  EXPECT_TRUE(finishTool(tool)) << "the tool can no longer be finished";
  EXPECT_EQ(loopsPlaying(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, LegCareCancel, ::testing::Range(1, 8),
                         [](const auto& info) { return "Tool" + std::to_string(info.param); });

// Let go and grabbed again at once: the slide home of the last lift must not
// pull the tool from under the finger nor hide it there.
TEST_F(LegCare, AToolGrabbedAgainWhileSlidingHomeFollowsTheFinger) {
  for (int tool : {3, 4, 5}) {
    SCOPED_TRACE("tool " + std::to_string(tool));
    phase_2* phase = start();
    playUpTo(tool);
    down(kSlot);
    move({300, 250});
    up({300, 250});
    frames(3);  // 0.05 s into the 0.2 s slide
    down(kSlot);
    Vec2 at = kSlot;
    for (int i = 1; i <= 30; ++i) {
      at = Vec2(384 - 3.0f * float(i), 80 + 6.0f * float(i));
      move(at);
      ASSERT_TRUE(held(phase, tool)->isVisible()) << "hidden under the finger at frame " << i;
      ASSERT_LT(held(phase, tool)->getPosition().distance(at + Vec2(0, 20)), 1.0f)
          << "pulled away from the finger at frame " << i;
    }
    up(at);
  }
}

// The wax strip, the lotion, the soap and the shower finish while the finger
// is still down and lock input; the finger lifts during that lock. Once the
// next tool is ready, a finger by a new id (as browsers number them) picks it.
TEST_F(LegCare, AfterAFinishThatLockedAFingerByANewIdTakesTheNextTool) {
  phase_2* phase = start();
  playUpTo(3);
  int id = 10;
  for (int tool = 3; tool <= 6; ++tool) {
    SCOPED_TRACE("after tool " + std::to_string(tool));
    ASSERT_TRUE(finishTool(tool));
    EXPECT_FALSE(inputOn()) << "the finish locks input";
    seconds(2);
    fingers().touchBegan(id, kSlot);
    frames(1);
    EXPECT_EQ(phase->which_tool(), tool + 1) << "the next tool was not taken";
    fingers().touchEnded(id, kSlot);
    frames(1);
    ++id;
  }
}

}  // namespace
