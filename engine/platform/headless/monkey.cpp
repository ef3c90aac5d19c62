#include "engine/platform/headless/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

namespace {

// The world-space boxes of visible sprites smaller than a quarter of the
// screen: backgrounds and full-screen art are left out.
void collectTargets(const Node* node, float maxArea, std::vector<Rect>& out) {
  if (!node->isVisible() || node->getOpacity() == 0) return;
  if (dynamic_cast<const Sprite*>(node)) {
    const Size s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0)),
               b = node->convertToWorldSpace(Vec2(s.width, s.height));
    const Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (box.size.width >= 4 && box.size.height >= 4 && box.size.width * box.size.height < maxArea)
      out.push_back(box);
  }
  for (const Node* child : node->getChildren()) collectTargets(child, maxArea, out);
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

Vec2 clampTo(Vec2 p, Size screen) {
  return Vec2(std::clamp(p.x, 0.0f, screen.width - 1), std::clamp(p.y, 0.0f, screen.height - 1));
}

}  // namespace

Vec2 Monkey::anywhere(Size screen) {
  return Vec2(float(uniform(0, screen.width - 1)), float(uniform(0, screen.height - 1)));
}

Vec2 Monkey::target(const Node* root, Size screen) {
  std::vector<Rect> boxes;
  if (root) collectTargets(root, screen.width * screen.height / 4, boxes);
  if (boxes.empty() || uniform(0, 1) < 0.2) return anywhere(screen);
  const Rect& box = boxes[std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(random_)];
  return clampTo(Vec2(box.origin.x + float(uniform(0, box.size.width)),
                      box.origin.y + float(uniform(0, box.size.height))),
                 screen);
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

std::vector<ScriptCommand> Monkey::next(const Node* root, Size screen) {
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
