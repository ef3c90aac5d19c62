// The thumbnail strip of the hand, leg and hair phases, as a child uses it:
// arrows, category buttons, thumbnails, overlays and the hue slider.
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/slider.h"
#include "game/app/game_globals.h"
#include "game/widgets/sprite_with_hue.h"
#include "tests/game/phases/item_phase_fixture.h"

using namespace eng;

namespace {

// Runs each test below once per entry of itemPhaseCases(), with GetParam() as the index into that
// list. Sets, pages and items are counted from 1 as in the phase, while the case's vectors start
// at 0, hence the `- 1` wherever a set picks a category, selection or overlay pattern.
class ItemPages : public ItemPhaseHarness, public ::testing::WithParamInterface<size_t> {
 protected:
  const ItemPhaseCase& c() const { return itemPhaseCases()[GetParam()]; }
  int sets() const { return int(c().categories.size()); }
  // Not the opposite of setHidden: a set with some thumbnails visible and some hidden fails both,
  // so a half-switched strip cannot pass for either state. All nine items are checked, on
  // whichever page they sit.
  bool setShown(ItemPagePhase* p, int set) const {
    for (int i = 1; i <= 9; ++i)
      if (!p->thumbnail(set, i)->isVisible()) return false;
    return true;
  }
  bool setHidden(ItemPagePhase* p, int set) const {
    for (int i = 1; i <= 9; ++i)
      if (p->thumbnail(set, i)->isVisible()) return false;
    return true;
  }
};

TEST_P(ItemPages, FirstEntryShowsPageOneOfTheFirstSetAndABareBride) {
  ItemPagePhase* p = enter(c());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(layerType(), c().name);
  EXPECT_EQ(p->currentPage(), 1);
  // Opacity 150 marks an arrow that has nowhere to go and 255 one that works; the paging test
  // below shows that a dim arrow also ignores taps.
  EXPECT_EQ(p->backArrow()->getOpacity(), 150);
  EXPECT_EQ(p->nextArrow()->getOpacity(), 255);
  EXPECT_TRUE(setShown(p, 1));
  for (int s = 2; s <= sets(); ++s) EXPECT_TRUE(setHidden(p, s)) << "set " << s;
  for (int s = 1; s <= sets(); ++s) EXPECT_FALSE(p->overlay(s)->isVisible()) << "set " << s;
  EXPECT_EQ(p->page(1)->getPosition(), Vec2(0, 0));
  // The pages still to come wait one page width, 768 points, to the right, and a page that has
  // been passed goes to -768.
  EXPECT_EQ(p->page(2)->getPosition(), Vec2(768, 0));
  EXPECT_EQ(p->page(3)->getPosition(), Vec2(768, 0));
  EXPECT_FLOAT_EQ(p->background()->getHue(), 0);
  EXPECT_FLOAT_EQ(p->slider()->getValue(), 0);
  EXPECT_FLOAT_EQ(p->slider()->getMaximumValue(), 9);
}

TEST_P(ItemPages, ArrowsPageToBothEndsAndDimThere) {
  ItemPagePhase* p = enter(c());
  tapAt(kBack);
  EXPECT_EQ(p->currentPage(), 1) << "Back is dim on page 1";
  EXPECT_EQ(count("tap button.mp3"), 0);

  tapAt(kNext);
  EXPECT_EQ(p->currentPage(), 2);
  EXPECT_EQ(p->backArrow()->getOpacity(), 255);
  EXPECT_EQ(p->nextArrow()->getOpacity(), 255);
  // After 0.3 s the slide is still running, so the next tap has to be swallowed. The 0.6 s that
  // follow bring the total to 0.9 s, by which time the pages must be at rest.
  seconds(0.3);
  tapAt(kNext);  // input is locked while the page slides
  EXPECT_EQ(p->currentPage(), 2);
  seconds(0.6);
  EXPECT_EQ(p->page(1)->getPosition(), Vec2(-768, 0));
  EXPECT_EQ(p->page(2)->getPosition(), Vec2(0, 0));
  EXPECT_FALSE(p->page(1)->isVisible()) << "pages off screen are not drawn";
  EXPECT_TRUE(p->page(2)->isVisible());
  EXPECT_FALSE(p->page(3)->isVisible());

  tapAt(kNext);
  seconds(0.85);
  EXPECT_EQ(p->currentPage(), 3);
  EXPECT_EQ(p->nextArrow()->getOpacity(), 150);
  tapAt(kNext);
  seconds(0.85);
  EXPECT_EQ(p->currentPage(), 3) << "Next is dim on page 3";
  EXPECT_EQ(p->page(3)->getPosition(), Vec2(0, 0));

  tapAt(kBack);
  seconds(0.85);
  EXPECT_EQ(p->currentPage(), 2);
  EXPECT_EQ(p->nextArrow()->getOpacity(), 255);
  EXPECT_EQ(p->page(3)->getPosition(), Vec2(768, 0));
  EXPECT_EQ(p->page(2)->getPosition(), Vec2(0, 0));
  // Page 2 is reached twice, once from page 1 and once back from page 3. The refused taps must add
  // no line of their own, and enter() has emptied the log beforehand.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "Which_Layer 2"), 2);
}

TEST_P(ItemPages, ACategoryShowsItsSetAndReturnsToPageOne) {
  ItemPagePhase* p = enter(c());
  // With two sets this runs 2, 2, 1: a change of set, the same set again, then back to the first.
  // Paging to 3 beforehand makes the return to page 1 visible in each round.
  for (int k : {sets(), sets(), 1}) {  // the set already shown resets the strip too
    pageTo(3);
    ASSERT_EQ(p->currentPage(), 3);
    tapAt(c().categories[size_t(k - 1)]);
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_EQ(p->backArrow()->getOpacity(), 150);
    EXPECT_EQ(p->nextArrow()->getOpacity(), 255);
    for (int s = 1; s <= sets(); ++s)
      EXPECT_EQ(s == k ? setShown(p, s) : setHidden(p, s), true) << k << "/" << s;
    // Read before the slide is waited out. Page 1 was parked on the left while page 3 showed, so
    // it has to be moved across to the right first.
    EXPECT_EQ(p->page(1)->getPosition(), Vec2(768, 0)) << "page 1 comes in from the right";
    EXPECT_EQ(p->page(3)->getPosition(), Vec2(768, 0));
    seconds(0.85);
    EXPECT_EQ(p->page(1)->getPosition(), Vec2(0, 0));
    // Together with the 0.85 s above this makes 1.05 s, just past the lock; without it the first
    // arrow tap of the next round would be lost.
    seconds(0.2);  // the category lock is 1 s
  }
}

TEST_P(ItemPages, EachThumbnailAppliesItsItemOfTheShownSet) {
  ItemPagePhase* p = enter(c());
  struct Pick {
    int page, item;
  };
  for (int s = 1; s <= sets(); ++s) {
    if (s > 1) {
      tapAt(c().categories[size_t(s - 1)]);
      seconds(1.05);
    }
    // Three items share a page, so 4 is on page 2, 9 on page 3 and 2 on page 1. This order walks
    // the strip forwards twice and then back by two pages within each set.
    for (const Pick pick : {Pick{2, 4}, Pick{3, 9}, Pick{1, 2}}) {
      while (p->currentPage() < pick.page) {
        tapAt(kNext);
        seconds(0.85);
      }
      while (p->currentPage() > pick.page) {
        tapAt(kBack);
        seconds(0.85);
      }
      tapAt(slot(pick.item));
      EXPECT_EQ(*c().selections[size_t(s - 1)], pick.item) << "set " << s << " page " << pick.page;
      EXPECT_TRUE(p->overlay(s)->isVisible());
      EXPECT_EQ(image(p->overlay(s)), filled(c().overlays[size_t(s - 1)], pick.item));
      seconds(0.45);
    }
  }
  for (int s = 1; s <= sets(); ++s)
    EXPECT_TRUE(p->overlay(s)->isVisible()) << "choices never hide each other";
}

TEST_P(ItemPages, ADoubleTapAppliesOnceAnotherThumbnailMeanwhileApplies) {
  ItemPagePhase* p = enter(c());
  tapAt(slot(2));
  // Short enough that thumbnail 2 is still bouncing when it is tapped again. The tap on thumbnail
  // 3 follows with no further wait, which shows that the block belongs to one thumbnail and not to
  // the whole strip.
  seconds(0.2);
  tapAt(slot(2));
  EXPECT_EQ(praises(), 1) << "the bouncing thumbnail ignores the second tap";
  EXPECT_EQ(count("tap button.mp3"), 1);
  tapAt(slot(3));
  EXPECT_EQ(*c().selections[0], 3);
  EXPECT_EQ(praises(), 2);
  EXPECT_EQ(image(p->overlay(1)), filled(c().overlays[0], 3));
  EXPECT_EQ(p->itemSparkle()->getPosition(), p->overlay(1)->getPosition());
}

TEST_P(ItemPages, SliderTurnsTheBackgroundHueFromZeroAtTheStartEnd) {
  ItemPagePhase* p = enter(c());
  ui::Slider* slider = p->slider();
  // The points lie 2 units inside the ends so that the taps hit the slider, which is why the
  // values are compared with a tolerance of 0.1. Converting to world space takes the slider's
  // rotation into account.
  const Vec2 start = slider->convertToWorldSpace(Vec2(2, slider->getContentSize().height / 2));
  const Vec2 end = slider->convertToWorldSpace(
      Vec2(slider->getContentSize().width - 2, slider->getContentSize().height / 2));
  if (slider->getRotation() == 90) {
    EXPECT_GT(start.y, end.y) << "a standing slider starts at the top";
  }
  tapAt(end);
  EXPECT_NEAR(slider->getValue(), 9, 0.1);
  EXPECT_FLOAT_EQ(p->background()->getHue(), slider->getValue());
  tapAt(start);
  EXPECT_NEAR(p->background()->getHue(), 0, 0.1);
}

// The indices must stay in step with itemPhaseCases(): a case added there is not run until its
// index is listed here. The case name becomes the test's suffix, such as phase_1.
INSTANTIATE_TEST_SUITE_P(Phases, ItemPages, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return itemPhaseCases()[info.param].name; });

}  // namespace
