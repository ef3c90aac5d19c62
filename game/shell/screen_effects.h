#pragma once

#include "game/app/parking_point.h"
#include "game/app/praise_sounds.h"

namespace eng {
class Node;
}

// Small pieces of feedback every screen and phase uses alike.

// The button pulse: scale to `to` x design scale in `seconds`, then back to
// design scale 1 in `seconds`. Returns nothing; the node runs it.
void pulse(eng::Node* node, float to, float seconds);

// How a screen picks its praise sound, with one draw from the shared random
// generator.
enum class PraiseRule {
  kAlways,       // one of the seven, uniform
  kHalfTheTime,  // one of the seven in half the calls, silence in the other half
};

// Draws once from the shared generator and plays the praise sound the rule
// picks (none in kHalfTheTime's silent half). Returns the index played, or -1.
int playPraise(PraiseRule rule);
