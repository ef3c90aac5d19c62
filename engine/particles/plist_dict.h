#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// The top-level <dict> of an XML property list, flattened to key -> value.
// Particle definitions are flat dictionaries of numbers and strings, so
// nested <dict>/<array>/<date> values are kept only as "present, no value".
class PlistDict {
 public:
  // Parses XML plist bytes. nullopt when the bytes are not XML or hold no
  // <dict> (as root or inside <plist>); `error` then says why.
  static std::optional<PlistDict> parse(const void* data, size_t size, std::string* error = nullptr);

  bool has(std::string_view key) const;
  // <real>, <integer>, <true/>/<false/> (1/0) or a <string> holding only a
  // number; nullopt when missing, of another type, or not finite.
  std::optional<double> number(std::string_view key) const;
  // <string> or <data> text, trimmed; nullopt when missing or of another type.
  std::optional<std::string> text(std::string_view key) const;
  size_t size() const { return values_.size(); }

 private:
  struct Value {
    enum class Kind { Number, Text, Other } kind = Kind::Other;
    double number = 0;
    std::string text;
  };
  const Value* find(std::string_view key) const;

  std::unordered_map<std::string, Value> values_;
};

}  // namespace eng
