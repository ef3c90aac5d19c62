#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {

namespace {
// Fixed steps of 1/60 s summed in double still land a hair short of round
// delays; this keeps "7 s" at exactly 420 frames.
constexpr double kEpsilon = 1e-6;

bool active(const Node* target) { return target == nullptr || target->isRunning(); }
}  // namespace

Scheduler::~Scheduler() { clear(); }

Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) {
  for (auto* list : {&timers_, &pending_})
    for (auto& t : *list)
      if (!t->dead && t->target == target && t->key == key) return t.get();
  return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, float interval, uint32_t repeat, float delay,
                         const std::string& key) {
  if (Timer* old = find(key, target)) old->dead = true;
  auto t = std::make_unique<Timer>(Timer{std::move(callback), target, key, std::max(0.0, double(interval)),
                                         std::max(0.0, double(delay)), repeat, repeat == kRepeatForever});
  // A repeating timer without a delay waits one interval before its first call.
  if (t->delay == 0 && repeat > 0) t->delay = t->interval;
  (updating_ ? pending_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
  if (Timer* t = find(key, target)) t->dead = true;
  if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
  for (auto* list : {&timers_, &pending_})
    for (auto& t : *list)
      if (t->target == target) t->dead = true;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (UpdateEntry& u : *list)
      if (u.target == target) u.dead = true;
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return const_cast<Scheduler*>(this)->find(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (UpdateEntry& u : *list)
      if (u.target == target && !u.dead) {
        u.priority = priority;
        return;
      }
  if (updating_) {
    pendingUpdates_.push_back(UpdateEntry{target, priority});
    return;
  }
  insertUpdate(UpdateEntry{target, priority});
}

void Scheduler::insertUpdate(UpdateEntry entry) {
  const int priority = entry.priority;
  auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                             [](int p, const UpdateEntry& e) { return p < e.priority; });
  updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(const Node* target) {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (UpdateEntry& u : *list)
      if (u.target == target) u.dead = true;
  if (!updating_) compact();
}

void Scheduler::update(float dt) {
  updating_ = true;
  for (auto& system : systemUpdates_) system(dt);

  // Entries added by callbacks during this loop wait in pendingUpdates_, so
  // indices stay valid; entries removed meanwhile are only marked dead.
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i].dead || !active(updates_[i].target)) continue;
    Node* target = updates_[i].target;
    target->retain();  // a callback may remove the node
    target->update(dt);
    target->release();
  }

  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || !active(t->target)) continue;
    t->elapsed += dt;
    if (t->target) t->target->retain();
    // At most a few calls a frame: a long frame must not spin on tiny intervals.
    for (int guard = 0; guard < 8 && !t->dead; ++guard) {
      const double due = t->firstDone ? t->interval : t->delay;
      if (t->elapsed + kEpsilon < due) break;
      t->elapsed -= due;
      const bool last = t->firstDone ? (!t->forever && --t->remaining == 0) : (t->remaining == 0);
      t->firstDone = true;
      if (last) t->dead = true;
      Callback cb = t->callback;  // the timer may be replaced inside the call
      // An every-frame timer is due at once; it is told the frame's time.
      cb(due > 0 ? float(due) : dt);
      if (due <= 0) break;  // an every-frame timer runs once a frame
    }
    if (t->target) t->target->release();
  }
  updating_ = false;
  for (auto& t : pending_) timers_.push_back(std::move(t));
  pending_.clear();
  for (const UpdateEntry& u : pendingUpdates_)
    if (!u.dead) insertUpdate(u);
  pendingUpdates_.clear();
  compact();
}

void Scheduler::compact() {
  auto dead = [](const std::unique_ptr<Timer>& t) { return t->dead; };
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
  updates_.erase(
      std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& u) { return u.dead; }),
      updates_.end());
}

void Scheduler::clear() {
  for (auto* list : {&timers_, &pending_})
    for (auto& t : *list) t->dead = true;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (UpdateEntry& u : *list) u.dead = true;
  if (!updating_) compact();
}

size_t Scheduler::timerCount() const {
  size_t n = 0;
  for (auto* list : {&timers_, &pending_})
    for (const auto& t : *list) n += t->dead ? 0 : 1;
  return n;
}

}  // namespace eng
