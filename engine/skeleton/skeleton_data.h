#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/skeleton/curve.h"

namespace eng {

// Setup pose of a bone, relative to its parent; rotation in degrees counter-
// clockwise, lengths in points (data scale applied).
struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones, always before this bone
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
  Color4F color;           // straight alpha
  SlotBlend blend = SlotBlend::Normal;
};

// An image shown on a bone: a textured rectangle centred on (x, y) in its
// bone's space (a region), or triangles over points of the image (a mesh),
// which lets a picture with big empty parts be drawn without them.
struct Attachment {
  std::string name;                                          // the name it is keyed by in its slot
  std::string path;                                          // atlas region to show (defaults to the name)
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // regions only
  float width = 0, height = 0;
  Color4F color;
  // Meshes only (unweighted): per point its place in the bone's space and
  // where it samples the region's image (0..1 from its top-left corner).
  std::vector<Vec2> meshVertices, meshUvs;
  std::vector<uint16_t> meshTriangles;  // multiple of 3, indexing the points
  // A mesh cut from a plain region to draw less of it: the upright rectangle
  // in the bone's space that the region's whole image spans (uvs 0..1), drawn
  // instead when the frame-cost shortcuts are off; empty for other meshes.
  Rect box;
  // An upright rectangle in the bone's space inside which every pixel the
  // attachment draws is opaque (filtering included); empty when unknown. What
  // it hides of what is drawn before it need not be drawn.
  Rect core;
  bool isMesh() const { return !meshTriangles.empty(); }
};

struct Skin {
  std::string name;
  // Per slot index: attachment name -> attachment. Kinds not drawn (bounding boxes, paths...) are left out.
  std::vector<std::unordered_map<std::string, Attachment>> attachments;
  const Attachment* find(int slot, std::string_view name) const;
};

// Keys of one bone property; values are offsets from the setup pose
// (rotate: degrees added, translate: points added, scale: factors).
struct BoneTimeline {
  enum class Property { Rotate, Translate, Scale };
  struct Key {
    float time = 0;
    float a = 0, b = 0;  // rotate: angle in a; translate, scale: x in a, y in b
    Curve curve;         // towards the next key
  };
  int bone = 0;
  Property property = Property::Rotate;
  std::vector<Key> keys;  // sorted by time, at least one
};

struct AttachmentTimeline {
  struct Key {
    float time = 0;
    std::string name;  // empty hides the slot's attachment
  };
  int slot = 0;
  std::vector<Key> keys;
};

struct ColorTimeline {
  struct Key {
    float time = 0;
    Color4F color;
    Curve curve;
  };
  int slot = 0;
  std::vector<Key> keys;
};

struct Animation {
  std::string name;
  float duration = 0;  // time of the last key, seconds
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;
};

// A skeleton as skeleton editors export it in JSON (engine/skeleton/FORMAT.md
// lists what is read): bones, slots in draw order, skins of region and mesh
// attachments and animations of bone and slot timelines.
class SkeletonData {
 public:
  static constexpr int kMaxBones = 1000;
  static constexpr int kMaxSlots = 1000;
  static constexpr int kMaxAnimations = 1000;
  static constexpr int kMaxKeys = 100000;       // per timeline
  static constexpr float kMaxMagnitude = 1e6f;  // any coordinate, angle or factor
  static constexpr float kMaxTime = 1e5f;       // seconds

  // Parses JSON text; lengths and positions are multiplied by `scale`.
  // Anything malformed (bad JSON, a known key of the wrong type, a number out
  // of range, an unknown bone or slot, a cycle of parents, too many entries, a
  // scale that is not positive) gives empty data and one log line naming
  // `sourceName`. Unknown keys and unsupported attachment or timeline kinds
  // are skipped.
  static SkeletonData parse(std::string_view json, float scale, const std::string& sourceName);

  bool empty() const { return bones_.empty(); }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const std::vector<Animation>& animations() const { return animations_; }

  int findBone(std::string_view name) const;                    // index, or -1
  int findSlot(std::string_view name) const;                    // index, or -1
  const Animation* findAnimation(std::string_view name) const;  // nullptr when unknown
  // The skin named "default", else the first one; nullptr when there is none.
  const Skin* defaultSkin() const;

 private:
  friend class SkeletonJsonReader;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  std::vector<Animation> animations_;
};

}  // namespace eng
