#pragma once

#include "engine/scene/node.h"

namespace eng {

// In a running scene, shown, and at full opacity all the way up, as of now
// (not as the last frame drew it): the first test of any node's opaque cores
// (Node::appendOpaqueCoresInWorld), since a fading one lets through what is under it.
bool shownWhole(const Node& node);

}  // namespace eng
