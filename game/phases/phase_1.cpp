#include "game/phases/phase_1.h"

#include "game/app/game_globals.h"

namespace {
const ItemPageTable kHand = {
    "Phase_1_Background.png",
    {
        {"phase_1_bg_pattern.png", {384, 512}, 1},
        {"phase1_Hand.png", {387, 490}, 2},
    },
    {
        {"phase_1_thumb_1_%d.png",
         "Hand_%d.png",
         {387, 490},
         3,
         false,
         &which_hand,
         "which_hand",
         "phase_1_Mahedi.png",
         {306, 317}},
        {"phase_1_thumb_2_%d.png",
         "braslet_%d.png",
         {389.99f, 490.03f},
         4,
         false,
         &which_braslet,
         nullptr,
         "phase_1_Braslet.png",
         {462, 317}},
    },
    {368, 937},
    0,
};
}  // namespace

phase_1::phase_1() : MehndiItemPhase(kTraits, kHand) {}
