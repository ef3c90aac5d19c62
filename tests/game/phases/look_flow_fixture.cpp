/*
 * Plays the makeup and dress-up phases from the level select, finding what it needs by walking the
 * running scene for visible nodes with a given name, image or tag. startLevel() resets the
 * fixture's record of the open tool, page and category. The doors must be opened before makeUp()
 * or dressUp() is called, and those two use the record to tap just what is needed to reach an
 * item.
 */
#include "tests/game/phases/look_flow_fixture.h"

#include <algorithm>
#include <functional>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_globals.h"
#include "game/phases/phase_6_tables.h"

using namespace eng;

namespace {
constexpr Vec2 kHome(70, 924);
constexpr Vec2 kMakeupArrow(165, 587), kMakeupNext(716, 38);
constexpr Vec2 kDressUpLeftArrow(591, 506), kDressUpRightArrow(165, 487);

// A node counts as shown when it and all its ancestors are visible, because a hidden parent hides
// its children without changing their own flag.
bool shownOnScreen(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// Depth first over the running scene; stops at the first node `found` accepts.
Node* findNode(Node* node, const std::function<bool(Node*)>& found) {
  if (!node) return nullptr;
  if (found(node)) return node;
  for (Node* child : node->getChildren())
    if (Node* hit = findNode(child, found)) return hit;
  return nullptr;
}

ui::ScrollView* enclosingScrollView(Node* node) {
  for (Node* n = node->getParent(); n; n = n->getParent())
    if (auto* view = dynamic_cast<ui::ScrollView*>(n)) return view;
  return nullptr;
}
}  // namespace

void LookFlow::startLevel(int level) {
  PhaseHarness::startLevel(level);
  seconds(1.05);
  // The record must match a freshly started phase: makeup opens on tool 1, page 1, and in the
  // dress-up no category is chosen yet.
  makeupTool_ = makeupPage_ = 1;
  dressUpCategory_ = 0;
}

void LookFlow::leave() {
  seconds(1.0);  // the makeup phase takes the back key from its second second on
  PhaseHarness::leave();
}

void LookFlow::throughTheTitle() {
  tapAt(kHome);
  seconds(1);
  ASSERT_EQ(layerType(), "Main_Screen");
  seconds(5);
  tapAt(kPlay);
  seconds(4.5);
  ASSERT_EQ(layerType(), "LevelScreen");
}

// Hidden sprites with the same image are passed over and the search goes on, so a hidden copy does
// not mask a visible one.
Sprite* LookFlow::showing(const std::string& file) const {
  return dynamic_cast<Sprite*>(findNode(layer(), [&](Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    return s && s->getFileName() == file && shownOnScreen(n);
  }));
}

Sprite* LookFlow::sprite(const std::string& name) const {
  return dynamic_cast<Sprite*>(findNode(layer(), [&](Node* n) {
    return n->getName() == name && dynamic_cast<Sprite*>(n) && shownOnScreen(n);
  }));
}

ui::Button* LookFlow::button(int tag) const {
  auto* found = dynamic_cast<ui::Button*>(findNode(layer(), [&](Node* n) {
    return n->getTag() == tag && dynamic_cast<ui::Button*>(n) && shownOnScreen(n);
  }));
  if (!found) return nullptr;
  if (ui::ScrollView* view = enclosingScrollView(found)) {
    // Centre the button in the window: 0 % shows the top, 100 % the bottom.
    const float window = view->getContentSize().height;
    const float content = view->getInnerContainerSize().height;
    const float y = found->getPositionY();
    // With a window of 400 and content of 1000, a button at y 500 gives 50 %. One at y 900 gives
    // about -17 %, clamped to 0, so near the ends the button is in view but not centred. Content
    // that fits the window skips the division.
    const float percent = content > window ? 100 * (1 - (window / 2 - y) / (window - content)) : 0;
    view->jumpToPercentVertical(std::clamp(percent, 0.0f, 100.0f));
  }
  return found;
}

void LookFlow::tapButton(int tag) {
  ui::Button* b = button(tag);
  ASSERT_NE(b, nullptr) << "no button " << tag << " on screen";
  tapCentre(b);
}

void LookFlow::openMakeupDoor() {
  tapAt(kMakeupArrow);
  seconds(1.05);
}

void LookFlow::makeUp(int tool, int look) {
  if (tool != makeupTool_) {
    tapButton(tool);
    seconds(1.2);
    makeupTool_ = tool;
    makeupPage_ = 1;
  }
  // Three looks share a page: look 3 gives page 1, look 4 page 2 and look 7 page 3. Pages are only
  // turned forwards, so asking for look 7 and then look 2 of the same tool fails the check below.
  for (const int page = (look + 2) / 3; makeupPage_ < page; ++makeupPage_) {
    tapAt(kMakeupNext);
    seconds(1.15);
  }
  ASSERT_EQ(makeupPage_, (look + 2) / 3) << "paging back is not needed by these tests";
  tapAt(makeupSlot(look).at);
  frames(2);
}

void LookFlow::openDressUpDoors() {
  // Adds to the 1.05 s startLevel() has already waited, which gets past the 2 s slide.
  seconds(1.0);  // the category panel slides in for 2 s
  tapAt(kDressUpLeftArrow);
  seconds(1.05);
  tapButton(1);
  seconds(3.05);
  dressUpCategory_ = 1;
  tapAt(kDressUpRightArrow);
  seconds(1.05);
}

void LookFlow::dressUp(int category, int item) {
  // The category button is left alone when its category is already open, so calling this twice
  // with the same item amounts to two taps on that item.
  if (category != dressUpCategory_) {
    tapButton(category);
    seconds(3.05);
    dressUpCategory_ = category;
  }
  // Item 4 of category 3 has tag 34, and item 10 of category 2 has tag 30.
  tapButton(10 * category + item);
  frames(2);
}
