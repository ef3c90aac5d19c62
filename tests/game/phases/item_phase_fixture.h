#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/phases/common/item_page_phase.h"
#include "tests/game/phases/phase_fixture.h"

// One of the three item page phases, and where a child taps in it (design points).
struct ItemPhaseCase {
  std::string name;  // the layer's class
  std::function<eng::Scene*()> scene;
  std::vector<eng::Vec2> categories;  // by set
  std::vector<int*> selections;       // by set
  std::vector<std::string> overlays;  // overlay pattern by set, "%d" as text
};

const std::vector<ItemPhaseCase>& itemPhaseCases();  // phase_1, phase_3, phase_4

class ItemPhaseHarness : public PhaseHarness {
 protected:
  static constexpr eng::Vec2 kNext{717, 73}, kBack{51, 73};
  static eng::Vec2 slot(int item);  // the thumbnail of item 1..9 on its page

  void SetUp() override;
  void TearDown() override;

  // Starts the phase and waits for its first-second lock to end.
  ItemPagePhase* enter(const ItemPhaseCase& c);
  ItemPagePhase* phase() const { return dynamic_cast<ItemPagePhase*>(layer()); }
  // Pages forward to `page` from page 1, waiting out each slide.
  void pageTo(int page);
  int praises() const;
  static std::string image(eng::Sprite* s) { return s->getFileName(); }
  static std::string filled(const std::string& pattern, int n);

  std::vector<std::string> log_;
  eng::LogSink oldSink_;
};
