// Looks put on in the makeup phase: where they are kept, what the dress-up
// gets, and the sparkles they leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/game_globals.h"
#include "game/shell/screen_effects.h"
#include "tests/game/phases/phase_6_fixture.h"

using namespace eng;

namespace {

using MakeupLooks = MakeupHarness;

// Look 5 stands on the fan's second page, so one nextPage() comes before each tap. The selections
// are never cleared between tools, so the checks cover what piles up as well as the latest tap.
TEST_F(MakeupLooks, EachToolKeepsItsLookAndOnlyHairNecklaceAndEarringsReachTheDressUp) {
  enter();
  openDoor();
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    const char* feature = kMakeupTools[t].feature;
    // Tool 1 is already chosen on entry; the other tests here tap its fan without choosing a tool.
    if (t != 1) chooseTool(t);
    nextPage();
    tapAt(slot(5));
    frames(1);
    EXPECT_EQ(mackup_values[feature], 5) << feature;
    EXPECT_TRUE(phase()->feature(t)->isVisible()) << feature;
    EXPECT_EQ(phase()->feature(t)->getFileName(), makeupLookImage(t, 5)) << feature;
    for (const char* key : kDreesupIndianKeys) {
      // The null check must come first: comparing a std::string with a null pointer is undefined,
      // and a tool may have no dress-up key.
      const bool copied = kMakeupTools[t].dressupKey && std::string(key) == kMakeupTools[t].dressupKey;
      // Keys filled by an earlier tool stay filled. At tool 8, for example, the earring from tool
      // 6 and the necklace from tool 7 still read 5 while the hair is being copied.
      const bool earlier = (std::string(key) == "Indian_Earring" && t > 6) ||
                           (std::string(key) == "Indian_Necklash" && t > 7) ||
                           (std::string(key) == "Indian_Hair" && t > 8);
      EXPECT_EQ(dreesup_indian_values[key], copied || earlier ? 5 : 0) << feature << " " << key;
    }
  }

  // Entered again, she wears all of it.
  run(phase_6::createScene());
  // Nothing has been tapped in this new scene, so its images can only come from the kept
  // selections.
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    EXPECT_TRUE(phase()->feature(t)->isVisible()) << t;
    EXPECT_EQ(phase()->feature(t)->getFileName(), makeupLookImage(t, 5)) << t;
  }
}

TEST_F(MakeupLooks, EachLookSparklesAtItsFeatureAndTheSparkleGoesWhenDone) {
  enter();
  ASSERT_EQ(sparkles(), 0);
  tapAt(slot(2));
  frames(2);
  tapAt(slot(3));
  frames(1);
  ASSERT_EQ(sparkles(), 2) << "one sparkle per look";
  // At the eyes as they are drawn, the character layer's shift included.
  const Vec2 eyes = phase()->character()->getPosition() + phase()->feature(1)->getPosition();
  for (Node* n : layer()->getChildren())
    if (dynamic_cast<ParticleSystem*>(n)) {
      EXPECT_EQ(n->getPosition(), eyes);
    }
  seconds(3);
  EXPECT_EQ(sparkles(), 0) << "a finished sparkle removes itself";
}

TEST_F(MakeupLooks, HundredsOfTapsLeaveTheSceneAsSmallAsItStarted) {
  enter();
  const size_t nodes = layer()->getChildrenCount();
  // Forgets the sounds of the entry, so that the count below covers the taps alone.
  clearRecords();
  int most = 0;
  const int taps = 400;
  for (int k = 0; k < taps; ++k) {
    // Cycles through slots 1, 2 and 3, so each tap picks a different look from the one before.
    tapAt(slot(1 + k % 3));
    frames(3);
    most = std::max(most, sparkles());
  }
  EXPECT_LE(most, 40) << "only the sparkles still shining are in the scene";
  seconds(3);
  EXPECT_EQ(sparkles(), 0);
  EXPECT_EQ(layer()->getChildrenCount(), nodes);

  // A praise sound after about one look in three.
  const auto played = effectsPlayed();
  const int praises = int(std::count_if(played.begin(), played.end(), [](const std::string& f) {
    return std::find(std::begin(kPraiseSounds), std::end(kPraiseSounds), f) != std::end(kPraiseSounds);
  }));
  // With 400 taps the count must lie strictly between 80 and 200; one in three would be about 133.
  EXPECT_GT(praises, taps / 5);
  EXPECT_LT(praises, taps / 2);
}

}  // namespace
