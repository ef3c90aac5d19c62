#include "engine/actions/sequence.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  auto* s = new Sequence();
  s->init(actions.begin(), actions.size());
  s->autorelease();
  return s;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Sequence();
  s->init(actions.data(), actions.size());
  s->autorelease();
  return s;
}

void Sequence::init(FiniteTimeAction* const* first, size_t count) {
  double total = 0;
  actions_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    FiniteTimeAction* a = first[i];
    if (!a) continue;
    a->retain();
    actions_.push_back(a);
    total += a->getDuration();
  }
  duration_ = float(total);
}

Sequence::~Sequence() {
  for (FiniteTimeAction* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  CompositeAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  currentBegin_ = 0;
}

void Sequence::stop() {
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  CompositeAction::stop();
}

// Parts start only when they are reached, so that relative parts (move by,
// scale by) measure from where the part before them left the target.
void Sequence::startCurrent() {
  currentStarted_ = true;
  actions_[current_]->startWithTarget(target_);
}

void Sequence::step(float dt) {
  if (isDone()) return;
  if (actions_.empty()) {
    finish(dt);
    return;
  }
  const uint64_t gen = generation();
  double remaining = dt;
  for (;;) {
    if (!currentStarted_) startCurrent();
    FiniteTimeAction* part = actions_[current_];
    const double unused = stepChild(part, remaining);
    // A callback inside the part may have stopped or restarted this sequence.
    if (gen != generation()) return;
    if (unused < 0) return;
    part->stop();
    currentStarted_ = false;
    if (++current_ == actions_.size()) {
      finish(unused);
      return;
    }
    remaining = unused;
  }
}

void Sequence::update(float t) {
  const uint64_t gen = generation();
  const double at = double(t) * double(duration_);
  while (current_ < actions_.size()) {
    if (!currentStarted_) startCurrent();
    FiniteTimeAction* part = actions_[current_];
    const double d = part->getDuration();
    const bool last = current_ + 1 == actions_.size();
    // The last part takes any overshoot of an easing curve (t above 1) and ends only at exactly 1.
    const bool ended = t == 1.0f || (last ? (d <= 0 && t >= 1.0f) : at >= currentBegin_ + d);
    if (!ended) {
      if (d > 0) part->update(float((at - currentBegin_) / d));
      return;
    }
    part->update(1.0f);
    if (gen != generation()) return;
    part->stop();
    currentStarted_ = false;
    currentBegin_ += d;
    ++current_;
  }
}

}  // namespace eng
