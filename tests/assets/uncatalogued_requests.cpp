/*
 * Hooks into the FileUtils request observer, counts relative names and those under the asset root,
 * and keeps the uncatalogued ones. Nested watches must end in reverse order, as each destructor
 * reinstates what its constructor found.
 */
#include "tests/assets/uncatalogued_requests.h"

#include <algorithm>

UncataloguedRequests::UncataloguedRequests(const AssetCatalogue& catalogue) : catalogue_(catalogue) {
  previous_ = eng::FileUtils::instance().setRequestObserver([this](const std::string& name) { note(name); });
}

UncataloguedRequests::~UncataloguedRequests() {
  eng::FileUtils::instance().setRequestObserver(std::move(previous_));
}

void UncataloguedRequests::note(const std::string& asked) {
  if (previous_) previous_(asked);
  std::string name = asked;
  if (!name.empty() && name.front() == '/') {
    const std::string& root = eng::FileUtils::instance().assetRoot();
    if (root.empty() || name.compare(0, root.size(), root) != 0) return;
    // "/tmp/tamburel-assets/Level_7.png" becomes "Level_7.png" only when assetRoot() ends in a
    // slash.
    name.erase(0, root.size());
  }
  ++requests_;
  if (!catalogue_.contains(name) && std::find(missing_.begin(), missing_.end(), name) == missing_.end())
    missing_.push_back(name);
}

std::string UncataloguedRequests::summary() const {
  std::string out;
  for (const auto& n : missing_) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out.empty() ? "none" : out;
}
