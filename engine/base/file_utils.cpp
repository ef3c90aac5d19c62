#include "engine/base/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

FileUtils& FileUtils::instance() {
  static FileUtils f;
  return f;
}

void FileUtils::setAssetRoot(const std::string& dir) {
  assetRoot_ = dir;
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
  if (isAbsolute(name) || source_) return name;
  return assetRoot_ + name;
}

bool FileUtils::exists(const std::string& name) const {
  if (source_ && !isAbsolute(name)) return source_->exists(name);
  std::error_code ec;
  return std::filesystem::is_regular_file(fullPath(name), ec);
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
  noteRequest(name);
  return readPath(fullPath(name));
}

std::optional<std::vector<unsigned char>> FileUtils::readPath(const std::string& path) const {
  if (source_ && !isAbsolute(path)) return source_->read(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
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
