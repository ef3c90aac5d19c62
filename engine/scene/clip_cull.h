#pragma once

#include <algorithm>

#include "engine/base/geometry.h"
#include "engine/render/vertex.h"

namespace eng {

// True when the quad's box lies wholly outside `clip` (both in points of the
// current target). A box that only touches the clip's edge covers no pixel
// inside it either. Such a quad need not be drawn at all.
inline bool outsideClip(const Rect& clip, const V3F_C4B_T2F_Quad& q) {
  const float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}),
              x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
  const float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}),
              y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
  return x1 <= clip.minX() || x0 >= clip.maxX() || y1 <= clip.minY() || y0 >= clip.maxY();
}

}  // namespace eng
