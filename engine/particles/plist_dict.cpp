/*
 * Builds a key-to-value dictionary from the flat element list of a property list and answers typed
 * lookups on it. parse remembers the latest key and gives it to the next value element, storing
 * numbers and booleans as Number and strings and data as Text. number and text then return nullopt
 * for a missing key or a kind they cannot serve, which lets callers choose their own defaults.
 */
#include "engine/particles/plist_dict.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/text.h"
#include "engine/particles/plist_xml_reader.h"

namespace eng {

namespace {

// Whole (trimmed) text as a finite number, or nullopt.
std::optional<double> toNumber(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // Plain decimal only (no hex, inf or nan), read with strtod: emscripten's
  // C++ library has no from_chars for doubles.
  if (s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  const std::string text(s);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end check rejects leftovers such as "1-2", and the finite check rejects overflow such as
  // "1e999".
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<PlistDict> PlistDict::parse(const void* data, size_t size, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<PlistDict> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!data || size == 0) return fail("empty file");
  auto elements = readPlistDictElements(data, size, error);
  // The reader has already filled in the error text.
  if (!elements) return std::nullopt;

  PlistDict out;
  // Keys and values alternate; a value without a key before it is skipped.
  std::string key;
  bool haveKey = false;
  for (const PlistXmlElement& e : *elements) {
    const char* tag = e.tag.c_str();
    if (std::strcmp(tag, "key") == 0) {
      // Two keys in a row: the later one replaces the earlier, which then gets no value.
      key = std::string(trim(e.text));
      haveKey = true;
      continue;
    }
    if (!haveKey) continue;
    haveKey = false;
    Value v;
    if (std::strcmp(tag, "real") == 0 || std::strcmp(tag, "integer") == 0) {
      if (auto num = toNumber(e.text)) {
        v.kind = Value::Kind::Number;
        v.number = *num;
      }
    } else if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
      v.kind = Value::Kind::Number;
      v.number = tag[0] == 't' ? 1 : 0;
    } else if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "data") == 0) {
      v.kind = Value::Kind::Text;
      v.text = std::string(trim(e.text));
    }
    // Stored even if the number was unreadable or the tag unknown, so has() still reports the key.
    out.values_[key] = std::move(v);  // a repeated key: the last one wins
  }
  return out;
}

const PlistDict::Value* PlistDict::find(std::string_view key) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &it->second;
}

bool PlistDict::has(std::string_view key) const { return find(key) != nullptr; }

std::optional<double> PlistDict::number(std::string_view key) const {
  const Value* v = find(key);
  if (!v) return std::nullopt;
  if (v->kind == Value::Kind::Number) return v->number;
  // Numbers written as string elements count too: the text "12" reads as 12. The reverse does not
  // hold, as text() refuses a Number.
  if (v->kind == Value::Kind::Text) return toNumber(v->text);
  return std::nullopt;
}

std::optional<std::string> PlistDict::text(std::string_view key) const {
  const Value* v = find(key);
  if (!v || v->kind != Value::Kind::Text) return std::nullopt;
  return v->text;
}

}  // namespace eng
