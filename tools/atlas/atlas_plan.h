#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace atlas {

// What goes where, from the group description and the asset catalogue.
struct AtlasPlan {
  struct Group {
    std::string name;
    std::vector<std::string> images;  // catalogued, produced, in the order listed
    int maxPages = 1;
    bool preload = true;  // false: loaded on demand (the engine's demo), not ahead
  };
  std::vector<Group> groups;         // in the order the game draws them
  std::vector<std::string> singles;  // produced images kept as their own files
  std::vector<std::string> preload;  // ... of them, those decoded ahead of need
  // Singles drawn only by some groups' scenes: loaded with those groups and
  // released with them. A single not listed here is kept for every scene.
  std::map<std::string, std::vector<std::string>> singleGroups;
  int pageLimit = 4096;                              // largest page side
  std::set<std::string> catalogued;                  // every name in the catalogue, of any kind
  std::map<std::string, std::pair<int, int>> sizes;  // catalogued pixel size of each image
};

// Reads the group description (groups, shared sets as "@set", names or globs,
// singles with a reason) against the catalogue. False, with every fault named
// in *error, when a name or glob matches no catalogued image, a single is also
// put on a page, or a produced image is neither on a page nor single.
bool loadPlan(const std::string& groupsPath, const std::string& cataloguePath, AtlasPlan& plan,
              std::string* error);

}  // namespace atlas
