/*
 * Parses the JSON asset list into entries, an index from name to position, and the set of produced
 * waves. The catalogue is built in a local object and returned once the whole file has passed, so
 * a caller gets a complete one or none. The shared instance is parsed on first use and kept for
 * the life of the process.
 */
#include "tests/assets/asset_catalogue.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::optional<AssetCatalogue> AssetCatalogue::load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<AssetCatalogue> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  const auto root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");
  const auto assets = root.find("assets");
  const auto waves = root.find("produced_waves");
  if (assets == root.end() || !assets->is_array()) return fail("has no \"assets\" list");
  if (waves == root.end() || !waves->is_array()) return fail("has no \"produced_waves\" list");

  AssetCatalogue cat;
  for (const auto& w : *waves)
    if (w.is_string()) cat.producedWaves_.insert(w.get<std::string>());
  for (const auto& a : *assets) {
    Entry e;
    for (auto [key, field] :
         {std::pair{"name", &e.name}, {"kind", &e.kind}, {"role", &e.role}, {"wave", &e.wave}}) {
      const auto it = a.find(key);
      if (it == a.end() || !it->is_string())
        return fail(std::string("an entry has no \"") + key + "\": " + a.dump());
      *field = it->get<std::string>();
    }
    if (const auto size = a.find("size"); size != a.end()) {
      if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
          !(*size)[1].is_number_integer())
        return fail("\"" + e.name + "\" has a malformed size");
      e.width = (*size)[0].get<int>();
      e.height = (*size)[1].get<int>();
    }
    // This must precede the push_back: size() is still the position the entry will get, and the
    // move empties e.name. For a repeated name emplace keeps the first position, so find() returns
    // the first entry while entries() holds both.
    cat.index_.emplace(e.name, cat.entries_.size());
    cat.entries_.push_back(std::move(e));
  }
  return cat;
}

const AssetCatalogue& AssetCatalogue::shared() {
  // The static is initialised once, even with several threads calling.
  static const AssetCatalogue cat = [] {
    std::string error;
    auto c = load(std::string(TAMBUREL_SOURCE_DIR) + "/assets/catalogue.json", &error);
    if (!c) {
      // Every test that reads it would fail anyway; say why once, plainly.
      fprintf(stderr, "asset catalogue: %s\n", error.c_str());
      std::abort();
    }
    return *c;
  }();
  return cat;
}

const AssetCatalogue::Entry* AssetCatalogue::find(const std::string& name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &entries_[it->second];
}
