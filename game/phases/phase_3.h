#pragma once

#include "game/phases/common/mehndi_item_phase.h"

// Level 3: mehndi designs and ornaments on the bride's leg as it rests on a
// pillow; the category buttons stand at the left edge and the hue slider at
// the right.
class phase_3 : public MehndiItemPhase {
 public:
  static constexpr PhaseTraits kTraits{.atlasGroup = "phase_3",
                                       .howOpen = 0,
                                       .panel = &setting_phase_3,
                                       .praise = PraiseRule::kAlways,
                                       .backKeyDelay = 1.0f,
                                       .unlockName = "touch_on",
                                       .sparkle = SparkleKind::kRestart,
                                       .backdropBelowZ = 5};
  phase_3();
  static eng::Scene* createScene() { return sceneWith<phase_3>(); }
  static phase_3* create() { return createAndInit<phase_3>(); }
};
