#include "engine/particles/plist_dict.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/text.h"

namespace eng {

namespace {

// Whole (trimmed) text as a finite number, or nullopt.
std::optional<double> toNumber(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<PlistDict> PlistDict::parse(const void* data, size_t size, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<PlistDict> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!data || size == 0) return fail("empty file");
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  if (!parsed) return fail(parsed.description());

  pugi::xml_node dict = doc.document_element();
  if (std::strcmp(dict.name(), "plist") == 0) dict = dict.child("dict");
  if (!dict || std::strcmp(dict.name(), "dict") != 0) return fail("no <dict> in the property list");

  PlistDict out;
  // Keys and values alternate; a value without a key before it is skipped.
  std::string key;
  bool haveKey = false;
  for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    const char* tag = n.name();
    if (std::strcmp(tag, "key") == 0) {
      key = std::string(trim(n.child_value()));
      haveKey = true;
      continue;
    }
    if (!haveKey) continue;
    haveKey = false;
    Value v;
    if (std::strcmp(tag, "real") == 0 || std::strcmp(tag, "integer") == 0) {
      if (auto num = toNumber(n.child_value())) {
        v.kind = Value::Kind::Number;
        v.number = *num;
      }
    } else if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
      v.kind = Value::Kind::Number;
      v.number = tag[0] == 't' ? 1 : 0;
    } else if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "data") == 0) {
      v.kind = Value::Kind::Text;
      v.text = std::string(trim(n.child_value()));
    }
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
  if (v->kind == Value::Kind::Text) return toNumber(v->text);
  return std::nullopt;
}

std::optional<std::string> PlistDict::text(std::string_view key) const {
  const Value* v = find(key);
  if (!v || v->kind != Value::Kind::Text) return std::nullopt;
  return v->text;
}

}  // namespace eng
