#pragma once

#include <span>

namespace eng {
class Scene;
}
struct PhaseTraits;

// One row per activity, in the order the level select shows them: all that
// the menus, the benchmarks and the browser test know of it.
struct Activity {
  int level;                     // its page on the level select, 1..activities().size()
  const char* picture;           // the level select's picture of it
  const char* title;             // ... and the title above the picture
  const char* sceneName;         // its layer's class, as the runner's scene events name it
  eng::Scene* (*createScene)();  // a new scene of it
  const PhaseTraits* traits;     // its conventions: layout, panel slot, atlas group, ...
};

std::span<const Activity> activities();

// The row of level select page `level`; null outside 1..activities().size().
const Activity* activityAtLevel(int level);
