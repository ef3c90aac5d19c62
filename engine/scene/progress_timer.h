#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

class Sprite;

// Shows part of a sprite as a progress bar. The visible part grows from the
// midpoint (in units of the sprite's size) towards the edges along the axes
// whose bar change rate is 1; axes with rate 0 are always shown in full. So
// midpoint (0, 1) with rate (1, 0) fills from the left edge to the right.
// The sprite is not a child: its image, tint, opacity, blend and shader are
// used; this node's position, anchor (centre) and displayed opacity place it.
class ProgressTimer : public Node {
 public:
  enum class Type { kBar };  // the game uses bars only

  static ProgressTimer* create(Sprite* sprite);  // nullptr for a null sprite; auto-released

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(const Vec2& midpoint);  // each axis clamped to [0, 1]
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);  // each axis clamped to [0, 1]
  const Vec2& getBarChangeRate() const { return rate_; }
  void setPercentage(float percentage);  // clamped to [0, 100]
  float getPercentage() const { return percentage_; }
  void setSprite(Sprite* sprite);  // ignored when null; the content size follows the sprite
  Sprite* getSprite() const { return sprite_.get(); }

  // The visible part in units of the content size: lower-left and upper-right corners.
  void visibleFraction(Vec2& min, Vec2& max) const;

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

 protected:
  ProgressTimer() = default;
  ~ProgressTimer() override;

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::kBar;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace eng
