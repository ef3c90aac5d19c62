#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace render_test {

// A tiny asset set written twice: once as single image files, once as atlas
// pages with "atlases.json" and no single files (so anything that still
// reads a single file shows up as missing). The same scene drawn from both
// must give the same pixels.
//
// Every image fades to alpha 1 over its outermost visible pixels, as painted
// art does at its anti-aliased edge: that ring is what the atlas trims up to
// and extrudes, and a filtered sample can tell it from transparency by at
// most one level.
//
//   "Pic.png"   40 x 32, pixels only in (9, 5, 22, 20); on both pages.
//   "Star.png"  16 x 16, pixels only in (3, 2, 10, 12); page "menus" only.
//   "Tile.png"  12 x 12, all opaque, untrimmed, flagged opaque; page "menus" only.
//   "Blob.png"  48 x 48, an L of pixels in (4, 4, 40, 40), with a mesh of the L; page "phase" only.
//   "Lie.png"    8 x 8, half-transparent blue flagged opaque (only to see the blend chosen).
// Pages: 0 "atlas_menus.png" (group "menus"), 1 "atlas_phase.png" (group "phase").
struct AtlasFixture {
  std::string root;     // this process's folder of both (and of a test's own files)
  std::string singles;  // asset root with the single files
  std::string atlas;    // asset root with the pages and the index
};
const AtlasFixture& atlasFixture();

// The logical image's pixel (straight alpha), for `name` as above.
eng::Color4B fixturePixel(const std::string& name, int x, int y);

// Makes `root` the asset root with empty texture and frame caches.
void useAssetRoot(const std::string& root);

// `build`'s scene made from the assets under `root`, drawn into a frame
// cleared to (31, 41, 51); the frame's pixels, and its counts in `stats`.
std::vector<uint8_t> drawFromRoot(eng::Renderer& r, const std::string& root,
                                  const std::function<eng::Node*()>& build,
                                  eng::Renderer::FrameStats* stats = nullptr);
// No pixel differs by more than a rounding step, and the single files' frame
// has at least `minDrawn` pixels off the background (so that the two do not
// agree merely by showing nothing).
::testing::AssertionResult samePixels(const std::vector<uint8_t>& single, const std::vector<uint8_t>& atlas,
                                      int width, int minDrawn);

}  // namespace render_test
