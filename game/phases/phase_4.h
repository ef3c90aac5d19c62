#pragma once

#include "game/phases/common/item_page_phase.h"

// Level 5: hair accessories for the bride seen from behind: a hair
// decoration, a hair pin and a veni, one of each at a time.
class phase_4 : public ItemPagePhase {
 public:
  static constexpr PhaseTraits kTraits{.atlasGroup = "phase_4",
                                       .howOpen = 1,
                                       .panel = &setting_phase_4,
                                       .praise = PraiseRule::kAlways,
                                       .backKeyDelay = 1.0f,
                                       .unlockName = "touch_on",
                                       .sparkle = SparkleKind::kRestart,
                                       .backdropBelowZ = 5};
  static constexpr int kHairDecoration = 1, kHairPin = 2, kVeni = 3;

  phase_4();
  static eng::Scene* createScene() { return sceneWith<phase_4>(); }

  void show_hair_Decoration() { showSet(kHairDecoration); }
  void show_hair_pin() { showSet(kHairPin); }
  void show_veni() { showSet(kVeni); }
  void hide_all() { hideAllSets(); }
  void apply_hair_decoration() { applySet(kHairDecoration); }
  void apply_hair_pin() { applySet(kHairPin); }
  void apply_veni() { applySet(kVeni); }

 protected:
  void showCategory(int set) override;
  void chosen(int set) override;
};
