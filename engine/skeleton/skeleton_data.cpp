/*
 * Builds skeleton data from JSON through SkeletonJsonReader and answers lookups by name, with
 * first-match scans over vectors and one hash map per slot inside a skin.
 */
#include "engine/skeleton/skeleton_data.h"

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_json_reader.h"

namespace eng {

const Attachment* Skin::find(int slot, std::string_view name) const {
  if (slot < 0 || size_t(slot) >= attachments.size() || name.empty()) return nullptr;
  const auto& m = attachments[slot];
  // The map is keyed by std::string, so the view has to be copied into a temporary key.
  const auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : &it->second;
}

SkeletonData SkeletonData::parse(std::string_view json, float scale, const std::string& sourceName) {
  SkeletonData data;
  SkeletonJsonReader reader(scale);
  if (!reader.read(json, data)) {
    log("SkeletonAnimation: cannot read skeleton \"%s\": %s", sourceName.c_str(), reader.error().c_str());
    // The reader may have stored bones or slots before it failed, so a fresh empty object is
    // returned and callers can test empty().
    return {};
  }
  return data;
}

int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const Animation& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

const Skin* SkeletonData::defaultSkin() const {
  for (const Skin& s : skins_)
    if (s.name == "default") return &s;
  return skins_.empty() ? nullptr : &skins_.front();
}

}  // namespace eng
