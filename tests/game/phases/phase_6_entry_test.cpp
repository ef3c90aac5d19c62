// The makeup phase as it is built: the bride dressed from the maps, the
// tool column dropping in and the first fan.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_globals.h"
#include "game/phases/common/look_item_panel.h"
#include "tests/game/phases/phase_6_fixture.h"

using namespace eng;

namespace {

// What one feature sprite should look like. The image is compared even when the sprite is hidden.
struct FeatureLook {
  bool shown;
  std::string image;
};

class MakeupEntry : public MakeupHarness {
 protected:
  // Keys are tool numbers, counted from 1 as in kMakeupTools. A failed ASSERT here leaves this
  // helper but not the test that called it.
  void expectLooks(const std::map<int, FeatureLook>& expected) {
    for (const auto& [tool, look] : expected) {
      Sprite* sprite = phase()->feature(tool);
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->getName(), kMakeupTools[tool].feature);
      EXPECT_EQ(sprite->isVisible(), look.shown) << kMakeupTools[tool].feature;
      EXPECT_EQ(sprite->getFileName(), look.image) << kMakeupTools[tool].feature;
    }
  }
};

// Image names count tools from 0, so tool 2 uses Mackup_1_ names. Hidden features already carry an
// image too, and making one visible by mistake would show it.
TEST_F(MakeupEntry, ANewBrideHasPlainEyesLashesLipsAndHairAndNothingElse) {
  enter();
  expectLooks({
      {1, {true, "Mackup_0_10.png"}},
      {2, {false, "Mackup_1_10.png"}},
      {3, {true, "Mackup_2_10.png"}},
      {4, {false, "Mackup_3_10.png"}},
      {5, {true, "Mackup_4_10.png"}},
      {6, {false, "Mackup_5_1.png"}},
      {7, {false, "Mackup_6_1.png"}},
      {8, {true, "makeup_default_hair.png"}},
      {9, {false, "Mackup_8_1.png"}},
      {10, {false, "Mackup_9_1.png"}},
  });
}

TEST_F(MakeupEntry, EveryKeptLookIsBackOnEntryIncludingTheDressUpsTenthItems) {
  // Hair, necklace and earrings 10 come from the dress-up, which has ten of each.
  const std::map<std::string, int> kept = {
      {"EyeBall", 3},  {"EyeShadow", 9}, {"EyeLash", 1}, {"Blush", 2}, {"Lips", 7},
      {"Earring", 10}, {"Necklash", 10}, {"Hair", 10},   {"Nath", 4},  {"Bindi", 6},
  };
  // The looks go into the map before enter(), because the scene dresses the bride from it while it
  // is being built.
  for (const auto& [key, value] : kept) mackup_values[key] = value;
  enter();
  std::map<int, FeatureLook> expected;
  for (int t = 1; t <= kMakeupToolCount; ++t)
    expected[t] = {true, makeupLookImage(t, kept.at(kMakeupTools[t].feature))};
  expectLooks(expected);
  // A name written out by hand, so that an error inside makeupLookImage cannot hide by being on
  // both sides of the comparison. Nath was kept as 4.
  EXPECT_EQ(phase()->feature(9)->getFileName(), "Mackup_8_4.png");
}

TEST_F(MakeupEntry, TheEyesAreDrawnUnderTheFaceAndTheCharacterStandsFiftyPointsRight) {
  enter();
  Node* character = phase()->character();
  EXPECT_EQ(character->getPosition(), Vec2(50, 0));
  const auto& parts = character->getChildren();
  ASSERT_EQ(parts.size(), size_t(kMakeupCharacterParts));
  for (int k = 0; k < kMakeupCharacterParts; ++k) {
    auto* sprite = dynamic_cast<Sprite*>(parts[size_t(k)]);
    ASSERT_NE(sprite, nullptr);
    // Positions are relative to the character node, so its shift of 50 is not part of them.
    EXPECT_EQ(sprite->getPosition(), kMakeupCharacter[k].at) << k;
  }
  // Children are drawn in order, so the eyes at index 1 lie under the face at index 2.
  EXPECT_EQ(dynamic_cast<Sprite*>(parts[1])->getFileName(), "Mackup_0_10.png");
  EXPECT_EQ(dynamic_cast<Sprite*>(parts[2])->getFileName(), "makeup_character_1.png");
}

TEST_F(MakeupEntry, ToolsFallIntoTheColumnOneUnderAnotherAndTheFirstPulses) {
  // Uses run() and not enter(), whose wait of a second would let the tools land before the first
  // check.
  run(phase_6::createScene());
  ui::Button* first = phase()->toolButton(1);
  const float h = first->getContentSize().height;
  const float inner = phase()->toolColumn()->getInnerContainerSize().height;
  EXPECT_EQ(inner, 10 * h);
  EXPECT_GT(first->getPositionY(), inner) << "still high above its place";
  seconds(1.05);
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    ui::Button* button = phase()->toolButton(t);
    // The first centre is cut to a whole number and the others step down from it by full heights.
    // With h = 131 the inner height is 1310, tool 1 stands at trunc(1244.5) = 1244 and tool 2 at
    // 1113.
    EXPECT_EQ(button->getPosition(), Vec2(90, std::trunc(inner - h / 2) - (t - 1) * h)) << t;
    EXPECT_EQ(button->getTag(), t);
    // The one action left on the first tool is its pulse; zero on the others shows that their fall
    // is over.
    EXPECT_EQ(button->getNumberOfRunningActions(), t == 1 ? 1 : 0) << t;
  }
  EXPECT_FALSE(phase()->itemPanel()->isOpen());
  EXPECT_TRUE(phase()->itemPanel()->restsClosed());
}

TEST_F(MakeupEntry, TheFirstFanShowsTheFirstThreeEyesAtTheirSlots) {
  enter();
  for (int t = 1; t <= kMakeupToolCount; ++t) EXPECT_EQ(phase()->looks(t)->isVisible(), t == 1) << t;
  EXPECT_EQ(phase()->looks(1)->getPosition(), Vec2(0, 0));
  for (int i = 1; i <= kMakeupLookCount; ++i) {
    Sprite* thumb = phase()->thumbnail(1, i);
    EXPECT_EQ(thumb->isVisible(), i <= 3) << i;
    EXPECT_EQ(thumb->getTag(), 100 + i);
    // Looks 4 to 9 are hidden on the first page, yet they already have the scale and rotation of
    // their slots.
    EXPECT_FLOAT_EQ(thumb->getScaleX(), makeupSlot(i).scale) << i;
    EXPECT_EQ(thumb->getRotation(), makeupSlot(i).rotation) << i;
  }
  // Tags are 100 * tool + look, so two-digit tools still fit: tool 10 with look 9 gives 1009.
  EXPECT_EQ(phase()->thumbnail(10, 9)->getTag(), 1009);
  EXPECT_EQ(phase()->nextArrow()->getOpacity(), 255);
  // An arrow with no page to go to is dimmed to 150, and on page 1 that is Back.
  EXPECT_EQ(phase()->backArrow()->getOpacity(), 150);
}

}  // namespace
