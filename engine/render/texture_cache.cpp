#include "engine/render/texture_cache.h"

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/texture2d.h"

namespace eng {

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TextureCache::~TextureCache() { removeAll(); }

Texture2D* TextureCache::addImage(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) {
    FileUtils::instance().noteRequest(name);  // a cache hit is still a request for the asset
    return it->second.get();
  }
  if (failed_.count(name)) {
    FileUtils::instance().noteRequest(name);
    return nullptr;
  }
  auto bytes = FileUtils::instance().readBytes(name);
  if (!bytes) {
    log("missing image %s", name.c_str());
    failed_.insert(name);
    return nullptr;
  }
  std::string error;
  Texture2D* texture = Texture2D::createWithImageData(std::move(*bytes), name, &error);
  if (!texture) {
    log("broken image %s: %s", name.c_str(), error.c_str());
    failed_.insert(name);
    return nullptr;
  }
  textures_.emplace(name, texture);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() {
  textures_.clear();
  failed_.clear();
}

}  // namespace eng
