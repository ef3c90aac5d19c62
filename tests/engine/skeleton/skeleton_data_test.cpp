/*
 * Checks how SkeletonData::parse turns JSON text into bones, slots, skins and animations, and how
 * it refuses text it cannot use. The tests hand it the text, a data scale and a source name, then
 * read the result through its lists and its lookups by name. Good input must keep its values and
 * order, with the scale reaching lengths and positions but not angles, factors or uvs. Bad input
 * must leave the data empty and log one line that holds the source name. Where logging matters, a
 * LogCapture has to be alive before parse runs, since its lines are checked afterwards.
 */
#include "engine/skeleton/skeleton_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/engine/skeleton/skeleton_fixture.h"

namespace eng {
namespace {

using test::LogCapture;

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimationsOfTheOlderLayout) {
  LogCapture log;
  const SkeletonData d = SkeletonData::parse(test::kOldSkeleton, 1, "old.json");
  // An ASSERT rather than an EXPECT, because the lines below index into the lists and must not run
  // on empty data. The first log line is printed as the reason, and the condition keeps lines[0]
  // from being read when nothing was logged.
  ASSERT_FALSE(d.empty()) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_TRUE(log.lines.empty());

  // Parents come first even though the file lists the arm before the body.
  ASSERT_EQ(d.bones().size(), 3u);
  EXPECT_EQ(d.bones()[0].name, "root");
  EXPECT_EQ(d.bones()[1].name, "body");
  EXPECT_EQ(d.bones()[2].name, "arm");
  // Parents are indices into bones(), and -1 marks the root. Here the chain is arm 2, body 1, root
  // 0, so each parent's index is lower than its child's and one forward pass meets a parent before
  // its children.
  EXPECT_EQ(d.bones()[2].parent, 1);
  EXPECT_EQ(d.bones()[1].parent, 0);
  EXPECT_EQ(d.bones()[0].parent, -1);
  EXPECT_FLOAT_EQ(d.bones()[1].scaleX, 2);
  EXPECT_FLOAT_EQ(d.bones()[2].rotation, 90);

  ASSERT_EQ(d.slots().size(), 3u);
  // A slot holds the index of its bone after the reordering, not the bone's place in the file, so
  // it is compared with what findBone gives.
  EXPECT_EQ(d.slots()[0].bone, d.findBone("body"));
  EXPECT_EQ(d.slots()[1].bone, d.findBone("arm"));
  EXPECT_EQ(d.slots()[0].color, (Color4F{1, 128 / 255.f, 64 / 255.f, 1}));
  EXPECT_EQ(d.slots()[1].blend, SlotBlend::Additive);
  // A slot with an empty attachment name still counts: it keeps its index, which skins use to
  // refer to it.
  EXPECT_EQ(d.slots()[2].attachment, "");

  const Skin* skin = d.defaultSkin();
  ASSERT_NE(skin, nullptr);
  // Attachments are looked up by slot index and name together. "torso" is found under slot 0 but
  // not under slot 1, and a miss gives null.
  const Attachment* torso = skin->find(0, "torso");
  ASSERT_NE(torso, nullptr);
  EXPECT_EQ(torso->path, "torso");
  EXPECT_FLOAT_EQ(torso->width, 40);
  EXPECT_FLOAT_EQ(torso->color.a, 128 / 255.f);
  EXPECT_EQ(skin->find(0, "shape"), nullptr);  // bounding boxes are not drawn
  // The name is only the key for the lookup and the path may differ from it: "hand" leads to
  // "hand_open", while "torso" above has a path equal to its name.
  EXPECT_EQ(skin->find(1, "hand")->path, "hand_open");
  EXPECT_EQ(skin->find(1, "fist")->path, "hand_fist");
  EXPECT_EQ(skin->find(1, "torso"), nullptr);

  const Animation* wave = d.findAnimation("wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_FLOAT_EQ(wave->duration, 2);
  // The count shows that a skipped timeline leaves no empty entry behind, and the empty log above
  // shows that skipping one is not reported as an error.
  EXPECT_EQ(wave->bones.size(), 3u);  // shear is skipped
  EXPECT_EQ(wave->attachments.size(), 1u);
  EXPECT_EQ(wave->colors.size(), 1u);
  EXPECT_EQ(wave->attachments[0].keys[1].name, "");
  // Timelines are picked by their property, so the checks do not depend on the order in which the
  // parser stores them.
  for (const BoneTimeline& t : wave->bones) {
    if (t.property == BoneTimeline::Property::Rotate) {
      EXPECT_EQ(t.keys[1].curve.type(), Curve::Type::Stepped);
    }
    if (t.property == BoneTimeline::Property::Scale) {
      EXPECT_EQ(t.keys[0].curve.type(), Curve::Type::Bezier);
      EXPECT_FLOAT_EQ(t.keys[0].a, 1);  // scale keys default to 1
      EXPECT_FLOAT_EQ(t.keys[1].b, 1);
    }
  }
  EXPECT_NE(d.findAnimation("late"), nullptr);
  EXPECT_EQ(d.findAnimation("Animation_1"), nullptr);
}

TEST(SkeletonData, ReadsTheNewerLayout) {
  const SkeletonData d = SkeletonData::parse(test::kNewSkeleton, 1, "new.json");
  ASSERT_FALSE(d.empty());
  ASSERT_EQ(d.skins().size(), 2u);
  // With two skins in the data, the default one is the one of that name.
  EXPECT_EQ(d.defaultSkin()->name, "default");
  EXPECT_FLOAT_EQ(d.defaultSkin()->find(0, "face")->width, 30);
  const Animation* nod = d.findAnimation("nod");
  ASSERT_NE(nod, nullptr);
  ASSERT_EQ(nod->bones.size(), 1u);
  EXPECT_FLOAT_EQ(nod->bones[0].keys[1].a, 40);
  EXPECT_FLOAT_EQ(nod->bones[0].keys[0].time, 0);  // a missing time is 0
  EXPECT_EQ(nod->bones[0].keys[0].curve.type(), Curve::Type::Bezier);
  EXPECT_FLOAT_EQ(nod->duration, 1);
}

// The same text as in the first test, at half scale. The torso's width goes from 40 to 20, while
// the arm's rotation stays 90 and the body's scaleX stays 2, as they were at scale 1.
TEST(SkeletonData, DataScaleAppliesToLengthsAndPositionsOnly) {
  const SkeletonData d = SkeletonData::parse(test::kOldSkeleton, 0.5f, "old.json");
  ASSERT_FALSE(d.empty());
  const BoneData& arm = d.bones()[d.findBone("arm")];
  EXPECT_FLOAT_EQ(arm.length, 25);
  EXPECT_FLOAT_EQ(arm.x, 5);
  EXPECT_FLOAT_EQ(arm.rotation, 90);
  EXPECT_FLOAT_EQ(d.bones()[d.findBone("body")].scaleX, 2);
  const Attachment* torso = d.defaultSkin()->find(0, "torso");
  EXPECT_FLOAT_EQ(torso->x, 2.5f);
  EXPECT_FLOAT_EQ(torso->width, 20);
  // Keys follow the same rule as the setup pose: translate keys are distances and shrink with the
  // data, scale keys are factors and stay as written.
  for (const BoneTimeline& t : d.findAnimation("wave")->bones) {
    if (t.property == BoneTimeline::Property::Translate) {
      EXPECT_FLOAT_EQ(t.keys[1].a, 10);
    }
    if (t.property == BoneTimeline::Property::Scale) {
      EXPECT_FLOAT_EQ(t.keys[1].a, 3);
    }
  }
}

// Builds a skeleton of n bones, with b0 as the root and the others its direct children. For n = 3
// that is b0, b1 and b2. The tree stays one level deep, so the number of bones is the only thing
// that grows.
std::string manyBones(int n) {
  std::string s = R"({"bones": [{"name": "b0"})";
  for (int i = 1; i < n; ++i) s += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b0"})";
  return s + "]}";
}

// Builds one rotate timeline of empty keys, which leaves their fields to the defaults. The comma
// is left out before the first key only, so 3 gives [{},{},{}].
std::string longTimeline(int keys) {
  std::string s = R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [)";
  for (int i = 0; i < keys; ++i) s += std::string(i ? "," : "") + "{}";
  return s + "]}}}}}";
}

TEST(SkeletonData, MalformedFilesGiveEmptyDataAndOneLogLine) {
  const std::string good = test::kOldSkeleton;
  // Splices the bones in as raw JSON, so they may be broken on purpose. Further fields go in
  // `rest`, which has to bring its own leading comma.
  auto with = [](const std::string& bones, const std::string& rest = "") {
    return R"({"bones": )" + bones + rest + "}";
  };
  const std::string root = R"([{"name": "root"}])";
  // Puts the fields into a mesh attachment of an otherwise good file, so that only they can cause
  // the refusal. The four braces close the attachment, the slot, the skin and the skins; with()
  // adds the last one.
  auto withMesh = [&](const std::string& fields) {
    return with(
        root,
        R"(, "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"m": {"type": "mesh", )" +
            fields + "}}}}");
  };
  // The same for a region, which is what an attachment without a "type" is read as.
  auto withRegion = [&](const std::string& fields) {
    return with(root, R"(, "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"r": {)" +
                          fields + "}}}}");
  };
  // The label names the case in a failure message. Some cases sit just past a limit: the triangle
  // index 3 with three points (0 to 2), or one bone more than kMaxBones. The weighted mesh gives
  // 15 vertex numbers for 6 uv numbers, where an unweighted one has as many of each.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not json", "bones: root"},
      {"nan literal", with(R"([{"name": "root", "x": NaN}])")},
      {"top-level array", "[1, 2, 3]"},
      {"no bones", R"({"slots": []})"},
      {"empty bones", with("[]")},
      {"bones not an array", with(R"({"name": "root"})")},
      {"bone not an object", with("[5]")},
      {"bone without name", with(R"([{"x": 1}])")},
      {"bone name a number", with(R"([{"name": 7}])")},
      {"two bones of one name", with(R"([{"name": "a"}, {"name": "a"}])")},
      {"unknown parent", with(R"([{"name": "a", "parent": "ghost"}])")},
      {"own parent", with(R"([{"name": "a", "parent": "a"}])")},
      {"cycle", with(R"([{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}])")},
      {"x is text", with(R"([{"name": "r", "x": "10"}])")},
      {"x absurd", with(R"([{"name": "r", "x": 1e300}])")},
      {"x beyond double", with(R"([{"name": "r", "x": 1e400}])")},
      {"too many bones", manyBones(SkeletonData::kMaxBones + 1)},
      {"slots not an array", with(root, R"(, "slots": {"a": 1})")},
      {"slot of unknown bone", with(root, R"(, "slots": [{"name": "s", "bone": "ghost"}])")},
      {"slot without bone", with(root, R"(, "slots": [{"name": "s"}])")},
      {"bad slot colour", with(root, R"(, "slots": [{"name": "s", "bone": "root", "color": "red"}])")},
      {"slot colour number", with(root, R"(, "slots": [{"name": "s", "bone": "root", "color": 255}])")},
      {"skins wrong type", with(root, R"(, "skins": 3)")},
      {"skin of unknown slot", with(root, R"(, "skins": {"default": {"ghost": {"a": {}}}})")},
      {"attachment not an object",
       with(root, R"(, "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"a": 1}}})")},
      {"negative width",
       with(
           root,
           R"(, "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"a": {"width": -5}}}})")},
      {"array skin without name", with(root, R"(, "skins": [{"attachments": {}}])")},
      {"core of three numbers", withRegion(R"("width": 40, "height": 20, "core": [1, 2, 3])")},
      {"core of a negative size", withRegion(R"("width": 40, "height": 20, "core": [1, 2, -3, 4])")},
      {"core holding text", withRegion(R"("width": 40, "height": 20, "core": [1, "2", 3, 4])")},
      {"core an object", withRegion(R"("width": 40, "height": 20, "core": {"x": 1})")},
      {"core absurd", withRegion(R"("width": 40, "height": 20, "core": [1e300, 0, 3, 4])")},
      {"mesh core of a negative size",
       withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 1, 0, 0, 1],
                  "core": [0, 0, 1, -1])")},
      {"mesh box of three numbers",
       withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 1, 0, 0, 1],
                  "box": [0, 0, 1])")},
      {"mesh without triangles", withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "vertices": [0, 0, 1, 0, 0, 1])")},
      {"weighted mesh", withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                                     "vertices": [1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1])")},
      {"mesh uv beyond the image",
       withMesh(R"("uvs": [0, 0, 1.5, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 1, 0, 0, 1])")},
      {"mesh triangle past its points",
       withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 3], "vertices": [0, 0, 1, 0, 0, 1])")},
      {"mesh triangles not in threes",
       withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1], "vertices": [0, 0, 1, 0, 0, 1])")},
      {"mesh vertex text",
       withMesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, "a", 1, 0, 0, 1])")},
      {"animations wrong type", with(root, R"(, "animations": [])")},
      {"animation of unknown bone",
       with(root, R"(, "animations": {"a": {"bones": {"ghost": {"rotate": [{}]}}}})")},
      {"animation of unknown slot",
       with(root, R"(, "animations": {"a": {"slots": {"ghost": {"color": [{}]}}}})")},
      {"timeline not an array",
       with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": {"time": 0}}}}})")},
      {"key not an object", with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": [0, 1]}}}})")},
      {"negative time",
       with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": -1}]}}}})")},
      {"time absurd",
       with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1e9}]}}}})")},
      {"unknown curve",
       with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": "bouncy"}]}}}})")},
      {"curve object",
       with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": {}}]}}}})")},
      {"curve text in array",
       with(root, R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": [0, "a", 1, 1]}]}}}})")},
      {"too many keys", longTimeline(SkeletonData::kMaxKeys + 1)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // A fresh capture for each case, so that the count of one line below belongs to this case
    // alone.
    LogCapture log;
    const SkeletonData d = SkeletonData::parse(text, 1, "bad.json");
    EXPECT_TRUE(d.empty());
    // Nothing read before the error may remain: a bad key in an animation comes with a perfectly
    // good bone, and the result must be empty all the same.
    EXPECT_TRUE(d.slots().empty());
    EXPECT_TRUE(d.animations().empty());
    // Guards lines[0] below. A failure here ends the whole test, so the cases after it are not
    // run.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("bad.json"), std::string::npos);
  }
  // The text is good here and the scale alone is at fault. NaN needs a case of its own because
  // comparisons such as `scale <= 0` are false for it.
  for (float scale :
       {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    LogCapture log;
    EXPECT_TRUE(SkeletonData::parse(test::kOldSkeleton, scale, "s.json").empty());
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST(SkeletonData, ReadsOpaqueCoresAndMeshBoxesInTheBonesSpaceTimesTheDataScale) {
  const SkeletonData d = SkeletonData::parse(
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "r"}],
          "skins": {"default": {"s": {
            "r": {"x": 3, "width": 40, "height": 20, "rotation": 30, "core": [-17.5, -9, 35, 18]},
            "m": {"type": "mesh", "width": 40, "height": 20, "uvs": [0, 1, 1, 1, 0.5, 0], "triangles": [0, 1, 2],
                  "vertices": [-20, -10, 20, -10, 0, 10], "core": [-5, -8, 10, 0], "box": [-20, -10, 40, 20]},
            "plain": {"width": 4, "height": 4}}}}})",
      2, "cores.json");
  ASSERT_FALSE(d.empty());
  const Skin& skin = *d.defaultSkin();
  // At scale 2 the numbers -17.5, -9, 35, 18 become -35, -18, 70, 36. The region's x of 3 does not
  // move the core either.
  EXPECT_EQ(skin.find(0, "r")->core, Rect(-35, -18, 70, 36));  // not turned with the region
  EXPECT_EQ(skin.find(0, "m")->core, Rect(-10, -16, 20, 0));   // an empty one is no core
  // A height of 0 is accepted and gives an empty core, whereas a negative one makes the whole file
  // malformed.
  EXPECT_TRUE(skin.find(0, "m")->core.size.empty());
  EXPECT_EQ(skin.find(0, "plain")->core, Rect());
  EXPECT_EQ(skin.find(0, "m")->box, Rect(-40, -20, 80, 40));
  EXPECT_EQ(skin.find(0, "r")->box, Rect());  // a region's own rectangle is its box already
}

TEST(SkeletonData, ReadsUnweightedMeshes) {
  // A square cut to a triangle: points in the bone's space, uvs over the
  // region from its top-left; the data scale reaches the points only.
  const SkeletonData d = SkeletonData::parse(
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
          "skins": {"default": {"s": {"m": {"type": "mesh", "path": "veil", "width": 40, "height": 20,
            "uvs": [0, 1, 1, 1, 0.5, 0], "triangles": [0, 1, 2], "vertices": [-20, -10, 20, -10, 0, 10],
            "hull": 3, "color": "ff000080"}}}}})",
      2, "mesh.json");
  ASSERT_FALSE(d.empty());
  const Attachment* m = d.defaultSkin()->find(0, "m");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isMesh());
  EXPECT_EQ(m->path, "veil");
  // Six numbers make three points. The size is asserted first because the next lines read index 2.
  ASSERT_EQ(m->meshVertices.size(), 3u);
  // The third point (0, 10) doubles to (0, 20), while its uv stays (0.5, 0), being a fraction of
  // the region and not a length.
  EXPECT_EQ(m->meshVertices[2], Vec2(0, 20));
  EXPECT_EQ(m->meshUvs[2], Vec2(0.5f, 0));
  EXPECT_EQ(m->meshTriangles, (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_FLOAT_EQ(m->width, 80);
  // The last two hex digits are the alpha: 80 is 128, or about 0.502 of 255.
  EXPECT_NEAR(m->color.a, 128 / 255.f, 1e-4);
}

// The bone limit is inclusive: kMaxBones loads here, and one more is refused among the malformed
// files.
TEST(SkeletonData, LimitsThemselvesAreAccepted) {
  EXPECT_EQ(SkeletonData::parse(manyBones(SkeletonData::kMaxBones), 1, "m").bones().size(),
            size_t(SkeletonData::kMaxBones));
  // The keys have no time, so all thousand fall on time 0; keys that share a time are not an
  // error.
  EXPECT_FALSE(SkeletonData::parse(longTimeline(1000), 1, "m").empty());
}

// The file gives the times 2, 0, 1 and they must come out as 0, 1, 2. The angle 10 in the middle
// shows that whole keys are moved, not just their times.
TEST(SkeletonData, UnsortedKeysAreOrderedByTime) {
  const SkeletonData d = SkeletonData::parse(
      R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [
          {"time": 2, "angle": 20}, {"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}}}})",
      1, "u");
  ASSERT_FALSE(d.empty());
  const auto& keys = d.animations()[0].bones[0].keys;
  EXPECT_FLOAT_EQ(keys[0].time, 0);
  EXPECT_FLOAT_EQ(keys[1].a, 10);
  EXPECT_FLOAT_EQ(keys[2].time, 2);
}

}  // namespace
}  // namespace eng
