#pragma once

#include "game/phases/common/item_page_phase.h"

// The hand and the leg: two sets, a mehndi design and a bracelet or
// ornament, under the same member names in both phases.
class MehndiItemPhase : public ItemPagePhase {
 public:
  static constexpr int kMehndi = 1, kBraslet = 2;

  void show_mehndi() { showSet(kMehndi); }
  void hide_mehndi() { hideSet(kMehndi); }
  void show_braslet() { showSet(kBraslet); }
  void hide_braslet() { hideSet(kBraslet); }
  void apply_mehndi() { applySet(kMehndi); }
  void apply_braslet() { applySet(kBraslet); }

 protected:
  using ItemPagePhase::ItemPagePhase;

  void showCategory(int set) override {
    if (set == kMehndi) {
      hide_braslet();
      show_mehndi();
    } else {
      hide_mehndi();
      show_braslet();
    }
  }
  void chosen(int set) override {
    if (set == kMehndi)
      apply_mehndi();
    else
      apply_braslet();
  }
};
