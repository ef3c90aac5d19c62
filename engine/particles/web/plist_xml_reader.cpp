// The browser build has no pugixml; the page's own XML parser reads the
// property list and hands back the top-level dict's elements as JSON.
#include "engine/particles/plist_xml_reader.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Returns malloc'd UTF-8 JSON: {"error": text} or {"elements": [[tag, text], ...]}.
// clang-format off
EM_JS(char*, browserReadPlistDict, (const char* data, int size), {
  var text = new TextDecoder("utf-8").decode(HEAPU8.subarray(data, data + size));
  var result;
  var doc = new DOMParser().parseFromString(text, "application/xml");
  if (doc.getElementsByTagName("parsererror").length > 0) {
    result = {error : "not well-formed XML"};
  } else {
    var dict = doc.documentElement;
    if (dict && dict.tagName === "plist") {
      dict = null;
      for (var c = doc.documentElement.firstElementChild; c; c = c.nextElementSibling)
        if (c.tagName === "dict") {
          dict = c;
          break;
        }
    }
    if (!dict || dict.tagName !== "dict") {
      result = {error : "no <dict> in the property list"};
    } else {
      var elements = [];
      for (var e = dict.firstElementChild; e; e = e.nextElementSibling) {
        // The text of the first text or CDATA child, as the native reader takes it.
        var value = "";
        for (var n = e.firstChild; n; n = n.nextSibling)
          if (n.nodeType === 3 || n.nodeType === 4) {
            value = n.nodeValue;
            break;
          }
        elements.push([ e.tagName, value ]);
      }
      result = {elements : elements};
    }
  }
  var json = JSON.stringify(result);
  var length = lengthBytesUTF8(json) + 1;
  var out = _malloc(length);
  stringToUTF8(json, out, length);
  return out;
});
// clang-format on

}  // namespace

std::optional<std::vector<PlistXmlElement>> readPlistDictElements(const void* data, size_t size,
                                                                  std::string* error) {
  char* raw = browserReadPlistDict(static_cast<const char*>(data), int(size));
  const nlohmann::json result = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
  std::free(raw);
  if (!result.is_object() || result.contains("error")) {
    if (error) *error = result.is_object() ? result["error"].get<std::string>() : "unreadable property list";
    return std::nullopt;
  }
  std::vector<PlistXmlElement> out;
  for (const auto& e : result["elements"]) out.push_back({e[0].get<std::string>(), e[1].get<std::string>()});
  return out;
}

}  // namespace eng
