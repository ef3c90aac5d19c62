#pragma once

#include <vector>

namespace atlas {

struct SlotSize {
  int w = 0, h = 0;  // including the extrusion ring and the padding on the right and bottom
};

struct Placement {
  int page = 0, x = 0, y = 0;  // slot's top-left in its page
};

struct PackedPages {
  std::vector<Placement> placements;       // one per slot, in input order
  std::vector<std::pair<int, int>> sizes;  // per page: width, height
};

// Packs slots into as few pages as it can (at most maxPages), each the
// smallest it finds with sides at most `limit` once the trailing padding is
// cut. False when they do not fit. Same slots in, same layout out.
bool packPages(const std::vector<SlotSize>& slots, int padding, int limit, int maxPages, PackedPages& out);

}  // namespace atlas
