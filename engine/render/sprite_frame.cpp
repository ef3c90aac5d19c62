#include "engine/render/sprite_frame.h"

#include <algorithm>
#include <utility>

namespace eng {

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
