/*
 * Parses property-list bytes with pugixml and flattens the top-level dict into tag and text pairs
 * in document order, leaving the matching of keys to values to PlistDict::parse.
 */
#include "engine/particles/plist_xml_reader.h"

#include <cstring>
#include <pugixml.hpp>

namespace eng {

std::optional<std::vector<PlistXmlElement>> readPlistDictElements(const void* data, size_t size,
                                                                  std::string* error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    if (error) *error = parsed.description();
    return std::nullopt;
  }
  pugi::xml_node dict = doc.document_element();
  // A bare dict root passes too; a plist without a dict child yields a null node, rejected just
  // below.
  if (std::strcmp(dict.name(), "plist") == 0) dict = dict.child("dict");
  if (!dict || std::strcmp(dict.name(), "dict") != 0) {
    if (error) *error = "no <dict> in the property list";
    return std::nullopt;
  }
  std::vector<PlistXmlElement> out;
  for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) out.push_back({n.name(), n.child_value()});
  }
  return out;
}

}  // namespace eng
