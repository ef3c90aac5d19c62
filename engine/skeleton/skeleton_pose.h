#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// The current pose of a skeleton: local bone values, slot colours and
// attachments, and the world (skeleton space) transform of every bone.
// Holds a pointer to its data, which must outlive it.
class SkeletonPose {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local, as in BoneData
    AffineTransform world;                                     // bone space -> skeleton space
  };
  struct Slot {
    const RegionAttachment* attachment = nullptr;  // nullptr: nothing shown
    Color4F color;
  };
  // One region attachment ready to draw: corners in skeleton space and UVs
  // (v = 0 at the page's top), in the order bottom-left, bottom-right,
  // top-left, top-right of the attachment's own rectangle.
  struct Quad {
    int slot = 0;
    int page = 0;
    Vec2 corners[4];
    Vec2 uvs[4];
    Color4F color;  // slot colour times attachment colour, straight alpha
    SlotBlend blend = SlotBlend::Normal;
  };

  explicit SkeletonPose(const SkeletonData& data);  // starts in the setup pose

  // Bones, slot colours and attachments back to the setup pose.
  void setToSetupPose();
  // Sets what `animation` keys at `time` seconds (wrapped into its duration
  // when `loop`, else held at its end). Values the animation does not key
  // keep what they have; before a timeline's first key it changes nothing.
  void apply(const Animation& animation, float time, bool loop);
  // Recomputes world transforms from the local values, parents first.
  void updateWorldTransforms();

  const std::vector<Bone>& bones() const { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }

  // Appends the visible region attachments in draw order. Attachments whose
  // region is not in the atlas, or whose page size is unknown, are skipped.
  void appendQuads(const Atlas& atlas, std::vector<Quad>& out) const;

 private:
  void setAttachment(int slot, std::string_view name);

  const SkeletonData& data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace eng
