// Putting things on the dress-up bride and taking them off: the sprites,
// both maps, the sparkle and the celebration.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/game_globals.h"
#include "tests/game/phases/phase_5_fixture.h"

using namespace eng;

namespace {

using DressUpItems = DressUpHarness;

TEST_F(DressUpItems, NecklaceAndEarringsGoOnTogetherAndASecondTapTakesThemOff) {
  phase_5* phase = enter();
  openDoors();
  // Drops the sounds of entering and opening the doors, so the counts below start with the item.
  clearRecords();
  dress(2, 3);
  Sprite* necklace = phase->wearable(Wearable::kNecklace);
  Sprite* earrings = phase->wearable(Wearable::kEarrings);
  EXPECT_TRUE(necklace->isVisible());
  EXPECT_TRUE(earrings->isVisible());
  EXPECT_EQ(necklace->getFileName(), "dressup_use_indian_necklash_3.png");
  EXPECT_EQ(earrings->getFileName(), "dressup_use_indian_earring_3.png");
  EXPECT_EQ(dreesup_indian_values["Indian_Necklash"], 3);
  EXPECT_EQ(dreesup_indian_values["Indian_Earring"], 3);
  EXPECT_EQ(mackup_values["Necklash"], 3);
  EXPECT_EQ(mackup_values["Earring"], 3);
  // One item puts on two sprites and writes four map entries, yet the put-on sound plays once.
  EXPECT_EQ(count("tool_particle.mp3"), 1);

  clearRecords();
  // The necklace category is still open, so the same thumbnail can be tapped directly; a tap on
  // the worn item takes it off.
  tapItem(2, 3);
  frames(2);
  EXPECT_FALSE(necklace->isVisible());
  EXPECT_FALSE(earrings->isVisible());
  EXPECT_FALSE(phase->isSelected(2, 3));
  // Pointers let one loop cover entries of both maps. A take-off has to write 0 to each, or the
  // makeup phase would still find a kept look.
  for (auto* entry : {&dreesup_indian_values["Indian_Necklash"], &dreesup_indian_values["Indian_Earring"],
                      &mackup_values["Necklash"], &mackup_values["Earring"]})
    EXPECT_EQ(*entry, 0);
  EXPECT_EQ(count("tap button.mp3"), 2) << "the button's tap and the take-off's";
  EXPECT_EQ(count("tool_particle.mp3"), 0);
  EXPECT_TRUE(phase->isCategoryDone(2)) << "taking off keeps the category done";
}

TEST_F(DressUpItems, AnotherItemReplacesTheFirstWithoutATakeOff) {
  phase_5* phase = enter();
  openDoors();
  dress(2, 3);
  // Item 3 is tapped with the column at its top and item 7 with it at its bottom, so the
  // replacement also works across a scroll.
  dress(2, 7);
  EXPECT_TRUE(phase->isSelected(2, 7));
  EXPECT_FALSE(phase->isSelected(2, 3));
  EXPECT_TRUE(phase->wearable(Wearable::kNecklace)->isVisible());
  EXPECT_EQ(phase->wearable(Wearable::kNecklace)->getFileName(), "dressup_use_indian_necklash_7.png");
  EXPECT_EQ(phase->wearable(Wearable::kEarrings)->getFileName(), "dressup_use_indian_earring_7.png");
  EXPECT_EQ(mackup_values["Necklash"], 7);
  // Taking off the second leaves nothing of the first.
  tapItem(2, 7);
  frames(2);
  EXPECT_FALSE(phase->wearable(Wearable::kNecklace)->isVisible());
  EXPECT_EQ(dreesup_indian_values["Indian_Necklash"], 0);
}

TEST_F(DressUpItems, TakingOffGoesBackToTheDefaultDressAndHair) {
  phase_5* phase = enter();
  openDoors();
  struct Case {
    int category;
    Wearable kind;
    const char* worn;
    const char* plain;  // null: hidden once off
    const char* key;
    // Null where the category has no makeup entry to check.
    const char* makeupKey;
  };
  // Item 6 is worn because the default dress is image 4: wearing item 4 would give the same file
  // name on and off, and the test could not tell them apart.
  const Case cases[] = {
      {1, Wearable::kDress, "dressup_use_indian_dress_6.png", "dressup_use_indian_dress_4.png",
       "Indian_Dress", nullptr},
      {3, Wearable::kHair, "dressup_use_indian_hair_6.png", "dressup_char_hair_indian.png", "Indian_Hair",
       "Hair"},
      {4, Wearable::kBracelet, "dressup_use_indian_braslet_6.png", nullptr, "Indian_breslet", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    dress(c.category, 6);
    Sprite* sprite = phase->wearable(c.kind);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getFileName(), c.worn);
    EXPECT_EQ(dreesup_indian_values[c.key], 6);
    if (c.makeupKey) {
      EXPECT_EQ(mackup_values[c.makeupKey], 6);
    }
    tapItem(c.category, 6);
    frames(2);
    // Bracelets have no default image, so they disappear. Dress and hair stay visible and change
    // back to their plain image.
    EXPECT_EQ(sprite->isVisible(), c.plain != nullptr);
    if (c.plain) {
      EXPECT_EQ(sprite->getFileName(), c.plain);
    }
    // The map says 0 although dress image 4 is showing: 0 stands for nothing chosen, not for the
    // number of the default image.
    EXPECT_EQ(dreesup_indian_values[c.key], 0);
    if (c.makeupKey) {
      EXPECT_EQ(mackup_values[c.makeupKey], 0);
    }
  }
  EXPECT_EQ(mackup_values["Necklash"], 0) << "only the necklace category writes it";
}

TEST_F(DressUpItems, TheTenthItemOfEveryCategoryIsItemTen) {
  phase_5* phase = enter();
  openDoors();
  struct Case {
    int category;
    Wearable kind;
    const char* file;
    const char* key;
  };
  const Case cases[] = {
      {1, Wearable::kDress, "dressup_use_indian_dress_10.png", "Indian_Dress"},
      {2, Wearable::kEarrings, "dressup_use_indian_earring_10.png", "Indian_Earring"},
      {3, Wearable::kHair, "dressup_use_indian_hair_10.png", "Indian_Hair"},
      {4, Wearable::kBracelet, "dressup_use_indian_braslet_10.png", "Indian_breslet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    dress(c.category, 10);
    // The tag is 10 * category + item, so item 10 of category 1 has tag 20, the same number that
    // category 2 with item 0 would give. Splitting it by plain division and remainder would pick
    // the wrong category, which is why the tenth item has a test of its own.
    EXPECT_EQ(phase->lastTag(), 10 * c.category + 10);
    EXPECT_EQ(phase->currentItem(), 10);
    EXPECT_TRUE(phase->isSelected(c.category, 10));
    EXPECT_EQ(phase->wearable(c.kind)->getFileName(), c.file);
    EXPECT_EQ(dreesup_indian_values[c.key], 10);
  }
  EXPECT_EQ(mackup_values["Hair"], 10);
  EXPECT_EQ(mackup_values["Earring"], 10);
}

TEST_F(DressUpItems, TheSparkleRestartsAtWhatChanged) {
  phase_5* phase = enter();
  openDoors();
  ParticleSystem* sparkle = phase->sparkle();
  EXPECT_FALSE(sparkle->isActive());
  // Indexed by category, with kNone filling the unused place 0. Category 2 puts on two sprites,
  // and the sparkle goes to the earrings.
  const Wearable at[] = {Wearable::kNone, Wearable::kDress, Wearable::kEarrings, Wearable::kHair,
                         Wearable::kBracelet};
  for (int c = 1; c <= kDressUpCategoryCount; ++c) {
    SCOPED_TRACE(c);
    dress(c, 2);
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getPosition(), phase->wearable(at[c])->getPosition());
  }
  // Only one item sparkle in the scene, however often she is dressed.
  int systems = 0;
  // Each comparison adds 1 when the child is a particle system, since the cast gives null for
  // other nodes.
  for (Node* child : phase->getChildren()) systems += dynamic_cast<ParticleSystem*>(child) != nullptr;
  EXPECT_EQ(systems, 2) << "the sparkle and the celebration";
}

TEST_F(DressUpItems, TheCelebrationPlaysOnceWhenAllFourCategoriesAreWorn) {
  phase_5* phase = enter();
  openDoors();
  ParticleSystem* celebration = phase->celebration();
  dress(1, 5);
  dress(1, 5);  // off again: still done
  dress(2, 1);
  dress(3, 1);
  dress(3, 2);
  // Five taps so far, but just three different categories: neither the take-off in category 1 nor
  // the second hair counts towards the fourth.
  EXPECT_FALSE(phase->finalShown());
  EXPECT_FALSE(celebration->isActive());
  dress(4, 9);
  EXPECT_TRUE(phase->finalShown());
  EXPECT_TRUE(celebration->isActive());

  // Let it end, then dress her all over again: it does not come back.
  for (int i = 0; i < 60 * 20 && celebration->isActive(); ++i) frames(1);
  // The loop above gives up after 1200 frames. Stopping here matters, because a celebration still
  // running would make the last check meaningless.
  ASSERT_FALSE(celebration->isActive());
  // Item 9 is still worn, so this tap takes it off, as dress(2, 1) does below. The other taps put
  // things on, so at the end she wears something of all four categories again.
  dress(4, 9);
  dress(4, 3);
  dress(1, 1);
  dress(2, 1);
  dress(2, 4);
  EXPECT_FALSE(celebration->isActive());
}

}  // namespace
