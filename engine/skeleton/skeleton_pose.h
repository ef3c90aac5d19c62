#pragma once

#include <cstdint>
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
    const Attachment* attachment = nullptr;  // nullptr: nothing shown
    Color4F color;
  };
  // One visible attachment ready to draw: its points and triangles in a DrawList.
  struct Piece {
    int slot = 0;
    int page = 0;
    Color4F color;  // slot colour times attachment colour, straight alpha
    SlotBlend blend = SlotBlend::Normal;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
  };
  // Points in skeleton space with their UVs (v = 0 at the page's top). A
  // region gives 4 points, bottom-left, bottom-right, top-left, top-right of
  // its own rectangle, and 2 triangles; a mesh its own points and triangles.
  struct DrawList {
    std::vector<Vec2> positions, uvs;
    std::vector<uint16_t> indices;
    std::vector<Piece> pieces;
    void clear();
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

  // Appends the visible attachments in draw order. Attachments whose region
  // is not in the atlas, or whose page size is unknown, are skipped. Without
  // `cutMeshes` a mesh cut from a box is drawn as that box, the plain way.
  void appendTo(const Atlas& atlas, DrawList& out, bool cutMeshes = true) const;
  // The region `a` is drawn from, or nullptr when appendTo skips it.
  static const AtlasRegion* drawnRegion(const Atlas& atlas, const Attachment& a);

 private:
  void setAttachment(int slot, std::string_view name);

  const SkeletonData& data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace eng
