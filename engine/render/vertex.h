#pragma once

#include "engine/base/color.h"

namespace eng {

// One vertex as the batcher uploads it: position in design points (world
// space already applied), premultiplied colour, texture coordinate (v = 0 is
// the image's top row).
struct V3F_C4B_T2F {
  float x = 0, y = 0, z = 0;
  Color4B color;
  float u = 0, v = 0;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "the vertex layout is uploaded as is");

// A quad as four corners; the renderer splits it into the triangles
// (bl, br, tl) and (br, tr, tl).
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F bl, br, tl, tr;
};

}  // namespace eng
