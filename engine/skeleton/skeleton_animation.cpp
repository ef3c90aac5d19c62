/*
 * Loads a skeleton and its atlas into a scene node, moves the node's animation tracks forward in
 * time and turns the resulting pose into textured triangles. A file that cannot be read still
 * yields a node, built on empty data. setAnimation() and update() change the tracks and then
 * rebuild the shared pose_, which draw(), getSkeletonBounds() and appendOpaqueCoresInWorld() read
 * afterwards. Page numbers taken from the atlas index pages_, so both lists must keep the same
 * order.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/draw_shortcuts.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite_covers.h"

namespace eng {

namespace {

// Far above any rig a game ships; a skeleton takes several times its file
// size once parsed, so a gigabyte file is refused rather than read.
constexpr size_t kMaxSkeletonBytes = 8u << 20;
constexpr size_t kMaxAtlasBytes = 1u << 20;

// Blends for premultiplied textures and colours.
BlendFunc blendFor(SlotBlend b) {
  switch (b) {
    case SlotBlend::Additive:
      return {BlendFunc::kOne, BlendFunc::kOne};
    case SlotBlend::Multiply:
      return {BlendFunc::kDstColor, BlendFunc::kOneMinusSrcAlpha};
    case SlotBlend::Screen:
      return {BlendFunc::kOne, BlendFunc::kOneMinusSrcColor};
    case SlotBlend::Normal:
      break;
  }
  return BlendFunc::premultiplied();
}

// Clamps before rounding, so out-of-range colour maths cannot wrap in the cast: 1.2 gives 255 and
// 0.5 gives 128. The opaque test below relies on the same rounding, where 0.999 counts as 255 but
// 0.99 becomes 252.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Keeps the trailing slash so that a page name can be appended directly: "a/b.atlas" gives "a/",
// and a bare file name gives an empty string.
std::string folderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale) {
  SkeletonData data;
  Atlas atlas;
  if (const FileBytes json = FileUtils::instance().readAsset(jsonFile, kMaxSkeletonBytes); json.ok())
    data = SkeletonData::parse(std::string(json.bytes.begin(), json.bytes.end()), scale, jsonFile);
  else
    log("SkeletonAnimation: cannot read skeleton \"%s\": %s", jsonFile.c_str(), json.reason().c_str());
  // Without bones there is nothing to dress, so the atlas is not read either.
  if (!data.empty()) {
    if (const FileBytes text = FileUtils::instance().readAsset(atlasFile, kMaxAtlasBytes); text.ok())
      atlas = Atlas::parse(std::string(text.bytes.begin(), text.bytes.end()), atlasFile);
    else
      log("SkeletonAnimation: cannot read atlas \"%s\": %s", atlasFile.c_str(), text.reason().c_str());
  }
  // The new node is handed to the autorelease pool, so a caller that wants to keep it must retain
  // it or add it to a parent.
  auto* node = new SkeletonAnimation(std::move(data), std::move(atlas), jsonFile, atlasFile);
  node->autorelease();
  return node;
}

// The pose is built from *data_, not from the moved-from parameter, so data_ must stay declared
// before pose_. Both calls in the body need atlas_ filled, and the report also reads data_ and
// file_.
SkeletonAnimation::SkeletonAnimation(SkeletonData data, Atlas atlas, std::string jsonFile,
                                     const std::string& atlasFile)
    : data_(std::make_unique<SkeletonData>(std::move(data))),
      atlas_(std::move(atlas)),
      pose_(std::make_unique<SkeletonPose>(*data_)),
      file_(std::move(jsonFile)) {
  loadPages(atlasFile);
  reportMissingRegions(atlasFile);
}

void SkeletonAnimation::loadPages(const std::string& atlasFile) {
  const std::string folder = folderOf(atlasFile);
  for (AtlasPage& page : atlas_.pages()) {
    Texture2D* t = TextureCache::instance().addImage(folder + page.name);  // logs a missing image
    // A missing image still adds a null entry; skipping it would shift the later pages and pair
    // regions with the wrong texture.
    pages_.emplace_back(t);
    // Newer atlases may leave the page size out; the image knows it.
    if (t && (page.width <= 0 || page.height <= 0)) {
      page.width = t->pixelsWide();
      page.height = t->pixelsHigh();
    }
  }
}

void SkeletonAnimation::reportMissingRegions(const std::string& atlasFile) const {
  // An empty atlas would make each attachment count as missing, so nothing is listed here.
  if (atlas_.empty()) return;
  std::vector<std::string> missing;
  for (const Skin& skin : data_->skins())
    for (const auto& slot : skin.attachments)
      for (const auto& [key, a] : slot)
        if (!atlas_.findRegion(a.path) && std::find(missing.begin(), missing.end(), a.path) == missing.end())
          missing.push_back(a.path);
  if (missing.empty()) return;
  std::string names;
  // Names at most five regions, while the count in the log line covers all distinct paths: seven
  // missing ones give the number 7, five quoted names and an ellipsis.
  for (size_t i = 0; i < missing.size() && i < 5; ++i) names += (i ? ", \"" : "\"") + missing[i] + "\"";
  if (missing.size() > 5) names += ", ...";
  log("SkeletonAnimation: \"%s\" lacks %zu region(s) of \"%s\": %s", atlasFile.c_str(), missing.size(),
      file_.c_str(), names.c_str());
}

void SkeletonAnimation::setToSetupPose() { pose_->setToSetupPose(); }

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  const Animation* a = data_->findAnimation(name);
  if (!a) {
    log("SkeletonAnimation: \"%s\" has no animation \"%s\"", file_.c_str(), name.c_str());
    return false;
  }
  // Overwrites the whole track, so setting the animation that is already playing restarts it at 0.
  // The stored pointer leads into data_, which lives as long as the node.
  tracks_[track] = {a, 0, loop};
  pose();  // shows the first frame before the next update
  return true;
}

void SkeletonAnimation::clearTrack(int track) { tracks_.erase(track); }

void SkeletonAnimation::clearTracks() { tracks_.clear(); }

std::string SkeletonAnimation::getAnimationName(int track) const {
  const auto it = tracks_.find(track);
  return it == tracks_.end() ? std::string() : it->second.animation->name;
}

float SkeletonAnimation::getTrackTime(int track) const {
  const auto it = tracks_.find(track);
  return it == tracks_.end() ? 0.f : it->second.time;
}

void SkeletonAnimation::pose() {
  if (tracks_.empty()) {
    pose_->updateWorldTransforms();
    return;
  }
  // Keys are offsets from the setup pose, so without this reset they would pile up frame after
  // frame. The map then yields tracks in ascending number, and world transforms come last because
  // they depend on the finished local values.
  pose_->setToSetupPose();
  for (const auto& [index, t] : tracks_) pose_->apply(*t.animation, t.time, t.loop);
  pose_->updateWorldTransforms();
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void SkeletonAnimation::update(float dt) {
  // Written as a negated comparison so that a NaN step is turned away along with zero and negative
  // ones. With no tracks the last pose simply stays.
  if (!(dt > 0) || tracks_.empty()) return;
  for (auto& [index, t] : tracks_) {
    // A looping track of 2 s at 1.9 s, stepped by 0.2 s, wraps to about 0.1 s. A track that does
    // not loop keeps counting past its duration, and getTrackTime() reports that larger value.
    t.time += dt * timeScale_;
    // Keep a looping time small so float precision holds over long sessions.
    if (t.loop && t.animation->duration > 0) t.time = std::fmod(t.time, t.animation->duration);
  }
  pose();
}

Rect SkeletonAnimation::getSkeletonBounds() const {
  // Uses its own list, leaving the buffers that draw() reuses untouched.
  SkeletonPose::DrawList list;
  pose_->appendTo(atlas_, list);
  if (list.positions.empty()) return {};
  float x0 = list.positions[0].x, x1 = x0, y0 = list.positions[0].y, y1 = y0;
  for (const Vec2& p : list.positions) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& m) {
  drawList_.clear();
  pose_->appendTo(atlas_, drawList_, drawShortcutsOn());
  const std::vector<SkeletonPose::Piece>& pieces = drawList_.pieces;
  const float opacity = getDisplayedOpacity() / 255.f;
  const Color3B& tint = getColor();
  // Runs of pieces on one page with one blend go to the renderer together.
  size_t i = 0;
  while (i < pieces.size()) {
    const int page = pieces[i].page;
    const SlotBlend blend = pieces[i].blend;
    vertices_.clear();
    indices_.clear();
    for (; i < pieces.size() && pieces[i].page == page && pieces[i].blend == blend; ++i) {
      const SkeletonPose::Piece& piece = pieces[i];
      // Colours are premultiplied here to suit the blends: red 1 with tint 128 and alpha 0.5 is
      // stored as 64, beside an alpha byte of 128.
      const float a = piece.color.a * opacity;
      const Color4B c{toByte(piece.color.r * tint.r / 255.f * a), toByte(piece.color.g * tint.g / 255.f * a),
                      toByte(piece.color.b * tint.b / 255.f * a), toByte(a)};
      const size_t base = vertices_.size();
      // Leaving the loop before i advances makes the outer loop start again with this same piece
      // at base 0. A full run of 65536 vertices uses indices 0 to 65535.
      if (base + piece.vertexCount > 65536) break;  // 16-bit indices: the rest goes in the next run
      for (uint32_t k = 0; k < piece.vertexCount; ++k) {
        const Vec2 p = m.apply(drawList_.positions[piece.firstVertex + k]);
        const Vec2& uv = drawList_.uvs[piece.firstVertex + k];
        vertices_.push_back({p.x, p.y, 0, c, uv.x, uv.y});
      }
      // A piece's indices count from its own first vertex, so they are shifted by its place in the
      // run: index 2 of a piece at base 4 becomes 6.
      for (uint32_t k = 0; k < piece.indexCount; ++k)
        indices_.push_back(uint16_t(base + drawList_.indices[piece.firstIndex + k]));
    }
    // The cast turns a negative page into a huge number, so one comparison rejects both ends. A
    // run without a texture is skipped.
    Texture2D* texture = size_t(page) < pages_.size() ? pages_[page].get() : nullptr;
    if (texture && !indices_.empty())
      renderer.drawTriangles(texture, nullptr, blendFor(blend), vertices_.data(), vertices_.size(),
                             indices_.data(), indices_.size());
  }
}

void SkeletonAnimation::appendOpaqueCoresInWorld(std::vector<Rect>& out) const {
  if (!shownWhole(*this)) return;
  const AffineTransform toWorld = getNodeToWorldTransform();
  const std::vector<SkeletonPose::Slot>& slots = pose_->slots();
  for (size_t s = 0; s < slots.size(); ++s) {
    const Attachment* a = slots[s].attachment;
    if (!a || a->core.size.empty()) continue;
    // Pose slots and data slots share one index: the pose holds the current colour and attachment,
    // the data holds the bone and blend.
    const SlotData& slot = data_->slots()[s];
    // As draw() colours it: opaque only where its alpha rounds to 255 (the
    // node's own colour tints, it never thins), and only the normal blend
    // leaves an opaque source as it is.
    if (slot.blend != SlotBlend::Normal || toByte(slots[s].color.a * a->color.a) != 255) continue;
    const AtlasRegion* region = SkeletonPose::drawnRegion(atlas_, *a);
    // draw() shows nothing for a page without a texture, so such an attachment must not be
    // reported as hiding what lies beneath it.
    if (!region || size_t(region->page) >= pages_.size() || !pages_[region->page]) continue;
    // The core goes from bone space through the bone's transform into node space, then to the
    // world. A turned core shrinks to an upright box within it, which may be empty.
    const Rect box = uprightBoxInside(toWorld.after(pose_->bones()[slot.bone].world), a->core);
    if (!box.size.empty()) out.push_back(box);
  }
}

void SkeletonAnimation::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("skeleton", file_);
  // Reports track 0 alone; the value is empty when that track is free, even if others are playing.
  out.emplace_back("animation", getAnimationName(0));
}

}  // namespace eng
