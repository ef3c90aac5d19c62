// A child often has a second finger on the screen: it must never break the
// first finger's gesture nor leave a control holding a finger that is up.
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "engine/ui/slider.h"
#include "game/widgets/sprite_with_hue.h"
#include "tests/game/phases/item_phase_fixture.h"
#include "tests/game/phases/phase_2_fixture.h"

using namespace eng;

namespace {

EventDispatcher& fingers() { return Director::instance().getEventDispatcher(); }

class SecondFingerItemPages : public ItemPhaseHarness, public ::testing::WithParamInterface<size_t> {
 protected:
  const ItemPhaseCase& c() const { return itemPhaseCases()[GetParam()]; }
  void touch(int finger, Vec2 p, int phase) {
    if (phase == 0) fingers().touchBegan(finger, p);
    if (phase == 1) fingers().touchMoved(finger, p);
    if (phase == 2) fingers().touchEnded(finger, p);
    frames(1);
  }
};

// The hue slider's drag, with a second finger tapping thumbnails and the
// slider itself meanwhile.
TEST_P(SecondFingerItemPages, TheHueSliderFollowsOnlyTheFirstFinger) {
  ItemPagePhase* p = enter(c());
  ui::Slider* slider = p->slider();
  const float h = slider->getContentSize().height / 2;
  const Vec2 start = slider->convertToWorldSpace(Vec2(2, h));
  const Vec2 end = slider->convertToWorldSpace(Vec2(slider->getContentSize().width - 2, h));
  const Vec2 mid = (start + end) * 0.5f;
  touch(0, start, 0);
  touch(0, mid, 1);
  const float held = slider->getValue();
  ASSERT_NEAR(held, 4.5, 0.5);
  touch(1, slot(1), 0);
  touch(1, slot(1), 2);
  frames(30);
  touch(1, end, 0);  // on the slider the first finger holds
  touch(1, start, 1);
  touch(1, start, 2);
  EXPECT_FLOAT_EQ(slider->getValue(), held) << "the second finger moved the slider";
  EXPECT_FLOAT_EQ(p->background()->getHue(), held);
  touch(0, end, 1);
  EXPECT_NEAR(slider->getValue(), 9, 0.1) << "the first finger lost the slider";
  touch(0, end, 2);
  tapAt(start);  // and it answers a fresh touch
  EXPECT_NEAR(slider->getValue(), 0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Phases, SecondFingerItemPages, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return itemPhaseCases()[info.param].name; });

// A tool held by the first finger: a second finger on the leg or on the tool
// strip neither takes it, moves it nor puts it back.
TEST_F(LegCare, ASecondFingerNeitherTakesMovesNorDropsTheHeldTool) {
  if (!legCareArtBuilt()) GTEST_SKIP() << "leg-care art not built";
  phase_2* phase = start();
  Sprite* trimmer = phase->toolImage(1);
  down(kSlot);
  move(kSlot + Vec2(0, 100));
  ASSERT_EQ(phase->which_tool(), 1);
  const Vec2 held = trimmer->getPosition();
  for (Vec2 at : {Vec2(600, 700), kSlot}) {
    fingers().touchBegan(1, at);
    frames(1);
    fingers().touchMoved(1, at + Vec2(40, 40));
    frames(1);
    fingers().touchEnded(1, at + Vec2(40, 40));
    frames(1);
    EXPECT_EQ(phase->which_tool(), 1) << "the second finger dropped the tool";
    EXPECT_EQ(trimmer->getPosition(), held) << "the second finger moved the tool";
  }
  move(kSlot + Vec2(0, 150));
  EXPECT_NE(trimmer->getPosition(), held) << "the tool no longer follows the first finger";
  up(kSlot + Vec2(0, 150));
  EXPECT_EQ(phase->which_tool(), 0);
  EXPECT_EQ(trimmer->getPosition(), Vec2(384, 80));
  down(kSlot);  // nothing is stuck: the tool is picked up again
  EXPECT_EQ(phase->which_tool(), 1);
  up(kSlot);
}

}  // namespace
