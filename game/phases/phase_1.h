#pragma once

#include "game/phases/common/mehndi_item_phase.h"

// Level 1: mehndi designs and bracelets on the bride's hand, chosen from the
// strip; a slider near the top turns the background's hue.
class phase_1 : public MehndiItemPhase {
 public:
  static constexpr PhaseTraits kTraits{.atlasGroup = "phase_1",
                                       .howOpen = 1,
                                       .panel = &setting_phase_1,
                                       .praise = PraiseRule::kAlways,
                                       .backKeyDelay = 1.0f,
                                       .unlockName = "touch_on",
                                       .sparkle = SparkleKind::kRestart,
                                       .backdropBelowZ = 5};
  phase_1();
  static eng::Scene* createScene() { return sceneWith<phase_1>(); }
  static phase_1* create() { return createAndInit<phase_1>(); }
};
