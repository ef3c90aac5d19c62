/*
 * Resolves the names, globs and sets of the group description against the asset catalogue into a
 * plan of pages and single files. The catalogue is taken in first, then the singles, then the
 * groups, because a group's images are checked against the singles already known. An unreadable
 * file ends the work at once, whereas faults in the description are collected and reported
 * together.
 */
#include "tools/atlas/atlas_plan.h"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace atlas {

namespace {

using nlohmann::json;

// An image is produced when its wave is listed in "produced_waves". One that is not still matches
// names and globs, so naming it early is no fault, but it stays out of the plan's lists.
struct CatalogueImage {
  std::string name;
  bool produced = false;
};

bool readJson(const std::string& path, json& out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value. The check for an object
  // matters as well: value(), which loadPlan calls on the result, throws on any other type.
  out = json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    *error = path + " is not a JSON object";
    return false;
  }
  return true;
}

bool isGlob(const std::string& p) { return p.find_first_of("*?[") != std::string::npos; }

// Catalogued images matching a name or glob, in catalogue order.
std::vector<const CatalogueImage*> match(const std::vector<CatalogueImage>& images, const std::string& p) {
  std::vector<const CatalogueImage*> out;
  for (const auto& img : images)
    if (isGlob(p) ? fnmatch(p.c_str(), img.name.c_str(), 0) == 0 : img.name == p) out.push_back(&img);
  return out;
}

}  // namespace

bool loadPlan(const std::string& groupsPath, const std::string& cataloguePath, AtlasPlan& plan,
              std::string* error) {
  json groups, catalogue;
  if (!readJson(groupsPath, groups, error) || !readJson(cataloguePath, catalogue, error)) return false;

  std::set<std::string> producedWaves;
  for (const auto& w : catalogue.value("produced_waves", json::array()))
    producedWaves.insert(w.get<std::string>());
  // Clears what the caller's plan held before; if either file cannot be read, the plan is left as
  // it was.
  plan = AtlasPlan{};
  std::vector<CatalogueImage> images;
  for (const auto& a : catalogue.value("assets", json::array())) {
    const std::string name = a.value("name", "");
    // Comes before the check for images because the builder looks its page names up here, whatever
    // their kind.
    plan.catalogued.insert(name);
    if (a.value("kind", "") != "image") continue;
    images.push_back({name, producedWaves.count(a.value("wave", "")) != 0});
    // A missing size counts as 0x0, which the builder then reports as a mismatch with the real
    // image.
    const json size = a.value("size", json::array({0, 0}));
    plan.sizes[name] = {size[0].get<int>(), size[1].get<int>()};
  }

  std::vector<std::string> faults;
  plan.pageLimit = groups.value("page_limit", 4096);

  std::set<std::string> singles;
  for (const auto& s : groups.value("single", json::array())) {
    const std::string pattern = s.value("name", "");
    if (s.value("why", "").empty()) faults.push_back("single \"" + pattern + "\" gives no reason");
    const auto found = match(images, pattern);
    if (found.empty()) faults.push_back("single \"" + pattern + "\" is not a catalogued image");
    for (const auto* img : found) {
      // When two entries match the same image, the first one decides its preloading and its
      // groups.
      if (!img->produced || !singles.insert(img->name).second) continue;
      plan.singles.push_back(img->name);
      if (s.value("preload", true)) plan.preload.push_back(img->name);
      for (const auto& g : s.value("groups", json::array()))
        plan.singleGroups[img->name].push_back(g.get<std::string>());
    }
  }

  const json sets = groups.value("sets", json::object());
  std::set<std::string> placed;
  for (const auto& g : groups.value("groups", json::array())) {
    AtlasPlan::Group group{g.value("name", ""), {}, g.value("max_pages", 1), g.value("preload", true)};
    // An image reached twice, say through a set and a glob, is placed once in this group. The set
    // starts empty for each group, so other groups may place the same image again.
    std::set<std::string> inGroup;
    // A set's entries are expanded in place; sets do not nest.
    std::vector<std::string> patterns;
    for (const auto& e : g.value("images", json::array())) {
      const std::string p = e.get<std::string>();
      // Searching backwards from position 0 can only match there, so this asks whether the entry
      // starts with "@".
      if (p.rfind('@', 0) != 0) {
        patterns.push_back(p);
        continue;
      }
      if (!sets.contains(p.substr(1))) {
        faults.push_back("group " + group.name + " names the unknown set " + p);
        continue;
      }
      for (const auto& s : sets[p.substr(1)]) patterns.push_back(s.get<std::string>());
    }
    for (const auto& p : patterns) {
      const auto found = match(images, p);
      if (found.empty())
        faults.push_back("group " + group.name + ": \"" + p + "\" is not a catalogued image");
      for (const auto* img : found) {
        // A glob may sweep up a single (a background beside its props); a plain name may not.
        if (singles.count(img->name)) {
          if (!isGlob(p)) faults.push_back("group " + group.name + ": " + img->name + " is listed as single");
          continue;
        }
        // The first match fixes an image's place in the list; later matches and images not yet
        // produced are passed over silently.
        if (img->produced && inGroup.insert(img->name).second) {
          group.images.push_back(img->name);
          placed.insert(img->name);
        }
      }
    }
    plan.groups.push_back(std::move(group));
  }

  // Needs the full list of groups, since a single may name a group that is described later than
  // others.
  for (const auto& [single, names] : plan.singleGroups)
    for (const auto& name : names)
      if (std::none_of(plan.groups.begin(), plan.groups.end(), [&](const auto& g) { return g.name == name; }))
        faults.push_back("single " + single + " names the unknown group " + name);

  for (const auto& img : images)
    if (img.produced && !placed.count(img.name) && !singles.count(img.name))
      faults.push_back(img.name + " is in no group and not single");

  // Each fault goes on a line of its own. The plan is filled in even when the result is false, so
  // the caller has to look at the result before using it.
  if (!faults.empty()) {
    *error = "";
    for (const auto& f : faults) *error += "\n  " + f;
  }
  return faults.empty();
}

}  // namespace atlas
