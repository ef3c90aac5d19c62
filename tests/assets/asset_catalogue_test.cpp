/*
 * Checks the asset catalogue in two ways: what the shared catalogue lists, and how the loader
 * treats small files written here. The first three tests read AssetCatalogue::shared(), looking at
 * each entry's fields, then asking contains() for fixed spellings and for names built from
 * numbered patterns. The last test writes JSON to a temporary folder, expects load() to refuse the
 * faulty texts with a telling message, then loads a good one and looks its entry up. Only names
 * and fields are compared; no image or sound is opened.
 */
#include "tests/assets/asset_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// A closed list: an entry of a new kind fails the first test until the kind is added here.
const std::set<std::string> kKinds = {"image", "sound", "music",      "particle",    "skeleton",
                                      "atlas", "font",  "atlas page", "atlas index", "text"};

// Wave "atlas" is what tools/atlas packs from the others' images after they are made.
const std::set<std::string> kWaves = {"menus", "items", "legcare", "look", "stage", "demo", "atlas"};

TEST(AssetCatalogue, ListsEachNameOnceWithAKindARoleAndASizeForEveryImage) {
  const auto& cat = AssetCatalogue::shared();
  // Without a floor on the count, a catalogue that came out empty would pass, as the loop below
  // would have nothing to check.
  ASSERT_GT(cat.entries().size(), 500u);
  std::set<std::string> seen;
  for (const auto& e : cat.entries()) {
    EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is listed twice";
    EXPECT_TRUE(kKinds.count(e.kind)) << e.name << " has the unknown kind " << e.kind;
    EXPECT_FALSE(e.role.empty()) << e.name;
    EXPECT_TRUE(kWaves.count(e.wave)) << e.name << " wave " << e.wave;
    // The engine's demo ships its own files; their prefix keeps them apart from the game's.
    EXPECT_EQ(e.wave == "demo", e.name.rfind("demo_", 0) == 0) << e.name << " wave " << e.wave;
    if (e.kind == "image") {
      EXPECT_GT(e.width, 0) << e.name;
      EXPECT_GT(e.height, 0) << e.name;
    }
  }
  EXPECT_TRUE(cat.producedWaves().count("menus"));
  EXPECT_TRUE(cat.producedWaves().count("demo"));
}

// The game asks for these exact spellings, oddities included; a "fix" to any
// of them would leave a sprite or a sound empty.
TEST(AssetCatalogue, KeepsTheNamesAsTheGameSpellsThem) {
  const char* names[] = {
      "Main_Speaker_Off.png",
      "Main_Speaker_ON.png",
      "tap button.mp3",
      "phase_3_Background.jpg",
      "Vary_Good.mp3",
      "amzing.mp3",
      "owsome.mp3",
      "UP_MoreGamesButon.png",
      "Up_TextExitPopup.png",
      "LC_Home.png",
      "towel RUB.mp3",
      "hair trimmer.mp3",
      "Colore_Pannal_Selections.png",
      "dressup_char_eyeback_india.png",
      "dressupuse_blush2.png",
      "Mahedi_UI.json",
      "Mahedi_UI.atlas",
      "BD_Cartoon_Shout_0.ttf",
      "Zelvora.mp3",
      "Indian_bgWedding.mp3",
      "wrong_ans123.mp3",
      "Phase_1_Background.png",
      "phase1_Hand.png",
  };
  for (const char* n : names) EXPECT_TRUE(AssetCatalogue::shared().contains(n)) << n;
  EXPECT_FALSE(AssetCatalogue::shared().contains("Main_Speaker_OFF.png"));
  EXPECT_FALSE(AssetCatalogue::shared().contains("tap_button.mp3"));
}

// Numbered families, with the numbers the game can ask for (the overlays'
// initial image 10, the hair pin and veni images 0 before a choice).
TEST(AssetCatalogue, HoldsEveryMemberOfTheNumberedFamilies) {
  struct Family {
    // A pattern with one %d leaves from2 and to2 at 0, so the inner loop below runs once for it.
    // "Level_%d.png" with 1 to 6 gives 6 names; "phase_1_thumb_%d_%d.png" with 1 to 2 and 1 to 9
    // gives 18.
    const char* pattern;  // one or two %d
    int from, to, from2 = 0, to2 = 0;
  } families[] = {
      {"Level_%d.png", 1, 6},
      {"Level_Text_%d.png", 1, 6},
      {"Hand_%d.png", 1, 10},
      {"braslet_%d.png", 1, 10},
      {"phase_1_thumb_%d_%d.png", 1, 2, 1, 9},
      {"panel_tool_%d.png", 1, 7},
      {"Usepati_0%d.png", 1, 3},
      {"Leg_%d.png", 1, 10},
      {"Leg_ornament_%d.png", 1, 10},
      {"phase_3_thumb_%d_%d.png", 1, 2, 1, 9},
      {"use_hairdecoration_%d.png", 1, 10},
      {"use_hairpin_%d.png", 0, 9},
      {"use_veni_%d.png", 0, 9},
      {"phase_4_thumb_%d_%d.png", 1, 3, 1, 9},
      {"panelimage_indian_%d.png", 1, 4},
      {"dressup_use_indian_dress_%d.png", 1, 10},
      {"dressup_use_eyeball_%d.png", 1, 10},
      {"dressupuse_blush%d.png", 1, 9},
      {"Mackup_7_%d.png", 1, 10},
      {"Mackup_9_%d.png", 1, 9},
      {"Makeup_tool_%d.png", 1, 10},
      {"Mackup_thumb_%d_%d.png", 1, 10, 1, 9},
  };
  char name[128];
  for (const auto& f : families) {
    for (int a = f.from; a <= f.to; ++a) {
      for (int b = f.from2; b <= f.to2; ++b) {
        // Both numbers are passed for every pattern; snprintf ignores the second when the pattern
        // has a single %d.
        std::snprintf(name, sizeof name, f.pattern, a, b);
        EXPECT_TRUE(AssetCatalogue::shared().contains(name)) << name;
      }
    }
  }
}

TEST(AssetCatalogue, RefusesAFileWithoutItsListsOrWithIncompleteEntries) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string dir = ::testing::TempDir() + "catalogue_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(dir);
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"not json", "is not a JSON object"},
      {R"({"produced_waves": ["menus"]})", "has no \"assets\" list"},
      {R"({"assets": [], "produced_waves": "menus"})", "has no \"produced_waves\" list"},
      {R"({"produced_waves": [], "assets": [{"name": "a.png", "kind": "image", "role": "x"}]})",
       "no \"wave\""},
      {R"({"produced_waves": [], "assets": [{"name": "a.png", "kind": "image", "role": "x", "wave": "w", "size": [1]}]})",
       "malformed size"},
  };
  for (const auto& c : cases) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before load()
    // opens it. Opening it again truncates the file, which lets each case reuse one name.
    std::ofstream(dir + "c.json") << c.text;
    // Declared inside the loop so that a message left by an earlier case cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(AssetCatalogue::load(dir + "c.json", &error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(AssetCatalogue::load(dir + "missing.json", &error));
  std::ofstream(dir + "ok.json")
      << R"({"produced_waves": ["w"], "assets": [{"name": "a b.png", "kind": "image", "size": [4, 2], "role": "r", "wave": "w"}]})";
  const auto ok = AssetCatalogue::load(dir + "ok.json");
  // The lookups below go through ok, so a failed load has to end the test here.
  ASSERT_TRUE(ok);
  ASSERT_NE(ok->find("a b.png"), nullptr);
  EXPECT_EQ(ok->find("a b.png")->width, 4);
  // Produced because the entry's wave "w" is among the file's produced_waves.
  EXPECT_TRUE(ok->produced(*ok->find("a b.png")));
  std::filesystem::remove_all(dir);
}

}  // namespace
