#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_preloader.h"

namespace eng {

class Texture2D;

// Textures by asset name. Every sprite gets its image here, so a name is read
// and decoded once per process (until removeAll()). Images can be decoded
// ahead of need on a worker thread (preloadAsync) and uploaded a few a frame
// (pumpPreloads), so that building a scene later decodes nothing.
class TextureCache {
 public:
  static TextureCache& instance();

  // The cached texture for `name` (the cache holds a reference), loaded through
  // FileUtils on first use. nullptr when the file is missing or not an image;
  // that is logged once per name. A name still being preloaded is finished
  // now (waited for, or decoded here if the worker has not started it): never twice.
  Texture2D* addImage(const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;  // nullptr when not loaded
  // Drops the cache's references (and the memory of failures); stops the
  // preloading worker first, waiting for the one file it may be decoding.
  void removeAll();
  size_t size() const { return textures_.size(); }
  // Drops the textures only this cache holds, but those named in `keep`:
  // their GL memory goes now. A name dropped is read again when next asked
  // for. Preloads under way are left alone.
  void releaseUnused(const std::unordered_set<std::string>& keep);
  // Pixels of the cached textures, in bytes at 4 a texel: what they hold on the GPU.
  size_t residentBytes() const;
  // Images addImage() read and decoded itself, on the drawing thread, since
  // no preload had them: each one a stall in the frame that asked.
  size_t decodedOnDemand() const { return decodedOnDemand_; }

  // Queues the names not loaded, failed or queued already, for decoding on the
  // worker thread. Without a GL context it does nothing: logic needs no pixels.
  void preloadAsync(const std::vector<std::string>& names);
  // Main thread, once a frame: makes textures of at most `maxUploads` finished
  // decodes. True when no preload is left.
  bool pumpPreloads(size_t maxUploads);
  void finishPreloads();  // waits for every queued preload and makes its texture
  // Queued, being decoded, or decoded and not yet a texture.
  bool isPreloading(const std::string& name) const { return preloader_.isPending(name); }
  // Share of the names queued since the cache was last idle that have their
  // texture (or failed); 1 when nothing is queued.
  float preloadProgress() const;

  // A new GL context is current and the old one took every texture with it:
  // queues each cached image whose texture is gone on the worker, to be
  // decoded again and uploaded into the same texture by pumpPreloads (the
  // sprites keep theirs), those drawn last first. Returns how many of them
  // were drawn after `drawClock` (Texture2D::drawClock()): the ones the
  // screen needs back before it can be drawn again.
  size_t reloadLostTextures(uint64_t drawClock);
  size_t neededReloadsLeft() const { return neededReloads_.size(); }

 private:
  TextureCache() = default;
  ~TextureCache();
  void install(TexturePreloader::Result result);  // the texture, or the failure, of a preload

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  std::unordered_set<std::string> failed_;
  std::unordered_set<std::string> neededReloads_;  // queued by reloadLostTextures, drawn last
  TexturePreloader preloader_;
  size_t preloadsQueued_ = 0, preloadsDone_ = 0;
  size_t decodedOnDemand_ = 0;
};

}  // namespace eng
