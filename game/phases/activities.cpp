#include "game/phases/activities.h"

#include <algorithm>

#include "game/phases/phase_1.h"
#include "game/phases/phase_2.h"
#include "game/phases/phase_3.h"
#include "game/phases/phase_4.h"
#include "game/phases/phase_5.h"
#include "game/phases/phase_6.h"
#include "game/phases/wedding_stage.h"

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

// A screen with no page: buttons open it (the stage's are on the level
// select and after the dress-up's celebration).
template <typename Screen>
constexpr Activity byButtons(const char* sceneName) {
  return {.level = 0,
          .picture = nullptr,
          .title = nullptr,
          .sceneName = sceneName,
          .createScene = &Screen::createScene,
          .traits = &Screen::kTraits};
}

// Levels 4 to 6 are not in the phases' order: the makeup comes before the hair and the dress.
constexpr Activity kActivities[] = {
    row<phase_1>(1, "Level_1.png", "Level_Text_1.png", "phase_1"),  // henna on the hand
    row<phase_2>(2, "Level_2.png", "Level_Text_2.png", "phase_2"),  // leg care
    row<phase_3>(3, "Level_3.png", "Level_Text_3.png", "phase_3"),  // henna on the leg
    row<phase_6>(4, "Level_4.png", "Level_Text_4.png", "phase_6"),  // makeup
    row<phase_4>(5, "Level_5.png", "Level_Text_5.png", "phase_4"),  // hair
    row<phase_5>(6, "Level_6.png", "Level_Text_6.png", "phase_5"),  // dress
    byButtons<WeddingStage>("WeddingStage"),                        // the whole bride, and her photo
};

constexpr size_t kLevelPages = size_t(std::count_if(std::begin(kActivities), std::end(kActivities),
                                                    [](const Activity& a) { return a.level > 0; }));

}  // namespace

std::span<const Activity> activities() { return kActivities; }

std::span<const Activity> levelPages() { return std::span<const Activity>(kActivities).first(kLevelPages); }

const Activity* activityAtLevel(int level) {
  if (level < 1 || level > int(kLevelPages)) return nullptr;
  return &kActivities[level - 1];
}

const Activity* activityNamed(std::string_view sceneName) {
  for (const Activity& a : kActivities)
    if (sceneName == a.sceneName) return &a;
  return nullptr;
}
