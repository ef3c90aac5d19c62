#include "engine/skeleton/skeleton_pose.h"

#include <gtest/gtest.h>

#include "tests/engine/skeleton/skeleton_fixture.h"

namespace eng {
namespace {

const char* kAtlas = R"(
chars.png
size: 256,128
format: RGBA8888
filter: Linear,Linear
repeat: none
torso
  rotate: false
  xy: 0, 0
  size: 40, 60
hand_open
  rotate: true
  xy: 100, 10
  size: 20, 10
hand_fist
  xy: 50, 0
  size: 20, 10
)";

void expectPoint(Vec2 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-3) << "y " << actual.y;
  EXPECT_NEAR(actual.y, y, 1e-3) << "x " << actual.x;
}

// A drawn region as the tests read it: its four points in order.
struct QuadView {
  int slot = 0;
  Vec2 corners[4];
  Vec2 uvs[4];
  Color4F color;
  SlotBlend blend = SlotBlend::Normal;
};

std::vector<QuadView> quadsOf(const SkeletonPose& pose, const Atlas& atlas) {
  SkeletonPose::DrawList list;
  pose.appendTo(atlas, list);
  std::vector<QuadView> out;
  for (const SkeletonPose::Piece& p : list.pieces) {
    EXPECT_EQ(p.vertexCount, 4u);
    EXPECT_EQ(p.indexCount, 6u);
    QuadView q{p.slot, {}, {}, p.color, p.blend};
    for (uint32_t k = 0; k < 4 && k < p.vertexCount; ++k) {
      q.corners[k] = list.positions[p.firstVertex + k];
      q.uvs[k] = list.uvs[p.firstVertex + k];
    }
    out.push_back(q);
  }
  return out;
}

struct Rig {
  SkeletonData data = SkeletonData::parse(test::kOldSkeleton, 1, "old.json");
  Atlas atlas = Atlas::parse(kAtlas, "chars.atlas");
  SkeletonPose pose{data};

  const SkeletonPose::Bone& bone(const char* name) const { return pose.bones()[data.findBone(name)]; }
  std::vector<QuadView> quads() const { return quadsOf(pose, atlas); }
  void at(const char* animation, float t, bool loop = true) {
    pose.setToSetupPose();
    pose.apply(*data.findAnimation(animation), t, loop);
    pose.updateWorldTransforms();
  }
};

TEST(SkeletonPose, SetupPoseChainsParentTransforms) {
  Rig rig;
  ASSERT_FALSE(rig.data.empty());
  const AffineTransform& body = rig.bone("body").world;  // at (0, 20), scaled (2, 1.5)
  expectPoint(body.apply({1, 1}), 2, 21.5f);
  // The arm sits 10 along the body and is turned a quarter counter-clockwise.
  const AffineTransform& arm = rig.bone("arm").world;
  expectPoint(arm.apply({0, 0}), 20, 20);
  expectPoint(arm.apply({1, 0}), 20, 21.5f);
  expectPoint(arm.apply({0, 1}), 18, 20);
}

TEST(SkeletonPose, RegionQuadsCarryCornersUvsColourAndBlendInDrawOrder) {
  Rig rig;
  const auto quads = rig.quads();
  ASSERT_EQ(quads.size(), 2u);  // the hat's slot shows nothing, and "hat" is not in the atlas anyway
  const QuadView& torso = quads[0];
  EXPECT_EQ(torso.slot, 0);
  // 40 x 60 centred on (5, 6) in the body's space.
  expectPoint(torso.corners[0], -30, -16);
  expectPoint(torso.corners[1], 50, -16);
  expectPoint(torso.corners[2], -30, 74);
  expectPoint(torso.corners[3], 50, 74);
  expectPoint(torso.uvs[0], 0, 60 / 128.f);
  expectPoint(torso.uvs[3], 40 / 256.f, 0);
  EXPECT_NEAR(torso.color.g, 128 / 255.f, 1e-4);
  EXPECT_NEAR(torso.color.a, 128 / 255.f, 1e-4);  // slot colour times attachment colour
  EXPECT_EQ(torso.blend, SlotBlend::Normal);

  const QuadView& hand = quads[1];
  EXPECT_EQ(hand.blend, SlotBlend::Additive);
  // Rotated on the page: the image's bottom-left is the footprint's top-left.
  expectPoint(hand.uvs[0], 100 / 256.f, 10 / 128.f);
  expectPoint(hand.uvs[1], 100 / 256.f, 30 / 128.f);
  expectPoint(hand.uvs[2], 110 / 256.f, 10 / 128.f);
  expectPoint(hand.uvs[3], 110 / 256.f, 30 / 128.f);
  expectPoint(hand.corners[0], 30, 5);  // (-10, -5) on the arm
}

TEST(SkeletonPose, TrimmedRegionsKeepTheirPlaceInTheOriginalRectangle) {
  const SkeletonData data = SkeletonData::parse(
      R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "a"}],
          "skins": {"default": {"s": {"a": {"width": 40, "height": 20}}}}})",
      1, "trim.json");
  // Packed 10 x 5 out of a 20 x 10 original, 5 from the left and 5 from the bottom.
  const Atlas atlas = Atlas::parse(
      "p.png\nsize: 64, 64\na\n  xy: 0, 0\n  size: 10, 5\n  orig: 20, 10\n  offset: 5, 5\n", "t");
  SkeletonPose pose(data);
  const std::vector<QuadView> out = quadsOf(pose, atlas);
  ASSERT_EQ(out.size(), 1u);
  expectPoint(out[0].corners[0], -10, 0);
  expectPoint(out[0].corners[3], 10, 10);
}

TEST(SkeletonPose, MeshPointsFollowTheirBoneAndSampleTheirRegion) {
  // A bone at (10, 0) turned a quarter counter-clockwise; the mesh's region
  // is stored turned on the page, 20 x 10 at (40, 8).
  const SkeletonData data = SkeletonData::parse(
      R"({"bones": [{"name": "r"}, {"name": "b", "parent": "r", "x": 10, "rotation": 90}],
          "slots": [{"name": "s", "bone": "b", "attachment": "m"}],
          "skins": {"default": {"s": {"m": {"type": "mesh", "width": 20, "height": 10,
            "uvs": [0, 1, 1, 1, 0, 0, 1, 0.5], "triangles": [0, 1, 2, 2, 1, 3],
            "vertices": [-10, -5, 10, -5, -10, 5, 10, 0]}}}}})",
      1, "mesh.json");
  const Atlas atlas =
      Atlas::parse("p.png\nsize: 64, 64\nm\n  rotate: true\n  xy: 40, 8\n  size: 20, 10\n", "t");
  SkeletonPose pose(data);
  SkeletonPose::DrawList list;
  pose.appendTo(atlas, list);
  ASSERT_EQ(list.pieces.size(), 1u);
  const SkeletonPose::Piece& piece = list.pieces[0];
  EXPECT_EQ(piece.vertexCount, 4u);
  EXPECT_EQ(piece.indexCount, 6u);
  EXPECT_EQ(std::vector<uint16_t>(list.indices.begin(), list.indices.end()),
            (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
  expectPoint(list.positions[0], 15, -10);  // (-10, -5) turned, then moved to the bone
  expectPoint(list.positions[3], 10, 10);
  // Turned on the page: the image's bottom-left is the footprint's top-left,
  // its top-right the footprint's bottom-right (footprint 10 x 20).
  expectPoint(list.uvs[0], 40 / 64.f, 8 / 64.f);
  expectPoint(list.uvs[2], 50 / 64.f, 8 / 64.f);
  expectPoint(list.uvs[3], 45 / 64.f, 28 / 64.f);
}

TEST(SkeletonPose, MeshesCutFromABoxDrawThatBoxThePlainWay) {
  // Two meshes of the same lower half of a 20 x 10 image on a bone at (10, 0)
  // turned a quarter: "cut" knows the box it was cut from, "own" does not.
  const SkeletonData data = SkeletonData::parse(
      R"({"bones": [{"name": "r"}, {"name": "b", "parent": "r", "x": 10, "rotation": 90}],
          "slots": [{"name": "s", "bone": "b", "attachment": "cut"}, {"name": "t", "bone": "b", "attachment": "own"}],
          "skins": {"default": {
            "s": {"cut": {"type": "mesh", "path": "m", "width": 20, "height": 10, "box": [-10, -5, 20, 10],
                          "uvs": [0, 1, 1, 1, 0, 0.5], "triangles": [0, 1, 2], "vertices": [-10, -5, 10, -5, -10, 0]}},
            "t": {"own": {"type": "mesh", "path": "m", "width": 20, "height": 10,
                          "uvs": [0, 1, 1, 1, 0, 0.5], "triangles": [0, 1, 2], "vertices": [-10, -5, 10, -5, -10, 0]}}}}})",
      1, "cut.json");
  ASSERT_FALSE(data.empty());
  const Atlas atlas = Atlas::parse("p.png\nsize: 64, 64\nm\n  xy: 8, 4\n  size: 20, 10\n", "t");
  SkeletonPose pose(data);
  for (bool cutMeshes : {true, false}) {
    SCOPED_TRACE(cutMeshes ? "shortcuts on" : "plain");
    SkeletonPose::DrawList list;
    pose.appendTo(atlas, list, cutMeshes);
    ASSERT_EQ(list.pieces.size(), 2u);
    const SkeletonPose::Piece &cut = list.pieces[0], &own = list.pieces[1];
    EXPECT_EQ(own.vertexCount, 3u) << "a mesh of its own is drawn as it is either way";
    if (cutMeshes) {
      EXPECT_EQ(cut.vertexCount, 3u);
      EXPECT_EQ(cut.indexCount, 3u);
      continue;
    }
    ASSERT_EQ(cut.vertexCount, 4u);
    EXPECT_EQ(cut.indexCount, 6u);
    // The box's corners turned with the bone, sampling the whole region.
    expectPoint(list.positions[cut.firstVertex + 0], 15, -10);  // bottom-left
    expectPoint(list.positions[cut.firstVertex + 3], 5, 10);    // top-right
    expectPoint(list.uvs[cut.firstVertex + 0], 8 / 64.f, 14 / 64.f);
    expectPoint(list.uvs[cut.firstVertex + 3], 28 / 64.f, 4 / 64.f);
  }
}

TEST(SkeletonPose, BoneTimelinesInterpolateWithTheirCurves) {
  Rig rig;
  rig.at("wave", 0.5f);
  EXPECT_NEAR(rig.bone("arm").rotation, 135, 1e-3);  // setup 90 + half of 90
  EXPECT_NEAR(rig.bone("arm").x, 15, 1e-3);          // setup 10 + a quarter of 20
  EXPECT_NEAR(rig.bone("arm").y, -2.5, 1e-3);
  EXPECT_LT(rig.bone("arm").scaleX, 1.5f);  // eased: slower than linear at the start
  EXPECT_GT(rig.bone("arm").scaleX, 1.0f);

  rig.at("wave", 1.0f);
  EXPECT_NEAR(rig.bone("arm").scaleX, 2, 1e-3);  // the symmetric ease is halfway at half time
  EXPECT_NEAR(rig.bone("arm").scaleY, 1, 1e-6);

  rig.at("wave", 1.7f);
  EXPECT_NEAR(rig.bone("arm").rotation, 180, 1e-3);  // stepped: held at 90 until the next key
  expectPoint(rig.bone("arm").world.apply({0, 0}), 2 * (10 + 17), 20 - 1.5f * 8.5f);
}

TEST(SkeletonPose, LoopingWrapsAndOneShotHoldsTheEnd) {
  Rig rig;
  rig.at("wave", 2.5f, true);
  EXPECT_NEAR(rig.bone("arm").rotation, 135, 1e-3);
  rig.at("wave", 2.5f, false);
  EXPECT_NEAR(rig.bone("arm").rotation, 90, 1e-3);  // the last key, angle 0
  EXPECT_NEAR(rig.bone("arm").x, 30, 1e-3);
  rig.at("wave", -0.5f, true);  // a negative time wraps too
  EXPECT_NEAR(rig.bone("arm").x, 25, 1e-3);
}

TEST(SkeletonPose, NothingChangesBeforeATimelinesFirstKey) {
  Rig rig;
  rig.at("late", 0.5f);
  EXPECT_NEAR(rig.bone("arm").rotation, 90, 1e-6);
  rig.at("late", 1.5f);
  EXPECT_NEAR(rig.bone("arm").rotation, 135, 1e-3);
}

TEST(SkeletonPose, SlotTimelinesSwapHideAndTint) {
  Rig rig;
  rig.at("wave", 0.25f);
  EXPECT_EQ(rig.pose.slots()[1].attachment->name, "hand");
  rig.at("wave", 1.0f);
  ASSERT_NE(rig.pose.slots()[1].attachment, nullptr);
  EXPECT_EQ(rig.pose.slots()[1].attachment->name, "fist");
  EXPECT_NEAR(rig.pose.slots()[0].color.r, 0.5, 1e-3);
  EXPECT_NEAR(rig.pose.slots()[0].color.a, 0.5, 1e-3);
  rig.at("wave", 1.75f);
  EXPECT_EQ(rig.pose.slots()[1].attachment, nullptr);
  EXPECT_EQ(rig.quads().size(), 1u);

  rig.pose.setToSetupPose();
  EXPECT_EQ(rig.pose.slots()[1].attachment->name, "hand");
  EXPECT_EQ(rig.pose.slots()[0].color, rig.data.slots()[0].color);
}

TEST(SkeletonPose, QuadsNeedTheirRegionAndAPageSize) {
  Rig rig;
  rig.atlas = Atlas::parse("chars.png\nsize: 256,128\ntorso\n  xy: 0,0\n  size: 40,60\n", "a");
  EXPECT_EQ(rig.quads().size(), 1u);  // no "hand_open" region: the hand is skipped
  rig.atlas.pages()[0].width = 0;
  EXPECT_EQ(rig.quads().size(), 0u);
}

TEST(SkeletonPose, EmptyDataGivesAnEmptyPose) {
  const SkeletonData empty;
  SkeletonPose pose(empty);
  pose.updateWorldTransforms();
  SkeletonPose::DrawList out;
  pose.appendTo(Atlas(), out);
  EXPECT_TRUE(pose.bones().empty());
  EXPECT_TRUE(out.pieces.empty());
  EXPECT_TRUE(out.positions.empty());
}

TEST(SkeletonCurve, BezierEasesAndSteppedHolds) {
  const Curve straight = Curve::bezier(1 / 3.f, 1 / 3.f, 2 / 3.f, 2 / 3.f);
  const Curve easeIn = Curve::bezier(0.42f, 0, 1, 1);
  for (float p : {0.f, 0.1f, 0.5f, 0.9f, 1.f}) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(straight.apply(p), p, 1e-4);
    EXPECT_NEAR(Curve::linear().apply(p), p, 1e-6);
    EXPECT_LE(easeIn.apply(p), p + 1e-6);
  }
  EXPECT_NEAR(easeIn.apply(0), 0, 1e-6);
  EXPECT_NEAR(easeIn.apply(1), 1, 1e-6);
  EXPECT_LT(easeIn.apply(0.5f), 0.4f);
  EXPECT_EQ(Curve::stepped().apply(0.99f), 0);
  EXPECT_EQ(Curve::linear().apply(7), 1);  // clamped
  // Control x outside 0..1 would make time run backwards; it is held inside.
  const Curve wild = Curve::bezier(-3, 0, 5, 1);
  float last = 0;
  for (int i = 0; i <= 20; ++i) {
    const float v = wild.apply(i / 20.f);
    EXPECT_GE(v, last - 1e-5);
    last = v;
  }
}

TEST(SkeletonPose, NewerLayoutPlaysItsEasedRotation) {
  const SkeletonData data = SkeletonData::parse(test::kNewSkeleton, 1, "new.json");
  SkeletonPose pose(data);
  pose.apply(*data.findAnimation("nod"), 0.5f, true);
  EXPECT_GT(pose.bones()[1].rotation, 0);
  EXPECT_LT(pose.bones()[1].rotation, 20);  // ease-in: less than halfway at half time
}

}  // namespace
}  // namespace eng
