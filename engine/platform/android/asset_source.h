#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_source.h"

namespace eng {

// The few asset calls the reader makes: the NDK's AAssetManager on Android
// (ndk_asset_calls.h), a stand-in in the Linux tests. Each must be safe on
// any thread for distinct handles, as AAssetManager's are.
class AssetCalls {
 public:
  virtual ~AssetCalls() = default;
  virtual void* open(const char* name) const = 0;  // null when missing
  virtual int64_t length(void* asset) const = 0;   // bytes, < 0 when unknown
  // Up to `count` bytes; 0 at the end, < 0 on an error.
  virtual int read(void* asset, void* buffer, size_t count) const = 0;
  virtual void close(void* asset) const = 0;
};

// The app's packaged assets behind FileUtils (setAssetSource). Names are as
// the game writes them ("Hand_5.png", "fonts/x.ttf"); a name that would
// climb out of the asset folder ("../", a leading "/", an empty part) is
// refused rather than handed to the asset manager. An asset is read whole
// or not at all: a read error or a short read gives nullopt, never a cut file.
class AndroidAssetSource : public FileSource {
 public:
  explicit AndroidAssetSource(std::shared_ptr<const AssetCalls> calls) : calls_(std::move(calls)) {}

  std::optional<std::vector<unsigned char>> read(const std::string& name) const override;
  bool exists(const std::string& name) const override;

  static bool isSafeName(const std::string& name);
  // Larger assets are refused: nothing the game ships comes near it.
  static constexpr int64_t kMaxBytes = int64_t(256) << 20;

 private:
  std::shared_ptr<const AssetCalls> calls_;
};

}  // namespace eng
