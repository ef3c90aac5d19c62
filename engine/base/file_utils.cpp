/*
 * Turns asset names into bytes by one of two routes: files below the root folder, or the asset
 * source once one is set. Absolute names bypass both and go straight to the file system. readText
 * builds on readBytes and that on readAsset, which tells the observer and then passes the resolved
 * path to readAssetPath, where the route is chosen.
 */
#include "engine/base/file_utils.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace eng {

FileUtils& FileUtils::instance() {
  static FileUtils f;
  return f;
}

void FileUtils::setAssetRoot(const std::string& dir) {
  assetRoot_ = dir;
  // "data" becomes "data/", so fullPath can simply join. An empty root stays empty, as a slash
  // would turn every relative name into an absolute path.
  if (!assetRoot_.empty() && assetRoot_.back() != '/') assetRoot_ += '/';
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = dir.empty() ? "./" : dir;
  if (writablePath_.back() != '/') writablePath_ += '/';
  std::error_code ec;
  std::filesystem::create_directories(writablePath_, ec);
}

namespace {
bool isAbsolute(const std::string& name) { return !name.empty() && name.front() == '/'; }
}  // namespace

void FileUtils::setAssetSource(std::shared_ptr<const FileSource> source) { source_ = std::move(source); }

std::string FileUtils::fullPath(const std::string& name) const {
  // With a source the name stays relative, which is how readAssetPath later knows to ask the
  // source.
  if (isAbsolute(name) || source_) return name;
  return assetRoot_ + name;
}

bool FileUtils::exists(const std::string& name) const {
  if (source_ && !isAbsolute(name)) return source_->exists(name);
  std::error_code ec;
  return std::filesystem::is_regular_file(fullPath(name), ec);
}

FileBytes FileUtils::readAsset(const std::string& name, size_t maxBytes) const {
  noteRequest(name);
  return readAssetPath(fullPath(name), maxBytes);
}

FileBytes FileUtils::readAssetPath(const std::string& path, size_t maxBytes) const {
  if (!source_ || isAbsolute(path)) return readFileBytes(path, maxBytes, Links::kFollow);
  FileBytes out;
  out.maxBytes = maxBytes;
  auto bytes = source_->read(path);
  if (!bytes) return out;  // kMissing: the source reads whole assets or nothing
  // read() takes no limit, so the size is checked once the whole asset is in memory; exactly
  // maxBytes still passes.
  if (bytes->size() > maxBytes) {
    out.status = FileRead::kTooLarge;
    return out;
  }
  out.status = FileRead::kOk;
  out.bytes = std::move(*bytes);
  return out;
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
  FileBytes read = readAsset(name, kMaxAssetBytes);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
  auto bytes = readBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

FileUtils::RequestObserver FileUtils::setRequestObserver(RequestObserver observer) {
  RequestObserver old = std::move(observer_);
  observer_ = std::move(observer);
  return old;
}

void FileUtils::noteRequest(const std::string& name) const {
  if (observer_) observer_(name);
}

}  // namespace eng
