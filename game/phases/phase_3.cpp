/*
 * Supplies the data for one item page and nothing else: a constant table names the pictures,
 * places and selection globals, and the constructor hands it with the traits to MehndiItemPhase,
 * whose code does the work.
 */
#include "game/phases/phase_3.h"

#include "game/app/game_globals.h"

namespace {
// The mehndi overlay has the same position as the bare leg, (394.98, 647.77), so moving one means
// moving the other. Depths run leg 2, mehndi 3, ornament 4, which keeps the ornament above the
// design.
const ItemPageTable kLeg = {
    .background = "phase_3_Background.jpg",
    .scenery =
        {
            {.image = "bg_Pillow.png", .position = {379, 555}, .z = 1},
            {.image = "phase3_leg.png", .position = {394.98f, 647.77f}, .z = 2},
        },
    .sets =
        {
            {.thumbPattern = "phase_3_thumb_1_%d.png",
             .overlayPattern = "Leg_%d.png",
             .overlayPosition = {394.98f, 647.77f},
             .overlayZ = 3,
             .overlayStartsFromSelection = false,
             .selection = &which_leg_mehndi,
             .debugName = "which_leg_mehndi",
             .categoryImage = "phase_1_Mahedi.png",
             .categoryPosition = {79, 427}},
            {.thumbPattern = "phase_3_thumb_2_%d.png",
             .overlayPattern = "Leg_ornament_%d.png",
             .overlayPosition = {405, 603},
             .overlayZ = 4,
             .overlayStartsFromSelection = false,
             .selection = &which_leg_braslet,
             .debugName = nullptr,
             .categoryImage = "phase_1_Braslet.png",
             .categoryPosition = {79, 578}},
        },
    .sliderPosition = {737, 570},
    .sliderRotation = 90,
};
}  // namespace

phase_3::phase_3() : MehndiItemPhase(kTraits, kLeg) {}
