/*
 * Describes the hand phase as data only: one table with the background, two still pictures and two
 * item sets, passed to the base class with kTraits. What the player does with the items is handled
 * by the inherited code.
 */
#include "game/phases/phase_1.h"

#include "game/app/game_globals.h"

namespace {
// All layers here use z 1 to 4, below the backdropBelowZ of 5, so the hand and what it wears
// belong to the cached backdrop. Bracelets (4) lie over the mehndi (3).
const ItemPageTable kHand = {
    .background = "Phase_1_Background.png",
    .scenery =
        {
            {.image = "phase_1_bg_pattern.png", .position = {384, 512}, .z = 1},
            {.image = "phase1_Hand.png", .position = {387, 490}, .z = 2},
        },
    .sets =
        {
            {.thumbPattern = "phase_1_thumb_1_%d.png",
             .overlayPattern = "Hand_%d.png",
             .overlayPosition = {387, 490},
             .overlayZ = 3,
             .overlayStartsFromSelection = false,
             .selection = &which_hand,
             .debugName = "which_hand",
             .categoryImage = "phase_1_Mahedi.png",
             .categoryPosition = {306, 317}},
            {.thumbPattern = "phase_1_thumb_2_%d.png",
             .overlayPattern = "braslet_%d.png",
             .overlayPosition = {389.99f, 490.03f},
             .overlayZ = 4,
             .overlayStartsFromSelection = false,
             .selection = &which_braslet,
             .debugName = nullptr,
             .categoryImage = "phase_1_Braslet.png",
             .categoryPosition = {462, 317}},
        },
    .sliderPosition = {368, 937},
    .sliderRotation = 0,
};
}  // namespace

phase_1::phase_1() : MehndiItemPhase(kTraits, kHand) {}
