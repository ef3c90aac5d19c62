#pragma once

#include "engine/base/ref.h"

namespace eng {

class Node;

// Something a node does over time. The action manager calls step(dt) once a
// frame from the frame after runAction() on, until isDone(); then stop().
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void stop() { target_ = nullptr; }
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Sets the state at progress t in [0, 1]; composites drive their parts with it.
  virtual void update(float t) { (void)t; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

// An action with a duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  float duration_ = 0;
};

// Runs over a duration: update(elapsed / duration) each step, and update(1)
// exactly once when the duration is reached, so that every action rests
// exactly on its target values.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  double getElapsed() const { return elapsed_; }

 protected:
  void initWithDuration(float seconds);

 private:
  double elapsed_ = 0;
  bool done_ = false;
};

// Happens at once: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

}  // namespace eng
