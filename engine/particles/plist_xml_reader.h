#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One element child of a property list's top-level <dict>: its tag name and
// its text, in document order.
struct PlistXmlElement {
  std::string tag;
  std::string text;
};

// Reads XML plist bytes down to the element children of the top-level <dict>
// (the root element, or the one inside <plist>). nullopt, with `error` set,
// when the bytes are not XML or hold no such <dict>. Two readers exist: one
// on pugixml (native) and one on the browser's own XML parser (web).
std::optional<std::vector<PlistXmlElement>> readPlistDictElements(const void* data, size_t size,
                                                                  std::string* error);

}  // namespace eng
