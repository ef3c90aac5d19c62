// Plays the whole leg-care phase in the real binary, as a child would: from
// the title screen to level 2, then every tool from the trimmer to the towel
// with strokes over the leg, and checks what it heard, logged and showed.
// The screenshots stay in the build folder (leg_care_shots/) for people to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/runner_process.h"

namespace {

namespace fs = std::filesystem;
using Point = RunnerScript::Point;

// One stroke per row: from `grab` to the row's left end, across to its
// right end; the last row's screenshot `inHand` before its lift.
RunnerScript& rows(RunnerScript& s, Point grab, float x0, float x1, const std::vector<float>& ys,
                   const std::string& inHand = "") {
  for (size_t i = 0; i < ys.size(); ++i)
    s.stroke(grab, {{x0, ys[i]}, {x1, ys[i]}}, 12, i + 1 == ys.size() ? inHand : "").wait(0.1);
  return s;
}

constexpr Point kSlot{384, 80};       // the current tool on the strip
constexpr Point kWaxStick{470, 200};  // the wax stick beside its strip image
const std::vector<float> kCutRows = {380, 440, 500, 560, 620, 680};

// Finger places over the leg, its far edges among them (the right-hand
// bubbles need the finger right of x 578), where the shower is held and dumped.
const std::vector<Point> kShowerHeld = {{450, 800}, {680, 800}, {600, 700},
                                        {360, 560}, {520, 560}, {320, 420}};

fs::path showerDump(const fs::path& dir, size_t i) { return dir / ("shower_" + std::to_string(i) + ".json"); }

std::string leg_care_script(const fs::path& shots, const fs::path& endDump) {
  RunnerScript s(shots);
  s.toLevel(2).wait(3);
  s.shot("00_start.png");

  s.line("# trimmer: two rows, a look at the path, then the rest of the leg");
  rows(s, kSlot, 400, 620, {380, 440}, "01_trimmer_in_hand.png").shot("02_trimmer_two_strokes.png");
  rows(s, kSlot, 400, 620, {500, 560, 620, 680}).wait(1.5).shot("03_trimmer_done.png");

  s.line("# wax stick (shows 1 s after the trimmer): three rows, then the rest");
  rows(s, kWaxStick, 400, 620, {380, 440, 500}, "04_wax_in_hand.png").shot("05_wax_three_strokes.png");
  rows(s, kWaxStick, 400, 620, {560, 620, 680}).wait(1.5).shot("06_wax_done.png");

  s.line("# wax strip dropped on the leg; pulled off; input back 1.5 s later");
  s.stroke(kSlot, {{425, 400}}, 12, "07_strip_in_hand.png").wait(0.1);
  s.stroke(kSlot, {{425, 545}}).wait(0.4).shot("08_strip_pulled.png").wait(1.6).shot("09_strip_done.png");

  s.line("# lotion: rub around the middle of the leg (50 rubs), a look half way");
  auto rub = [](int n) {
    std::vector<Point> path;
    for (int i = 0; i < n; ++i) path.push_back({float(i % 2 ? 470 : 440), float(550 + (i % 4) * 5)});
    return path;
  };
  s.stroke(kSlot, rub(4), 6, "10_lotion_in_hand.png").wait(0.1);
  s.stroke(kSlot, rub(10), 6).wait(2.0).shot("11_lotion_done.png");

  s.line("# soap: zigzag over the leg for foam");
  rows(s, kSlot, 350, 580, {380, 435, 490, 545}, "12_soap_in_hand.png");
  rows(s, kSlot, 350, 580, {600, 655, 685}).wait(2.0).shot("13_foam.png");

  s.line("# shower: held at the leg's far places, a dump at each");
  s.line("down " + std::to_string(kSlot.x) + " " + std::to_string(kSlot.y));
  for (size_t i = 0; i < kShowerHeld.size(); ++i) {
    const Point p = kShowerHeld[i];
    s.wait(1.0 / 60).line("move " + std::to_string(p.x) + " " + std::to_string(p.y)).wait(0.1);
    s.dump(showerDump(endDump.parent_path(), i));
  }
  s.wait(1.0 / 60).line("up " + std::to_string(kShowerHeld.back().x) + " " +
                        std::to_string(kShowerHeld.back().y));
  s.wait(0.2);

  s.line("# shower: the water lands left of the finger");
  rows(s, kSlot, 460, 690, {400, 490}, "14_showering.png");
  rows(s, kSlot, 460, 690, {580, 670}).wait(2.0).shot("15_drops.png");

  s.line("# towel: rows over the drops");
  rows(s, kSlot, 365, 560, {385, 425, 465, 505}, "16_towel_in_hand.png");
  rows(s, kSlot, 365, 560, {545, 585, 625, 665}).wait(0.5).shot("17_dry_leg.png").wait(3).shot("18_end.png");
  s.dump(endDump);
  return s.text();
}

// Every node of a dumped tree, depth first.
void walk(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& f) {
  f(node);
  for (const auto& c : node["children"]) walk(c, f);
}

// The strokes need the tools at their real sizes: nothing to play before
// their art is in the asset folder.
bool legCareArtBuilt() {
  for (const char* file : {"panel_tool_1.png", "panel_tool_7.png", "Wex_Stick.png", "CloseNormal.png"})
    if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / file)) return false;
  return true;
}

TEST(LegCareRunner, AChildGroomsTheLegFromTrimmerToTowel) {
  if (!legCareArtBuilt()) GTEST_SKIP() << "the leg-care art is not built yet";
  RunnerProcess game("legcare", "leg_care_shots");
  const fs::path endDump = game.dir() / "end.json";
  ASSERT_EQ(game.run(leg_care_script(game.shots(), endDump)), 0) << game.errors();
  auto all = game.events();
  EXPECT_EQ(variantsBuiltAfterLoading(all), std::vector<std::string>{}) << "built inside a frame of play";
  // What the phase did, from its start on (the menus sparkle too).
  const auto start = std::find_if(
      all.begin(), all.end(), [](const auto& e) { return e["type"] == "scene" && e["name"] == "phase_2"; });
  ASSERT_NE(start, all.end()) << "level 2 starts the leg-care phase";
  const std::vector<nlohmann::json> ev(start, all.end());

  auto effects = [&](const std::string& file) {
    return std::count_if(ev.begin(), ev.end(),
                         [&](const auto& e) { return e["type"] == "effect" && e["file"] == file; });
  };
  auto logged = [&](const std::string& text) {
    return std::any_of(ev.begin(), ev.end(),
                       [&](const auto& e) { return e["type"] == "log" && e["text"] == text; });
  };
  // Seven tools done: seven sparkle sounds, each followed by a praise.
  EXPECT_EQ(effects("tool_particle.mp3"), 7);
  int praises = 0;
  for (const char* p : {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3", "amzing.mp3", "Excellent.mp3",
                        "GOOD_JOB.mp3", "owsome.mp3"})
    praises += int(effects(p));
  EXPECT_EQ(praises, 7);

  // The rubbing sounds, at most one per its delay while the finger moves.
  EXPECT_GE(effects("hair trimmer.mp3"), 1);
  EXPECT_GE(effects("Cream_mask.mp3"), 2) << "wax stick and soap";
  EXPECT_GE(effects("towel RUB.mp3"), 1);

  // The shower loops and stops: at every lift and at its end.
  std::vector<unsigned> showerIds;
  for (const auto& e : ev)
    if (e["type"] == "effect" && e["file"] == "Shower.mp3") {
      EXPECT_TRUE(e["loop"].get<bool>());
      showerIds.push_back(e["id"].get<unsigned>());
    }
  ASSERT_FALSE(showerIds.empty());
  for (unsigned id : showerIds)
    EXPECT_TRUE(std::any_of(ev.begin(), ev.end(),
                            [&](const auto& e) { return e["type"] == "stop-effect" && e["id"] == id; }))
        << "shower sound " << id << " never stopped";

  // Progress of the trimmer and the wax stick went past the marks.
  EXPECT_TRUE(logged("Hidden_CNT 60")) << "the strokes passed the marks on the leg";
  EXPECT_TRUE(logged("leg_cut_hair Opacity 30")) << "the stubble fades in as the hair is cut";

  // The shower's head, where the water leaves it, is beside the finger and on
  // screen wherever the finger is over the leg (the picture's place is fixed
  // relative to the finger; the head must be drawn there).
  for (size_t i = 0; i < kShowerHeld.size(); ++i) {
    std::ifstream held(showerDump(endDump.parent_path(), i));
    ASSERT_TRUE(held.good()) << "dump " << i;
    const auto tree = nlohmann::json::parse(held);
    bool found = false;
    walk(tree, [&](const nlohmann::json& n) {
      if (n["image"] != "Shower_Use.png") return;
      for (const auto& c : n["children"]) {
        if (c["type"] != "ParticleSystem") continue;
        found = true;
        const auto at = [&](int k) {
          return n["position"][k].get<float>() +
                 (c["position"][k].get<float>() - n["anchor"][k].get<float>() * n["size"][k].get<float>()) *
                     n["scale"][k].get<float>();
        };
        const Point finger = kShowerHeld[i], head{at(0), at(1)};
        SCOPED_TRACE("finger at " + std::to_string(finger.x) + ", " + std::to_string(finger.y));
        EXPECT_GE(head.x, 16.0f);
        EXPECT_LE(head.x, 768.0f - 16.0f);
        EXPECT_GE(head.y, 16.0f);
        EXPECT_LE(head.y, 1024.0f - 16.0f);
        EXPECT_LE(std::abs(head.x - finger.x), 100.0f) << "the head is near the finger";
        EXPECT_LE(std::abs(head.y - finger.y), 60.0f) << "the head is near the finger";
      }
    });
    EXPECT_TRUE(found) << "the shower is in hand with its spray in dump " << i;
  }

  // The end: a dry leg, the towel used up, the drawer open and a celebration.
  std::ifstream in(endDump);
  ASSERT_TRUE(in.good());
  const auto root = nlohmann::json::parse(in);
  const nlohmann::json* phase = nullptr;
  walk(root, [&](const nlohmann::json& n) {
    if (n["type"] == "phase_2") phase = &n;
  });
  ASSERT_NE(phase, nullptr);
  int visibleDrops = 0, celebrations = 0, towels = 0;
  for (const auto& n : (*phase)["children"]) {
    if (n["image"] == "Water_drops.png" && n["visible"].get<bool>()) ++visibleDrops;
    if (n["type"] == "ParticleSystem" && n["z"] == 1000) ++celebrations;
    if (n["image"] == "panel_tool_7.png" && n["opacity"] == 254) ++towels;
  }
  EXPECT_EQ(visibleDrops, 0);
  EXPECT_EQ(celebrations, 1);
  EXPECT_EQ(towels, 1);
}

}  // namespace
