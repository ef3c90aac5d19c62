#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace eng {

// The parts of `base` outside every rectangle of `holes`, as few rectangles
// as the holes' edges allow: the area is cut along every hole edge into a
// grid, cells in a hole are left out, and neighbouring cells that are left
// in are joined, first along rows, then rows of the same extent downwards.
// The parts do not overlap and share their edges exactly. Holes may stick
// out of `base`, overlap each other or be empty.
void cutHoles(const Rect& base, const std::vector<Rect>& holes, std::vector<Rect>& parts);

}  // namespace eng
