#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The list of every asset file the game loads (assets/catalogue.json): exact
// name, kind, pixel size of images, role, and the wave of work that makes it.
class AssetCatalogue {
 public:
  struct Entry {
    std::string name;
    std::string kind;           // image, sound, music, particle, skeleton, atlas, font, text,
                                // atlas page, atlas index
    int width = 0, height = 0;  // images only; 0 otherwise
    std::string role;
    std::string wave;
  };

  // Reads a catalogue file; nullopt (with the reason in *error) when it is
  // missing, not JSON, or an entry lacks its name, kind, role or wave.
  static std::optional<AssetCatalogue> load(const std::string& path, std::string* error = nullptr);
  // The catalogue of the source tree.
  static const AssetCatalogue& shared();

  bool contains(const std::string& name) const { return index_.count(name) != 0; }
  const Entry* find(const std::string& name) const;  // nullptr when not listed
  const std::vector<Entry>& entries() const { return entries_; }
  // Waves whose files the asset build makes now; the others come later.
  const std::set<std::string>& producedWaves() const { return producedWaves_; }
  bool produced(const Entry& e) const { return producedWaves_.count(e.wave) != 0; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
  std::set<std::string> producedWaves_;
};
