#pragma once

namespace eng {

// Turns the display's frame callbacks (whatever their rate) into the game's
// fixed frame steps: how many steps to run for the time that passed. Callback
// times jitter around the step, so a gap within `slack` of one step counts as
// exactly one, rather than alternating zero and two steps. A long gap (a tab
// in the background, a debugger pause) runs at most `maxSteps` and forgets
// the rest, so the game never races to catch up.
class FrameCatchUp {
 public:
  explicit FrameCatchUp(double stepSeconds, int maxSteps = 4, double slack = 0.2)
      : step_(stepSeconds), maxSteps_(maxSteps), slack_(slack) {}

  void setStep(double stepSeconds) { step_ = stepSeconds; }
  // The steps to run for a callback at `nowSeconds`. The first call runs one.
  int stepsFor(double nowSeconds);
  void restart() { started_ = false; }  // the next callback is a first one again

 private:
  double step_;
  int maxSteps_;
  double slack_;  // fraction of a step
  bool started_ = false;
  double last_ = 0;
  double owed_ = 0;  // time not yet turned into steps
};

}  // namespace eng
