#pragma once

#include "game/app/game_globals.h"
#include "game/shell/screen_effects.h"

// How a phase's item sparkle behaves.
enum class SparkleKind {
  kRestart,           // one sparkle made while building; each call moves and restarts it
  kRestartWithSound,  // the same, and "tool_particle.mp3" plays each time
  kNone,              // the phase has no item sparkle
  kNewEach,           // each call adds a new sparkle at the point
};

// The conventions in which the phases differ; each phase keeps its own as
// its class's kTraits.
struct PhaseTraits {
  const char* atlasGroup;  // its page in assets/atlas_groups.json: shared images come from it
  int howOpen;             // settings panel layout: 1 left column, 0 top row
  setting_panel** panel;   // where its panel is kept while its scene runs
  PraiseRule praise;       // how Appriciation() picks its sound
  float backKeyDelay;      // seconds from the start until the back key works
  const char* unlockName;  // the phase's own name of its unlock member (also its timer's key)
  SparkleKind sparkle;
  // Children below this z-order are the phase's backdrop (background, bride
  // and what she wears), drawn from one picture while they stay still; the
  // controls above it are drawn live.
  int backdropBelowZ;
};
