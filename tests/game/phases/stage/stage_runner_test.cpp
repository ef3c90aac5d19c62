// The wedding stage in the real binary: from a fresh launch, choices in the
// hand, leg, makeup, hair and dress-up phases, the dress-up's celebration,
// its button to the stage, a photo, and back. Checks what the bride wears
// (the dump), the photo against the frame (the buttons left out) and the
// host's call; the screenshots stay in the build folder (stage_shots/).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"
#include "tests/support/runner_process.h"

namespace {

namespace fs = std::filesystem;
using Point = RunnerScript::Point;

constexpr Point kYes{684, 672}, kLevelNext{700, 408}, kPicture{384, 400};
constexpr Point kCamera{668, 104}, kShare{704, 948}, kGear{51, 958};

void leave(RunnerScript& s) { s.line("back").wait(0.5).tap(kYes).wait(1.1); }

void next(RunnerScript& s, int pages) {
  for (int i = 0; i < pages; ++i) s.tap(kLevelNext).wait(1.2);
  s.tap(kPicture);
}

std::string wholeRunScript(const fs::path& shots) {
  RunnerScript s(shots);
  s.toLevel(1).wait(2);
  s.line("# hand: henna 2, then bangles 3").tap(384, 130).wait(1).tap(462, 317).wait(1).tap(589, 84).wait(1);
  leave(s);
  next(s, 2);
  s.wait(2)
      .line("# leg: henna 1, then ornaments 2")
      .tap(179, 84)
      .wait(1)
      .tap(79, 578)
      .wait(1)
      .tap(384, 130)
      .wait(1);
  leave(s);
  next(s, 1);
  s.wait(2.3).line("# makeup: the door, eyes 4 (page 2), the column down, nose ring 2");
  s.tap(165, 587).wait(1.1).tap(716, 38).wait(1.15).tap(169, 74).wait(0.5);
  s.drag({105, 300}, {105, 1000}, 0.4).wait(1.5).tap(105, 445).wait(1.2).tap(384, 120).wait(1);
  leave(s);
  next(s, 1);
  s.wait(2)
      .line("# hair: decoration 2, then pin 1")
      .tap(384, 130)
      .wait(1)
      .tap(68, 388)
      .wait(1)
      .tap(179, 84)
      .wait(1);
  leave(s);
  next(s, 1);
  s.wait(3.2).line("# dress-up: dress 3, jewels 8, hair 6, bangles 2");
  s.tap(591, 506).wait(1.1).tap(652, 712).wait(3.1).tap(165, 487).wait(1.1).tap(85, 485).wait(0.5);
  s.tap(652, 590).wait(3.1).drag({105, 200}, {105, 900}, 0.3).wait(2).tap(105, 475).wait(0.5);
  s.tap(652, 447).wait(3.1).drag({95, 200}, {95, 900}, 0.3).wait(2).tap(95, 735).wait(0.5);
  s.tap(652, 282).wait(3.1).tap(85, 615).wait(3.5).shot("00_dressed.png").line("memory");
  s.line("# the button that came in after the celebration").tap(690, 74).wait(2.5);
  s.shot("01_stage.png").dump(shots / "stage.json").line("memory");
  s.line("# the camera (the photo is taken on the next frame)")
      .tap(kCamera)
      .wait(0.2)
      .shot("02_flash.png")
      .wait(1);
  leave(s);
  s.line("memory");
  return s.text();
}

std::vector<std::string> imagesIn(const nlohmann::json& node) {
  std::vector<std::string> out;
  if (node.contains("image") && node.value("visible", true)) out.push_back(node["image"]);
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (child.value("visible", true))
        for (auto& name : imagesIn(child)) out.push_back(name);
  return out;
}

eng::DecodedImage decode(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  eng::DecodedImage image;
  if (!eng::decodeImage(bytes, image, nullptr)) image.width = 0;
  return image;
}

// The share of pixels in the box (design points, origin bottom left, one
// pixel a point) whose colour differs by more than a little.
double differing(const eng::DecodedImage& a, const eng::DecodedImage& b, Point centre, float half) {
  int n = 0, off = 0;
  for (int y = int(1024 - centre.y - half); y < int(1024 - centre.y + half); ++y)
    for (int x = int(centre.x - half); x < int(centre.x + half); ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      const size_t i = size_t(y * a.width + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
      ++n;
      off += d > 24;
    }
  return n ? double(off) / n : 0;
}

TEST(StageRunner, EveryChoiceOfTheRunIsOnTheBrideAndThePhotoLeavesTheButtonsOut) {
  if (!fs::exists(fs::path(TAMBUREL_ASSET_DIR) / "stage_bg.png"))
    GTEST_SKIP() << "the stage art is not built";
  RunnerProcess game("stage", "stage_shots");
  ASSERT_EQ(game.run(wholeRunScript(game.shots()), "--store '" + (game.dir() / "store.json").string() + "'"),
            0)
      << game.errors();

  std::vector<std::string> scenes;
  std::vector<std::string> hostCalls;
  std::vector<int> decodedOnDemand, textureKB;  // before the stage, on it, back in the dress-up
  bool drawn = false;
  for (const auto& e : game.events()) {
    if (e["type"] == "scene") scenes.push_back(e["name"]);
    if (e["type"] == "memory") {
      decodedOnDemand.push_back(e["decodedOnDemand"]);
      textureKB.push_back(e["textureKB"]);
    }
    if (e["type"] == "host") hostCalls.push_back(e["method"].get<std::string>() + " " + e.value("arg", ""));
    if (e["type"] == "frame" && e["drawCalls"] > 0) drawn = true;
  }
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[scenes.size() - 2], "WeddingStage");
  EXPECT_EQ(scenes.back(), "phase_5") << "leaving goes back to the dress-up it was opened from";
  EXPECT_EQ(hostCalls, std::vector<std::string>{"SaveImageAndroidJNI ScreenShot.png"});

  std::ifstream dump(game.shots() / "stage.json");
  const auto shown = imagesIn(nlohmann::json::parse(dump, nullptr, false));
  const std::set<std::string> worn(shown.begin(), shown.end());
  for (const char* image : {"stage_hands_henna_2.png", "stage_hands_bangles_3.png", "stage_feet_henna_1.png",
                            "stage_feet_ornaments_2.png", "dressup_use_eyeball_4.png", "stage_nath_2.png",
                            "stage_hair_pin_1.png", "dressup_use_indian_dress_3.png",
                            "dressup_use_indian_necklash_8.png", "dressup_use_indian_earring_8.png",
                            "dressup_use_indian_hair_6.png", "dressup_use_indian_braslet_2.png"})
    EXPECT_TRUE(worn.count(image)) << image << " is not on the stage bride";

  const fs::path photo = game.dir() / "ScreenShot.png";
  if (!drawn) GTEST_SKIP() << "no GL here: no photo to compare";
  // The stage's images were decoded ahead while its button showed, and the
  // dress-up's stayed: neither way decodes on the main thread.
  ASSERT_EQ(decodedOnDemand.size(), 3u);
  EXPECT_EQ(decodedOnDemand[1], decodedOnDemand[0]) << "images decoded on entering the stage";
  EXPECT_EQ(decodedOnDemand[2], decodedOnDemand[1]) << "images decoded on going back to the dress-up";
  std::printf("texture memory: %d KB in the dress-up, %d KB on the stage, %d KB back\n", textureKB[0],
              textureKB[1], textureKB[2]);
  ASSERT_TRUE(fs::exists(photo)) << "the photo lands in the store's folder";
  const eng::DecodedImage picture = decode(photo), frame = decode(game.shots() / "01_stage.png");
  ASSERT_EQ(picture.width, 768);
  ASSERT_EQ(frame.width, picture.width);
  // One frame apart: petals and the sway move a little; the buttons are only in the frame.
  EXPECT_LT(differing(picture, frame, {384, 512}, 512), 0.06) << "the photo is the stage as drawn";
  for (Point button : {kCamera, kShare, kGear})
    EXPECT_GT(differing(picture, frame, button, 30), 0.3) << "a button at " << button.x << "," << button.y;
}

}  // namespace

namespace {

// A restless child finds the stage and its camera as it finds every other
// screen's controls, and never gets through the gate to a share.
TEST(StageRunner, TheMonkeyReachesTheStageAndTapsItsCameraButNeverShares) {
  RunnerProcess game("stage-monkey", "");
  ASSERT_EQ(game.run("", "--monkey 6000 --seed 2 --no-gl"), 0) << game.errors();
  int stages = 0, saves = 0, shares = 0;
  for (const auto& e : game.events()) {
    stages += e["type"] == "scene" && e["name"] == "WeddingStage";
    saves += e["type"] == "host" && e["method"] == "SaveImageAndroidJNI";
    shares += e["type"] == "host" && e["method"] == "ShareImageAndroidJNI";
  }
  EXPECT_GT(stages, 0);
  EXPECT_GT(saves, 0);
  EXPECT_EQ(shares, 0);
}

}  // namespace
