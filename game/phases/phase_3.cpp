#include "game/phases/phase_3.h"

#include "game/app/game_globals.h"

namespace {
const ItemPageTable kLeg = {
    "phase_3_Background.jpg",
    {
        {"bg_Pillow.png", {379, 555}, 1},
        {"phase3_leg.png", {394.98f, 647.77f}, 2},
    },
    {
        {"phase_3_thumb_1_%d.png",
         "Leg_%d.png",
         {394.98f, 647.77f},
         3,
         false,
         &which_leg_mehndi,
         "which_leg_mehndi",
         "phase_1_Mahedi.png",
         {79, 427}},
        {"phase_3_thumb_2_%d.png",
         "Leg_ornament_%d.png",
         {405, 603},
         4,
         false,
         &which_leg_braslet,
         nullptr,
         "phase_1_Braslet.png",
         {79, 578}},
    },
    {737, 570},
    90,
};
}  // namespace

phase_3::phase_3() : MehndiItemPhase(kTraits, kLeg) {}
