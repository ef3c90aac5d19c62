#include "engine/platform/headless/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "engine/platform/headless/monkey_targets.h"
#include "engine/scene/node.h"

namespace eng {

namespace {

std::string number(double v) {
  char text[32];
  // Two decimals are enough for a single-frame wait: 1/60 is written as 0.02, which framesFor
  // turns into 1.2 and rounds to 1 frame.
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

Vec2 clampTo(Vec2 p, Size screen) {
  // The largest coordinate is the size minus one, 959 for a width of 960. std::clamp needs its
  // bounds in order, so the screen must be at least 1 by 1.
  return Vec2(std::clamp(p.x, 0.0f, screen.width - 1), std::clamp(p.y, 0.0f, screen.height - 1));
}

}  // namespace

Vec2 Monkey::anywhere(Size screen) {
  return Vec2(float(uniform(0, screen.width - 1)), float(uniform(0, screen.height - 1)));
}

Vec2 Monkey::target(const Node* root, Size screen) {
  const std::vector<MonkeyTarget> targets = reachableTargets(root, screen);
  std::vector<const MonkeyTarget*> controls, sprites;
  for (const MonkeyTarget& t : targets) (t.control ? controls : sprites).push_back(&t);
  const double roll = uniform(0, 1);
  if (targets.empty() || roll < 0.2) return anywhere(screen);
  // Controls get a fixed share however many sprites the scene draws, so a
  // scene of many small pictures does not hide its way out.
  const bool control = !controls.empty() && (sprites.empty() || roll < 0.2 + kControlShare);
  const Rect box = leastTouched(control ? controls : sprites);
  return clampTo(Vec2(box.origin.x + float(uniform(0, box.size.width)),
                      box.origin.y + float(uniform(0, box.size.height))),
                 screen);
}

Rect Monkey::leastTouched(const std::vector<const MonkeyTarget*>& from) {
  // What this kind of scene showed in that place and was touched less is
  // likelier: a tester tries what is still untried before the same button again.
  auto key = [&](const Rect& r) {
    return kind_ + " " + std::to_string(int(r.midX()) / 8) + " " + std::to_string(int(r.midY()) / 8);
  };
  std::vector<double> weights;
  double total = 0;
  for (const MonkeyTarget* t : from) {
    const auto touched = touches_.find(key(t->box));
    weights.push_back(1.0 / (1 + (touched == touches_.end() ? 0 : touched->second)));
    total += weights.back();
  }
  double pick = uniform(0, total);
  size_t i = 0;
  while (i + 1 < from.size() && pick >= weights[i]) pick -= weights[i++];
  ++touches_[key(from[i]->box)];
  return from[i]->box;
}

int Monkey::freshFinger() {
  lastFresh_ = lastFresh_ == kMaxFingerId ? 10 : lastFresh_ + 1;
  return lastFresh_;
}

std::vector<ScriptCommand> Monkey::restlessFingers(const Node* root, Size screen) {
  using K = ScriptCommand::Kind;
  const double roll = uniform(0, 100);
  if (roll >= 15) return {};
  auto at = [&](K kind, Vec2 p, int finger) {
    ScriptCommand c{kind};
    c.from = p;
    c.finger = finger;
    return c;
  };
  ScriptCommand tick{K::kWait};
  tick.seconds = 1.0 / 60;
  if (roll < 7) return {at(K::kTap, target(root, screen), freshFinger())};
  if (roll < 10) {  // dragged a little, then taken away
    const int finger = uniform(0, 1) < 0.5 ? 0 : freshFinger();
    const Vec2 from = target(root, screen);
    std::vector<ScriptCommand> moves = {at(K::kDown, from, finger)};
    const int steps = 1 + int(uniform(0, 20));
    Vec2 p = from;
    for (int i = 0; i < steps; ++i) {
      p = clampTo(p + Vec2(float(uniform(-25, 25)), float(uniform(-25, 25))), screen);
      moves.push_back(tick);
      moves.push_back(at(K::kMove, p, finger));
    }
    moves.push_back(at(K::kCancel, p, finger));
    return moves;
  }
  // Held through another finger's tap, let go a moment later, while any
  // lock that tap started is still on; sometimes cancelled instead.
  const int held = freshFinger(), other = uniform(0, 1) < 0.5 ? 0 : freshFinger();
  const Vec2 p = target(root, screen);
  ScriptCommand pause{K::kWait};
  pause.seconds = uniform(0.02, 0.4);
  return {at(K::kDown, p, held), tick, at(K::kTap, target(root, screen), other), pause,
          at(uniform(0, 1) < 0.8 ? K::kUp : K::kCancel, p, held)};
}

void Monkey::noteScene(const Node* root) {
  if (root == scene_) return;
  scene_ = root;
  sceneSeconds_ = 0;
  lastLeaving_ = -1e9;
  // A scene is known by its class and its first child's (its layer's).
  kind_ = root ? typeid(*root).name() : "";
  if (root && !root->getChildren().empty()) kind_ += typeid(*root->getChildren().front()).name();
}

double Monkey::longStay() const {
  // A tester covering the whole game leaves sooner a kind of scene already
  // given more than its share of the time.
  double all = 0;
  for (const auto& [kind, seconds] : kindSeconds_) all += seconds;
  const auto mine = kindSeconds_.find(kind_);
  if (mine == kindSeconds_.end() || mine->second <= 0) return kLongStay;
  const double fair = all / double(kindSeconds_.size());
  return kLongStay * std::clamp(fair / mine->second, 0.1, 1.0);
}

std::vector<ScriptCommand> Monkey::next(const Node* root, Size screen) {
  noteScene(root);
  std::vector<ScriptCommand> moves;
  // Long in one scene, a tester tries the way out now and then, and gives
  // what it brings up (in a phase, the exit popup) a while before the next.
  if (sceneSeconds_ > longStay() && sceneSeconds_ - lastLeaving_ > kPopupWhile && uniform(0, 100) < 20) {
    lastLeaving_ = sceneSeconds_;
    // Hands off a moment first (the lock an earlier tap may have started
    // runs out), and after, while what the key brings comes in.
    ScriptCommand before{ScriptCommand::Kind::kWait}, after{ScriptCommand::Kind::kWait};
    before.seconds = 0.6;
    after.seconds = 0.5;
    moves = {before, ScriptCommand{ScriptCommand::Kind::kBack}, after};
  } else {
    moves = move(root, screen);
  }
  const double seconds = secondsOf(moves);
  sceneSeconds_ += seconds;
  kindSeconds_[kind_] += seconds;
  return moves;
}

std::vector<ScriptCommand> Monkey::move(const Node* root, Size screen) {
  using K = ScriptCommand::Kind;
  if (std::vector<ScriptCommand> moves = restlessFingers(root, screen); !moves.empty()) return moves;
  const double roll = uniform(0, 100);
  auto command = [](K kind) {
    ScriptCommand c{kind};
    return c;
  };
  if (roll < 50) {  // a tap
    ScriptCommand c = command(K::kTap);
    c.from = target(root, screen);
    return {c};
  }
  if (roll < 70) {  // a drag, from something towards anywhere
    ScriptCommand c = command(K::kDrag);
    c.from = target(root, screen);
    c.to = uniform(0, 1) < 0.5 ? target(root, screen) : anywhere(screen);
    c.seconds = uniform(0.05, 0.8);
    return {c};
  }
  if (roll < 78) {  // a second finger comes and goes while the first is down and moving
    const int second = 1 + int(uniform(0, 3));
    ScriptCommand down = command(K::kDown), other = command(K::kTap), move = command(K::kMove),
                  up = command(K::kUp);
    down.from = target(root, screen);
    other.from = target(root, screen);
    other.finger = second;
    move.from = clampTo(down.from + Vec2(float(uniform(-80, 80)), float(uniform(-80, 80))), screen);
    up.from = move.from;
    ScriptCommand tick = command(K::kWait);
    tick.seconds = 1.0 / 60;
    return {down, tick, other, move, tick, up};
  }
  if (roll < 97) {  // a pause: animations and timers run out
    ScriptCommand c = command(K::kWait);
    c.seconds = uniform(0.05, 1.5);
    return {c};
  }
  if (roll < 99.2) return {command(K::kBack)};
  ScriptCommand away = command(K::kBackground), pause = command(K::kWait), back = command(K::kForeground);
  pause.seconds = uniform(0.1, 2);
  return {away, pause, back};
}

double secondsOf(const std::vector<ScriptCommand>& commands) {
  double seconds = 0;
  for (const ScriptCommand& c : commands) {
    if (c.kind == ScriptCommand::Kind::kWait || c.kind == ScriptCommand::Kind::kDrag) seconds += c.seconds;
    if (c.kind == ScriptCommand::Kind::kTap) seconds += 1.0 / 60;
  }
  return seconds;
}

std::string scriptLine(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  const std::string at = number(c.from.x) + " " + number(c.from.y);
  const std::string finger = c.finger ? " " + std::to_string(c.finger) : "";
  switch (c.kind) {
    case K::kWait:
      return "wait " + number(c.seconds);
    case K::kTap:
      return "tap " + at + finger;
    case K::kDown:
      return "down " + at + finger;
    case K::kMove:
      return "move " + at + finger;
    case K::kUp:
      return "up " + at + finger;
    case K::kCancel:
      return "cancel " + at + finger;
    case K::kDrag:
      return "drag " + at + " " + number(c.to.x) + " " + number(c.to.y) + " " + number(c.seconds) + finger;
    case K::kBack:
      return "back";
    case K::kBackground:
      return "background";
    case K::kForeground:
      return "foreground";
    case K::kNewContext:
      return "new-context";
    case K::kDump:
      return "dump " + c.file;
    case K::kShot:
      return "shot " + c.file;
    case K::kMemory:
      return "memory";
  }
  return "";
}

}  // namespace eng
