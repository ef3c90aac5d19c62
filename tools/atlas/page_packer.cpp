#include "tools/atlas/page_packer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <numeric>

namespace atlas {

namespace {

// Packs `ids` into width x height; returns how many fit and fills rects.
int packInto(const std::vector<SlotSize>& slots, const std::vector<int>& ids, int width, int height,
             std::vector<stbrp_rect>& rects) {
  rects.assign(ids.size(), stbrp_rect{});
  for (size_t i = 0; i < ids.size(); ++i) {
    rects[i].id = int(i);
    rects[i].w = slots[ids[i]].w;
    rects[i].h = slots[ids[i]].h;
  }
  std::vector<stbrp_node> nodes(size_t(width) + 1);
  stbrp_context ctx;
  stbrp_init_target(&ctx, width, height, nodes.data(), int(nodes.size()));
  stbrp_pack_rects(&ctx, rects.data(), int(rects.size()));
  return int(std::count_if(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed; }));
}

// The smallest page (by area, then by its longer side) holding all of `ids`;
// false when no width up to the limit holds them.
bool smallestPage(const std::vector<SlotSize>& slots, const std::vector<int>& ids, int padding, int limit,
                  std::vector<stbrp_rect>& best, int& bestW, int& bestH) {
  int widest = 0;
  for (int id : ids) widest = std::max(widest, slots[id].w);
  long bestArea = -1;
  std::vector<stbrp_rect> rects;
  // The packer's box includes the last padding, which the page then drops.
  const int box = limit + padding;
  for (int width = std::min(widest, box);; width = std::min(width + 8, box)) {
    if (packInto(slots, ids, width, box, rects) != int(ids.size())) {
      if (width == box) break;
      continue;
    }
    int w = 0, h = 0;
    for (const auto& r : rects) {
      w = std::max(w, r.x + r.w - padding);
      h = std::max(h, r.y + r.h - padding);
    }
    const long area = long(w) * h;
    if (bestArea < 0 || area < bestArea || (area == bestArea && std::max(w, h) < std::max(bestW, bestH))) {
      bestArea = area;
      bestW = w;
      bestH = h;
      best = rects;
    }
    if (width == box) break;
  }
  return bestArea >= 0;
}

}  // namespace

bool packPages(const std::vector<SlotSize>& slots, int padding, int limit, int maxPages, PackedPages& out) {
  out = PackedPages{};
  out.placements.resize(slots.size());
  std::vector<int> left(slots.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<stbrp_rect> rects;
  while (!left.empty()) {
    if (int(out.sizes.size()) == maxPages) return false;
    // What fits on a full page goes on this one; the rest waits for the next.
    const int box = limit + padding;
    const int fitted = packInto(slots, left, box, box, rects);
    if (fitted == 0) return false;
    std::vector<int> page, rest;
    for (const auto& r : rects) (r.was_packed ? page : rest).push_back(left[r.id]);
    int w = 0, h = 0;
    if (!smallestPage(slots, page, padding, limit, rects, w, h)) return false;
    const int index = int(out.sizes.size());
    for (const auto& r : rects) out.placements[page[r.id]] = {index, r.x, r.y};
    out.sizes.emplace_back(w, h);
    left = std::move(rest);
  }
  return true;
}

}  // namespace atlas
