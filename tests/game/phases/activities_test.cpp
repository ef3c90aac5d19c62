#include "game/phases/activities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/phases/common/phase_traits.h"
#include "tests/assets/asset_catalogue.h"
#include "tests/game/game_harness.h"

namespace {

std::set<std::string> atlasGroups() {
  std::ifstream in(std::string(TAMBUREL_SOURCE_DIR) + "/assets/atlas_groups.json");
  const nlohmann::json file = nlohmann::json::parse(in);
  std::set<std::string> names;
  for (const auto& group : file.at("groups")) names.insert(group.at("name").get<std::string>());
  return names;
}

}  // namespace

using ActivitiesTest = GameHarness;

// The level pages come first and in order, with art the catalogue has; every
// row has a page the atlas packer makes and builds the scene the events and
// benchmarks look for, and is found by that scene's name.
TEST_F(ActivitiesTest, EachRowIsALevelWhoseSceneArtAndPageExist) {
  const std::set<std::string> groups = atlasGroups();
  std::set<std::string> scenes;
  int level = 0;
  for (const Activity& a : activities()) {
    SCOPED_TRACE(a.sceneName);
    if (a.level > 0) {
      EXPECT_EQ(a.level, ++level) << "rows are in level order";
      EXPECT_EQ(size_t(level), &a - activities().data() + 1) << "the level pages come first";
      EXPECT_EQ(activityAtLevel(a.level), &a);
      EXPECT_TRUE(AssetCatalogue::shared().contains(a.picture)) << a.picture;
      EXPECT_TRUE(AssetCatalogue::shared().contains(a.title)) << a.title;
    } else {
      EXPECT_EQ(a.level, 0);
      EXPECT_EQ(a.picture, nullptr);
      EXPECT_EQ(a.title, nullptr);
    }
    ASSERT_NE(a.traits, nullptr);
    EXPECT_TRUE(groups.count(a.traits->atlasGroup)) << a.traits->atlasGroup << " is not in atlas_groups.json";
    EXPECT_TRUE(scenes.insert(a.sceneName).second) << "one row per scene";
    EXPECT_EQ(activityNamed(a.sceneName), &a);
    run(a.createScene());
    EXPECT_EQ(layerType(), a.sceneName);
    frames(2);
  }
  EXPECT_EQ(size_t(level), levelPages().size());
  EXPECT_EQ(activityNamed("no_such_scene"), nullptr);
  EXPECT_EQ(activityAtLevel(0), nullptr);
  EXPECT_EQ(activityAtLevel(level + 1), nullptr);
}
