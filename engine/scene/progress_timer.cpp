/*
 * Draws a rectangle cut from a sprite's image, sized by a percentage. The setters clamp their
 * input, visibleFraction() turns it into a part of the unit square, and draw() maps that part to
 * texture rows and columns and submits one quad under this node's own transform.
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/vertex.h"
#include "engine/scene/clip_cull.h"
#include "engine/scene/sprite.h"

namespace eng {

namespace {
Vec2 clamp01(const Vec2& v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  if (!sprite) return nullptr;
  auto* timer = new ProgressTimer();
  timer->autorelease();
  timer->setAnchorPoint(Vec2(0.5f, 0.5f));
  timer->setSprite(sprite);
  return timer;
}

ProgressTimer::~ProgressTimer() = default;

void ProgressTimer::setSprite(Sprite* sprite) {
  if (!sprite) return;
  sprite_ = sprite;
  // Copied at this moment; a later resize of the sprite shows here only after another setSprite().
  setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = clamp01(midpoint); }
void ProgressTimer::setBarChangeRate(const Vec2& rate) { rate_ = clamp01(rate); }
void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

// With midpoint (0, 1), rate (1, 0) and 25 percent, the shown share is (0.25, 1), giving corners
// (0, 0) and (0.25, 1).
void ProgressTimer::visibleFraction(Vec2& min, Vec2& max) const {
  const float alpha = percentage_ / 100.0f;
  // Per axis: the shown share is 1 where the rate is 0 and alpha where it is 1.
  const Vec2 shown{1 - rate_.x + rate_.x * alpha, 1 - rate_.y + rate_.y * alpha};
  min = {midpoint_.x - shown.x * midpoint_.x, midpoint_.y - shown.y * midpoint_.y};
  max = {midpoint_.x + shown.x * (1 - midpoint_.x), midpoint_.y + shown.y * (1 - midpoint_.y)};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
  SpriteFrame* frame = sprite_ ? sprite_->getSpriteFrame() : nullptr;
  const Rect& rect = sprite_ ? sprite_->getTextureRect() : Rect();
  if (!frame || rect.size.empty()) return;
  Vec2 min, max;
  visibleFraction(min, max);
  // At 0 percent an axis with rate 1 has no extent, so nothing is drawn.
  if (max.x <= min.x || max.y <= min.y) return;

  const unsigned a = unsigned(sprite_->getOpacity()) * getDisplayedOpacity() / 255;
  const Color3B& c = sprite_->getColor();
  // The colour is premultiplied by the combined alpha.
  const Color4B color{uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), uint8_t(a)};
  // The visible fractions (y up) as a part of the sprite's image (rows run down).
  const float w = rect.size.width, h = rect.size.height;
  // For a height of 40 and a visible y of 0 to 0.25, the part starts 30 rows down and is 10 high.
  const Rect part(rect.minX() + min.x * w, rect.minY() + (1 - max.y) * h, (max.x - min.x) * w,
                  (max.y - min.y) * h);
  V3F_C4B_T2F_Quad quad;
  if (!frame->quad({rect, false, false, m, color}, part, &quad)) return;
  if (outsideClip(renderer.currentScissor(), quad)) return;
  renderer.drawQuads(frame->texture(), sprite_->getGLProgramState(), sprite_->getBlendFunc(), &quad, 1);
}

}  // namespace eng
