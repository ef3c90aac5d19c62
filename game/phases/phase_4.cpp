#include "game/phases/phase_4.h"

#include "game/app/game_globals.h"

namespace {
// The category buttons' images by category number (entry 0 is empty).
const char* const kCategoryImages[4] = {"", "Hair_Decorations_Buttone.png", "Hair_Pin_Buttone.png",
                                        "Veni_Buttone.png"};

const ItemPageTable kHair = {
    "phase_4_Background.png",
    {
        {"phase_4_bg_pattern.png", {384, 512}, 1},
        {"Character.png", {384, 512}, 2},
    },
    {
        // "which_hand" is what this phase has always logged for a hair decoration.
        {"phase_4_thumb_1_%d.png",
         "use_hairdecoration_%d.png",
         {392, 385},
         3,
         false,
         &which_hair_decoration,
         "which_hand",
         kCategoryImages[1],
         {68, 266}},
        // The pin and the veni start from the image of the current choice (0: none).
        {"phase_4_thumb_2_%d.png",
         "use_hairpin_%d.png",
         {408, 695},
         3,
         true,
         &which_hair_pin,
         nullptr,
         kCategoryImages[2],
         {68, 388}},
        {"phase_4_thumb_3_%d.png",
         "use_veni_%d.png",
         {432, 517},
         3,
         true,
         &which_veni,
         nullptr,
         kCategoryImages[3],
         {68, 518}},
    },
    {737, 570},
    90,
};
}  // namespace

phase_4::phase_4() : ItemPagePhase(kTraits, kHair) {}

void phase_4::showCategory(int set) {
  hide_all();
  if (set == kHairDecoration) show_hair_Decoration();
  if (set == kHairPin) show_hair_pin();
  if (set == kVeni) show_veni();
}

void phase_4::chosen(int set) {
  if (set == kHairDecoration) apply_hair_decoration();
  if (set == kHairPin) apply_hair_pin();
  if (set == kVeni) apply_veni();
}
