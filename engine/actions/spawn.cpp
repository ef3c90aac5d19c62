#include "engine/actions/spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return make(actions.begin(), actions.size());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return make(actions.data(), actions.size());
}

Spawn* Spawn::make(FiniteTimeAction* const* first, size_t count) {
  auto* a = new Spawn();
  a->setParts(first, count);
  a->duration_ = a->longestDuration();
  a->ended_.assign(a->size(), 0);
  a->autorelease();
  return a;
}

void Spawn::stopRunningParts() {
  if (started_)
    for (size_t i = 0; i < size(); ++i)
      if (!ended_[i]) part(i)->stop();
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
  for (size_t i = 0; i < size(); ++i) part(i)->startWithTarget(target_);
}

void Spawn::step(float dt) {
  if (isDone()) return;
  const uint64_t gen = generation();
  if (!started_) startParts();
  bool allEnded = true;
  double unused = dt;  // the part that needed the most of this step decides
  for (size_t i = 0; i < size(); ++i) {
    if (ended_[i]) continue;
    const double left = stepChild(part(i), dt);
    if (gen != generation()) return;
    if (left < 0) {
      allEnded = false;
      continue;
    }
    ended_[i] = 1;
    part(i)->stop();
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
  for (size_t i = 0; i < size(); ++i) {
    if (ended_[i]) continue;
    FiniteTimeAction* current = part(i);
    const double d = current->getDuration();
    // The longest parts take any overshoot of an easing curve and end only at exactly 1.
    const bool ended = t == 1.0f || (d < total ? at >= d : (d <= 0 && t >= 1.0f));
    if (!ended) {
      if (d > 0) current->update(float(at / d));
    } else {
      current->update(1.0f);
      if (gen != generation()) return;
      ended_[i] = 1;
      current->stop();
    }
    if (gen != generation()) return;
  }
}

}  // namespace eng
