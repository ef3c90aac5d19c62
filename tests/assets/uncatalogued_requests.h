#pragma once

#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "tests/assets/asset_catalogue.h"

// Watches every file the game asks FileUtils for while it is alive and keeps
// the names that the catalogue does not list, so that a misspelt asset name
// fails a test instead of showing an empty sprite. Absolute paths (the store,
// screenshots) are not assets and are ignored, unless they point into the
// asset folder.
class UncataloguedRequests {
 public:
  explicit UncataloguedRequests(const AssetCatalogue& catalogue = AssetCatalogue::shared());
  ~UncataloguedRequests();  // puts the previous observer back
  UncataloguedRequests(const UncataloguedRequests&) = delete;
  UncataloguedRequests& operator=(const UncataloguedRequests&) = delete;

  // Names asked for that are not catalogued, each once, in the order first asked.
  const std::vector<std::string>& names() const { return missing_; }
  size_t requests() const { return requests_; }  // all asset requests seen
  std::string summary() const;                   // "a.png, b.mp3" for a failure message

 private:
  void note(const std::string& name);

  const AssetCatalogue& catalogue_;
  eng::FileUtils::RequestObserver previous_;
  std::vector<std::string> missing_;
  size_t requests_ = 0;
};
