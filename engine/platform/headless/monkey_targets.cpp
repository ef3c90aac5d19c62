/*
 * Walks a scene tree in drawing order and collects the screen boxes a touch could aim at. The
 * entry point sets the limit at half the screen's area, and the walk judges each shown node after
 * whatever is drawn beneath it. That order matters: a large control removes entries collected
 * earlier, which are the ones it can cover.
 */
#include "engine/platform/headless/monkey_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/widget.h"

namespace eng {

namespace {

float area(const Rect& r) { return r.size.width * r.size.height; }

// A mirrored node can yield its two corners swapped, so min and fabs keep the width and height
// from going negative.
Rect worldBox(const Node* node) {
  const Size s = node->getContentSize();
  const Vec2 a = node->convertToWorldSpace(Vec2(0, 0)),
             b = node->convertToWorldSpace(Vec2(s.width, s.height));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool takesTouches(const Node* node) {
  if (const auto* w = dynamic_cast<const ui::Widget*>(node)) return w->isEnabled() && w->isTouchEnabled();
  if (const auto* item = dynamic_cast<const ui::MenuItem*>(node)) {
    const auto* menu = dynamic_cast<const ui::Menu*>(node->getParent());
    return item->isEnabled() && (!menu || menu->isEnabled());
  }
  return false;
}

struct Collector {
  Rect screen;
  float maxArea;
  std::vector<MonkeyTarget> out;

  void visit(const Node* node) {
    // Returning here skips the whole subtree, so a child of a hidden parent is not collected even
    // if its own flag says visible.
    if (!node->isVisible() || node->getOpacity() == 0) return;
    // Drawing order: children below zero, the node, the rest; equal z in the order added.
    std::vector<const Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) visit(*child);
    self(node);
    for (; child != children.end(); ++child) visit(*child);
  }

  void self(const Node* node) {
    const bool control = takesTouches(node);
    if (!control && !dynamic_cast<const Sprite*>(node)) return;
    const Rect box = intersection(worldBox(node), screen);
    if (box.size.width < 4 || box.size.height < 4) return;
    // On an 800 by 600 screen the limit is 240000: a 400 by 600 control is not below it, so it
    // adds no target and instead drops earlier ones it covers by more than half.
    if (area(box) < maxArea) {
      out.push_back({box, control});
    } else if (control) {
      // A large control drawn on top takes the touches of what lies under it.
      std::erase_if(out,
                    [&](const MonkeyTarget& t) { return area(intersection(t.box, box)) > area(t.box) / 2; });
    }
  }
};

}  // namespace

std::vector<MonkeyTarget> reachableTargets(const Node* root, Size screen) {
  Collector c{Rect(0, 0, screen.width, screen.height), screen.width * screen.height / 2, {}};
  if (root) c.visit(root);
  return std::move(c.out);
}

}  // namespace eng
