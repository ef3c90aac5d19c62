#pragma once

namespace eng {
class Node;
}

// The endless pulse that marks what the dress-up and makeup phases offer or
// have open (door arrows, the open category, the tool shown): scale to `to`
// times the rest scale (rx, ry) in `seconds`, back to (rx, ry) in `seconds`,
// for ever.
void pulseForever(eng::Node* node, float to, float seconds, float rx, float ry);
