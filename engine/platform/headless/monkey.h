#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/headless/monkey_targets.h"
#include "engine/platform/headless/runner_script.h"

namespace eng {

class Node;

// Plays like a restless child: random but valid input (taps, drags, two
// fingers at once, waits, the back key, leaving and coming back), aimed
// mostly at what is drawn small on the screen, which is where buttons,
// thumbnails and tools are. Like a tester who must cover every screen, it
// gives controls a share of its touches however many sprites a busy scene
// draws, tries the untried before the same thing again, aims only at a
// popup while one is up, and after a long stay in one scene presses the back
// key now and then. The same seed and the same game give the same run.
class Monkey {
 public:
  explicit Monkey(uint32_t seed) : random_(seed) {}

  // The commands of the next event on the running scene `root` (design
  // points, `screen` the design size). Most events are one command; two
  // fingers take several.
  std::vector<ScriptCommand> next(const Node* root, Size screen);

  // Simulated seconds in one scene after which the back key comes into play.
  static constexpr double kLongStay = 45;
  static constexpr double kPopupWhile = 10;      // seconds it leaves between two such presses
  static constexpr double kControlShare = 0.15;  // of the aimed touches, when the scene has controls

 private:
  // Starts the scene's clock afresh when `root` is a scene not seen last move.
  void noteScene(const Node* root);
  double longStay() const;  // seconds in this scene after which the back key comes into play
  // The random move, before the scene's clock counts it.
  std::vector<ScriptCommand> move(const Node* root, Size screen);
  // Now and then, what real fingers do to a game's bookkeeping: a tap by a
  // finger id never seen before (browsers number each touch afresh), a drag
  // that is cancelled, a finger held through another's tap (which may lock
  // input) and lifted while that lock is on. Empty when the roll says no.
  std::vector<ScriptCommand> restlessFingers(const Node* root, Size screen);
  int freshFinger();                           // an id no earlier move used; they grow without end
  Vec2 target(const Node* root, Size screen);  // a point to touch
  Vec2 anywhere(Size screen);
  // One of them, the less touched so far the likelier.
  Rect leastTouched(const std::vector<const MonkeyTarget*>& from);
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

  std::mt19937 random_;
  int lastFresh_ = 9;  // fresh ids start above the fixed fingers 0..9
  const Node* scene_ = nullptr;
  std::string kind_;                           // the scene's classes
  std::map<std::string, double> kindSeconds_;  // simulated time given to each kind of scene
  std::map<std::string, int> touches_;         // aimed touches by kind of scene and place
  double sceneSeconds_ = 0;                    // simulated time the moves in this scene have taken
  double lastLeaving_ = -1e9;                  // ... when the long stay last pressed back
};

// The simulated seconds the commands take to play.
double secondsOf(const std::vector<ScriptCommand>& commands);

// A command as a script line: a monkey's run, logged line by line, replays as a script.
std::string scriptLine(const ScriptCommand& c);

}  // namespace eng
