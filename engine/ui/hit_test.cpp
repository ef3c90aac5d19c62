/*
 * Tests whether a touch point reaches a node, by walking parent links and mapping the point
 * through the inverse of the node's world transform.
 */
#include "engine/ui/hit_test.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/widget.h"

namespace eng::ui {

namespace {
// Below this the transform squeezes the node to (almost) nothing.
constexpr float kMinDeterminant = 1e-10f;
}  // namespace

bool isShownInTree(const Node* node) {
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  // The loop passes over a null node without a test, so it is refused here.
  return node != nullptr;
}

bool worldToLocal(const Node* node, const Vec2& worldPoint, Vec2* local) {
  const AffineTransform t = node->getNodeToWorldTransform();
  // Scaled by 0.000001 on both axes, a node has a determinant of about 1e-12 and is refused,
  // leaving local unwritten.
  if (std::fabs(t.a * t.d - t.b * t.c) < kMinDeterminant) return false;
  *local = t.inverted().apply(worldPoint);
  return true;
}

bool hitsContent(const Node* node, const Vec2& worldPoint) {
  const Size& size = node->getContentSize();
  if (size.empty()) return false;
  Vec2 p;
  if (!worldToLocal(node, worldPoint, &p)) return false;
  return Rect(0, 0, size.width, size.height).containsPoint(p);
}

bool isClippedAway(const Node* node, const Vec2& worldPoint) {
  // Starts at the parent, so a widget's own clipping doesn't count against itself.
  for (const Node* n = node->getParent(); n; n = n->getParent())
    if (auto* w = dynamic_cast<const Widget*>(n); w && w->clipsAway(worldPoint)) return true;
  return false;
}

}  // namespace eng::ui
