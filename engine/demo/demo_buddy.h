#pragma once

#include "engine/base/color.h"
#include "engine/scene/node.h"

namespace eng {

class SkeletonAnimation;

// The demo's star buddy: a skeleton that dances on a loop, hops when poked
// and takes any colour. The node's position is where its feet stand; its
// scale is the buddy's size (hops and squashes play on the skeleton inside,
// so they never fight a size change).
class DemoBuddy : public Node {
 public:
  static DemoBuddy* create();  // auto-released

  // Whether `worldPoint` (design points) touches the buddy as posed now.
  bool hitTest(const Vec2& worldPoint) const;
  // A hop with a squash on take-off and landing; a poke while hopping is ignored.
  void poke();
  bool isHopping() const;
  void paint(const Color3B& tint);
  const Color3B& getPaint() const;
  // Middle of the body, in the parent's space (where its sparkles go).
  Vec2 middleInParent() const;
  SkeletonAnimation* getSkeleton() const { return skeleton_; }

 protected:
  DemoBuddy() = default;
  bool init() override;

 private:
  SkeletonAnimation* skeleton_ = nullptr;  // child
};

}  // namespace eng
