#pragma once

#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "tests/assets/asset_catalogue.h"
#include "tests/assets/shipped_assets.h"

// Watches every file the game asks FileUtils for while it is alive and keeps
// the names that the catalogue does not list, so that a misspelt asset name
// fails a test instead of showing an empty sprite, and, given the shipped
// folder, the names it does not hold, so that a file the game reads cannot be
// left out of the app. Absolute paths (the store,
// screenshots) are not assets and are ignored, unless they point into the
// asset folder.
class UncataloguedRequests {
 public:
  explicit UncataloguedRequests(const AssetCatalogue& catalogue = AssetCatalogue::shared(),
                                const ShippedAssets* shipped = nullptr);
  ~UncataloguedRequests();  // puts the previous observer back
  UncataloguedRequests(const UncataloguedRequests&) = delete;
  UncataloguedRequests& operator=(const UncataloguedRequests&) = delete;

  // Names asked for that are not catalogued, each once, in the order first asked.
  const std::vector<std::string>& names() const { return missing_; }
  // Names asked for that the shipped folder holds neither as a file nor on a page.
  const std::vector<std::string>& unshipped() const { return unshipped_; }
  size_t requests() const { return requests_; }             // all asset requests seen
  std::string summary() const { return quoted(missing_); }  // "a.png", "b.mp3" for a failure message
  std::string unshippedSummary() const { return quoted(unshipped_); }

 private:
  void note(const std::string& name);
  static std::string quoted(const std::vector<std::string>& names);

  const AssetCatalogue& catalogue_;
  const ShippedAssets* shipped_;
  eng::FileUtils::RequestObserver previous_;
  std::vector<std::string> missing_, unshipped_;
  size_t requests_ = 0;
};
