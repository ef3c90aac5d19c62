#include "engine/actions/sequence.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return make(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return make(actions.data(), actions.size());
}

Sequence* Sequence::make(FiniteTimeAction* const* first, size_t count) {
  auto* a = new Sequence();
  a->setParts(first, count);
  a->duration_ = float(a->sumOfDurations());
  a->autorelease();
  return a;
}

void Sequence::startWithTarget(Node* target) {
  if (currentStarted_ && current_ < size()) part(current_)->stop();
  CompositeAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  currentBegin_ = 0;
}

void Sequence::stop() {
  if (currentStarted_ && current_ < size()) part(current_)->stop();
  currentStarted_ = false;
  CompositeAction::stop();
}

// Parts start only when they are reached, so that relative parts (move by,
// scale by) measure from where the part before them left the target.
void Sequence::startCurrent() {
  currentStarted_ = true;
  part(current_)->startWithTarget(target_);
}

void Sequence::step(float dt) {
  if (isDone()) return;
  if (size() == 0) {
    finish(dt);
    return;
  }
  const uint64_t gen = generation();
  double remaining = dt;
  for (;;) {
    if (!currentStarted_) startCurrent();
    FiniteTimeAction* current = part(current_);
    const double unused = stepChild(current, remaining);
    // A callback inside the part may have stopped or restarted this sequence.
    if (gen != generation()) return;
    if (unused < 0) return;
    current->stop();
    currentStarted_ = false;
    if (++current_ == size()) {
      finish(unused);
      return;
    }
    remaining = unused;
  }
}

void Sequence::update(float t) {
  const uint64_t gen = generation();
  const double at = double(t) * double(duration_);
  while (current_ < size()) {
    if (!currentStarted_) startCurrent();
    FiniteTimeAction* current = part(current_);
    const double d = current->getDuration();
    const bool last = current_ + 1 == size();
    // The last part takes any overshoot of an easing curve (t above 1) and ends only at exactly 1.
    const bool ended = t == 1.0f || (last ? (d <= 0 && t >= 1.0f) : at >= currentBegin_ + d);
    if (!ended) {
      if (d > 0) current->update(float((at - currentBegin_) / d));
      return;
    }
    current->update(1.0f);
    if (gen != generation()) return;
    current->stop();
    currentStarted_ = false;
    currentBegin_ += d;
    ++current_;
  }
}

}  // namespace eng
