// The dress-up bride on entry: as she was left, here and in the makeup.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/sprite.h"
#include "game/app/game_globals.h"
#include "game/phases/common/look_item_panel.h"
#include "tests/game/phases/phase_5_fixture.h"

using namespace eng;

namespace {

using DressUpEntry = DressUpHarness;

// The character layer's sprite drawing `file`, or null.
Sprite* showing(phase_5* phase, const std::string& file) {
  // Searches by the image drawn now, so a sprite whose look has changed is found under its new
  // file and no longer under the default one. Children that are not sprites are skipped.
  for (Node* child : phase->character()->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->getFileName() == file) return sprite;
  }
  return nullptr;
}

struct Shown {
  const char* file;
  bool visible;
};

// The layer has 14 children and the table names 14 different files, so every child is accounted
// for and nothing extra can be on her unnoticed. Wearables without a default look still exist as
// sprites with an image set, but hidden: the bracelet, necklace, earring, blush and eye shadow.
TEST_F(DressUpEntry, WithNothingChosenSheWearsTheDefaults) {
  phase_5* phase = enter();
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(phase->character()->getChildrenCount(), 14u);
  const Shown expected[] = {
      {"dressup_char_body_indian.png", true},      {"dressup_char_eyeback_india.png", true},
      {"dressup_use_eyeball_10.png", true},        {"dressup_char_eyebrow_indian.png", true},
      {"dressup_char_hair_indian.png", true},      {"dressup_char_lips_indian.png", true},
      {"dressup_use_indian_dress_4.png", true},    {"dressup_use_indian_braslet_1.png", false},
      {"dressup_use_indian_bindi_1.png", true},    {"dressup_use_indian_necklash_1.png", false},
      {"dressup_use_indian_earring_1.png", false}, {"dressupuse_blush2.png", false},
      {"dressupeyeshadow_use_1.png", false},       {"dressup_use_eyelash_1.png", true},
  };
  for (const Shown& s : expected) {
    Sprite* sprite = showing(phase, s.file);
    ASSERT_NE(sprite, nullptr) << s.file;
    // The hidden ones are checked as well, since finding the sprite says nothing about whether it
    // shows.
    EXPECT_EQ(sprite->isVisible(), s.visible) << s.file;
  }
}

// Each kept number picks the image with that number and makes its sprite visible, so a necklace
// value of 5 shows dressup_use_indian_necklash_5.png. The map keys and file names are spelled
// differently in places, as with Indian_breslet and braslet, and both spellings must be kept.
TEST_F(DressUpEntry, SheWearsWhatBothMapsKept) {
  // The maps are filled before enter(), because the bride is dressed from them when the scene is
  // built.
  mackup_values["EyeBall"] = 5;
  mackup_values["EyeShadow"] = 4;
  mackup_values["EyeLash"] = 6;
  mackup_values["Blush"] = 2;
  mackup_values["Lips"] = 3;
  mackup_values["Bindi"] = 7;
  mackup_values["Nath"] = 2;  // not worn in the dress-up
  dreesup_indian_values["Indian_Dress"] = 9;
  dreesup_indian_values["Indian_Hair"] = 10;
  dreesup_indian_values["Indian_Necklash"] = 5;
  dreesup_indian_values["Indian_Earring"] = 6;
  dreesup_indian_values["Indian_breslet"] = 8;
  phase_5* phase = enter();
  for (const char* file : {"dressup_use_eyeball_5.png", "dressupeyeshadow_use_4.png",
                           "dressup_use_eyelash_6.png", "dressupuse_blush2.png", "dressup_use_lips_3.png",
                           "dressup_use_indian_bindi_7.png", "dressup_use_indian_dress_9.png",
                           "dressup_use_indian_hair_10.png", "dressup_use_indian_necklash_5.png",
                           "dressup_use_indian_earring_6.png", "dressup_use_indian_braslet_8.png"}) {
    Sprite* sprite = showing(phase, file);
    ASSERT_NE(sprite, nullptr) << file;
    EXPECT_TRUE(sprite->isVisible()) << file;
  }
  // The sprite's name is the key its number is stored under in the map, while its file name
  // carries the number itself.
  EXPECT_EQ(phase->wearable(Wearable::kHair)->getName(), "Indian_Hair");
  EXPECT_EQ(phase->wearable(Wearable::kHair)->getFileName(), "dressup_use_indian_hair_10.png");
  // Kept looks are worn, not chosen: nothing is selected and no category done.
  for (int c = 1; c <= kDressUpCategoryCount; ++c) {
    // Selection and finished categories come from taps made in this scene, so they start empty
    // even when every category has a kept look.
    EXPECT_FALSE(phase->isCategoryDone(c)) << c;
    for (int i = 1; i <= kDressUpItemCount; ++i) EXPECT_FALSE(phase->isSelected(c, i)) << c << " " << i;
  }
}

// The scene is run directly so that the test sees its first second from the very start.
TEST_F(DressUpEntry, ThePanelsWaitAndTheFirstSecondIsDeaf) {
  run(phase_5::createScene());
  // Input is off for the first second: the arrow does nothing.
  seconds(0.5);
  // Half a second in, this tap falls within the lock. A tap that was taken would leave the door
  // open, which the check at 1.1 s would catch.
  tapAt(kLeftArrow);
  seconds(0.6);
  // The local variable hides the fixture's method of the same name, so the call needs this->.
  phase_5* phase = this->phase();
  ASSERT_NE(phase, nullptr);
  EXPECT_FALSE(phase->leftDoorOpen());
  EXPECT_GT(phase->categoryPanel()->getPositionX(), 0) << "the category panel still slides in";
  // About 2.1 s after the start the category panel has come to rest, while the item panel is still
  // parked 500 points to the left.
  seconds(1.0);
  EXPECT_EQ(phase->categoryPanel()->getPosition(), Vec2(0, 0));
  EXPECT_EQ(phase->itemPanel()->getPosition(), Vec2(-500, 0)) << "the item panel waits for a category";
  EXPECT_FALSE(phase->itemPanel()->isVisible()) << "and costs nothing to draw while away";
  EXPECT_EQ(how_open, 0);
  // The global must point at this scene's own settings panel, not at one left from an earlier
  // scene.
  EXPECT_EQ(setting_phase_5, phase->panel());
}

}  // namespace
