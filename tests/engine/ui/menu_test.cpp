/*
 * Exercises menus and their image items with simulated touches: which item a press activates, what
 * blocks it, and how position, stacking and image changes affect it. An item's callback adds its
 * name to the shared events list only on activation, so an empty list means that nothing was
 * triggered, whereas the layer's entries show that a touch passed through the menu. Items keep
 * positions relative to their menu, and the menu is what gets placed on the layer.
 */
#include "engine/ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vec2;
using eng::ui::Menu;
using eng::ui::MenuItemImage;
using Events = std::vector<std::string>;

class MenuTest : public UiTest {
 protected:
  // An 80 x 80 item at (0, 0) in a menu placed at `slot`, as the settings panel builds them.
  MenuItemImage* item(const std::string& name) {
    // The callback holds its own copy of the name because it runs long after this function has
    // returned and the caller's string may be gone.
    return MenuItemImage::create(solidImage(80, 80), solidImage(80, 80, {250, 200, 60, 255}),
                                 [this, name](eng::Ref*) { events.push_back(name); });
  }
  Menu* menuAt(Vec2 slot, MenuItemImage* it, int z = 0) {
    Menu* m = Menu::create(it, nullptr);
    m->setPosition(slot);
    layer->addChild(m, z);
    return m;
  }
};

TEST_F(MenuTest, ItemsStandRelativeToTheMenuAndFollowItsMoves) {
  listenOnLayer();
  Menu* m = menuAt({61, 948}, item("gear"));
  tapAt({61, 948});
  // The item covers x 21..101, y 908..988 here, so this point is two units inside its top right
  // corner.
  tapAt({99, 986});
  EXPECT_EQ(events, (Events{"gear", "gear"}));
  events.clear();
  m->setPosition(61, 736);  // where a jump action would take it
  // After the move the item covers y 696..776, so the old place now falls through to the layer
  // although the item's own position was not touched.
  tapAt({61, 948});
  tapAt({61, 736});
  EXPECT_EQ(events, (Events{"layer:began", "layer:ended", "gear"}));
}

TEST_F(MenuTest, OnlyAReleaseOnThePressedItemActivates) {
  MenuItemImage* a = item("a");
  MenuItemImage* b = item("b");
  b->setPosition(200, 0);
  Menu* m = Menu::create(a, b);
  m->setPosition(100, 100);
  layer->addChild(m);

  // Item a covers x 60..140 and item b x 260..340. The list is not cleared between the three
  // presses, so the single "a" at the end proves that the first two activated nothing, not even b
  // under the release.
  down({100, 100});
  up({300, 100});  // on b
  down({100, 100});
  up({500, 500});  // on nothing
  down({100, 100});
  move({500, 500});
  EXPECT_FALSE(a->isSelected());
  // The selection follows the finger while it is held: it is lost off the item and regained on
  // return, and the release then counts.
  move({110, 90});
  EXPECT_TRUE(a->isSelected());
  up({110, 90});
  EXPECT_EQ(events, (Events{"a"}));
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsLetTouchesThrough) {
  listenOnLayer();
  struct Case {
    const char* what;
    std::function<void(Menu*, MenuItemImage*)> spoil;
  };
  const Case cases[] = {
      {"menu disabled", [](Menu* m, MenuItemImage*) { m->setEnabled(false); }},
      {"item disabled", [](Menu*, MenuItemImage* i) { i->setEnabled(false); }},
      {"menu invisible", [](Menu* m, MenuItemImage*) { m->setVisible(false); }},
      {"item invisible", [](Menu*, MenuItemImage* i) { i->setVisible(false); }},
      {"menu at scale 0", [](Menu* m, MenuItemImage*) { m->setScale(0); }},
  };
  for (const Case& c : cases) {
    MenuItemImage* i = item("item");
    Menu* m = menuAt({400, 400}, i);
    c.spoil(m, i);
    events.clear();
    tapAt({400, 400});
    EXPECT_EQ(events, (Events{"layer:began", "layer:ended"})) << c.what;
    // Every case puts its menu at the same point, so the old one must go before the next is tried.
    m->removeFromParent();
  }
}

TEST_F(MenuTest, DisablingTheMenuDuringAPressActivatesNothing) {
  Menu* m = menuAt({400, 400}, item("item"));
  down({400, 400});
  m->setEnabled(false);
  // The finger is still on the item, so without the disabling this release would activate it.
  up({400, 400});
  EXPECT_TRUE(events.empty());
}

// The settings drawer: all menus stand at the gear slot; the gear, highest, gets the taps.
TEST_F(MenuTest, TopMostMenuAndItemWin) {
  // The gear is added second of three, so neither the first nor the last added menu would give the
  // expected result; only the z order does.
  menuAt({61, 948}, item("sound"), 97);
  menuAt({61, 948}, item("gear"), 100);
  menuAt({61, 948}, item("level"), 98);
  tapAt({61, 948});
  EXPECT_EQ(events, (Events{"gear"}));

  events.clear();
  MenuItemImage* first = item("first");
  MenuItemImage* second = item("second");
  second->setPosition(20, 0);
  menuAt({400, 300}, first)->addChild(second);
  // Within one menu, first covers x 360..440 and second x 380..460. The tap is on both, and the
  // item added later wins.
  tapAt({410, 300});
  EXPECT_EQ(events, (Events{"second"}));
}

TEST_F(MenuTest, SelectedImageShowsWhilePressed) {
  MenuItemImage* i = item("item");
  menuAt({400, 400}, i);
  EXPECT_EQ(i->shownImage(), i->getNormalImage());
  down({400, 400});
  EXPECT_EQ(i->shownImage(), i->getSelectedImage());
  up({400, 400});
  EXPECT_EQ(i->shownImage(), i->getNormalImage());

  MenuItemImage* plain = MenuItemImage::create(solidImage(80, 80), "");
  menuAt({600, 400}, plain);
  down({600, 400});
  EXPECT_EQ(plain->shownImage(), plain->getNormalImage());
  up({600, 400});
}

// The speaker toggle swaps the normal image for a whole other picture.
TEST_F(MenuTest, NewNormalImageBringsItsSize) {
  MenuItemImage* i = item("speaker");
  menuAt({400, 400}, i);
  i->setNormalImage(solidImage(160, 40, {60, 160, 90, 255}));
  EXPECT_EQ(i->getContentSize(), eng::Size(160, 40));
  // Asking for the same size and colour again must give the same name for this comparison to work.
  EXPECT_EQ(i->getNormalImage()->getFileName(), solidImage(160, 40, {60, 160, 90, 255}));
  // The item now covers x 320..480, y 380..420: x = 475 hits only the new size and y = 430 only
  // the old 80 x 80 one, hence a single event.
  tapAt({475, 400});
  tapAt({400, 430});
  EXPECT_EQ(events, (Events{"speaker"}));

  // Passing a ready sprite instead of a file name must update the size in the same way.
  i->setNormalImage(eng::Sprite::create(solidImage(80, 80)));
  EXPECT_EQ(i->getContentSize(), eng::Size(80, 80));
}

TEST_F(MenuTest, PressWhoseEndWasLostDuringAnInputLockDoesNotBlock) {
  menuAt({400, 400}, item("item"));
  down({400, 400});
  dispatcher().setEnabled(false);
  up({400, 400});
  dispatcher().setEnabled(true);
  tapAt({400, 400});
  // The one entry belongs to the second tap; the release made during the lock must not activate
  // the item, then or later.
  EXPECT_EQ(events, (Events{"item"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
  MenuItemImage* i = MenuItemImage::create(solidImage(80, 80), "", [this](eng::Ref* sender) {
    events.push_back("hit");
    // The sender is the item and its parent the menu, so the menu leaves the layer while the
    // release is still being handled. The frame run afterwards checks that nothing still relies on
    // it.
    static_cast<eng::Node*>(sender)->getParent()->removeFromParent();
  });
  menuAt({400, 400}, i);
  tapAt({400, 400});
  frames(1);
  EXPECT_EQ(events, (Events{"hit"}));
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace ui_test
