// Holes in a sprite where nodes drawn over it hide it (Sprite::setCoveredBy).
#include "engine/scene/sprite_covers.h"

#include <cmath>

#include "engine/base/rect_cut.h"
#include "engine/base/weak_ptr.h"
#include "engine/render/fill_cost.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace eng {

namespace {

// A hole is worth its up to four extra quads only when it leaves out more
// pixels than they cost.
constexpr float kMinHoleArea = kMinHolePixels;
constexpr float kUpright = 1e-4f;

bool upright(const AffineTransform& t) { return std::fabs(t.b) <= kUpright && std::fabs(t.c) <= kUpright; }

// A sprite shows logical rectangle `shown` of its image (y down) in its
// content box (y up), mirrored by the flips; these map rectangles between the two.
Rect logicalToNode(const Rect& r, const Rect& shown, bool flipX, bool flipY) {
  const float w = shown.size.width, h = shown.size.height;
  float x0 = r.minX() - shown.minX(), y0 = shown.maxY() - r.maxY();
  if (flipX) x0 = w - (r.maxX() - shown.minX());
  if (flipY) y0 = h - (shown.maxY() - r.minY());
  return Rect(x0, y0, r.size.width, r.size.height);
}

Rect nodeToLogical(const Rect& r, const Rect& shown, bool flipX, bool flipY) {
  const float w = shown.size.width, h = shown.size.height;
  float x0 = shown.minX() + r.minX(), y0 = shown.maxY() - r.maxY();
  if (flipX) x0 = shown.minX() + (w - r.maxX());
  if (flipY) y0 = shown.maxY() - (h - r.minY());
  return Rect(x0, y0, r.size.width, r.size.height);
}

// A software rasteriser shades the pixels of a frame in blocks of 4 x 4: a
// block an edge crosses is shaded, masked, for the quads on both sides. A hole
// shrunk to whole blocks of the frame leaves none of those along its edges.
constexpr float kBlockPixels = 4;

Rect onBlockGrid(const Rect& world, Vec2 pixelsPerPoint) {
  const float gx = kBlockPixels / pixelsPerPoint.x, gy = kBlockPixels / pixelsPerPoint.y;
  const float x0 = std::ceil(world.minX() / gx) * gx, x1 = std::floor(world.maxX() / gx) * gx;
  const float y0 = std::ceil(world.minY() / gy) * gy, y1 = std::floor(world.maxY() / gy) * gy;
  if (!(x1 > x0 && y1 > y0)) return {};
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Kept between draws to spare allocations every frame.
struct Scratch {
  std::vector<Rect> cores, holes, inPiece, parts;
  std::vector<V3F_C4B_T2F_Quad> quads;
  std::vector<const Node*> showing;  // the covers that showed a core
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

bool shownWhole(const Node& node) {
  if (!node.isRunning()) return false;
  for (const Node* n = &node; n; n = n->getParent())
    if (!n->isVisible() || n->getOpacity() != 255) return false;
  return true;
}

void Sprite::setCoveredBy(std::vector<Node*> covers) {
  covers_.clear();
  for (Node* n : covers)
    if (n && n != this) covers_.emplace_back(n);
}

bool Sprite::opaqueCoreInWorld(Rect* out) const {
  if (!frame_ || !shownWhole(*this)) return false;
  if (programState_ && programState_.get() != GLProgramState::getDefault()) return false;
  // Where the source is opaque these blends give the source itself.
  const BlendFunc blend = drawnBlend();
  if (!(blend == BlendFunc::disabled() || blend == BlendFunc::premultiplied() ||
        blend == BlendFunc::straightAlpha()))
    return false;
  const Rect core = intersection(frame_->opaqueCore(), rect_);
  if (core.size.width <= 0 || core.size.height <= 0) return false;
  *out = uprightBoxInside(getNodeToWorldTransform(), logicalToNode(core, rect_, flipX_, flipY_));
  return !out->size.empty();
}

void Sprite::appendOpaqueCoresInWorld(std::vector<Rect>& out) const {
  Rect core;
  if (opaqueCoreInWorld(&core)) out.push_back(core);
}

bool Sprite::drawAroundCovers(Renderer& renderer, const SpriteFrame::Placement& placement,
                              GLProgramState* state, const BlendFunc& blend, const V3F_C4B_T2F_Quad& whole) {
  const AffineTransform world = getNodeToWorldTransform();
  if (!upright(world)) return false;
  const AffineTransform toNode = world.inverted();
  auto areaInWorld = [&](const Rect& logical) {
    const Rect r = world.applyToRect(logicalToNode(logical, rect_, flipX_, flipY_));
    return r.size.width * r.size.height;
  };
  Scratch& s = scratch();
  s.cores.clear();
  s.showing.clear();
  for (const WeakPtr<Node>& weak : covers_) {
    Node* cover = weak.get();
    if (!cover) continue;
    const size_t before = s.cores.size();
    cover->appendOpaqueCoresInWorld(s.cores);
    if (s.cores.size() > before) s.showing.push_back(cover);
  }
  s.holes.clear();
  const bool onFrame =
      renderer.renderTargetDepth() == 0 && !renderer.designSize().empty() && !renderer.frameSize().empty();
  const Vec2 pixelsPerPoint = onFrame ? Vec2(renderer.frameSize().width / renderer.designSize().width,
                                             renderer.frameSize().height / renderer.designSize().height)
                                      : Vec2(0, 0);
  for (Rect core : s.cores) {
    if (onFrame) core = onBlockGrid(core, pixelsPerPoint);
    if (core.size.empty()) continue;
    // Into this sprite's logical image, where its parts are cut.
    const Rect logical = intersection(nodeToLogical(toNode.applyToRect(core), rect_, flipX_, flipY_), rect_);
    if (areaInWorld(logical) >= kMinHoleArea) s.holes.push_back(logical);
  }
  if (s.holes.empty()) return false;

  // A mesh of upright quads is cut quad by quad; anything else as one rectangle.
  const SpriteFrame::Mesh* mesh = frame_->mesh();
  const bool meshed = mesh && rect_ == frame_->logicalBounds();
  if (meshed && frame_->meshRects().empty()) return false;
  const Rect whole1[1] = {rect_};
  const Rect* bases = meshed ? frame_->meshRects().data() : whole1;
  const size_t count = meshed ? frame_->meshRects().size() : 1;
  s.quads.clear();
  bool cut = false;
  V3F_C4B_T2F_Quad q;
  for (size_t b = 0; b < count; ++b) {
    // Only the holes that leave out enough of this piece to pay for the extra quads.
    s.inPiece.clear();
    for (const Rect& h : s.holes)
      if (areaInWorld(intersection(h, bases[b])) >= kMinHoleArea) s.inPiece.push_back(h);
    if (s.inPiece.empty()) {
      s.parts.assign(1, bases[b]);
    } else {
      cutHoles(bases[b], s.inPiece, s.parts);
      cut = true;
    }
    for (const Rect& part : s.parts)
      if (frame_->quad(placement, part, &q)) s.quads.push_back(q);
  }
  if (!cut) return false;  // drawn as usual, to the pixel
  for (const Node* cover : s.showing) renderer.expectCover(cover);
  if (!s.quads.empty())
    renderer.drawQuadsWithHoles(frame_->texture(), state, blend, s.quads.data(), s.quads.size(), whole);
  return true;
}

}  // namespace eng
