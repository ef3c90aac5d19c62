#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_source.h"
#include "engine/base/regular_file.h"

namespace eng {

// What readBytes and readText read at most: the largest kind of asset (an
// image page). Readers of smaller kinds pass their own limit to readAsset.
constexpr size_t kMaxAssetBytes = 64u << 20;

// Finds and reads the game's files by name. Asset names are looked up below
// one asset root (the runner's --assets), or read from an asset source
// (the APK's assets on Android); absolute paths are files as they are.
class FileUtils {
 public:
  static FileUtils& instance();

  void setAssetRoot(const std::string& dir);  // folder that asset names are relative to
  const std::string& assetRoot() const { return assetRoot_; }
  void setWritablePath(const std::string& dir);  // created if missing; ends with '/'
  const std::string& writablePath() const { return writablePath_; }

  // Relative names are read from `source` instead of the asset root from
  // now on (null: the root again). Set it before anything is read: the
  // preloader's worker reads through it unguarded.
  void setAssetSource(std::shared_ptr<const FileSource> source);

  // Root + name, or name if absolute; with an asset source, names stay as they are.
  std::string fullPath(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The whole asset `name`, only from a regular file of at most `maxBytes`;
  // otherwise why not (never an exception; no log line: callers log, naming
  // the file). Tells the request observer.
  FileBytes readAsset(const std::string& name, size_t maxBytes) const;
  // The same for a path that fullPath() gave, without telling the observer:
  // safe on any thread.
  FileBytes readAssetPath(const std::string& path, size_t maxBytes) const;
  // Whole file as bytes, up to kMaxAssetBytes; nullopt (and no log line:
  // callers log) when unreadable.
  std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;
  std::optional<std::string> readText(const std::string& name) const;

  // Every asset name asked for goes through here, so that a test can check the
  // names against the asset catalogue. Returns the old observer.
  using RequestObserver = std::function<void(const std::string& name)>;
  RequestObserver setRequestObserver(RequestObserver observer);
  void noteRequest(const std::string& name) const;

 private:
  std::string assetRoot_;
  std::string writablePath_ = "./";
  std::shared_ptr<const FileSource> source_;
  RequestObserver observer_;
};

}  // namespace eng
