#include "tools/atlas/frame_shape.h"

#include <algorithm>
#include <compare>
#include <set>

#include "engine/render/fill_cost.h"

namespace atlas {

namespace {

// A quad is worth it only where it leaves out more empty pixels than it costs.
constexpr long kQuadPixels = eng::kQuadCostInPixels;
// A mesh pays for its extra vertices only on big images.
constexpr long kMeshMinArea = 20000;
// Cutting a hole in what lies under an image costs up to four more quads.
constexpr long kCoreMinArea = eng::kMinHolePixels;
// The rules tried on each image, the cheapest kept: the first is the plain
// one (at most three spans a band, gaps under 16 pixels closed, bands joined
// while they stay within 1.3 times their spans), the others close gaps and
// join bands by the costs above.
constexpr MeshRules kRules[] = {{16, false}, {16, true}, {24, true}, {32, true}, {48, true}, {64, true}};
constexpr int kMinGap = 16;
constexpr double kMergeSlack = 1.3;

long costOf(long pixels, long quads) { return pixels + quads * kQuadPixels; }

struct Span {
  int x0, x1;  // columns [x0, x1)
};

Rect trimOf(const ImageRgba& image) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.alpha(x, y) > 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {0, 0, 1, 1};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The spans of the columns that have a visible pixel within one pixel of
// them in rows [y0, y1), gaps closed as `byCost` says. The one-pixel halo is
// what filtering blends into the neighbours of an edge; the page's ring
// around the trim holds it.
std::vector<Span> bandSpans(const ImageRgba& image, const Rect& trim, int y0, int y1, bool byCost) {
  std::vector<Span> spans;
  int start = -1;
  const int left = std::max(0, trim.x - 1), right = std::min(image.width, trim.x + trim.w + 1);
  const int top = std::max(0, y0 - 1), bottom = std::min(image.height, y1 + 1);
  for (int x = left; x <= right; ++x) {
    bool ink = false;
    for (int c = std::max(left, x - 1); x < right && c <= std::min(right - 1, x + 1) && !ink; ++c)
      for (int y = top; y < bottom && !ink; ++y) ink = image.alpha(c, y) > 0;
    if (ink && start < 0) start = x;
    if (!ink && start >= 0) {
      spans.push_back({start, x});
      start = -1;
    }
  }
  if (byCost) {
    // A gap is covered where its pixels cost less than another quad.
    std::vector<Span> closed;
    for (const Span& span : spans) {
      if (!closed.empty() && long(span.x0 - closed.back().x1) * (y1 - y0) < kQuadPixels) {
        closed.back().x1 = span.x1;
      } else {
        closed.push_back(span);
      }
    }
    return closed;
  }
  // Close the narrowest gap until the band has at most three spans with wide gaps.
  while (spans.size() > 1) {
    size_t narrowest = 0;
    for (size_t i = 1; i + 1 < spans.size(); ++i)
      if (spans[i + 1].x0 - spans[i].x1 < spans[narrowest + 1].x0 - spans[narrowest].x1) narrowest = i;
    if (spans.size() <= 3 && spans[narrowest + 1].x0 - spans[narrowest].x1 >= kMinGap) break;
    spans[narrowest].x1 = spans[narrowest + 1].x1;
    spans.erase(spans.begin() + long(narrowest) + 1);
  }
  return spans;
}

struct Quad {
  int x0, y0, x1, y1;
  long inked;  // area of the band spans it was made of
};

struct Point {
  int x, y;
  auto operator<=>(const Point&) const = default;
};

// The corners of the other quads that lie inside each side of `q`, in order
// along it (left to right, top to bottom).
struct SidePoints {
  std::vector<Point> top, right, bottom, left;
};
SidePoints sidePointsOf(const Quad& q, const std::vector<Quad>& all) {
  std::set<Point> top, right, bottom, left;
  for (const Quad& o : all)
    for (const Point p : {Point{o.x0, o.y0}, Point{o.x1, o.y0}, Point{o.x1, o.y1}, Point{o.x0, o.y1}}) {
      const bool acrossX = (p.x > q.x0 && p.x < q.x1);
      const bool acrossY = (p.y > q.y0 && p.y < q.y1);
      if (acrossX && p.y == q.y0) top.insert(p);
      if (acrossX && p.y == q.y1) bottom.insert(p);
      if (acrossY && p.x == q.x1) right.insert(p);
      if (acrossY && p.x == q.x0) left.insert(p);
    }
  return {{top.begin(), top.end()},
          {right.begin(), right.end()},
          {bottom.begin(), bottom.end()},
          {left.begin(), left.end()}};
}

// Triangles over `q` whose edges end at every point on its sides (all
// clockwise, y down, as the plain quad's two are).
void addQuad(const Quad& q, const SidePoints& on, Mesh& mesh) {
  const int base = int(mesh.points.size() / 2);
  auto add = [&](Point p) {
    mesh.points.insert(mesh.points.end(), {p.x, p.y});
    return int(mesh.points.size() / 2) - 1;
  };
  const Point mid{(q.x0 + q.x1) / 2, (q.y0 + q.y1) / 2};
  const bool midInside = mid.x > q.x0 && mid.x < q.x1 && mid.y > q.y0 && mid.y < q.y1;
  const bool sides = !on.left.empty() || !on.right.empty();
  if ((on.top.empty() && on.bottom.empty() && !sides) || (sides && !midInside)) {
    mesh.points.insert(mesh.points.end(), {q.x0, q.y0, q.x1, q.y0, q.x1, q.y1, q.x0, q.y1});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return;
  }
  if (!sides) {
    // Cuts on the top and bottom only (where bands meet): the two rows zipped together.
    std::vector<int> top{add({q.x0, q.y0})}, bottom{add({q.x0, q.y1})};
    for (const Point& p : on.top) top.push_back(add(p));
    for (const Point& p : on.bottom) bottom.push_back(add(p));
    top.push_back(add({q.x1, q.y0}));
    bottom.push_back(add({q.x1, q.y1}));
    auto x = [&](int i) { return mesh.points[size_t(2 * i)]; };
    size_t i = 0, j = 0;
    while (i + 1 < top.size() || j + 1 < bottom.size()) {
      if (j + 1 >= bottom.size() || (i + 1 < top.size() && x(top[i + 1]) <= x(bottom[j + 1]))) {
        mesh.triangles.insert(mesh.triangles.end(), {top[i], top[i + 1], bottom[j]});
        ++i;
      } else {
        mesh.triangles.insert(mesh.triangles.end(), {top[i], bottom[j + 1], bottom[j]});
        ++j;
      }
    }
    return;
  }
  // Cuts on an upright side too: a fan about a point inside, round the ring.
  std::vector<Point> ring{{q.x0, q.y0}};
  ring.insert(ring.end(), on.top.begin(), on.top.end());
  ring.push_back({q.x1, q.y0});
  ring.insert(ring.end(), on.right.begin(), on.right.end());
  ring.push_back({q.x1, q.y1});
  ring.insert(ring.end(), on.bottom.rbegin(), on.bottom.rend());
  ring.push_back({q.x0, q.y1});
  ring.insert(ring.end(), on.left.rbegin(), on.left.rend());
  const int centre = add(mid);
  const int first = int(mesh.points.size() / 2), n = int(ring.size());
  for (const Point& p : ring) add(p);
  for (int k = 0; k < n; ++k)
    mesh.triangles.insert(mesh.triangles.end(), {centre, first + k, first + (k + 1) % n});
}

}  // namespace

Mesh coverMesh(const ImageRgba& image, const Rect& trim, MeshRules rules) {
  const int band = rules.band;
  std::vector<Quad> done, open;
  const int top = std::max(0, trim.y - 1), bottom = std::min(image.height, trim.y + trim.h + 1);
  for (int y0 = top; y0 < bottom; y0 += band) {
    const int y1 = std::min(y0 + band, bottom);
    const auto spans = bandSpans(image, trim, y0, y1, rules.byCost);
    bool merged = spans.size() == open.size() && !spans.empty();
    std::vector<Quad> next;
    for (size_t i = 0; merged && i < spans.size(); ++i) {
      const Quad& q = open[i];
      Quad u{std::min(q.x0, spans[i].x0), q.y0, std::max(q.x1, spans[i].x1), y1,
             q.inked + long(spans[i].x1 - spans[i].x0) * (y1 - y0)};
      const long area = long(u.x1 - u.x0) * (u.y1 - u.y0);
      // By cost: joined while the empty pixels it adds cost less than the quad it saves.
      merged = rules.byCost
                   ? area - long(q.x1 - q.x0) * (q.y1 - q.y0) - long(spans[i].x1 - spans[i].x0) * (y1 - y0) <
                         kQuadPixels
                   : area <= kMergeSlack * u.inked;
      // Quads side by side must not overlap: a pixel drawn twice would blend twice.
      if (merged && i > 0) merged = next.back().x1 <= u.x0;
      next.push_back(u);
    }
    if (!merged) {
      done.insert(done.end(), open.begin(), open.end());
      next.clear();
      for (const auto& s : spans) next.push_back({s.x0, y0, s.x1, y1, long(s.x1 - s.x0) * (y1 - y0)});
    }
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());

  Mesh mesh;
  for (const auto& q : done) {
    addQuad(q, sidePointsOf(q, done), mesh);
    mesh.rects.insert(mesh.rects.end(), {q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0});
    mesh.area += long(q.x1 - q.x0) * (q.y1 - q.y0);
  }
  return mesh;
}

Rect largestOpaqueRect(const ImageRgba& image) {
  // Row by row, the run of full-alpha pixels above each column; the biggest
  // rectangle under that skyline, found with a stack of rising heights.
  std::vector<int> height(size_t(image.width), 0);
  Rect best{0, 0, 0, 0};
  struct Step {
    int x, h;
  };
  std::vector<Step> stack;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x)
      height[size_t(x)] = image.alpha(x, y) == 255 ? height[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= image.width; ++x) {
      const int h = x < image.width ? height[size_t(x)] : 0;
      int start = x;
      while (!stack.empty() && stack.back().h >= h) {
        const Step s = stack.back();
        stack.pop_back();
        if (long(s.h) * (x - s.x) > best.area()) best = {s.x, y - s.h + 1, x - s.x, s.h};
        start = s.x;
      }
      stack.push_back({start, h});
    }
  }
  return best;
}

FrameShape shapeOf(const ImageRgba& image) {
  FrameShape shape;
  shape.trim = trimOf(image);
  const Rect& t = shape.trim;
  shape.opaque = true;
  for (int y = t.y; y < t.y + t.h && shape.opaque; ++y)
    for (int x = t.x; x < t.x + t.w && shape.opaque; ++x) shape.opaque = image.alpha(x, y) == 255;
  Rect core = largestOpaqueRect(image);
  core = {core.x + 1, core.y + 1, core.w - 2, core.h - 2};
  if (core.w > 0 && core.h > 0 && core.area() >= kCoreMinArea) shape.core = core;
  if (!shape.opaque && t.area() >= kMeshMinArea) {
    // The cheapest band height, kept when it beats drawing the trim as one quad.
    long best = costOf(t.area(), 1);
    for (const MeshRules& rules : kRules) {
      Mesh mesh = coverMesh(image, t, rules);
      const long cost = costOf(mesh.area, long(mesh.triangles.size() / 6));
      if (cost < best) {
        best = cost;
        shape.hasMesh = true;
        shape.mesh = std::move(mesh);
      }
    }
  }
  return shape;
}

}  // namespace atlas
