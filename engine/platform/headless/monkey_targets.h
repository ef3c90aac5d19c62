#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class Node;

// Something on the screen a tester would reach for: a control (a widget or
// a menu item, which take touches themselves) or a small drawn sprite
// (buttons, thumbnails and tools the scene hit-tests by their boxes).
struct MonkeyTarget {
  Rect box;  // world space, clipped to the screen
  bool control = false;
};

// The targets of the scene `root` that a finger can reach, in drawing order:
// visible and not fully transparent, at least 4 points a side, on the
// screen, smaller than half of it (backgrounds are left out), and not
// under a large control drawn above them (a popup's backdrop, which takes
// every touch that lands on it).
std::vector<MonkeyTarget> reachableTargets(const Node* root, Size screen);

}  // namespace eng
