#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node_services.h"

namespace eng {

// Runs timed callbacks on the director's fixed frame steps. Every timer
// belongs to a target node (or to nobody, for engine services): timers of a
// node that is not in the running scene wait, and they are dropped when the
// node is cleaned up or destroyed.
//
// Timing rule: a timer added during frame N first counts time in frame N+1,
// so a delay of 0 runs on the next frame and a delay of 7 s runs 420 frames
// later at 60 frames a second.
class Scheduler : public NodeTimers {
 public:
  // Calls `callback` after `delay` s (or after `interval` when delay is 0 and
  // repeat > 0), then `repeat` more times every `interval` s. Replaces a
  // timer of the same target and key.
  void schedule(Callback callback, Node* target, float interval, uint32_t repeat, float delay,
                const std::string& key) override;
  void scheduleOnce(Callback callback, Node* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, key);
  }
  void unschedule(const std::string& key, const Node* target) override;
  void unscheduleAllForTarget(const Node* target) override;
  bool isScheduled(const std::string& key, const Node* target) const override;

  // Per-frame update(dt) of a node, called before the timers; lower priority first.
  void scheduleUpdate(Node* target, int priority = 0) override;
  void unscheduleUpdate(const Node* target) override;

  // Engine services that must run every frame before the nodes (actions).
  using SystemUpdate = std::function<void(float dt)>;
  void addSystemUpdate(SystemUpdate update) { systemUpdates_.push_back(std::move(update)); }

  void update(float dt);  // one frame
  void clear();           // drops everything (director reset)
  size_t timerCount() const;

 private:
  struct Timer {
    Callback callback;
    Node* target;
    std::string key;
    double interval;
    double delay;
    uint64_t remaining;  // calls left after the first; kRepeatForever counts as endless
    bool forever;
    double elapsed = 0;
    bool firstDone = false;
    bool dead = false;
  };
  struct UpdateEntry {
    Node* target;
    int priority;
    bool dead = false;
  };

  Timer* find(const std::string& key, const Node* target);
  void compact();
  void insertUpdate(UpdateEntry entry);

  // A timer stays where it is while a frame runs: new ones wait in pending_,
  // removed ones are only marked dead until compact().
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Timer>> pending_;  // added during update, merged at its end
  std::vector<UpdateEntry> updates_;
  std::vector<UpdateEntry> pendingUpdates_;
  std::vector<SystemUpdate> systemUpdates_;
  bool updating_ = false;

 public:
  ~Scheduler();
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
};

}  // namespace eng
