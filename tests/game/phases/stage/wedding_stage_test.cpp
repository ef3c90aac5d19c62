// The wedding stage on its own and reached from its two doors: what the
// bride wears, a tap on her, the camera, the grown-ups' gate in front of
// sharing, and leaving back to where it was opened from.
#include "game/phases/wedding_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/app/game_globals.h"
#include "game/phases/stage/parental_gate.h"
#include "game/phases/stage/stage_bride.h"
#include "game/screens/level_screen.h"
#include "game/shell/setting_panel.h"
#include "tests/game/phases/phase_5_fixture.h"

using namespace eng;

namespace {

// The tests open the stage directly through the harness or by tapping its button on the level
// select or the dress-up, then drive it with touches and stepped time. The bride's look comes from
// global choice variables, so a test that wants a choice worn makes it before the stage is
// entered. Results are read back from the live layer: the images on the bride, the state of gate,
// flash and note, and the recorded host calls and sound effects.
constexpr Vec2 kStageButtonOnLevels{698, 924}, kStageButtonOnDressUp{690, 74};
constexpr Vec2 kOnHerDress{384, 300}, kEmptyStage{150, 300};

// The helpers look the stage up again on each call, so they follow scene changes. Everything that
// goes through stage() dereferences it unchecked, so a test first asserts that enterStage() is not
// null or that layerType() is the stage.
class StageHarness : public DressUpHarness {
 protected:
  WeddingStage* enterStage() {
    // The lambda builds the scene to return to, here the level select. The records are cleared
    // after entry, so later counts start from the test's own actions.
    enterScene(WeddingStage::createScene([] { return LevelScreen::createScene(); }));
    clearRecords();
    return stage();
  }
  // Null whenever the current layer is something else, for instance after leaving.
  WeddingStage* stage() const { return dynamic_cast<WeddingStage*>(layer()); }
  std::vector<std::string> worn() const { return stage()->bride()->wornImages(); }
  bool wears(const std::string& image) const {
    const auto w = worn();
    return std::find(w.begin(), w.end(), image) != w.end();
  }
  EventDispatcher& input() const { return Director::instance().getEventDispatcher(); }
  // Where the gate's shape `kind` is, in design points.
  Vec2 gateShape(int kind) const { return stage()->gate()->shape(kind)->getPosition(); }
  // The next shape, wrapping round so that the index stays valid: with three shapes, target 2
  // gives 0.
  int wrongShape() const { return (stage()->gate()->target() + 1) % ParentalGate::kShapes; }
};

TEST_F(StageHarness, WithNothingChosenSheWearsThePlainDefaults) {
  ASSERT_NE(enterStage(), nullptr);
  EXPECT_TRUE(wears("dressup_use_indian_dress_4.png"));
  EXPECT_TRUE(wears("dressup_char_hair_indian.png"));
  EXPECT_TRUE(wears("stage_feet.png"));
  // Searches by part of the name, so any numbered variant of these pieces fails. The dress is not
  // in the list because the default one is itself a numbered image, number 4.
  for (const std::string& image : worn())
    for (const char* chosenOnly : {"henna", "bangles", "ornaments", "nath", "necklash", "earring"})
      EXPECT_EQ(image.find(chosenOnly), std::string::npos) << image << " with nothing chosen";
  EXPECT_FALSE(stage()->bride()->blink()->isVisible()) << "her eyes open";
}

TEST_F(StageHarness, SheWearsEveryChoiceOfTheRunAndOnlyChoicesThatExist) {
  which_hand = 4;
  which_braslet = 9;
  which_leg_mehndi = 7;
  which_leg_braslet = 11;  // no such ornament: bare feet, not a missing image
  which_hair_pin = 5;
  which_veni = 3;  // down her back: not seen from the front
  mackup_values["Nath"] = 3;
  mackup_values["EyeBall"] = 6;
  mackup_values["Lips"] = 2;
  dreesup_indian_values["Indian_Dress"] = 8;
  dreesup_indian_values["Indian_Necklash"] = 5;
  dreesup_indian_values["Indian_Earring"] = 5;
  dreesup_indian_values["Indian_Hair"] = 2;
  // The key is spelt differently from the image it selects, dressup_use_indian_braslet_6.png; both
  // spellings have to stay as they are.
  dreesup_indian_values["Indian_breslet"] = 6;
  ASSERT_NE(enterStage(), nullptr);
  for (const char* image : {"stage_hands_henna_4.png", "stage_hands_bangles_9.png", "stage_feet_henna_7.png",
                            "stage_nath_3.png", "stage_hair_pin_5.png", "dressup_use_eyeball_6.png",
                            "dressup_use_lips_2.png", "dressup_use_indian_dress_8.png",
                            "dressup_use_indian_necklash_5.png", "dressup_use_indian_earring_5.png",
                            "dressup_use_indian_hair_2.png", "dressup_use_indian_braslet_6.png"})
    EXPECT_TRUE(wears(image)) << image;
  for (const std::string& image : worn()) EXPECT_EQ(image.find("ornaments"), std::string::npos) << image;
}

TEST_F(StageHarness, SheBlinksAndSwaysWhileTheStageRuns) {
  WeddingStage* s = enterStage();
  ASSERT_NE(s, nullptr);
  bool blinked = false;
  float least = 0, most = 0;
  // Looks after every one of the 360 frames, since a blink that opens and closes between two
  // distant looks would be missed.
  for (int f = 0; f < 6 * 60; ++f) {
    frames(1);
    blinked = blinked || s->bride()->blink()->isVisible();
    least = std::min(least, s->bride()->getRotation());
    most = std::max(most, s->bride()->getRotation());
  }
  EXPECT_TRUE(blinked);
  // Both extremes start at 0, so she has to lean to both sides. A swing from -1.2 to 1.2 passes
  // with a spread of 2.4, while -1.6 to 1.6 fails with 3.2.
  EXPECT_LT(least, -0.5f);
  EXPECT_GT(most, 0.5f);
  EXPECT_LT(most - least, 3.0f) << "a little sway, no more";
}

TEST_F(StageHarness, ATapOnHerSparklesAndPraisesATapBesideHerDoesNothing) {
  WeddingStage* s = enterStage();
  ASSERT_NE(s, nullptr);
  const size_t children = s->getChildrenCount();
  tapAt(kEmptyStage);
  seconds(0.6);
  EXPECT_EQ(s->getChildrenCount(), children);
  EXPECT_TRUE(effectsPlayed().empty());
  tapAt(kOnHerDress);
  EXPECT_EQ(s->getChildrenCount(), children + 1) << "a sparkle where she was tapped";
  // The record is not cleared between the taps, so this single effect is the total for both.
  EXPECT_EQ(effectsPlayed().size(), 1u) << "a praise voice";
}

TEST_F(StageHarness, TheCameraFlashesAndHandsThePhotoToTheHost) {
  WeddingStage* s = enterStage();
  ASSERT_NE(s, nullptr);
  tapCentre(s->camera());
  EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 1);
  EXPECT_EQ(javaCalls("ShareImageAndroidJNI"), 0);
  EXPECT_TRUE(s->hasPhoto());
  // Flash, buttons and note are checked before any further time is stepped; the waits below then
  // see the flash gone by 0.5 s and the note by 4.5 s.
  EXPECT_TRUE(s->flash()->isVisible());
  EXPECT_TRUE(s->camera()->isVisible() && s->share()->isVisible()) << "the buttons are back at once";
  EXPECT_TRUE(s->noteShown());
  EXPECT_NE(s->note()->getString().find("ScreenShot.png"), std::string::npos) << s->note()->getString();
  seconds(0.5);
  EXPECT_FALSE(s->flash()->isVisible());
  seconds(4);
  EXPECT_FALSE(s->noteShown()) << "the line is there for a moment";
}

TEST_F(StageHarness, OnlyHoldingTheNamedShapeForThreeSecondsShares) {
  WeddingStage* s = enterStage();
  ASSERT_NE(s, nullptr);
  ParentalGate* gate = s->gate();
  tapCentre(s->share());
  ASSERT_TRUE(gate->isOpen());
  EXPECT_EQ(javaCalls("ShareImageAndroidJNI"), 0) << "the share button only opens the gate";
  const std::string question = gate->question()->getString();
  // Indexed by the gate's target, so the order must match the gate's numbering of shapes: target 1
  // needs "heart" in the question.
  const char* names[] = {"star", "heart", "moon"};
  EXPECT_NE(question.find(names[gate->target()]), std::string::npos) << question;

  struct Way {
    const char* name;
    std::function<void()> play;
  };
  // The attempts run one after another on the same open gate, so hold time that leaked from one
  // into the next would show: two holds of 2.9 s add up to 5.8 s, well past the three needed. Each
  // attempt reads the target afresh and ends its own touch, leaving no finger down for the next.
  const Way failing[] = {
      {"lifted after 2.9 s",
       [&] {
         input().touchBegan(0, gateShape(gate->target()));
         seconds(2.9);
         input().touchEnded(0, gateShape(gate->target()));
       }},
      {"cancelled after 2.9 s",
       [&] {
         input().touchBegan(0, gateShape(gate->target()));
         seconds(2.9);
         input().touchCancelled(0, gateShape(gate->target()));
       }},
      {"slid off at 1 s",
       [&] {
         input().touchBegan(0, gateShape(gate->target()));
         seconds(1);
         // The finger stays down for 3.5 s in all, but only the first second is on the shape.
         input().touchMoved(0, gateShape(gate->target()) + Vec2(0, 200));
         seconds(2.5);
         input().touchEnded(0, gateShape(gate->target()) + Vec2(0, 200));
       }},
      {"another shape held 4 s",
       [&] {
         input().touchBegan(0, gateShape(wrongShape()));
         seconds(4);
         input().touchEnded(0, gateShape(wrongShape()));
       }},
      {"two taps of 2 s each",
       [&] {
         for (int i = 0; i < 2; ++i) {
           input().touchBegan(0, gateShape(gate->target()));
           seconds(2);
           input().touchEnded(0, gateShape(gate->target()));
         }
       }},
  };
  for (const Way& way : failing) {
    way.play();
    frames(1);
    EXPECT_EQ(javaCalls("ShareImageAndroidJNI"), 0) << way.name;
    EXPECT_TRUE(gate->isOpen()) << way.name;
  }
  // Checked before the successful hold, so it covers only opening the gate and the failed
  // attempts.
  EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 0);

  // A finger number other than the 0 used above: the gate must not depend on which finger holds.
  input().touchBegan(3, gateShape(gate->target()));
  seconds(3.05);
  // The finger is still down here, so the share comes from the time held and not from the lift.
  // Lifting it and waiting another second must not add a second call.
  EXPECT_EQ(javaCalls("ShareImageAndroidJNI"), 1);
  EXPECT_FALSE(gate->isOpen());
  EXPECT_TRUE(s->hasPhoto()) << "what is shared is a photo of the stage";
  input().touchEnded(3, gateShape(gate->target()));
  seconds(1);
  EXPECT_EQ(javaCalls("ShareImageAndroidJNI"), 1) << "one share per passed gate";
}

TEST_F(StageHarness, TheGateClosesOnATapOffItsCardOrTheBackKeyAndTheStageUnderItWaits) {
  WeddingStage* s = enterStage();
  ASSERT_NE(s, nullptr);
  tapCentre(s->share());
  ASSERT_TRUE(s->gate()->isOpen());
  tapCentre(s->camera());  // under the gate's shade: off its card
  EXPECT_FALSE(s->gate()->isOpen());
  EXPECT_EQ(javaCalls("SaveImageAndroidJNI"), 0) << "the tap that closed the gate took no photo";
  seconds(0.5);
  tapCentre(s->share());
  back();
  frames(1);
  EXPECT_FALSE(s->gate()->isOpen());
  // Reads the global popup flag: a back key that also reached the stage would have raised the exit
  // popup.
  EXPECT_FALSE(isExitPopupVisible) << "the back key closed the gate, not the stage";
}

TEST_F(StageHarness, TheLevelSelectOpensTheStageAndLeavingGoesBackThere) {
  toLevelScreen();
  seconds(1.1);
  tapAt(kStageButtonOnLevels);
  seconds(0.7);  // the button bounces while the stage's images decode
  ASSERT_EQ(layerType(), "WeddingStage");
  seconds(1.05);
  leave();  // the back key, the exit popup's yes: the level select
}

TEST_F(StageHarness, AfterTheDressUpsCelebrationItsButtonOpensTheStageAndLeavingGoesBackThere) {
  phase_5* dressUp = enter();
  ASSERT_NE(dressUp, nullptr);
  EXPECT_FALSE(dressUp->stageButton()->isVisible());
  openDoors();
  // Puts item c on in category c, so category 1 gets item 1, the dress looked for on the stage
  // below. The celebration is expected only once all categories have been dressed.
  for (int c = 1; c <= kDressUpCategoryCount; ++c) dress(c, c);
  ASSERT_TRUE(dressUp->finalShown());
  EXPECT_FALSE(dressUp->stageButton()->isVisible()) << "the celebration flies first";
  seconds(3);
  ASSERT_TRUE(dressUp->stageButton()->isVisible());
  tapAt(kStageButtonOnDressUp);
  seconds(0.7);  // the button bounces while the stage's images decode
  ASSERT_EQ(layerType(), "WeddingStage");
  EXPECT_TRUE(wears("dressup_use_indian_dress_1.png"));
  seconds(1.05);
  back();
  seconds(0.5);
  // Not "Back to the levels?": yes goes back to the dress-up.
  EXPECT_EQ(stage()->panel()->question()->getFileName(), "stage_exit_text.png");
  tapAt({684, 672});
  seconds(1.1);
  EXPECT_EQ(layerType(), "phase_5");
}

}  // namespace
