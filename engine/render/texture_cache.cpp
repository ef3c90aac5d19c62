/*
 * Keeps one shared texture per asset name, filling it either by decoding on the spot or from
 * results the preloader's worker has ready. Both preloads and reloads after a context loss end in
 * install(), which creates or refills the texture, records failures and advances the progress
 * counters. The maps and counters have no lock of their own, so they stay on the thread that
 * draws; only the preloader shares data with its worker.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/texture2d.h"

namespace eng {

namespace {

void logUnreadable(const std::string& name, FileRead status, const std::string& reason) {
  if (status == FileRead::kMissing)
    log("missing image %s", name.c_str());
  else
    log("cannot read image %s: %s", name.c_str(), reason.c_str());
}

}  // namespace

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
  // A failed name stays failed until removeAll(), so a sprite asking again each frame costs
  // neither a read nor a log line.
  if (failed_.count(name)) {
    FileUtils::instance().noteRequest(name);
    return nullptr;
  }
  // Tried before reading the file, since a name queued, being decoded or finished would otherwise
  // be decoded a second time. install() may have recorded a failure instead, and the lookup then
  // gives nullptr.
  if (auto preloaded = preloader_.take(name)) {
    FileUtils::instance().noteRequest(name);
    install(std::move(*preloaded));
    return getTextureForKey(name);
  }
  // Counted before the read, so a missing or broken file adds one as well.
  ++decodedOnDemand_;
  FileBytes read = FileUtils::instance().readAsset(name, kMaxAssetBytes);
  if (!read.ok()) {
    logUnreadable(name, read.status, read.reason());
    failed_.insert(name);
    return nullptr;
  }
  std::string error;
  Texture2D* texture = Texture2D::createWithImageData(std::move(read.bytes), name, &error);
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
  preloader_.stop();
  // Jobs dropped by stop() never reach install(), so without this reset pumpPreloads() would go on
  // reporting work left.
  preloadsQueued_ = preloadsDone_ = 0;
  textures_.clear();
  failed_.clear();
  neededReloads_.clear();
}

void TextureCache::releaseUnused(const std::unordered_set<std::string>& keep) {
  // A count of 1 means the map's own reference is the last one. erase() returns the next valid
  // iterator, so the walk survives removals.
  for (auto it = textures_.begin(); it != textures_.end();)
    it = it->second->referenceCount() == 1 && !keep.count(it->first) ? textures_.erase(it) : std::next(it);
}

size_t TextureCache::residentBytes() const {
  size_t bytes = 0;
  // Widened before multiplying, so the product is not computed in int: 512 x 256 gives 524288
  // bytes.
  for (const auto& [_, t] : textures_) bytes += size_t(t->pixelsWide()) * size_t(t->pixelsHigh()) * 4;
  return bytes;
}

void TextureCache::preloadAsync(const std::vector<std::string>& names) {
  if (!GLContextState::isCurrent()) return;
  for (const std::string& name : names) {
    // A name listed twice is queued once: after the first enqueue it is pending until its result
    // is taken.
    if (textures_.count(name) || failed_.count(name) || preloader_.isPending(name)) continue;
    preloader_.enqueue(name, FileUtils::instance().fullPath(name));
    ++preloadsQueued_;
  }
}

bool TextureCache::pumpPreloads(size_t maxUploads) {
  if (preloadsQueued_ == 0) return true;
  for (TexturePreloader::Result& r : preloader_.takeFinished(maxUploads)) install(std::move(r));
  return preloadsQueued_ == 0;
}

void TextureCache::finishPreloads() {
  while (auto r = preloader_.takeNext()) install(std::move(*r));
}

float TextureCache::preloadProgress() const {
  // Names queued mid-batch pull the share back: 2 done of 4 is 0.5, and 4 more make it 2 of 8,
  // 0.25.
  return preloadsQueued_ == 0 ? 1.0f : float(preloadsDone_) / float(preloadsQueued_);
}

size_t TextureCache::reloadLostTextures(uint64_t drawClock) {
  if (!GLContextState::isCurrent()) return 0;
  // Pointers to the map's keys stay valid here, as nothing is added to or removed from textures_
  // before the loop below ends. Textures with an empty path are left out, having no file to read.
  std::vector<std::pair<const std::string*, Texture2D*>> lost;
  for (const auto& [name, texture] : textures_)
    if (!texture->name() && !texture->path().empty() && !preloader_.isPending(name))
      lost.emplace_back(&name, texture.get());
  // The worker takes them in order: what the screen showed last comes back first.
  std::sort(lost.begin(), lost.end(),
            [](const auto& a, const auto& b) { return a.second->lastDrawn() > b.second->lastDrawn(); });
  for (const auto& [name, texture] : lost) {
    preloader_.enqueue(*name, FileUtils::instance().fullPath(*name));
    ++preloadsQueued_;
    if (texture->lastDrawn() > drawClock) neededReloads_.insert(*name);
  }
  return neededReloads_.size();
}

// Call it once for each result taken from the preloader, failures included: the count below closes
// the batch only when every queued name has come through.
void TextureCache::install(TexturePreloader::Result r) {
  neededReloads_.erase(r.name);  // whatever became of it, the screen waits no longer
  if (auto it = textures_.find(r.name); it != textures_.end()) {
    // A reload after a context loss. A failure leaves the texture to read
    // its file again at its first bind, which logs why it cannot.
    if (r.ok) it->second->reuploadDecoded(std::move(r.image));
  } else if (r.missing) {
    logUnreadable(r.name, r.read, r.error);
    failed_.insert(r.name);
  } else if (!r.ok) {
    log("broken image %s: %s", r.name.c_str(), r.error.c_str());
    failed_.insert(r.name);
  } else if (Texture2D* t = Texture2D::createWithDecodedImage(std::move(r.image), r.name)) {
    textures_.emplace(r.name, t);
  } else {
    failed_.insert(r.name);
  }
  // Counted once the last queued name is in: progress starts again from 0 with the next batch.
  if (++preloadsDone_ >= preloadsQueued_) preloadsQueued_ = preloadsDone_ = 0;
}

}  // namespace eng
