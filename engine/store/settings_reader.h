#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using SettingValue = std::variant<bool, int>;

// What came out of a settings file's text.
struct SettingsRead {
  std::map<std::string, SettingValue> values;  // every boolean and 32-bit integer key read
  int skipped = 0;                             // keys whose value was of another type or out of range
  bool isObject = false;                       // the text starts as a JSON object
  bool complete = false;                       // ... and is one from end to end
};

// Reads the flat JSON object the store writes. Unlike a whole-document
// parser it keeps every good key when one value is bad (a string, a nested
// value, a number too large even for a double) and every key before the
// point where a cut or damaged file stops making sense.
SettingsRead readSettings(std::string_view text);

}  // namespace eng
