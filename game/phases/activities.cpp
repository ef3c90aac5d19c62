#include "game/phases/activities.h"

#include "game/phases/phase_1.h"
#include "game/phases/phase_2.h"
#include "game/phases/phase_3.h"
#include "game/phases/phase_4.h"
#include "game/phases/phase_5.h"
#include "game/phases/phase_6.h"

namespace {

template <typename Phase>
constexpr Activity row(int level, const char* picture, const char* title, const char* sceneName) {
  return {.level = level,
          .picture = picture,
          .title = title,
          .sceneName = sceneName,
          .createScene = &Phase::createScene,
          .traits = &Phase::kTraits};
}

// Levels 4 to 6 are not in the phases' order: the makeup comes before the hair and the dress.
constexpr Activity kActivities[] = {
    row<phase_1>(1, "Level_1.png", "Level_Text_1.png", "phase_1"),  // henna on the hand
    row<phase_2>(2, "Level_2.png", "Level_Text_2.png", "phase_2"),  // leg care
    row<phase_3>(3, "Level_3.png", "Level_Text_3.png", "phase_3"),  // henna on the leg
    row<phase_6>(4, "Level_4.png", "Level_Text_4.png", "phase_6"),  // makeup
    row<phase_4>(5, "Level_5.png", "Level_Text_5.png", "phase_4"),  // hair
    row<phase_5>(6, "Level_6.png", "Level_Text_6.png", "phase_5"),  // dress
};

}  // namespace

std::span<const Activity> activities() { return kActivities; }

const Activity* activityAtLevel(int level) {
  if (level < 1 || level > int(std::size(kActivities))) return nullptr;
  return &kActivities[level - 1];
}
