#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/headless/runner_script.h"

namespace eng {

class Node;

// Plays like a restless child: random but valid input (taps, drags, two
// fingers at once, waits, the back key, leaving and coming back), aimed
// mostly at what is drawn small on the screen, which is where buttons,
// thumbnails and tools are. The same seed and the same game give the same run.
class Monkey {
 public:
  explicit Monkey(uint32_t seed) : random_(seed) {}

  // The commands of the next event on the running scene `root` (design
  // points, `screen` the design size). Most events are one command; two
  // fingers take several.
  std::vector<ScriptCommand> next(const Node* root, Size screen);

 private:
  // Now and then, what real fingers do to a game's bookkeeping: a tap by a
  // finger id never seen before (browsers number each touch afresh), a drag
  // that is cancelled, a finger held through another's tap (which may lock
  // input) and lifted while that lock is on. Empty when the roll says no.
  std::vector<ScriptCommand> restlessFingers(const Node* root, Size screen);
  int freshFinger();                           // an id no earlier move used; they grow without end
  Vec2 target(const Node* root, Size screen);  // a point to touch
  Vec2 anywhere(Size screen);
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

  std::mt19937 random_;
  int lastFresh_ = 9;  // fresh ids start above the fixed fingers 0..9
};

// A command as a script line: a monkey's run, logged line by line, replays as a script.
std::string scriptLine(const ScriptCommand& c);

}  // namespace eng
