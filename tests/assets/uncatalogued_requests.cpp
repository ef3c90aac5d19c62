/*
 * Puts an observer in front of the one FileUtils already has: each request is passed on, cut to a
 * name relative to the asset root, counted, then looked up in the catalogue and any shipped
 * folder.
 */
#include "tests/assets/uncatalogued_requests.h"

#include <algorithm>

UncataloguedRequests::UncataloguedRequests(const AssetCatalogue& catalogue, const ShippedAssets* shipped)
    : catalogue_(catalogue), shipped_(shipped) {
  previous_ = eng::FileUtils::instance().setRequestObserver([this](const std::string& name) { note(name); });
}

UncataloguedRequests::~UncataloguedRequests() {
  // Restores whatever was found at construction, so nested watchers must end in reverse order.
  eng::FileUtils::instance().setRequestObserver(std::move(previous_));
}

void UncataloguedRequests::note(const std::string& asked) {
  if (previous_) previous_(asked);
  std::string name = asked;
  if (!name.empty() && name.front() == '/') {
    const std::string& root = eng::FileUtils::instance().assetRoot();
    if (root.empty() || name.compare(0, root.size(), root) != 0) return;
    // The root has to end in a slash: "/a/" turns "/a/b.png" into "b.png".
    name.erase(0, root.size());
  }
  ++requests_;
  auto keep = [&](std::vector<std::string>& list) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  };
  if (!catalogue_.contains(name)) keep(missing_);
  if (shipped_ && !shipped_->has(name)) keep(unshipped_);
}

std::string UncataloguedRequests::quoted(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out.empty() ? "none" : out;
}
