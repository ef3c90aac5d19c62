/*
 * Covers a rectangle minus its holes with rectangles that do not overlap. The edges of the base
 * and the holes form a grid; free cells are joined along each row, and a row with the same spans
 * as the previous one extends it. A 10 x 10 base with a 2 x 2 hole at (4, 4) gives four parts: a
 * full-width strip below, one piece on each side, and a full-width strip above.
 */
#include "engine/base/rect_cut.h"

#include <algorithm>

namespace eng {

void cutHoles(const Rect& base, const std::vector<Rect>& holes, std::vector<Rect>& parts) {
  parts.clear();
  if (base.size.width <= 0 || base.size.height <= 0) return;
  // Kept between calls: a background is cut every frame, and a frame in
  // steady state allocates nothing.
  thread_local std::vector<float> xs, ys;
  thread_local std::vector<Rect> inside, row;
  xs.assign({base.minX(), base.maxX()});
  ys.assign({base.minY(), base.maxY()});
  inside.clear();
  for (const Rect& h : holes) {
    // Clipped, so that no grid line falls outside the base.
    const Rect c = intersection(h, base);
    if (c.size.width <= 0 || c.size.height <= 0) continue;
    inside.push_back(c);
    xs.insert(xs.end(), {c.minX(), c.maxX()});
    ys.insert(ys.end(), {c.minY(), c.maxY()});
  }
  if (inside.empty()) {
    parts.push_back(base);
    return;
  }
  for (std::vector<float>* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    // Shared edges would otherwise make cells of zero size.
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  // Hole edges are grid lines, so none runs through a cell and holes may overlap freely.
  auto inHole = [&](float x0, float x1, float y0, float y1) {
    for (const Rect& h : inside)
      if (x0 >= h.minX() && x1 <= h.maxX() && y0 >= h.minY() && y1 <= h.maxY()) return true;
    return false;
  };
  size_t rowStart = 0;  // parts of the row above, which a row of the same spans extends
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    const float y0 = ys[j], y1 = ys[j + 1];
    row.clear();
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      if (inHole(xs[i], xs[i + 1], y0, y1)) continue;
      if (!row.empty() && row.back().maxX() == xs[i])
        row.back().size.width = xs[i + 1] - row.back().minX();
      else
        row.push_back(Rect(xs[i], y0, xs[i + 1] - xs[i], y1 - y0));
    }
    const size_t above = parts.size() - rowStart;
    bool same = above == row.size();
    for (size_t k = 0; same && k < row.size(); ++k)
      same = parts[rowStart + k].minX() == row[k].minX() && parts[rowStart + k].maxX() == row[k].maxX() &&
             parts[rowStart + k].maxY() == y0;
    if (same && !row.empty()) {
      for (size_t k = 0; k < row.size(); ++k)
        parts[rowStart + k].size.height = y1 - parts[rowStart + k].minY();
      continue;
    }
    // A row wholly inside holes adds no parts but still moves rowStart, so the next row does not
    // join across the gap.
    rowStart = parts.size();
    parts.insert(parts.end(), row.begin(), row.end());
  }
}

}  // namespace eng
