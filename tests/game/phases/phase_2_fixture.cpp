/*
 * Plays the leg-care phase with a simulated finger. start() runs the scene and waits until it is
 * ready, down(), move() and up() send single touches, and stroke() and rows() build drags from
 * them. finishTool() drags one tool along a path made for it until its finishing sound is heard,
 * and doTool() then waits for the next tool. The tools are played in order, so a test reaches a
 * later one through playUpTo().
 */
#include "tests/game/phases/phase_2_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"

using namespace eng;

namespace {
EventDispatcher& input() { return Director::instance().getEventDispatcher(); }
}  // namespace

void LegCare::SetUp() {
  GameHarness::SetUp();
  if (!legCareArtBuilt()) GTEST_SKIP() << "the leg-care art is not built yet";
}

phase_2* LegCare::start() {
  run(phase_2::createScene());
  phase_ = dynamic_cast<phase_2*>(layer());
  seconds(1.6);
  return phase_;
}

// One frame follows each touch, so the scene can react before the next one is sent.
void LegCare::down(Vec2 p) {
  input().touchBegan(0, p);
  frames(1);
}

void LegCare::move(Vec2 p) {
  input().touchMoved(0, p);
  frames(1);
}

void LegCare::up(Vec2 p) {
  input().touchEnded(0, p);
  frames(1);
}

bool LegCare::stroke(Vec2 grab, const std::vector<Vec2>& path, float step,
                     const std::function<bool()>& done) {
  down(grab);
  Vec2 at = grab;
  for (Vec2 to : path) {
    const Vec2 from = at;
    // The leg is cut into equal moves no longer than `step`: 220 points at step 12 give 19 moves.
    // The minimum of 1 avoids dividing by zero when the target is where the finger already is.
    const int n = std::max(1, int(std::ceil(from.distance(to) / step)));
    for (int i = 1; i <= n; ++i) {
      at = from + (to - from) * (float(i) / float(n));
      move(at);
      if (done && done()) {
        // The finger is lifted before the early return too, so no touch is left down for the next
        // stroke.
        up(at);
        return true;
      }
    }
  }
  up(at);
  return false;
}

bool LegCare::rows(Vec2 grab, float x0, float x1, const std::vector<float>& ys,
                   const std::function<bool()>& done) {
  // Stroke lifts the finger at the end, so each row picks the tool up again at `grab`. The
  // remaining rows are skipped once `done` holds.
  for (float y : ys) {
    if (stroke(grab, {{x0, y}, {x1, y}}, 12, done)) return true;
    seconds(0.1);
  }
  return false;
}

bool LegCare::finishTool(int tool) {
  // The same sound ends each tool, so the count is taken before the drag and a rise is what tells
  // that this tool is finished.
  const int before = played("tool_particle.mp3");
  const auto done = [this, before] { return played("tool_particle.mp3") > before; };
  switch (tool) {
    case 1:
      return rows(kSlot, 400, 620, {380, 440, 500, 560, 620, 680}, done);
    case 2:
      return rows(kWaxStick, 400, 620, {380, 440, 500, 560, 620, 680}, done);
    case 3:
      return stroke(kSlot, {{425, 545}}, 12, done);
    case 4: {
      std::vector<Vec2> rub;
      // Rubs to and fro in one small area: (440, 550), (470, 555), (440, 560), (470, 565), then
      // the same four again, 60 points in total.
      for (int i = 0; i < 60; ++i) rub.push_back({i % 2 ? 470.0f : 440.0f, 550.0f + float(i % 4) * 5});
      return stroke(kSlot, rub, 6, done);
    }
    case 5:
      return rows(kSlot, 350, 580, {380, 435, 490, 545, 600, 655, 685}, done);
    case 6:
      return rows(kSlot, 460, 690, {400, 490, 580, 670}, done);
    case 7:
      return rows(kSlot, 365, 560, {385, 425, 465, 505, 545, 585, 625, 665}, done);
    // An unknown tool number counts as unfinished, which makes doTool() fail.
    default:
      return false;
  }
}

void LegCare::doTool(int tool) {
  ASSERT_TRUE(finishTool(tool)) << "tool " << tool << " did not finish";
  seconds(2);  // the next tool slides in (1 s), the wax stick shows, input returns (1.5 s)
}

void LegCare::playUpTo(int tool) {
  // Stops short of `tool` itself: playUpTo(4) finishes 1, 2 and 3, and playUpTo(1) does nothing.
  for (int t = 1; t < tool; ++t) doTool(t);
}

bool LegCare::inputOn() const { return Director::instance().getEventDispatcher().isEnabled(); }

int LegCare::played(const std::string& file) const {
  auto e = effectsPlayed();
  return int(std::count(e.begin(), e.end(), file));
}

bool LegCare::stopped(unsigned id) const {
  // Both the operation and the id must match, so stopping a different effect does not count.
  return std::any_of(audio_.begin(), audio_.end(),
                     [&](const AudioEngine::Call& c) { return c.op == "stop-effect" && c.id == id; });
}
