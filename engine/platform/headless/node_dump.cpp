/*
 * Builds one JSON object per node and recurses into the children. Floats go through
 * EventLog::tidy, and the child lists of the live tree are sorted along the way.
 */
#include "engine/platform/headless/node_dump.h"

#include "engine/platform/headless/event_log.h"
#include "engine/scene/node.h"

namespace eng {

namespace {
nlohmann::json pair(float a, float b) { return {EventLog::tidy(a), EventLog::tidy(b)}; }
}  // namespace

nlohmann::json dumpNodeTree(Node* node) {
  if (!node) return nullptr;
  nlohmann::json j;
  j["type"] = node->typeName();
  j["name"] = node->getName();
  j["tag"] = node->getTag();
  std::vector<std::pair<std::string, std::string>> extras;
  node->describe(extras);
  // An extra called type, name or tag replaces the value set above, while one that shares a key
  // with a later field is overwritten by it.
  for (auto& [key, value] : extras) j[key] = value;
  if (!j.contains("image")) j["image"] = "";
  j["position"] = pair(node->getPositionX(), node->getPositionY());
  j["anchor"] = pair(node->getAnchorPoint().x, node->getAnchorPoint().y);
  j["size"] = pair(node->getContentSize().width, node->getContentSize().height);
  j["scale"] = pair(node->getScaleX(), node->getScaleY());
  j["rotation"] = EventLog::tidy(node->getRotation());
  j["opacity"] = node->getOpacity();
  j["visible"] = node->isVisible();
  j["z"] = node->getLocalZOrder();
  j["actions"] = node->getNumberOfRunningActions();
  // Sorting must come before the loop, which takes the children in list order.
  node->sortAllChildren();
  // Starting from an explicit array gives a leaf [] instead of null.
  nlohmann::json children = nlohmann::json::array();
  for (Node* child : node->getChildren()) children.push_back(dumpNodeTree(child));
  j["children"] = std::move(children);
  return j;
}

}  // namespace eng
