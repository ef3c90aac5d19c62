#pragma once

#include "engine/base/geometry.h"

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng

// The burst of stars that greets a choice ("MV_ToolCompleteParticle.plist").
inline constexpr const char* kItemSparkleFile = "MV_ToolCompleteParticle.plist";
inline constexpr int kItemSparkleZ = 20;

// A phase's one sparkle: at `at` (points), design scale 1, stopped, added to
// `parent` at z-order 20. Never null (a missing file gives an empty system).
eng::ParticleSystem* createItemSparkle(eng::Node* parent, eng::Vec2 at);

// Moves the sparkle to `at` and starts it over, also while it still runs.
void restartItemSparkle(eng::ParticleSystem* sparkle, eng::Vec2 at);

// A new running sparkle at `at`, design scale 1, on `parent` at z-order 20;
// it removes itself once its last star is gone.
eng::ParticleSystem* addSparkleBurst(eng::Node* parent, eng::Vec2 at);
