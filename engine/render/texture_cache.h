#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture2d.h"

namespace eng {

class Texture2D;

// Textures by asset name. Every sprite gets its image here, so a name is read
// and decoded once per process (until removeAll()).
class TextureCache {
 public:
  static TextureCache& instance();

  // The cached texture for `name` (the cache holds a reference), loaded through
  // FileUtils on first use. nullptr when the file is missing or not an image;
  // that is logged once per name.
  Texture2D* addImage(const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;  // nullptr when not loaded
  void removeAll();  // drops the cache's references (and the memory of failures)
  size_t size() const { return textures_.size(); }

 private:
  TextureCache() = default;
  ~TextureCache();

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  std::unordered_set<std::string> failed_;
};

}  // namespace eng
