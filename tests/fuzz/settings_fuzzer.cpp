// Feeds arbitrary text to the settings reader and checks it against a full
// JSON parser: whatever that parser reads as an object of booleans and
// 32-bit integers, the reader must read whole and to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/store/settings_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eng::SettingsRead read = eng::readSettings(text);
  // The JSON parser stops at a NUL byte as at the end of the text; the
  // reader calls what follows trailing garbage. Neither is wrong.
  if (text.find('\0') != std::string_view::npos) return 0;
  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return 0;
  for (const auto& [key, value] : json.items()) {
    if (value.is_boolean()) continue;
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT32_MIN &&
        value.get<int64_t>() <= INT32_MAX)
      continue;
    if (value.is_number_unsigned() && value.get<uint64_t>() <= uint64_t(INT32_MAX)) continue;
    return 0;  // a value the store skips; the counts then differ by design
  }
  // (`skipped` may still count a bad value that a later duplicate key replaced.)
  if (!read.isObject || !read.complete || read.values.size() != json.size()) std::abort();
  for (const auto& [key, value] : json.items()) {
    const auto it = read.values.find(key);
    if (it == read.values.end()) std::abort();
    const eng::SettingValue expected = value.is_boolean() ? eng::SettingValue(value.get<bool>())
                                                          : eng::SettingValue(int(value.get<int64_t>()));
    if (it->second != expected) std::abort();
  }
  return 0;
}
