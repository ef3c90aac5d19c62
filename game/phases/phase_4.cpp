/*
 * Describes the hair page as a table of scenery and three item sets, and routes set numbers to
 * named methods. ItemPagePhase gets the table at construction; its hooks showCategory and chosen
 * are overridden here and pass each number through a named method back to the base's showSet or
 * applySet. The class adds no fields: the choices live in the globals the table points to.
 */
#include "game/phases/phase_4.h"

#include "game/app/game_globals.h"

namespace {
// The category buttons' images by category number (entry 0 is empty).
const char* const kCategoryImages[4] = {"", "Hair_Decorations_Buttone.png", "Hair_Pin_Buttone.png",
                                        "Veni_Buttone.png"};

// The sets stand in the order of kHairDecoration, kHairPin and kVeni (1, 2, 3), the numbers also
// used in the thumbnail names and as indexes into kCategoryImages; keep them in step.
const ItemPageTable kHair = {
    .background = "phase_4_Background.png",
    .scenery =
        {
            {.image = "phase_4_bg_pattern.png", .position = {384, 512}, .z = 1},
            {.image = "Character.png", .position = {384, 512}, .z = 2},
        },
    .sets =
        {
            // "which_hand" is what this phase has always logged for a hair decoration.
            {.thumbPattern = "phase_4_thumb_1_%d.png",
             .overlayPattern = "use_hairdecoration_%d.png",
             .overlayPosition = {392, 385},
             .overlayZ = 3,
             .overlayStartsFromSelection = false,
             .selection = &which_hair_decoration,
             .debugName = "which_hand",
             .categoryImage = kCategoryImages[1],
             .categoryPosition = {68, 266}},
            // The pin and the veni start from the image of the current choice (0: none).
            {.thumbPattern = "phase_4_thumb_2_%d.png",
             .overlayPattern = "use_hairpin_%d.png",
             .overlayPosition = {408, 695},
             .overlayZ = 3,
             .overlayStartsFromSelection = true,
             .selection = &which_hair_pin,
             .debugName = nullptr,
             .categoryImage = kCategoryImages[2],
             .categoryPosition = {68, 388}},
            {.thumbPattern = "phase_4_thumb_3_%d.png",
             .overlayPattern = "use_veni_%d.png",
             .overlayPosition = {432, 517},
             .overlayZ = 3,
             .overlayStartsFromSelection = true,
             .selection = &which_veni,
             .debugName = nullptr,
             .categoryImage = kCategoryImages[3],
             .categoryPosition = {68, 518}},
        },
    .sliderPosition = {737, 570},
    .sliderRotation = 90,
};
}  // namespace

phase_4::phase_4() : ItemPagePhase(kTraits, kHair) {}

// Hides everything first, so at most one set is on show afterwards; a number outside 1 to 3 leaves
// all of them hidden.
void phase_4::showCategory(int set) {
  hide_all();
  if (set == kHairDecoration) show_hair_Decoration();
  if (set == kHairPin) show_hair_pin();
  if (set == kVeni) show_veni();
}

// Set numbers outside 1 to 3 match no test and apply nothing.
void phase_4::chosen(int set) {
  if (set == kHairDecoration) apply_hair_decoration();
  if (set == kHairPin) apply_hair_pin();
  if (set == kVeni) apply_veni();
}
