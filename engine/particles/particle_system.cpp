#include "engine/particles/particle_system.h"

#include <sys/stat.h>

#include <cstring>
#include <map>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/particles/particle_quads.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace eng {

namespace {

// What tells a file that was rewritten from the one parsed; zeros where it
// cannot be seen (an asset source), which never changes.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

FileStamp stampOf(const std::string& name) {
  struct stat st {};
  if (::stat(FileUtils::instance().fullPath(name).c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

struct ParsedFile {
  FileStamp stamp;
  ParticleConfig config;
};

std::map<std::string, ParsedFile>& parsedFiles() {
  static std::map<std::string, ParsedFile> files;  // main thread only, as nodes are
  return files;
}

const ParticleConfig& parsedConfig(const std::string& name) {
  const FileStamp stamp = stampOf(name);
  auto& files = parsedFiles();
  auto it = files.find(name);
  if (it != files.end() && it->second.stamp == stamp) {
    FileUtils::instance().noteRequest(name);  // still a request for the asset
    return it->second.config;
  }
  ParsedFile& parsed = files[name];
  parsed.stamp = stamp;
  parsed.config = ParticleConfig::fromFile(name);
  return parsed.config;
}

}  // namespace

void ParticleSystem::clearFileCache() { parsedFiles().clear(); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  const ParticleConfig& config = parsedConfig(plistFile);
  const RefPtr<Texture2D> texture = loadTexture(config, plistFile);
  auto* p = new ParticleSystem(config, texture.get(), plistFile);
  p->autorelease();
  return p;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
  auto* p = new ParticleSystem(config, texture, "");
  p->autorelease();
  return p;
}

ParticleSystem::ParticleSystem(const ParticleConfig& config, Texture2D* texture, std::string file)
    : simulation_(config), texture_(texture), blend_(config.premultipliedBlend()), file_(std::move(file)) {}

RefPtr<Texture2D> ParticleSystem::loadTexture(const ParticleConfig& config, const std::string& plistFile) {
  if (config.empty()) return {};
  // The embedded image wins: it is what the editor showed, and it spares a
  // file request for an image the effect may not ship.
  if (!config.textureImage.empty()) {
    std::string error;
    if (Texture2D* t = Texture2D::createWithImageData(config.textureImage, plistFile, &error)) return t;
    log("ParticleSystem: \"%s\": embedded image unreadable: %s", plistFile.c_str(), error.c_str());
  }
  if (config.textureFileName.empty()) {
    if (config.textureImage.empty()) log("ParticleSystem: \"%s\" names no texture", plistFile.c_str());
    return {};
  }
  // Editors write the image name relative to the definition's folder.
  std::string name = config.textureFileName;
  const size_t slash = plistFile.find_last_of('/');
  if (slash != std::string::npos && name.front() != '/') {
    const std::string sibling = plistFile.substr(0, slash + 1) + name;
    if (FileUtils::instance().exists(sibling)) name = sibling;
  }
  return TextureCache::instance().addImage(name);  // logs a missing image itself
}

void ParticleSystem::stopSystem() { simulation_.stop(); }

void ParticleSystem::resetSystem() { simulation_.reset(); }

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  simulation_.setEmitterTransform(getNodeToWorldTransform());
  simulation_.step(dt);
  if (autoRemoveOnFinish_ && simulation_.finished() && getParent()) {
    // Keep this object alive until the frame ends: we are inside our own update.
    retain();
    autorelease();
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& worldTransform) {
  if (!texture_ || simulation_.particleCount() == 0) return;
  // Particles are kept in world points. When this tree is drawn under
  // another root (a render texture, say), map world onto that root.
  AffineTransform post;
  const AffineTransform world = getNodeToWorldTransform();
  if (std::memcmp(&world, &worldTransform, sizeof world) != 0) post = worldTransform.after(world.inverted());
  quads_.clear();
  appendParticleQuads(simulation_.particles(), post, getDisplayedOpacity() / 255.0f, quads_);
  if (!quads_.empty()) renderer.drawQuads(texture_.get(), nullptr, blend_, quads_.data(), quads_.size());
}

void ParticleSystem::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("plist", file_);
  out.emplace_back("particles", std::to_string(simulation_.particleCount()));
  out.emplace_back("active", simulation_.isActive() ? "true" : "false");
}

}  // namespace eng
