/*
 * Turns exported skeleton JSON into bones, slots, skins and animations, in that order, because the
 * later stages look up names in what the earlier ones stored in `data`. Bones are sorted so that
 * parents come first, and animation keys so that times never decrease. Lengths and positions are
 * multiplied by scale_ as they are read; angles, scale factors and UVs are not. The small helpers
 * report trouble through fail(), and its false travels up through the callers to read().
 */
#include "engine/skeleton/skeleton_json_reader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBBAA" or "RRGGBB".
bool parseHexColor(const std::string& s, Color4F& out) {
  if (s.size() != 8 && s.size() != 6) return false;
  // Alpha starts at 1 and stays so for the six-digit form, whose loop fills only three channels.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    const int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    ch[i] = float(hi * 16 + lo) / 255.f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// Every timeline reader ends with this sort, since SkeletonPose finds keys by binary search and
// readAnimation takes the last key as the latest. It is stable, so of two keys at the same time
// the one later in the file stays later and is the one that counts from that time on.
template <typename Key>
void sortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

bool SkeletonJsonReader::fail(std::string message) {
  // Callers up the chain add vaguer messages such as "bad bone"; keeping the first one preserves
  // the exact cause.
  if (error_.empty()) error_ = std::move(message);
  return false;
}

// A missing or null key gives the fallback, which is not itself checked against lo..hi, while a
// value of the wrong type or out of range stops the read.
bool SkeletonJsonReader::number(const Json& obj, const char* key, float fallback, float& out, float lo,
                                float hi) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    out = fallback;
    return true;
  }
  if (!it->is_number()) return fail(std::string("\"") + key + "\" is not a number");
  // Compared as a double, before narrowing to float, so a huge value cannot turn into infinity
  // unnoticed. Callers apply scale_ afterwards, so the limits hold for the numbers as written in
  // the file.
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) return fail(std::string("\"") + key + "\" is out of range");
  out = static_cast<float>(v);
  return true;
}

bool SkeletonJsonReader::number(const Json& obj, const char* key, float fallback, float& out) {
  return number(obj, key, fallback, out, -SkeletonData::kMaxMagnitude, SkeletonData::kMaxMagnitude);
}

// An optional string that is absent or null leaves `out` untouched, so the caller's preset acts as
// the default, as with "region" in readAttachment. A required one must be present and not empty.
bool SkeletonJsonReader::string(const Json& obj, const char* key, std::string& out, bool required) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) return fail(std::string("\"") + key + "\" is missing");
    return true;
  }
  if (!it->is_string()) return fail(std::string("\"") + key + "\" is not a string");
  out = it->get<std::string>();
  if (required && out.empty()) return fail(std::string("\"") + key + "\" is empty");
  return true;
}

bool SkeletonJsonReader::color(const Json& obj, const char* key, Color4F& out) {
  std::string hex;
  if (!string(obj, key, hex, false)) return false;
  if (hex.empty()) return true;
  if (!parseHexColor(hex, out)) return fail(std::string("\"") + key + "\" is not an RRGGBBAA colour");
  return true;
}

bool SkeletonJsonReader::curve(const Json& key, Curve& out) {
  out = Curve::linear();
  const auto it = key.find("curve");
  if (it == key.end() || it->is_null()) return true;
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    if (s == "stepped")
      out = Curve::stepped();
    else if (s != "linear")
      return fail("unknown curve \"" + s + "\"");
    return true;
  }
  float c[4];
  if (it->is_array()) {
    // The four-number form; other lengths (per-value curves) are drawn straight.
    if (it->size() != 4) return true;
    for (size_t i = 0; i < 4; ++i) {
      const Json& v = (*it)[i];
      // The type is tested first because get<double>() throws on a value that is not a number, and
      // nothing here catches it.
      if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e3)
        return fail("bad bezier curve");
      c[i] = static_cast<float>(v.get<double>());
    }
  } else if (it->is_number()) {
    // Older exports split it: "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2.
    if (!number(key, "curve", 0, c[0], -1e3f, 1e3f) || !number(key, "c2", 0, c[1], -1e3f, 1e3f) ||
        !number(key, "c3", 1, c[2], -1e3f, 1e3f) || !number(key, "c4", 1, c[3], -1e3f, 1e3f))
      return false;
  } else {
    return fail("\"curve\" has the wrong type");
  }
  // Control values missing from the split form fall back to 0, 1 and 1, so "curve": 0.25 alone
  // becomes bezier(0.25, 0, 1, 1).
  out = Curve::bezier(c[0], c[1], c[2], c[3]);
  return true;
}

// Shared entry check of the three timeline readers: it bounds the key count and makes sure each
// key is an object, so their loops can go straight to the fields.
bool SkeletonJsonReader::keyList(const Json& keys, const char* what) {
  if (!keys.is_array()) return fail(std::string("timeline \"") + what + "\" is not an array");
  if (keys.size() > size_t(SkeletonData::kMaxKeys))
    return fail(std::string("timeline \"") + what + "\" is too long");
  for (const Json& k : keys)
    if (!k.is_object()) return fail(std::string("a key of \"") + what + "\" is not an object");
  return true;
}

bool SkeletonJsonReader::read(std::string_view text, SkeletonData& data) {
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("the top level is not an object");
  // A zero or negative scale would collapse or mirror every position, and the later range checks
  // would not notice, as they look at values before scaling.
  if (!(scale_ > 0) || !std::isfinite(scale_) || scale_ > 1000) return fail("bad data scale");
  return readBones(root, data) && readSlots(root, data) && readSkins(root, data) && [&] {
    const auto anims = root.find("animations");
    if (anims == root.end() || anims->is_null()) return true;
    if (!anims->is_object()) return fail("\"animations\" is not an object");
    if (anims->size() > size_t(SkeletonData::kMaxAnimations)) return fail("too many animations");
    // nlohmann::json keeps object members sorted by key, so animations are stored in name order,
    // not file order.
    for (const auto& [name, a] : anims->items())
      if (!readAnimation(name, a, data)) return false;
    return true;
  }();
}

bool SkeletonJsonReader::readBones(const Json& root, SkeletonData& data) {
  const auto it = root.find("bones");
  if (it == root.end() || !it->is_array() || it->empty()) return fail("\"bones\" is missing or empty");
  if (it->size() > size_t(SkeletonData::kMaxBones)) return fail("too many bones");

  std::vector<BoneData> bones;
  std::vector<std::string> parents;
  std::unordered_map<std::string, int> byName;
  for (const Json& b : *it) {
    if (!b.is_object()) return fail("a bone is not an object");
    BoneData bone;
    std::string parent;
    if (!string(b, "name", bone.name, true) || !string(b, "parent", parent, false) ||
        !number(b, "length", 0, bone.length) || !number(b, "x", 0, bone.x) || !number(b, "y", 0, bone.y) ||
        !number(b, "rotation", 0, bone.rotation) || !number(b, "scaleX", 1, bone.scaleX) ||
        !number(b, "scaleY", 1, bone.scaleY))
      return fail("bad bone");
    // emplace refuses a name already there, so the index in the map always matches the bone's
    // place in `bones`, which is still in file order.
    if (!byName.emplace(bone.name, int(bones.size())).second) return fail("bone \"" + bone.name + "\" twice");
    bone.length *= scale_;
    bone.x *= scale_;
    bone.y *= scale_;
    bones.push_back(std::move(bone));
    parents.push_back(std::move(parent));
  }

  // Exports list parents first; order by depth anyway so that a file that
  // does not still works, and refuse parents that are unknown or circular.
  const int n = int(bones.size());
  std::vector<int> parentOf(n, -1), depth(n, 0);
  for (int i = 0; i < n; ++i) {
    if (parents[i].empty()) continue;
    const auto p = byName.find(parents[i]);
    if (p == byName.end())
      return fail("bone \"" + bones[i].name + "\" has unknown parent \"" + parents[i] + "\"");
    parentOf[i] = p->second;
  }
  // Walks up from each bone and counts its ancestors. A proper chain has at most n - 1, so passing
  // n means the walk goes in a circle: a single bone that names itself counts 1, then 2 > 1, and
  // is refused.
  for (int i = 0; i < n; ++i) {
    for (int p = parentOf[i]; p >= 0; p = parentOf[p])
      if (++depth[i] > n) return fail("bone \"" + bones[i].name + "\" is its own ancestor");
  }
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // `order` lists old indices by depth and newIndex is its inverse. With C (child of B), A (root)
  // and B (child of A) at 0, 1, 2, the depths are 2, 0, 1, so order is 1, 2, 0 and newIndex is 2,
  // 0, 1. Bones of equal depth keep their file order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });
  std::vector<int> newIndex(n);
  for (int i = 0; i < n; ++i) newIndex[order[i]] = i;
  for (int i = 0; i < n; ++i) {
    BoneData& b = bones[order[i]];
    // The parent index has to be translated as well: C's old parent index 2 becomes newIndex[2] =
    // 1, where B now stands.
    b.parent = parentOf[order[i]] < 0 ? -1 : newIndex[parentOf[order[i]]];
    data.bones_.push_back(std::move(b));
  }
  return true;
}

// Slots keep their file order, which is the order SkeletonPose::appendTo draws them in.
bool SkeletonJsonReader::readSlots(const Json& root, SkeletonData& data) {
  const auto it = root.find("slots");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_array()) return fail("\"slots\" is not an array");
  if (it->size() > size_t(SkeletonData::kMaxSlots)) return fail("too many slots");
  for (const Json& s : *it) {
    if (!s.is_object()) return fail("a slot is not an object");
    SlotData slot;
    std::string bone, blend;
    if (!string(s, "name", slot.name, true) || !string(s, "bone", bone, true) ||
        !string(s, "attachment", slot.attachment, false) || !color(s, "color", slot.color) ||
        !string(s, "blend", blend, false))
      return fail("bad slot");
    slot.bone = data.findBone(bone);
    if (slot.bone < 0) return fail("slot \"" + slot.name + "\" has unknown bone \"" + bone + "\"");
    if (data.findSlot(slot.name) >= 0) return fail("slot \"" + slot.name + "\" twice");
    // A blend name other than these three is not an error; the slot keeps SlotData's default.
    if (blend == "additive")
      slot.blend = SlotBlend::Additive;
    else if (blend == "multiply")
      slot.blend = SlotBlend::Multiply;
    else if (blend == "screen")
      slot.blend = SlotBlend::Screen;
    data.slots_.push_back(std::move(slot));
  }
  return true;
}

bool SkeletonJsonReader::readSkins(const Json& root, SkeletonData& data) {
  const auto it = root.find("skins");
  if (it == root.end() || it->is_null()) return true;
  if (it->is_object()) {  // older exports: {"default": {slot: {attachment: {...}}}}
    for (const auto& [name, slots] : it->items())
      if (!readSkin(name, slots, data)) return false;
    return true;
  }
  if (!it->is_array()) return fail("\"skins\" is neither an object nor an array");
  for (const Json& s : *it) {  // newer: [{"name": "default", "attachments": {...}}]
    if (!s.is_object()) return fail("a skin is not an object");
    std::string name;
    if (!string(s, "name", name, true)) return false;
    const auto att = s.find("attachments");
    if (!readSkin(name, att == s.end() ? Json::object() : *att, data)) return false;
  }
  return true;
}

// Walks from slot name to attachment key to attachment. The skin's list gets one entry per slot,
// so a slot index serves directly as the position, also for slots the skin leaves empty. The slots
// must therefore be complete before the first skin is read.
bool SkeletonJsonReader::readSkin(const std::string& name, const Json& slots, SkeletonData& data) {
  if (!slots.is_object()) return fail("skin \"" + name + "\" is not an object");
  if (data.skins_.size() >= size_t(SkeletonData::kMaxSlots)) return fail("too many skins");
  Skin skin;
  skin.name = name;
  skin.attachments.resize(data.slots_.size());
  size_t total = 0;
  for (const auto& [slotName, attachments] : slots.items()) {
    const int slot = data.findSlot(slotName);
    if (slot < 0) return fail("skin \"" + name + "\" names unknown slot \"" + slotName + "\"");
    if (!attachments.is_object()) return fail("attachments of slot \"" + slotName + "\" are not an object");
    total += attachments.size();
    if (total > size_t(SkeletonData::kMaxKeys)) return fail("too many attachments");
    for (const auto& [key, a] : attachments.items()) {
      Attachment attachment;
      bool drawn = false;
      if (!readAttachment(key, a, attachment, drawn)) return false;
      if (drawn) skin.attachments[slot][key] = std::move(attachment);
    }
  }
  data.skins_.push_back(std::move(skin));
  return true;
}

// `drawn` tells the caller whether to keep `r`: an unsupported type returns true with `drawn`
// false, so the file still loads, while a false return means an error.
bool SkeletonJsonReader::readAttachment(const std::string& key, const Json& a, Attachment& r, bool& drawn) {
  if (!a.is_object()) return fail("attachment \"" + key + "\" is not an object");
  std::string type = "region";
  if (!string(a, "type", type, false)) return false;
  drawn = type == "region" || type == "mesh";
  if (!drawn) return true;  // bounding boxes, paths... are not drawn by this player
  std::string name;
  if (!string(a, "name", name, false) || !string(a, "path", r.path, false)) return false;
  r.name = key;
  // The image is chosen by path, then name, then key: key "head" with name "head-1" and no path
  // gives path "head-1".
  if (r.path.empty()) r.path = name.empty() ? key : name;
  if (!readRect(key, a, "core", r.core)) return false;
  // A mesh's points are already placed in the bone's space, so x, y, rotation and scale are not
  // read for it.
  if (type == "mesh") return readMesh(key, a, r) && readRect(key, a, "box", r.box);
  constexpr float kMax = SkeletonData::kMaxMagnitude;
  if (!number(a, "x", 0, r.x) || !number(a, "y", 0, r.y) || !number(a, "rotation", 0, r.rotation) ||
      !number(a, "scaleX", 1, r.scaleX) || !number(a, "scaleY", 1, r.scaleY) ||
      !number(a, "width", 0, r.width, 0, kMax) || !number(a, "height", 0, r.height, 0, kMax) ||
      !color(a, "color", r.color))
    return fail("bad attachment \"" + key + "\"");
  r.x *= scale_;
  r.y *= scale_;
  r.width *= scale_;
  r.height *= scale_;
  return true;
}

// UVs and vertices become parallel lists with one entry per point, and the triangles index both.
// The size checks ahead of the loops keep the reads at 2 * i + 1 inside the arrays: 4 points need
// 8 numbers in each.
bool SkeletonJsonReader::readMesh(const std::string& key, const Json& a, Attachment& r) {
  const std::string bad = "bad mesh \"" + key + "\": ";
  const auto uvs = a.find("uvs"), vertices = a.find("vertices"), triangles = a.find("triangles");
  if (uvs == a.end() || vertices == a.end() || triangles == a.end() || !uvs->is_array() ||
      !vertices->is_array() || !triangles->is_array())
    return fail(bad + "uvs, vertices and triangles must be arrays");
  // Weighted meshes list bones per point, so their vertices outnumber the uvs.
  if (uvs->size() % 2 != 0 || uvs->size() != vertices->size())
    return fail(bad + "vertices must be one x, y pair per uv pair (weighted meshes are not read)");
  const size_t points = uvs->size() / 2;
  // Indices are stored as uint16_t; 65535 points make 65534 the highest index, which still fits.
  if (points < 3 || points > 65535) return fail(bad + "needs 3 to 65535 points");
  if (triangles->empty() || triangles->size() % 3 != 0 ||
      triangles->size() > size_t(SkeletonData::kMaxKeys) * 3)
    return fail(bad + "triangles must be a non-empty multiple of 3");
  const auto finite = [](const Json& v, float lo, float hi, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(d >= lo && d <= hi)) return false;
    out = float(d);
    return true;
  };
  constexpr float kMax = SkeletonData::kMaxMagnitude;
  r.meshUvs.resize(points);
  r.meshVertices.resize(points);
  for (size_t i = 0; i < points; ++i) {
    Vec2& uv = r.meshUvs[i];
    Vec2& p = r.meshVertices[i];
    if (!finite((*uvs)[2 * i], 0, 1, uv.x) || !finite((*uvs)[2 * i + 1], 0, 1, uv.y))
      return fail(bad + "a uv is not a number from 0 to 1");
    if (!finite((*vertices)[2 * i], -kMax, kMax, p.x) || !finite((*vertices)[2 * i + 1], -kMax, kMax, p.y))
      return fail(bad + "a vertex is not a number within range");
    p.x *= scale_;
    p.y *= scale_;
  }
  r.meshTriangles.resize(triangles->size());
  for (size_t i = 0; i < triangles->size(); ++i) {
    const Json& t = (*triangles)[i];
    // An index written as 2.0 is parsed as floating point and refused here. The range test comes
    // before the narrowing to uint16_t, which would otherwise wrap 65536 to 0.
    if (!t.is_number_integer() || t.get<long long>() < 0 || t.get<long long>() >= (long long)points)
      return fail(bad + "a triangle names a point it does not have");
    r.meshTriangles[i] = uint16_t(t.get<long long>());
  }
  if (!number(a, "width", 0, r.width, 0, kMax) || !number(a, "height", 0, r.height, 0, kMax) ||
      !color(a, "color", r.color))
    return fail("bad attachment \"" + key + "\"");
  r.width *= scale_;
  r.height *= scale_;
  return true;
}

bool SkeletonJsonReader::readRect(const std::string& key, const Json& a, const char* field, Rect& out) {
  const auto it = a.find(field);
  if (it == a.end() || it->is_null()) return true;
  const std::string bad = "bad attachment \"" + key + "\": \"" + field + "\" ";
  if (!it->is_array() || it->size() != 4) return fail(bad + "is not [x, y, w, h]");
  float v[4];
  for (size_t i = 0; i < 4; ++i) {
    const Json& n = (*it)[i];
    if (!n.is_number()) return fail(bad + "holds something not a number");
    // The first two numbers may be negative, the sizes start at 0, and the limits apply before
    // scaling. With scale_ 0.5, [-10, 0, 40, 20] gives Rect(-5, 0, 20, 10).
    const double d = n.get<double>(), lo = i < 2 ? -SkeletonData::kMaxMagnitude : 0;
    if (!(d >= lo && d <= SkeletonData::kMaxMagnitude))
      return fail(bad + "is out of range or of a negative size");
    v[i] = float(d) * scale_;
  }
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

// Builds the animation aside and stores it only once everything in it has been read. Unknown bones
// or slots are errors, while unknown kinds of timeline are skipped.
bool SkeletonJsonReader::readAnimation(const std::string& name, const Json& j, SkeletonData& data) {
  if (!j.is_object()) return fail("animation \"" + name + "\" is not an object");
  Animation anim;
  anim.name = name;

  if (const auto bones = j.find("bones"); bones != j.end() && !bones->is_null()) {
    if (!bones->is_object()) return fail("bones of animation \"" + name + "\" are not an object");
    for (const auto& [boneName, timelines] : bones->items()) {
      const int bone = data.findBone(boneName);
      if (bone < 0) return fail("animation \"" + name + "\" names unknown bone \"" + boneName + "\"");
      if (!timelines.is_object()) return fail("timelines of bone \"" + boneName + "\" are not an object");
      for (const auto& [kind, keys] : timelines.items()) {
        BoneTimeline t;
        t.bone = bone;
        if (kind == "rotate")
          t.property = BoneTimeline::Property::Rotate;
        else if (kind == "translate")
          t.property = BoneTimeline::Property::Translate;
        else if (kind == "scale")
          t.property = BoneTimeline::Property::Scale;
        else
          continue;  // shear and newer split timelines are not played
        if (!readBoneTimeline(keys, t)) return false;
        // Empty timelines are left out, which lastKey below relies on: back() on an empty vector
        // is undefined.
        if (!t.keys.empty()) anim.bones.push_back(std::move(t));
      }
    }
  }
  if (const auto slots = j.find("slots"); slots != j.end() && !slots->is_null()) {
    if (!slots->is_object()) return fail("slots of animation \"" + name + "\" are not an object");
    for (const auto& [slotName, timelines] : slots->items()) {
      const int slot = data.findSlot(slotName);
      if (slot < 0) return fail("animation \"" + name + "\" names unknown slot \"" + slotName + "\"");
      if (!timelines.is_object()) return fail("timelines of slot \"" + slotName + "\" are not an object");
      for (const auto& [kind, keys] : timelines.items()) {
        if (kind == "attachment") {
          AttachmentTimeline t;
          t.slot = slot;
          if (!readAttachmentTimeline(keys, t)) return false;
          if (!t.keys.empty()) anim.attachments.push_back(std::move(t));
        } else if (kind == "color" || kind == "rgba") {
          ColorTimeline t;
          t.slot = slot;
          if (!readColorTimeline(keys, t)) return false;
          if (!t.keys.empty()) anim.colors.push_back(std::move(t));
        }
      }
    }
  }

  // Sorted keys make back() the latest of its timeline, and the longest timeline sets the
  // duration: bones ending at 1.0 and colours at 1.5 give 1.5.
  auto lastKey = [&](const auto& timelines) {
    for (const auto& t : timelines) anim.duration = std::max(anim.duration, t.keys.back().time);
  };
  lastKey(anim.bones);
  lastKey(anim.attachments);
  lastKey(anim.colors);
  data.animations_.push_back(std::move(anim));
  return true;
}

// Keys hold changes relative to the setup pose, not final values; SkeletonPose::apply adds or
// multiplies them in. t.property must be set before the call, since it picks the fields to read.
bool SkeletonJsonReader::readBoneTimeline(const Json& keys, BoneTimeline& t) {
  if (!keyList(keys, "bone")) return false;
  for (const Json& k : keys) {
    BoneTimeline::Key key;
    if (!time(k, key.time) || !curve(k, key.curve)) return false;
    bool ok = true;
    switch (t.property) {
      case BoneTimeline::Property::Rotate:
        // Newer exports call the angle "value".
        ok = k.contains("value") ? number(k, "value", 0, key.a) : number(k, "angle", 0, key.a);
        break;
      case BoneTimeline::Property::Translate:
        ok = number(k, "x", 0, key.a) && number(k, "y", 0, key.b);
        // Offsets are lengths and so take scale_: x 40 at scale 0.5 becomes 20. A failed read
        // passes through here too, but the `ok` test below then drops its key.
        key.a *= scale_;
        key.b *= scale_;
        break;
      case BoneTimeline::Property::Scale:
        ok = number(k, "x", 1, key.a) && number(k, "y", 1, key.b);
        break;
    }
    if (!ok) return false;
    t.keys.push_back(key);
  }
  sortKeys(t.keys);
  return true;
}

// Attachment keys have no curve, because a swap is not blended: SkeletonPose::apply uses the name
// of the last key reached.
bool SkeletonJsonReader::readAttachmentTimeline(const Json& keys, AttachmentTimeline& t) {
  if (!keyList(keys, "attachment")) return false;
  for (const Json& k : keys) {
    AttachmentTimeline::Key key;
    if (!time(k, key.time) || !string(k, "name", key.name, false)) return false;
    t.keys.push_back(std::move(key));
  }
  sortKeys(t.keys);
  return true;
}

bool SkeletonJsonReader::readColorTimeline(const Json& keys, ColorTimeline& t) {
  if (!keyList(keys, "color")) return false;
  for (const Json& k : keys) {
    ColorTimeline::Key key;
    if (!time(k, key.time) || !curve(k, key.curve) || !color(k, "color", key.color)) return false;
    t.keys.push_back(key);
  }
  sortKeys(t.keys);
  return true;
}

}  // namespace eng
