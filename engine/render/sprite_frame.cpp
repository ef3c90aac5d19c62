#include "engine/render/sprite_frame.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// The rectangles a mesh of upright quads is made of, or nothing when it is not one.
std::vector<Rect> rectsOf(const SpriteFrame::Mesh& m) {
  std::vector<Rect> rects;
  if (m.points.size() % 4 != 0 || m.triangles.size() != m.points.size() / 4 * 6) return {};
  for (size_t q = 0; q < m.points.size() / 4; ++q) {
    const Vec2* p = &m.points[q * 4];
    const uint16_t* t = &m.triangles[q * 6];
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int k = 1; k < 4; ++k) {
      x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x);
      y0 = std::min(y0, p[k].y), y1 = std::max(y1, p[k].y);
    }
    // Corners in some order, and two triangles over exactly these points that halve the quad.
    for (int k = 0; k < 4; ++k)
      if ((p[k].x != x0 && p[k].x != x1) || (p[k].y != y0 && p[k].y != y1)) return {};
    const bool distinct =
        p[0] != p[1] && p[0] != p[2] && p[0] != p[3] && p[1] != p[2] && p[1] != p[3] && p[2] != p[3];
    if (!distinct || x1 <= x0 || y1 <= y0) return {};
    const uint16_t base = uint16_t(q * 4);
    for (int k = 0; k < 6; ++k)
      if (t[k] < base || t[k] >= base + 4) return {};
    // The two triangles tile the quad when they share a diagonal (two
    // opposite corners) and each adds one of the other two corners.
    int shared[2], n = 0, own[2] = {-1, -1};
    for (int a = 0; a < 3; ++a)
      for (int b = 3; b < 6; ++b)
        if (t[a] == t[b] && n < 2) shared[n++] = t[a] - base;
    if (n != 2 || p[shared[0]].x == p[shared[1]].x || p[shared[0]].y == p[shared[1]].y) return {};
    for (int k = 0; k < 6; ++k)
      if (t[k] - base != shared[0] && t[k] - base != shared[1]) own[k / 3] = t[k] - base;
    if (own[0] < 0 || own[1] < 0 || own[0] == own[1]) return {};
    rects.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
  }
  return rects;
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture2D* page, std::string name, const Rect& rect, Vec2 trim,
                                 Size originalSize, bool opaque, Mesh mesh) {
  auto* f = new SpriteFrame();
  f->texture_ = page;
  f->name_ = std::move(name);
  f->rect_ = rect;
  f->trim_ = trim;
  f->originalSize_ = originalSize;
  f->opaque_ = opaque;
  f->mesh_ = std::move(mesh);
  f->meshRects_ = f->mesh_.rects.empty() ? rectsOf(f->mesh_) : f->mesh_.rects;
  f->autorelease();
  return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, bool opaque) {
  if (!texture) return nullptr;
  const Size size = texture->contentSize();
  SpriteFrame* f =
      create(texture, texture->path(), Rect(0, 0, size.width, size.height), Vec2(), size, opaque);
  // Filtering clamps at the edge of a texture of its own, so all of it stays opaque.
  if (opaque) f->core_ = f->logicalBounds();
  return f;
}

SpriteFrame::~SpriteFrame() = default;

bool SpriteFrame::mapToPage(const Rect& part, Rect* visible, Rect* texels) const {
  // The trimmed rectangle plus the page's one-texel ring around it: a pixel
  // just outside the trim still picks up the edge through filtering, as it
  // did on the whole image (the ring holds what the image had there).
  if (intersection(part, trimmedBounds()).size.empty()) return false;  // no pixels in it
  const Rect ring(trim_.x - 1, trim_.y - 1, rect_.size.width + 2, rect_.size.height + 2);
  const Rect v = intersection(part, intersection(ring, logicalBounds()));
  if (v.size.empty()) return false;
  if (visible) *visible = v;
  if (texels) {
    const Vec2 origin = pageTexel(v.origin);
    *texels = Rect(origin.x, origin.y, v.size.width, v.size.height);
  }
  return true;
}

V3F_C4B_T2F SpriteFrame::vertex(const Placement& p, Vec2 logical) const {
  const float w = p.shown.size.width, h = p.shown.size.height;
  float x = logical.x - p.shown.minX(), y = p.shown.maxY() - logical.y;  // y up in the node
  if (p.flipX) x = w - x;
  if (p.flipY) y = h - y;
  const Vec2 at = p.transform.apply(Vec2(x, y));
  const Vec2 texel = pageTexel(logical);
  const float tw = texture_ ? float(texture_->pixelsWide()) : 1.0f;
  const float th = texture_ ? float(texture_->pixelsHigh()) : 1.0f;
  return V3F_C4B_T2F{at.x, at.y, 0.0f, p.color, texel.x / tw, texel.y / th};
}

bool SpriteFrame::quad(const Placement& p, const Rect& part, V3F_C4B_T2F_Quad* out) const {
  Rect v;
  if (!mapToPage(intersection(part, p.shown), &v, nullptr)) return false;
  // Corners named as in the unflipped node (logical rows run downwards).
  *out = V3F_C4B_T2F_Quad{vertex(p, {v.minX(), v.maxY()}), vertex(p, {v.maxX(), v.maxY()}),
                          vertex(p, {v.minX(), v.minY()}), vertex(p, {v.maxX(), v.minY()})};
  return true;
}

void SpriteFrame::meshVertices(const Placement& p, std::vector<V3F_C4B_T2F>& out) const {
  out.clear();
  out.reserve(mesh_.points.size());
  for (const Vec2& point : mesh_.points) out.push_back(vertex(p, point));
}

}  // namespace eng
