/*
 * Turns a group name into its file list through the sprite frame cache, then either queues those
 * files for decoding or spares them while unused images are released.
 */
#include "game/app/texture_residency.h"

#include <unordered_set>
#include <vector>

#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace residency {

void preload(const std::string& group) {
  eng::TextureCache::instance().preloadAsync(eng::SpriteFrameCache::instance().groupFiles(group));
}

void keepOnly(const std::string& group) {
  auto& frames = eng::SpriteFrameCache::instance();
  std::unordered_set<std::string> keep;
  // A file listed in both groups is kept once.
  for (const std::string& g : {kMenus, group})
    for (std::string& f : frames.groupFiles(g)) keep.insert(std::move(f));
  frames.releaseUnused(keep);
}

}  // namespace residency
