#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {
class Layer;
class Node;
class Sprite;
}  // namespace eng

// The strip of thumbnails at the bottom of an item page phase: three page
// layers of three slots each (left, centre, right), holding item i of every
// set on page ceil(i / 3). Only one set's thumbnails are visible at a time,
// and only the pages on screen (or sliding) are.
// Sets, items and pages count from 1.
class ItemStrip {
 public:
  static constexpr int kPages = 3;
  static constexpr int kItems = 9;
  static constexpr float kPageWidth = 768;  // points
  static constexpr float kSlideSeconds = 0.7f;

  struct Slot {
    eng::Vec2 position;  // design points in the page's space
    float scale;         // design scale
    float rotation;      // degrees clockwise
  };
  static const Slot& slotOf(int item);  // item 1..9

  // Adds the three page layers to `parent` at z-order `z` and the
  // thumbnails of every pattern to them, item by item; set 1 visible.
  void build(eng::Node* parent, int z, const std::vector<const char*>& thumbPatterns);

  int currentPage() const { return page_; }
  void setCurrentPage(int page) { page_ = page; }
  eng::Layer* page(int p) const;                    // null outside 1..3
  eng::Sprite* thumbnail(int set, int item) const;  // null outside the sets and 1..9
  int setCount() const { return int(thumbs_.size()); }

  void setSetVisible(int set, bool visible);

  // Slides to the current page from the page before it (next) or after it (back).
  void slideFromPrevious();
  void slideFromNext();
  // Every page off to the right at once, then page 1 slides in.
  void restartAtFirstPage();

  // The first visible thumbnail of the current page under `pagePoint` that
  // is not bouncing, tested item by item and set by set; {0, 0} when none.
  struct Hit {
    int set = 0, item = 0;
  };
  Hit thumbnailAt(eng::Vec2 pagePoint) const;

 private:
  static void slide(eng::Layer* page, float toX);

  std::array<eng::Layer*, kPages + 1> pages_{};               // 1-based
  std::vector<std::array<eng::Sprite*, kItems + 1>> thumbs_;  // [set - 1][item]
  int page_ = 1;
};
