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

// How a screen picks its praise sound from the shared random generator:
// A: one of the seven, uniform; B: one of the seven in half the calls,
// silence in the other half; C: one of the seven, drawn from 1..7.
enum class PraiseRule { kA, kB, kC };

// Draws once from the shared generator and plays the praise sound the rule
// picks (none for rule B's silent half). Returns the index played, or -1.
int playPraise(PraiseRule rule);
