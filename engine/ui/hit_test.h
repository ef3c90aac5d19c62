#pragma once

#include "engine/base/geometry.h"

namespace eng {
class Node;
}

namespace eng::ui {

// Whether `node` and every ancestor of it are visible.
bool isShownInTree(const Node* node);

// `worldPoint` (design points) in `node`'s own space. False when the node's
// world transform is degenerate: a node scaled to 0 maps nothing back, and
// must not be hit where the inverse of a singular matrix would put it.
bool worldToLocal(const Node* node, const Vec2& worldPoint, Vec2* local);

// Whether `worldPoint` lies on `node`'s content rectangle (0, 0, w, h) in the
// node's own space, so rotated and scaled parents are honoured. False for an
// empty content size or a degenerate transform.
bool hitsContent(const Node* node, const Vec2& worldPoint);

// Whether an enclosing clipping widget (a scroll view) cuts `worldPoint` away
// from `node`: what is not drawn there must not be touched there either.
bool isClippedAway(const Node* node, const Vec2& worldPoint);

}  // namespace eng::ui
