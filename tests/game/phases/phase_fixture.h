#pragma once

#include "engine/base/geometry.h"
#include "tests/game/game_harness.h"

namespace eng {
class Node;
class Scene;
namespace ui {
class ScrollView;
}
}  // namespace eng

// What the phase fixtures share: a phase started on its own or reached from
// the level select as a child would, and taps in its scrolled columns.
class PhaseHarness : public GameHarness {
 protected:
  static constexpr eng::Vec2 kPlay{198, 374};  // on the title screen (design points)

  // The selection maps zeroed, as the app's launch does, for phases started on their own.
  void SetUp() override;

  // Runs `scene` and waits out the phase's first-second lock.
  void enterScene(eng::Scene* scene);
  // Taps `button` of a column that shows items 1..5 at its top and 6..10 at
  // its bottom, with the column scrolled to the end that shows item `index`.
  void tapInColumn(eng::ui::ScrollView* column, const eng::Node* button, int index);

  // Launch, the title screen, Play and a ready level select.
  void toLevelScreen();
  // From a ready level select: pages to `level` and taps its picture;
  // returns once the phase's scene has started.
  void startLevel(int level);
  // Through the exit popup back to a ready level select.
  void leave();
};
