#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vec2;
using eng::ui::Slider;

// The hue slider: a 300 x 20 track, a 40 x 40 thumb, values 0..9.
class SliderTest : public UiTest {
 protected:
  Slider* makeSlider(Vec2 at, float rotation) {
    Slider* s = Slider::create(solidImage(300, 20), solidImage(300, 20, {250, 180, 60, 255}),
                               solidImage(40, 40, {255, 255, 255, 255}));
    s->setMinimumValue(0);
    s->setMaximumValue(9);
    s->setValue(0);
    s->setPosition(at);
    layer->addChild(s, 2);
    s->setRotation(rotation);
    s->addEventListener([this](eng::Ref*, Slider::EventType type) {
      const char* names[] = {"changed", "down", "up", "cancelled"};
      events.push_back(names[int(type)]);
    });
    return s;
  }
};

TEST_F(SliderTest, TapOnTheTrackPutsTheThumbThere) {
  Slider* s = makeSlider({384, 900}, 0);  // track x 234..534
  struct Case {
    float x, value;
  };
  for (const Case& c : {Case{384, 4.5f}, Case{234, 0}, Case{534, 9}, Case{284, 1.5f}, Case{524, 8.7f},
                        Case{544, 9} /* past the end, on the thumb's margin */, Case{224, 0}}) {
    s->setValue(c.x < 384 ? 9.0f : 0.0f);  // start away from the target
    tapAt({c.x, 905});
    EXPECT_NEAR(s->getValue(), c.value, 1e-4) << c.x;
  }
}

// Standing at the right edge, turned 90 degrees clockwise: the minimum is at
// the top end (world y 720) and the maximum at the bottom end (y 420).
TEST_F(SliderTest, RotatedSliderMapsTouchesAlongItsLength) {
  Slider* s = makeSlider({737, 570}, 90);
  struct Case {
    Vec2 at;
    float value;
  };
  for (const Case& c : {Case{{737, 720}, 0}, Case{{737, 570}, 4.5f}, Case{{737, 420}, 9}, Case{{747, 520}, 6},
                        Case{{727, 700}, 0.6f}, Case{{737, 410}, 9}, Case{{737, 735}, 0}}) {
    s->setValue(c.value > 4 ? 0.0f : 9.0f);
    tapAt(c.at);
    EXPECT_NEAR(s->getValue(), c.value, 1e-4) << c.at.x << "," << c.at.y;
  }
  // Off the band the thumb runs along: nothing happens.
  s->setValue(3);
  for (Vec2 off : {Vec2(737, 390), Vec2(737, 750), Vec2(700, 570), Vec2(770, 570)}) {
    tapAt(off);
    EXPECT_FLOAT_EQ(s->getValue(), 3) << off.x << "," << off.y;
  }
}

TEST_F(SliderTest, GrabbedThumbFollowsTheFingerWithoutJumping) {
  Slider* s = makeSlider({737, 570}, 90);
  down({737, 710});  // 10 points below the thumb's centre, on the thumb
  EXPECT_FLOAT_EQ(s->getValue(), 0);
  move({737, 560});  // 150 points further down
  EXPECT_NEAR(s->getValue(), 4.5f, 1e-4);
  move({737, 100});  // far past the end
  EXPECT_FLOAT_EQ(s->getValue(), 9);
  up({737, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "changed", "changed", "up"}));
}

TEST_F(SliderTest, ValuesAreClampedAndSettingThemReportsNothing) {
  Slider* s = makeSlider({384, 900}, 0);
  s->setValue(20);
  EXPECT_FLOAT_EQ(s->getValue(), 9);
  s->setValue(-1);
  EXPECT_FLOAT_EQ(s->getValue(), 0);
  s->setPercent(50);
  EXPECT_FLOAT_EQ(s->getValue(), 4.5f);
  EXPECT_FLOAT_EQ(s->getPercent(), 50);
  s->setMaximumValue(3);
  EXPECT_FLOAT_EQ(s->getValue(), 3);
  EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, DisabledOrHiddenSliderIgnoresTouches) {
  listenOnLayer();
  Slider* s = makeSlider({384, 900}, 0);
  s->setEnabled(false);
  tapAt({484, 900});
  s->setEnabled(true);
  s->setVisible(false);
  tapAt({484, 900});
  EXPECT_FLOAT_EQ(s->getValue(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended", "layer:began", "layer:ended"}));
}

}  // namespace
}  // namespace ui_test
