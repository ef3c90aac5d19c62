/*
 * Checks the geometry of nodes: the transform to the parent and back, the bounding box, and the
 * conversion between world and local points through a chain of parents. Tests describe a node as a
 * Pose, build it with makeNode and compare the outcome with values worked out by hand, within a
 * small tolerance except where exact equality is the point. The last tests cover layers, which are
 * placed by their corner instead of their anchor, and the way a touch is matched to a child of a
 * squeezed layer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

using NodeTransformTest = FrameTest;

// Room for float rounding in the sines and cosines; far below a pixel.
constexpr float kTol = 1e-3f;

void expectNear(eng::Vec2 got, eng::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, kTol);
  EXPECT_NEAR(got.y, want.y, kTol);
}

void expectRect(const eng::Rect& got, const eng::Rect& want) {
  EXPECT_NEAR(got.minX(), want.minX(), kTol);
  EXPECT_NEAR(got.minY(), want.minY(), kTol);
  EXPECT_NEAR(got.size.width, want.size.width, kTol);
  EXPECT_NEAR(got.size.height, want.size.height, kTol);
}

// The tables below fill this by position, so the order of the fields matters: a new one belongs at
// the end. Rows that stop early get scale 1 and no rotation.
struct Pose {
  eng::Vec2 position;
  eng::Vec2 anchor;
  eng::Size size;
  float scaleX = 1, scaleY = 1, rotation = 0;
};

// The caller gets a plain pointer and no reference of its own, so the node is meant for use within
// the test or for adding to a parent.
eng::Node* makeNode(const Pose& p) {
  eng::Node* n = eng::Node::create();
  n->setContentSize(p.size);
  n->setAnchorPoint(p.anchor);
  n->setPosition(p.position);
  n->setScale(p.scaleX, p.scaleY);
  n->setRotation(p.rotation);
  return n;
}

// Rotation is clockwise in degrees: +x turns towards -y.
TEST_F(NodeTransformTest, RotationIsClockwise) {
  struct Case {
    float degrees;
    eng::Vec2 unitX;  // where the local point (1, 0) lands in the parent
  };
  for (const Case c : {Case{0, {1, 0}}, Case{90, {0, -1}}, Case{180, {-1, 0}}, Case{270, {0, 1}},
                       Case{-90, {0, 1}}, Case{360, {1, 0}}}) {
    SCOPED_TRACE(c.degrees);
    // Position, anchor and size stay zero, so rotation is the only thing acting on the point.
    eng::Node* n = makeNode({.rotation = c.degrees});
    expectNear(n->getNodeToParentTransform().apply({1, 0}), c.unitX);
  }
}

// The position is where the anchor point sits; scale and rotation pivot about it.
TEST_F(NodeTransformTest, AnchorPointSitsAtThePosition) {
  struct Case {
    const char* name;
    Pose pose;
    eng::Vec2 local, parent;
  };
  // To trace a row, take the point's offset from the anchor, scale it, rotate it and add the
  // position. Scaled: (100, 50) lies (50, 25) from the anchor, times (2, 3) is (100, 75), plus
  // (10, 20) is (110, 95). Rotated: the offset (50, 0) turns to (0, -50) and lands on (10, -30).
  const Case cases[] = {
      {"anchor lower-left", {{10, 20}, {0, 0}, {100, 50}}, {0, 0}, {10, 20}},
      {"anchor centre", {{10, 20}, {0.5f, 0.5f}, {100, 50}}, {50, 25}, {10, 20}},
      {"centre, corner", {{10, 20}, {0.5f, 0.5f}, {100, 50}}, {0, 0}, {-40, -5}},
      {"scaled about the anchor", {{10, 20}, {0.5f, 0.5f}, {100, 50}, 2, 3}, {100, 50}, {110, 95}},
      {"rotated about the anchor", {{10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90}, {100, 25}, {10, -30}},
      {"anchor bottom, scaled y", {{384, 0}, {0.5f, 0}, {768, 1024}, 1, 0.95f}, {0, 1024}, {0, 972.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Node* n = makeNode(c.pose);
    expectNear(n->getNodeToParentTransform().apply(c.local), c.parent);
    // The inverse has to lead back, which works because no row has a scale of 0.
    expectNear(n->getParentToNodeTransform().apply(c.parent), c.local);
  }
}

// The box hit tests use: the content rectangle after scale and rotation,
// axis-aligned, in the parent's space.
TEST_F(NodeTransformTest, BoundingBoxIsTheAxisAlignedBoxInTheParent) {
  // The diagonal of a 100 by 100 square, which is the side of its box when it is turned by 45
  // degrees.
  const float d = 100 * std::sqrt(2.0f);
  struct Case {
    const char* name;
    Pose pose;
    eng::Rect box;
  };
  // The box keeps a positive size under a negative scale, and its sides swap at 90 degrees: 100 by
  // 50 about (10, 20) becomes 50 by 100 starting at (-15, -30). A scale of 0 shrinks it to a point
  // at the position.
  const Case cases[] = {
      {"plain", {{10, 20}, {0, 0}, {100, 50}}, {10, 20, 100, 50}},
      {"centred", {{10, 20}, {0.5f, 0.5f}, {100, 50}}, {-40, -5, 100, 50}},
      {"scaled per axis", {{10, 20}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f}, {-90, 7.5f, 200, 25}},
      {"mirrored", {{10, 20}, {0.5f, 0.5f}, {100, 50}, -1, 1}, {-40, -5, 100, 50}},
      {"rotated 90", {{10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90}, {-15, -30, 50, 100}},
      {"rotated 45", {{0, 0}, {0.5f, 0.5f}, {100, 100}, 1, 1, 45}, {-d / 2, -d / 2, d, d}},
      {"rotated about a corner", {{0, 0}, {0, 0}, {100, 50}, 1, 1, 90}, {0, -100, 50, 100}},
      {"scale 0 (the exit popup)", {{384, 512}, {0.5f, 0.5f}, {768, 1024}, 0, 0}, {384, 512, 0, 0}},
      {"empty content", {{7, 9}, {0.5f, 0.5f}, {0, 0}}, {7, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRect(makeNode(c.pose)->getBoundingBox(), c.box);
  }
}

TEST_F(NodeTransformTest, RestPositionsAreExact) {
  // Sliding parts are compared with ==; an unrotated node must not pick up
  // rounding from the trigonometry.
  eng::Node* n = makeNode({{705, 844}, {0.5f, 0.5f}, {64, 64}});
  // Turning away and back shows that no trace of the 10 degrees stays in the transform.
  n->setRotation(10);
  n->setRotation(0);
  EXPECT_EQ(n->getPosition(), eng::Vec2(705, 844));
  EXPECT_EQ(n->getNodeToParentTransform().apply({32, 32}), eng::Vec2(705, 844));
}

TEST_F(NodeTransformTest, WorldTransformChainsTheParents) {
  eng::Node* parent = makeNode({{100, 100}, {0, 0}, {0, 0}, 2, 2});
  eng::Node* child = makeNode({{10, 0}, {0, 0}, {0, 0}, 1, 1, 90});
  parent->addChild(child);
  // child (1, 0) -> parent (10, -1) -> world (120, 98)
  expectNear(child->convertToWorldSpace({1, 0}), {120, 98});
  // The same point taken back through both inverses.
  expectNear(child->convertToNodeSpace({120, 98}), {1, 0});
  // The child's origin sits at (10, 0) in the parent, doubled and moved by 100: (120, 100).
  expectNear(child->getNodeToWorldTransform().apply({0, 0}), {120, 100});
}

TEST_F(NodeTransformTest, NodeAndWorldSpaceRoundTrip) {
  const Pose poses[] = {
      {{384, 0}, {0.5f, 0}, {768, 1024}, 1, 0.9f},
      {{271, 808}, {0.5f, 0.5f}, {540, 430}, 1.1f, 1.1f, -10},
      {{30, 40}, {0.2f, 0.7f}, {64, 32}, -0.5f, 3, 33},
  };
  eng::Node* parent = eng::Node::create();
  // Each node becomes the parent of the next, so the points pass through all three poses, the last
  // one mirrored in x.
  for (const Pose& p : poses) {
    eng::Node* n = makeNode(p);
    parent->addChild(n);
    parent = n;
  }
  for (const eng::Vec2 world :
       {eng::Vec2{0, 0}, eng::Vec2{384, 512}, eng::Vec2{767, 1023}, eng::Vec2{-50, 2000}}) {
    SCOPED_TRACE(::testing::Message() << world.x << "," << world.y);
    const eng::Vec2 local = parent->convertToNodeSpace(world);
    const eng::Vec2 back = parent->convertToWorldSpace(local);
    // Looser than kTol, since rounding adds up over the whole chain there and back, with
    // coordinates up to 2000.
    EXPECT_NEAR(back.x, world.x, 0.01f);
    EXPECT_NEAR(back.y, world.y, 0.01f);
  }
}

// Each setter has to drop the cached transform, so the box is read after every change; a setter
// that forgot would return the previous box.
TEST_F(NodeTransformTest, TransformFollowsLaterChanges) {
  eng::Node* n = makeNode({{0, 0}, {0, 0}, {10, 10}});
  expectRect(n->getBoundingBox(), {0, 0, 10, 10});  // caches the transform
  n->setPosition(5, 6);
  expectRect(n->getBoundingBox(), {5, 6, 10, 10});
  n->setScaleX(2);
  expectRect(n->getBoundingBox(), {5, 6, 20, 10});
  // The size is now 20 by 10 after scaling, and its upper right corner sits at (5, 6), so the box
  // starts at (-15, -4).
  n->setAnchorPoint({1, 1});
  expectRect(n->getBoundingBox(), {-15, -4, 20, 10});
  // The anchor's offset depends on the size too: 8 by 4 after scaling puts the corner at (-3, 2).
  n->setContentSize({4, 4});
  expectRect(n->getBoundingBox(), {-3, 2, 8, 4});
}

// Layers and scenes sit with their lower-left corner at their position; the
// anchor is only the pivot, so a layer anchored at its bottom edge squeezes
// towards it.
TEST_F(NodeTransformTest, LayerIsPlacedByItsCornerAndScalesAboutItsAnchor) {
  struct Case {
    const char* name;
    eng::Vec2 anchor;
    float scaleX, scaleY;
    eng::Rect box;
  };
  // The pivot stays put while the rest shrinks towards it. For the centre pivot at half scale the
  // corner moves by 384 * 0.5 = 192 and 512 * 0.5 = 256.
  const Case cases[] = {
      {"unscaled", {0.5f, 0.5f}, 1, 1, {0, 0, 768, 1024}},
      {"banner squeeze", {0.5f, 0}, 1, 0.95f, {0, 0, 768, 0.95f * 1024}},
      {"centre pivot", {0.5f, 0.5f}, 0.5f, 0.5f, {192, 256, 384, 512}},
      {"corner pivot", {0, 0}, 0.5f, 0.5f, {0, 0, 384, 512}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Layer* layer = eng::Layer::create();
    // A new layer fills the window without being told its size.
    EXPECT_EQ(layer->getContentSize(), eng::Size(768, 1024));
    EXPECT_EQ(layer->getPosition(), eng::Vec2(0, 0));
    layer->setAnchorPoint(c.anchor);
    layer->setScale(c.scaleX, c.scaleY);
    expectRect(layer->getBoundingBox(), c.box);
  }
  eng::Scene* scene = eng::Scene::create();
  expectRect(scene->getBoundingBox(), {0, 0, 768, 1024});
}

TEST_F(NodeTransformTest, TouchPointsConvertIntoASqueezedLayer) {
  eng::Layer* layer = runLayerScene();
  layer->setAnchorPoint({0.5f, 0});
  layer->setScaleY(0.95f);
  eng::Node* thumb = makeNode({{384, 1000}, {0.5f, 0.5f}, {100, 40}});
  layer->addChild(thumb);
  const eng::Vec2 onScreen = thumb->convertToWorldSpace({50, 20});
  // The layer squeezes towards y 0, so 1000 * 0.95 = 950.
  expectNear(onScreen, {384, 950});
  expectNear(layer->convertToNodeSpace(onScreen), {384, 1000});
  // The thumb's box is in the layer's space, so the touch is converted by the layer and not by the
  // thumb. Screen y 950 becomes 1000, inside 980 to 1020; screen y 1000 becomes about 1052.6,
  // above the box, although the thumb was placed at 1000.
  EXPECT_TRUE(thumb->getBoundingBox().containsPoint(layer->convertToNodeSpace({384, 950})));
  EXPECT_FALSE(thumb->getBoundingBox().containsPoint(layer->convertToNodeSpace({384, 1000})));
}

}  // namespace
}  // namespace core_test
