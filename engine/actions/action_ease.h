#pragma once

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"

namespace eng {

// Base of the easing wrappers: runs an inner action over its own duration but
// feeds it eased progress. Curves may leave [0, 1] on the way (back easing
// overshoots); the inner action still gets exactly 0 and 1 at the ends.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;  // starts the inner action too
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  // The curve, mapping progress t in [0, 1] to eased progress.
  virtual float ease(float t) const = 0;

 protected:
  ActionEase() = default;
  ~ActionEase() override;
  void initWithAction(FiniteTimeAction* action);  // null: an empty wrapper of duration 0

 private:
  RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
