#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class Node;

// The node tree as JSON, for the runner's `dump` and for bug reports: type,
// name, tag, image file, position, anchor, content size, scale, rotation,
// opacity, visible, z-order, running actions and children in drawing order.
nlohmann::json dumpNodeTree(Node* root);

}  // namespace eng
