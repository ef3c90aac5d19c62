#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"

namespace eng {

// Fills SkeletonData from exported skeleton JSON, checking every value it
// reads; the first problem stops it with a message. Used by SkeletonData::parse.
class SkeletonJsonReader {
 public:
  explicit SkeletonJsonReader(float scale) : scale_(scale) {}

  // True on success; otherwise `data` is left partly filled and error() says why.
  bool read(std::string_view text, SkeletonData& data);
  const std::string& error() const { return error_; }

 private:
  using Json = nlohmann::json;

  bool readBones(const Json& root, SkeletonData& data);
  bool readSlots(const Json& root, SkeletonData& data);
  bool readSkins(const Json& root, SkeletonData& data);
  bool readSkin(const std::string& name, const Json& slots, SkeletonData& data);
  bool readAttachment(const std::string& key, const Json& j, Attachment& out, bool& drawn);
  bool readMesh(const std::string& key, const Json& j, Attachment& out);
  // An optional upright rectangle [x, y, w, h] of ours under `field` ("core", "box").
  bool readRect(const std::string& key, const Json& j, const char* field, Rect& out);
  bool readAnimation(const std::string& name, const Json& j, SkeletonData& data);
  bool readBoneTimeline(const Json& keys, BoneTimeline& out);
  bool readAttachmentTimeline(const Json& keys, AttachmentTimeline& out);
  bool readColorTimeline(const Json& keys, ColorTimeline& out);

  bool number(const Json& obj, const char* key, float fallback, float& out, float lo, float hi);
  bool number(const Json& obj, const char* key, float fallback, float& out);
  bool string(const Json& obj, const char* key, std::string& out, bool required);
  bool color(const Json& obj, const char* key, Color4F& out);
  bool curve(const Json& key, Curve& out);
  bool time(const Json& key, float& out) { return number(key, "time", 0, out, 0, SkeletonData::kMaxTime); }
  bool keyList(const Json& keys, const char* what);
  bool fail(std::string message);

  float scale_;
  std::string error_;
};

}  // namespace eng
