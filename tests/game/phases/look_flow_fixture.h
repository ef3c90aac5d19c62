#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "tests/game/phases/phase_fixture.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
}
}  // namespace eng

// The whole game from launch, for the look the makeup and dress-up phases
// share: through the level select into either phase and back, and home to
// the title screen. Finds nodes by their names and tags, so the phases' own
// classes need not be known.
class LookFlow : public PhaseHarness {
 protected:
  static constexpr int kMakeupLevel = 4, kDressUpLevel = 6;

  // From a ready level select: shows `level`, starts it and waits out the
  // phase's first second.
  void startLevel(int level);
  // Through the exit popup back to a ready level select.
  void leave();
  // From a ready level select: home to the title screen, then Play again.
  void throughTheTitle();

  // In the running scene: the visible sprite named `name`, or null.
  eng::Sprite* sprite(const std::string& name) const;
  // In the running scene: a visible sprite showing the image `file`, or null.
  eng::Sprite* showing(const std::string& file) const;
  // A visible button with `tag`, scrolled into its scroll view's window; null if none.
  eng::ui::Button* button(int tag) const;
  void tapButton(int tag);  // fails the test when there is no such button

  // The makeup phase: door open, then look `look` of tool `tool`.
  void openMakeupDoor();
  void makeUp(int tool, int look);
  // The dress-up phase: both doors open, then item `item` of category `category`.
  void openDressUpDoors();
  void dressUp(int category, int item);

 private:
  int makeupTool_ = 1, makeupPage_ = 1;
  int dressUpCategory_ = 0;
};
