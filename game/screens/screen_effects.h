#pragma once

#include "engine/base/geometry.h"

namespace eng {
class Node;
}

// Small pieces of feedback every screen and phase uses alike.

// Where hidden hint sprites and effects wait, far off screen (points).
inline constexpr eng::Vec2 kParkingPoint{100000000.0f, 100000000.0f};

// The button pulse: scale to `to` x design scale in `seconds`, then back to
// design scale 1 in `seconds`. Returns nothing; the node runs it.
void pulse(eng::Node* node, float to, float seconds);

// The seven praise sounds, by index.
inline constexpr const char* kPraiseSounds[7] = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                                 "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                                 "owsome.mp3"};

// How a screen picks its praise sound from the shared random generator:
// A: one of the seven, uniform; B: one of the seven in half the calls,
// silence in the other half; C: one of the seven, drawn from 1..7.
enum class PraiseRule { kA, kB, kC };

// Draws once from the shared generator and plays the praise sound the rule
// picks (none for rule B's silent half). Returns the index played, or -1.
int playPraise(PraiseRule rule);
