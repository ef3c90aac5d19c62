#include "engine/actions/spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  auto* s = new Spawn();
  s->init(actions.begin(), actions.size());
  s->autorelease();
  return s;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Spawn();
  s->init(actions.data(), actions.size());
  s->autorelease();
  return s;
}

void Spawn::init(FiniteTimeAction* const* first, size_t count) {
  actions_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    FiniteTimeAction* a = first[i];
    if (!a) continue;
    a->retain();
    actions_.push_back(a);
    duration_ = std::max(duration_, a->getDuration());
  }
  ended_.assign(actions_.size(), 0);
}

Spawn::~Spawn() {
  for (FiniteTimeAction* a : actions_) a->release();
}

void Spawn::stopRunningParts() {
  if (started_)
    for (size_t i = 0; i < actions_.size(); ++i)
      if (!ended_[i]) actions_[i]->stop();
  started_ = false;
}

void Spawn::startWithTarget(Node* target) {
  stopRunningParts();
  CompositeAction::startWithTarget(target);
}

void Spawn::stop() {
  stopRunningParts();
  CompositeAction::stop();
}

// Like a sequence, the parts start on the first step, not when the spawn is
// handed to the node, so they all measure from the same moment.
void Spawn::startParts() {
  started_ = true;
  std::fill(ended_.begin(), ended_.end(), 0);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target_);
}

void Spawn::step(float dt) {
  if (isDone()) return;
  const uint64_t gen = generation();
  if (!started_) startParts();
  bool allEnded = true;
  double unused = dt;  // the part that needed the most of this step decides
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (ended_[i]) continue;
    const double left = stepChild(actions_[i], dt);
    if (gen != generation()) return;
    if (left < 0) {
      allEnded = false;
      continue;
    }
    ended_[i] = 1;
    actions_[i]->stop();
    unused = std::min(unused, left);
  }
  if (allEnded) {
    started_ = false;
    finish(unused);
  }
}

void Spawn::update(float t) {
  const uint64_t gen = generation();
  if (!started_) startParts();
  const double total = duration_;
  const double at = double(t) * total;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (ended_[i]) continue;
    FiniteTimeAction* part = actions_[i];
    const double d = part->getDuration();
    // The longest parts take any overshoot of an easing curve and end only at exactly 1.
    const bool ended = t == 1.0f || (d < total ? at >= d : (d <= 0 && t >= 1.0f));
    if (!ended) {
      if (d > 0) part->update(float(at / d));
    } else {
      part->update(1.0f);
      if (gen != generation()) return;
      ended_[i] = 1;
      part->stop();
    }
    if (gen != generation()) return;
  }
}

}  // namespace eng
