// One bride in two phases: what she is given in the makeup phase she wears
// in the dress-up and the other way round, until the title screen starts
// the game over.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "game/app/game_globals.h"
#include "tests/game/phases/look_flow_fixture.h"

using namespace eng;

namespace {

// A missing sprite becomes text, so a failed comparison prints "(not shown)" instead of reading
// through null.
std::string image(const Sprite* s) { return s ? s->getFileName() : "(not shown)"; }

TEST_F(LookFlow, HairNecklaceEarringsAndMakeupFromTheMakeupAreWornInTheDressUp) {
  toLevelScreen();
  startLevel(kMakeupLevel);
  openMakeupDoor();
  // No tool is used twice, so paging starts from page 1 for each. Earring 7 takes two turns of the
  // page; hair 5 and bindi 4 take one.
  makeUp(4, 2);   // blush
  makeUp(5, 3);   // lips
  makeUp(6, 7);   // earrings
  makeUp(7, 3);   // necklace
  makeUp(8, 5);   // hair
  makeUp(10, 4);  // bindi
  leave();

  startLevel(kDressUpLevel);
  // The phases share item numbers, not image files: hair 5 in the makeup has to appear as the
  // dress-up's own image number 5.
  EXPECT_EQ(image(sprite("Indian_Hair")), "dressup_use_indian_hair_5.png");
  EXPECT_EQ(image(sprite("Indian_Necklash")), "dressup_use_indian_necklash_3.png");
  EXPECT_EQ(image(sprite("Indian_Earring")), "dressup_use_indian_earring_7.png");
  EXPECT_NE(showing("dressupuse_blush2.png"), nullptr);
  EXPECT_NE(showing("dressup_use_lips_3.png"), nullptr);
  EXPECT_NE(showing("dressup_use_indian_bindi_4.png"), nullptr);
}

TEST_F(LookFlow, HairAndJewelleryFromTheDressUpAreWornInTheMakeupTenthItemsToo) {
  toLevelScreen();
  startLevel(kDressUpLevel);
  openDressUpDoors();
  dressUp(2, 10);  // tag 30: necklace and earrings 10
  dressUp(3, 4);
  leave();

  startLevel(kMakeupLevel);
  // The number in the middle of the makeup images is one below the tool's: hair is tool 8 but
  // Mackup_7, the necklace tool 7 but Mackup_6. The last number is the item, 4 or 10 here.
  EXPECT_EQ(image(sprite("Hair")), "Mackup_7_4.png");
  EXPECT_EQ(image(sprite("Necklash")), "Mackup_6_10.png");
  EXPECT_EQ(image(sprite("Earring")), "Mackup_5_10.png");
}

TEST_F(LookFlow, WhatTheDressUpTakesOffIsGoneFromTheMakeupToo) {
  toLevelScreen();
  startLevel(kMakeupLevel);
  openMakeupDoor();
  // Number 2 is put on first and number 6 is later worn and taken off. The makeup must then show
  // neither, so an old choice coming back would be noticed.
  makeUp(7, 2);
  makeUp(8, 2);
  leave();

  startLevel(kDressUpLevel);
  openDressUpDoors();
  dressUp(2, 6);
  dressUp(2, 6);  // the second tap takes necklace and earrings off
  dressUp(3, 6);
  dressUp(3, 6);  // ... and the hair
  leave();

  startLevel(kMakeupLevel);
  // Taking the hair off leaves the default hair, while the necklace and earrings have no default
  // and are simply not shown.
  EXPECT_EQ(image(sprite("Hair")), "makeup_default_hair.png");
  EXPECT_EQ(sprite("Necklash"), nullptr);
  EXPECT_EQ(sprite("Earring"), nullptr);
}

TEST_F(LookFlow, TheTitleScreenClearsTheLookInBothPhases) {
  toLevelScreen();
  startLevel(kMakeupLevel);
  openMakeupDoor();
  // Values are set in both phases, so that clearing just one of the two tables would fail.
  makeUp(5, 6);
  makeUp(8, 5);
  makeUp(9, 2);
  leave();
  startLevel(kDressUpLevel);
  openDressUpDoors();
  dressUp(1, 3);
  dressUp(2, 3);
  leave();

  throughTheTitle();
  // The stored values are checked before either phase is started again; the images below then show
  // that both phases really draw from the cleared values.
  for (const char* key : kMackupKeys) EXPECT_EQ(mackup_values[key], 0) << key;
  for (const char* key : kDreesupIndianKeys) EXPECT_EQ(dreesup_indian_values[key], 0) << key;

  startLevel(kMakeupLevel);
  EXPECT_EQ(image(sprite("Hair")), "makeup_default_hair.png");
  // A cleared look is not an empty one: hair, lips and dress have images of their own for the
  // value 0, and the other pieces are hidden.
  EXPECT_EQ(image(sprite("Lips")), "Mackup_4_10.png");
  EXPECT_EQ(sprite("Nath"), nullptr);
  EXPECT_EQ(sprite("Necklash"), nullptr);
  leave();
  startLevel(kDressUpLevel);
  EXPECT_EQ(image(sprite("Indian_Hair")), "dressup_char_hair_indian.png");
  EXPECT_EQ(image(sprite("Indian_Dress")), "dressup_use_indian_dress_4.png");
  EXPECT_EQ(sprite("Indian_Necklash"), nullptr);
  EXPECT_EQ(sprite("Indian_Earring"), nullptr);
  EXPECT_NE(showing("dressup_char_lips_indian.png"), nullptr);
}

}  // namespace
