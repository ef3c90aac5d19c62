/*
 * Wraps a skeleton in a node and plays the hop on the skeleton, leaving the node's own position
 * and scale to its owner. The hop's tag is the only record that one is running: poke() sets it and
 * isHopping() looks it up.
 */
#include "engine/demo/demo_buddy.h"

#include "engine/actions/actions.h"
#include "engine/skeleton/skeleton_animation.h"

namespace eng {

namespace {
constexpr int kHopTag = 7;
constexpr float kBodyMiddle = 132;  // feet to the middle of the body, in skeleton points
}  // namespace

DemoBuddy* DemoBuddy::create() {
  auto* b = new DemoBuddy();
  b->init();
  b->autorelease();
  return b;
}

bool DemoBuddy::init() {
  skeleton_ = SkeletonAnimation::createWithJsonFile("demo_buddy.json", "demo_buddy.atlas");
  skeleton_->setName("skeleton");
  skeleton_->setAnimation(0, "dance", true);
  addChild(skeleton_);
  return true;
}

bool DemoBuddy::hitTest(const Vec2& worldPoint) const {
  const Rect bounds = skeleton_->getSkeletonBounds();
  // The point is brought into the skeleton's own space, where the bounds are given, so the test
  // holds under a hop or a resize. Empty bounds count as a miss.
  return bounds.size.width > 0 && bounds.containsPoint(skeleton_->convertToNodeSpace(worldPoint));
}

void DemoBuddy::poke() {
  if (isHopping()) return;
  // The steps last 0.07 + 0.46 + 0.06 + 0.16 = 0.75 s. The stretch inside the jump takes 0.32 s,
  // so the body is back at scale 1 before it lands.
  auto* hop = Sequence::create({
      ScaleTo::create(0.07f, 1.14f, 0.86f),
      Spawn::create({JumpBy::create(0.46f, Vec2(0, 0), 110, 1),
                     Sequence::create({ScaleTo::create(0.12f, 0.92f, 1.1f), ScaleTo::create(0.2f, 1, 1)})}),
      ScaleTo::create(0.06f, 1.1f, 0.9f),
      EaseBackOut::create(ScaleTo::create(0.16f, 1, 1)),
  });
  hop->setTag(kHopTag);
  skeleton_->runAction(hop);
}

bool DemoBuddy::isHopping() const { return skeleton_->getActionByTag(kHopTag) != nullptr; }

void DemoBuddy::paint(const Color3B& tint) { skeleton_->setColor(tint); }

const Color3B& DemoBuddy::getPaint() const { return skeleton_->getColor(); }

Vec2 DemoBuddy::middleInParent() const {
  const Vec2 world = convertToWorldSpace(Vec2(0, kBodyMiddle));
  return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

}  // namespace eng
