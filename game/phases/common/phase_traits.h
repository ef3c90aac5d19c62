#pragma once

#include "game/app/game_globals.h"
#include "game/screens/screen_effects.h"

// How a phase's item sparkle behaves.
enum class SparkleKind {
  kRestart,           // one sparkle made while building; each call moves and restarts it
  kRestartWithSound,  // the same, and "tool_particle.mp3" plays each time
  kNone,              // the phase has no item sparkle
  kNewEach,           // each call adds a new sparkle at the point
};

// The conventions in which the six phases differ: one row per phase.
struct PhaseTraits {
  int number;              // n of phase_n
  int howOpen;             // settings panel layout: 1 left column, 0 top row
  setting_panel** panel;   // the phase's global panel pointer
  PraiseRule praise;       // how Appriciation() picks its sound
  float backKeyDelay;      // seconds from the start until the back key works
  const char* lockName;    // the phase's own name of its lock member
  const char* unlockName;  // ... and of its unlock member (also its timer's key)
  SparkleKind sparkle;
  // Children below this z-order are the phase's backdrop (background, bride
  // and what she wears), drawn from one picture while they stay still; the
  // controls above it are drawn live.
  int backdropBelowZ;
  const char* atlasGroup = nullptr;  // its images' atlas group; null: "phase_<number>"
};

// kPhaseTraits[n] is phase_n's row (n = 1..6; row 0 is unused).
inline constexpr PhaseTraits kPhaseTraits[7] = {
    {0, 1, nullptr, PraiseRule::kA, 1.0f, "", "", SparkleKind::kNone, 0},
    {1, 1, &setting_phase_1, PraiseRule::kA, 1.0f, "touch_off", "touch_on", SparkleKind::kRestart, 5},
    {2, 1, &setting_phase_2, PraiseRule::kA, 1.0f, "touch_off", "touch_on", SparkleKind::kRestartWithSound,
     4},
    {3, 0, &setting_phase_3, PraiseRule::kA, 1.0f, "touch_off", "touch_on", SparkleKind::kRestart, 5},
    {4, 1, &setting_phase_4, PraiseRule::kA, 1.0f, "touch_off", "touch_on", SparkleKind::kRestart, 5},
    {5, 0, &setting_phase_5, PraiseRule::kB, 1.0f, "touch_off", "touch_on", SparkleKind::kNone, 1},
    {6, 0, &setting_phase_6, PraiseRule::kC, 2.0f, "Touch_Disable", "Touch_Enable", SparkleKind::kNewEach, 1},
};
