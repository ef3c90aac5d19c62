#include "engine/platform/android/asset_source.h"

#include <string_view>

namespace eng {

namespace {

// Closes the asset on every way out.
struct OpenAsset {
  const AssetCalls& calls;
  void* handle;
  ~OpenAsset() {
    if (handle) calls.close(handle);
  }
};

}  // namespace

bool AndroidAssetSource::isSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
  std::string_view rest = name;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return true;
}

std::optional<std::vector<unsigned char>> AndroidAssetSource::read(const std::string& name) const {
  if (!calls_ || !isSafeName(name)) return std::nullopt;
  OpenAsset asset{*calls_, calls_->open(name.c_str())};
  if (!asset.handle) return std::nullopt;
  const int64_t length = calls_->length(asset.handle);
  if (length < 0 || length > kMaxBytes) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<size_t>(length));
  size_t got = 0;
  while (got < bytes.size()) {
    const int n = calls_->read(asset.handle, bytes.data() + got, bytes.size() - got);
    if (n <= 0) return std::nullopt;  // an error, or the asset ended before its length
    got += static_cast<size_t>(n);
  }
  // Longer than it said: a changed package. A cut or padded image must not be decoded.
  unsigned char extra = 0;
  if (calls_->read(asset.handle, &extra, 1) != 0) return std::nullopt;
  return bytes;
}

bool AndroidAssetSource::exists(const std::string& name) const {
  if (!calls_ || !isSafeName(name)) return false;
  OpenAsset asset{*calls_, calls_->open(name.c_str())};
  return asset.handle != nullptr;
}

}  // namespace eng
