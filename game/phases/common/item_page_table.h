#pragma once

#include <vector>

#include "engine/base/geometry.h"

// What a phase built on the item pages says about itself: its pictures and
// where they go, and its item sets. Positions are design points.

// One set of nine items: the thumbnails on the strip, the overlay that shows
// the chosen one on the bride, its category button and its selection index.
struct ItemSet {
  const char* thumbPattern;    // thumbnail image of item i ("%d" = i)
  const char* overlayPattern;  // overlay image of item n ("%d" = n)
  eng::Vec2 overlayPosition;
  int overlayZ;
  // The overlay is first made from image 10 of its pattern, or, when this is
  // set, from the image of the current selection (0 when none).
  bool overlayStartsFromSelection;
  int* selection;         // the global index of the chosen item, 0 = none
  const char* debugName;  // "which_hand": logs "which_hand %d" on a choice; null: no line
  const char* categoryImage;
  eng::Vec2 categoryPosition;
};

// A picture of the scene that is neither background nor item: the hand, the
// leg and its pillow, the bride, background patterns.
struct SceneryItem {
  const char* image;
  eng::Vec2 position;
  int z;
};

struct ItemPageTable {
  const char* background;            // hue-shifted by the slider
  std::vector<SceneryItem> scenery;  // built in this order after the background
  std::vector<ItemSet> sets;         // 2 or 3, in category order
  eng::Vec2 sliderPosition;
  float sliderRotation;  // degrees clockwise: 0 lies along the top, 90 stands at the side
};
