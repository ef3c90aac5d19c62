#pragma once

#include <span>
#include <string_view>

namespace eng {
class Scene;
}
struct PhaseTraits;

// One row per activity: all that the menus, the texture residency, the
// benchmarks and the browser test know of it. The level pages come first, in
// the order the level select shows them; then the screens that buttons open
// (they have no page, picture or title).
struct Activity {
  int level;                     // its page on the level select, 1..levelPages().size(); 0: no page
  const char* picture;           // the level select's picture of it (null without a page)
  const char* title;             // ... and the title above the picture
  const char* sceneName;         // its layer's class, as the runner's scene events name it
  eng::Scene* (*createScene)();  // a new scene of it
  const PhaseTraits* traits;     // its conventions: layout, panel slot, atlas group, ...
};

std::span<const Activity> activities();  // every row
std::span<const Activity> levelPages();  // the rows with a page, in page order

// The row of level select page `level`; null outside 1..levelPages().size().
const Activity* activityAtLevel(int level);
// The row of the scene named `sceneName` (its layer's class); null if none.
const Activity* activityNamed(std::string_view sceneName);
