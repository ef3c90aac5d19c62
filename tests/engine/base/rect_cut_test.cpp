// Cutting holes out of a rectangle: the parts cover exactly what is outside
// the holes, never overlap, and stay few.
#include "engine/base/rect_cut.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

bool inside(const Rect& r, float x, float y) {
  return x > r.minX() && x < r.maxX() && y > r.minY() && y < r.maxY();
}

TEST(RectCut, PartsCoverWhatIsOutsideTheHolesOnce) {
  const Rect base(0, 0, 100, 80);
  const struct {
    const char* what;
    std::vector<Rect> holes;
    size_t parts;  // at most
  } cases[] = {
      {"no hole", {}, 1},
      {"a hole in the middle", {Rect(30, 20, 40, 30)}, 4},
      {"a hole through one side", {Rect(-10, 20, 50, 30)}, 3},
      {"a hole across the whole width", {Rect(-5, 30, 120, 10)}, 2},
      {"a hole in a corner", {Rect(60, 50, 60, 60)}, 2},
      {"two holes side by side", {Rect(10, 10, 20, 20), Rect(60, 10, 20, 20)}, 7},
      {"overlapping holes", {Rect(10, 10, 40, 40), Rect(30, 30, 40, 40)}, 9},
      {"a hole outside", {Rect(200, 200, 10, 10)}, 1},
      {"an empty hole", {Rect(40, 40, 0, 10)}, 1},
      {"a hole over everything", {Rect(-1, -1, 102, 82)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Rect> parts;
    cutHoles(base, c.holes, parts);
    EXPECT_LE(parts.size(), c.parts);
    // Every sample point (off the edges) lies in one part exactly when it lies in no hole.
    for (float y = 0.5f; y < 80; y += 1)
      for (float x = 0.5f; x < 100; x += 1) {
        int in = 0;
        for (const Rect& p : parts) in += inside(p, x, y);
        bool holed = false;
        for (const Rect& h : c.holes) holed = holed || inside(h, x, y);
        ASSERT_EQ(in, holed ? 0 : 1) << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace eng
