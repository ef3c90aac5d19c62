/*
 * Poses a skeleton and turns it into triangles. apply() samples an animation's keys at one time
 * and writes local bone values, slot colours and attachments; updateWorldTransforms() combines the
 * local values into one transform per bone; appendTo() carries the attachments through those
 * transforms into a DrawList, with UVs on the atlas pages. apply() does not refresh the world
 * transforms itself, so updateWorldTransforms() has to run after it and before appendTo(), or
 * attachments are drawn at their bones' previous places.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Translate, then rotate counter-clockwise (y up), then scale.
AffineTransform localTransform(float x, float y, float degrees, float sx, float sy) {
  // A point is scaled first, rotated next and moved last: at 90 degrees with sx 2, (1, 0) goes to
  // (x, y + 2).
  const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Index of the last key at or before t, or -1 before the first key.
template <typename Key>
int keyBefore(const std::vector<Key>& keys, float t) {
  // upper_bound finds the first key after t, and the result is one step back. Keys at 0, 0.5 and 1
  // give index 1 for t = 0.5, so a key counts from its own time on, and of several at one time the
  // last wins. The keys must be sorted by time.
  const auto it =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return int(it - keys.begin()) - 1;
}

// Eased progress from key i to key i + 1 at time t.
template <typename Key>
float progress(const std::vector<Key>& keys, int i, float t) {
  const float span = keys[i + 1].time - keys[i].time;
  const float p = span > 0 ? (t - keys[i].time) / span : 1.f;
  return keys[i].curve.apply(p);
}

float lerp(float a, float b, float p) { return a + (b - a) * p; }

}  // namespace

SkeletonPose::SkeletonPose(const SkeletonData& data) : data_(data), skin_(data.defaultSkin()) {
  bones_.resize(data_.bones().size());
  slots_.resize(data_.slots().size());
  setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_.bones()[i];
    bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, {}};
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_.slots()[i].color;
    setAttachment(int(i), data_.slots()[i].attachment);
  }
  updateWorldTransforms();
}

void SkeletonPose::setAttachment(int slot, std::string_view name) {
  // The slot keeps a pointer, not a copy. Without a default skin every slot shows nothing. `slot`
  // is not range-checked here, so apply() does that before calling.
  slots_[slot].attachment = skin_ ? skin_->find(slot, name) : nullptr;
}

void SkeletonPose::apply(const Animation& anim, float time, bool loop) {
  if (!std::isfinite(time)) time = 0;
  if (anim.duration > 0) {
    if (loop) {
      // fmod keeps the sign of the time, so a negative result is moved up by one duration: -0.25
      // in an animation of 1 second gives 0.75.
      time = std::fmod(time, anim.duration);
      if (time < 0) time += anim.duration;
    } else {
      time = std::clamp(time, 0.f, anim.duration);
    }
  } else {
    time = 0;
  }

  for (const BoneTimeline& tl : anim.bones) {
    // The cast turns a negative index into a huge one, so a single comparison refuses both ends.
    if (size_t(tl.bone) >= bones_.size()) continue;
    const int i = keyBefore(tl.keys, time);
    if (i < 0) continue;
    float a = tl.keys[i].a, b = tl.keys[i].b;
    if (size_t(i) + 1 < tl.keys.size()) {
      const float p = progress(tl.keys, i, time);
      // Angles are blended as plain numbers: 350 to 10 turns back through 180, not on through 360.
      a = lerp(a, tl.keys[i + 1].a, p);
      b = lerp(b, tl.keys[i + 1].b, p);
    }
    const BoneData& setup = data_.bones()[tl.bone];
    Bone& bone = bones_[tl.bone];
    // Results start from the setup pose, not from the bone's current values, so applying every
    // frame does not add up: setup rotation 30 with a key of 15 gives 45 each time.
    switch (tl.property) {
      case BoneTimeline::Property::Rotate:
        bone.rotation = setup.rotation + a;
        break;
      case BoneTimeline::Property::Translate:
        bone.x = setup.x + a;
        bone.y = setup.y + b;
        break;
      case BoneTimeline::Property::Scale:
        bone.scaleX = setup.scaleX * a;
        bone.scaleY = setup.scaleY * b;
        break;
    }
  }
  for (const AttachmentTimeline& tl : anim.attachments) {
    if (size_t(tl.slot) >= slots_.size()) continue;
    const int i = keyBefore(tl.keys, time);
    if (i >= 0) setAttachment(tl.slot, tl.keys[i].name);
  }
  for (const ColorTimeline& tl : anim.colors) {
    if (size_t(tl.slot) >= slots_.size()) continue;
    const int i = keyBefore(tl.keys, time);
    if (i < 0) continue;
    Color4F c = tl.keys[i].color;
    if (size_t(i) + 1 < tl.keys.size()) {
      const float p = progress(tl.keys, i, time);
      const Color4F& n = tl.keys[i + 1].color;
      c = {lerp(c.r, n.r, p), lerp(c.g, n.g, p), lerp(c.b, n.b, p), lerp(c.a, n.a, p)};
    }
    slots_[tl.slot].color = c;
  }
}

void SkeletonPose::updateWorldTransforms() {
  // One pass is enough because readBones() stores parents first, so a parent's world transform is
  // already fresh when its children use it.
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    const AffineTransform local = localTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    const int parent = data_.bones()[i].parent;  // always an earlier bone
    b.world = parent >= 0 ? bones_[parent].world.after(local) : local;
  }
}

void SkeletonPose::DrawList::clear() {
  positions.clear();
  uvs.clear();
  indices.clear();
  pieces.clear();
}

namespace {

// Where (u, v) of a region's own image (0..1 from its top-left) lies on its page.
Vec2 pageUv(const AtlasRegion& region, const AtlasPage& page, Vec2 uv) {
  const float pw = float(page.width), ph = float(page.height);
  const float x = float(region.x), y = float(region.y);
  const float w = float(region.width), h = float(region.height);
  // In the turned case below, an image 30 wide and 40 high at (10, 20) on a 100 x 100 page has its
  // top-left corner at (0.5, 0.2) and its top-right at (0.5, 0.5).
  if (!region.rotated) return {(x + uv.x * w) / pw, (y + uv.y * h) / ph};
  // Turned 90 degrees clockwise on the page: the image's top edge runs down
  // the right side of its h x w footprint, its left edge along the top.
  return {(x + (1 - uv.y) * h) / pw, (y + uv.x * w) / ph};
}

// A rectangle of bone space through `m` (bottom-left, bottom-right, top-left,
// top-right) showing the region's whole packed image, in two triangles.
void appendQuad(const AffineTransform& m, const Rect& r, const AtlasRegion& region, const AtlasPage& page,
                SkeletonPose::DrawList& out) {
  const float left = r.origin.x, bottom = r.origin.y;
  const float right = left + r.size.width, top = bottom + r.size.height;
  const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (int k = 0; k < 4; ++k) {
    out.positions.push_back(m.apply(corners[k]));
    out.uvs.push_back(pageUv(region, page, uvs[k]));
  }
  // Indices start at 0 for each quad, not at the list's current size, so uint16_t is enough
  // however long the list grows.
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
  out.indices.insert(out.indices.end(), kQuad, kQuad + 6);
}

}  // namespace

const AtlasRegion* SkeletonPose::drawnRegion(const Atlas& atlas, const Attachment& a) {
  const AtlasRegion* region = atlas.findRegion(a.path);
  if (!region || size_t(region->page) >= atlas.pages().size()) return nullptr;
  const AtlasPage& page = atlas.pages()[region->page];
  // These sizes are divisors in pageUv() and appendTo(), so zero must not get past this point.
  if (page.width <= 0 || page.height <= 0 || region->originalWidth <= 0 || region->originalHeight <= 0)
    return nullptr;
  return region;
}

void SkeletonPose::appendTo(const Atlas& atlas, DrawList& out, bool cutMeshes) const {
  for (size_t s = 0; s < slots_.size(); ++s) {
    const Attachment* a = slots_[s].attachment;
    if (!a) continue;
    const AtlasRegion* region = drawnRegion(atlas, *a);
    if (!region) continue;
    const AtlasPage& page = atlas.pages()[region->page];

    const SlotData& slotData = data_.slots()[s];
    Piece piece;
    piece.slot = int(s);
    piece.page = region->page;
    piece.blend = slotData.blend;
    const Color4F& sc = slots_[s].color;
    piece.color = {sc.r * a->color.r, sc.g * a->color.g, sc.b * a->color.b, sc.a * a->color.a};
    // Taken before any points are added; the counts at the end are the growth since then,
    // whichever branch ran.
    piece.firstVertex = uint32_t(out.positions.size());
    piece.firstIndex = uint32_t(out.indices.size());
    const AffineTransform& bone = bones_[slotData.bone].world;

    // A mesh whose box is empty goes on to its own triangles even without cutMeshes.
    if (a->isMesh() && !cutMeshes && !a->box.size.empty()) {
      appendQuad(bone, a->box, *region, page, out);
    } else if (a->isMesh()) {
      // Mesh points are in the bone's space; their UVs span the packed image.
      for (size_t i = 0; i < a->meshVertices.size(); ++i) {
        out.positions.push_back(bone.apply(a->meshVertices[i]));
        out.uvs.push_back(pageUv(*region, page, a->meshUvs[i]));
      }
      out.indices.insert(out.indices.end(), a->meshTriangles.begin(), a->meshTriangles.end());
    } else {
      // The packed part of the image inside the attachment's rectangle, which
      // stands for the untrimmed original.
      const float kx = a->width / float(region->originalWidth);
      const float ky = a->height / float(region->originalHeight);
      // An attachment 100 wide from an original 50 wide gives kx 2; an offset of 5 and a packed
      // width of 40 then put the left edge at -50 + 10 = -40 and make the quad 80 wide.
      const Rect packed(-a->width / 2 + region->offsetX * kx, -a->height / 2 + region->offsetY * ky,
                        region->width * kx, region->height * ky);
      appendQuad(bone.after(localTransform(a->x, a->y, a->rotation, a->scaleX, a->scaleY)), packed, *region,
                 page, out);
    }
    piece.vertexCount = uint32_t(out.positions.size()) - piece.firstVertex;
    piece.indexCount = uint32_t(out.indices.size()) - piece.firstIndex;
    out.pieces.push_back(piece);
  }
}

}  // namespace eng
