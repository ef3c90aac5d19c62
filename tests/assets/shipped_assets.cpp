/*
 * Reads a folder's plain files and the frame names of its atlases.json once, at construction;
 * later lookups only search those two sets.
 */
#include "tests/assets/shipped_assets.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

ShippedAssets::ShippedAssets(const std::string& dir) : dir_(dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) files_.insert(e.path().filename().string());
  std::ifstream in(dir + "/atlases.json");
  // A missing or malformed index parses to a discarded value, so frames_ just stays empty.
  const auto index = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (index.is_object() && index.contains("frames") && index["frames"].is_object())
    for (const auto& [name, _] : index["frames"].items()) frames_.insert(name);
}

const ShippedAssets& ShippedAssets::shared() {
  static const ShippedAssets shipped(TAMBUREL_SHIPPED_ASSET_DIR);
  return shipped;
}
