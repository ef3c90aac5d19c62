// The hand, leg and hair phases inside the game: started from the level
// select, left through the exit popup, entered again with the earlier choices.
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/headless/node_dump.h"
#include "engine/render/texture_cache.h"
#include "game/app/game_globals.h"
#include "game/phases/phase_4.h"
#include "game/shell/setting_panel.h"
#include "game/widgets/sprite_with_hue.h"
#include "tests/game/phases/item_phase_fixture.h"

using namespace eng;

namespace {

class ItemPhaseFlow : public ItemPhaseHarness {
 protected:
  // The extra 0.05 s puts the first tap just past the phase's one-second lock. The result is null
  // when the running layer is no ItemPagePhase, so the tests assert layerType() before using it.
  ItemPagePhase* startReady(int level) {
    startLevel(level);
    seconds(1.05);
    return phase();
  }
};

TEST_F(ItemPhaseFlow, TheLevelSelectStartsEachPhaseLockedForItsFirstSecond) {
  toLevelScreen();
  struct Start {
    int level;
    std::string phase;
    int* selection;
  };
  for (const Start& s : {Start{1, "phase_1", &which_hand}, Start{3, "phase_3", &which_leg_mehndi},
                         Start{5, "phase_4", &which_hair_decoration}}) {
    seconds(1.1);
    // Resets the Java call counts as well, so the interstitial check below sees this start alone
    // and not the earlier rounds.
    clearRecords();
    startLevel(s.level);
    ASSERT_EQ(layerType(), s.phase);
    EXPECT_FALSE(Director::instance().getEventDispatcher().isEnabled())
        << "the level select's input-on must not undo the phase's lock";
    // The same tap is made twice, at the start and 1 s later. Since the second one selects item 2,
    // the first can only have failed because of the lock.
    tapAt(slot(2));
    seconds(0.5);
    EXPECT_EQ(*s.selection, 0) << s.phase << ": no touch in the first second";
    seconds(0.5);
    tapAt(slot(2));
    EXPECT_EQ(*s.selection, 2) << s.phase;
    EXPECT_EQ(javaCalls("Show_Interstitial_AD"), 1) << s.phase << ": one interstitial per start";
    seconds(0.5);
    leave();
  }
}

TEST_F(ItemPhaseFlow, ChoicesComeBackOnReentryAndStayApartBetweenPhases) {
  toLevelScreen();
  ItemPagePhase* p = startReady(1);
  ASSERT_EQ(layerType(), "phase_1");
  pageTo(3);
  tapAt(slot(7));  // mehndi 7
  seconds(0.5);
  // Changing the category goes back to page 1, which is why pageTo(2) below can count from there
  // although the hand was left on page 3.
  tapAt({462, 317});  // bracelets
  seconds(1.05);
  pageTo(2);
  tapAt(slot(6));
  EXPECT_EQ(which_hand, 7);
  EXPECT_EQ(which_braslet, 6);
  // Moved off its start value on purpose: the 0 expected at the end then shows that the hue was
  // dropped.
  p->background()->setHue(4);
  seconds(0.5);
  leave();

  p = startReady(3);
  ASSERT_EQ(layerType(), "phase_3");
  EXPECT_FALSE(p->overlay(1)->isVisible()) << "the hand's choices are not the leg's";
  EXPECT_FALSE(p->overlay(2)->isVisible());
  pageTo(3);
  tapAt(slot(9));
  seconds(0.5);
  EXPECT_EQ(which_leg_mehndi, 9);
  // startReady does not clear log_ as enter does, so the line is searched for among everything
  // logged since SetUp.
  EXPECT_NE(std::find(log_.begin(), log_.end(), "which_leg_mehndi 9"), log_.end());
  EXPECT_EQ(which_hand, 7);
  leave();

  // The level select comes back at the level just played, so this pages down from 3 to 1. The loop
  // tests the level itself: a lost tap costs one more turn and nothing else.
  while (whichCurrenLevel > 1) {
    tapAt({66, 408});
    seconds(1.2);
  }
  p = startReady(1);
  ASSERT_EQ(layerType(), "phase_1");
  EXPECT_TRUE(p->overlay(1)->isVisible());
  EXPECT_EQ(image(p->overlay(1)), "Hand_7.png");
  EXPECT_TRUE(p->overlay(2)->isVisible());
  EXPECT_EQ(image(p->overlay(2)), "braslet_6.png");
  // The phase was left on page 2 of the bracelets; entering again opens page 1 of the first set,
  // whatever was showing before.
  EXPECT_EQ(p->currentPage(), 1);
  EXPECT_TRUE(p->thumbnail(1, 1)->isVisible());
  EXPECT_FALSE(p->thumbnail(2, 1)->isVisible());
  EXPECT_FLOAT_EQ(p->background()->getHue(), 0) << "the hue is never kept";
}

TEST_F(ItemPhaseFlow, HairAccessoriesStartFromImageZeroAndLayerVeniOnTop) {
  run(phase_4::createScene());
  auto* p = dynamic_cast<phase_4*>(layer());
  ASSERT_NE(p, nullptr);
  // Before any tap the decoration overlay holds image 10, while the pin and the veni hold image 0.
  EXPECT_EQ(image(p->overlay(1)), "use_hairdecoration_10.png");
  EXPECT_EQ(image(p->overlay(2)), "use_hairpin_0.png");
  EXPECT_EQ(image(p->overlay(3)), "use_veni_0.png");
  seconds(1.05);

  tapAt(slot(2));
  seconds(0.5);
  pageTo(2);
  tapAt({68, 518});  // veni, from page 2 of the decorations
  EXPECT_EQ(p->currentPage(), 1);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_TRUE(p->thumbnail(3, i)->isVisible());
    EXPECT_FALSE(p->thumbnail(1, i)->isVisible());
    EXPECT_FALSE(p->thumbnail(2, i)->isVisible());
  }
  seconds(1.05);
  tapAt(slot(2));
  seconds(0.5);
  tapAt({68, 388});  // hair pins
  seconds(1.05);
  pageTo(3);
  tapAt(slot(7));
  EXPECT_EQ(which_hair_decoration, 2);
  EXPECT_EQ(which_hair_pin, 7);
  EXPECT_EQ(which_veni, 2);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "which_hand 2"), log_.end());

  // Equal z-orders draw in the order added: decoration, pin, veni on top.
  layer()->sortAllChildren();
  const auto& kids = layer()->getChildren();
  // Gives a child's index in the sorted list, where a lower index is drawn earlier. A node that is
  // not a child would give the list's size.
  auto at = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  EXPECT_LT(at(p->overlay(1)), at(p->overlay(2)));
  EXPECT_LT(at(p->overlay(2)), at(p->overlay(3)));
  for (int s = 1; s <= 3; ++s) EXPECT_TRUE(p->overlay(s)->isVisible());

  // Entered again, the pin and veni are made from the chosen images at once.
  run(phase_4::createScene());
  // p still points at the layer of the replaced scene, so it has to be fetched again before use.
  p = dynamic_cast<phase_4*>(layer());
  EXPECT_EQ(image(p->overlay(2)), "use_hairpin_7.png");
  EXPECT_EQ(image(p->overlay(3)), "use_veni_2.png");
}

// Scripts read what is shown from the runner's dump.
TEST_F(ItemPhaseFlow, TheDumpNamesTheImageShownAfterASwap) {
  ItemPagePhase* p = enter(itemPhaseCases()[0]);
  tapAt(slot(2));
  const std::string dump = dumpNodeTree(layer()).dump();
  EXPECT_NE(dump.find("\"Hand_2.png\""), std::string::npos);

  // Swaps the texture directly, without a tap, so the name in the dump has to follow the texture
  // and not the selection, which is still 2.
  Texture2D* other = TextureCache::instance().addImage("Hand_5.png");
  ASSERT_NE(other, nullptr);
  p->overlay(1)->setTexture(other);
  EXPECT_EQ(image(p->overlay(1)), "Hand_5.png");
  EXPECT_NE(dumpNodeTree(layer()).dump().find("\"Hand_5.png\""), std::string::npos);
}

}  // namespace
