// The engine's demo played by the headless runner as a child would play it:
// taps burst sparkles, the slider sizes the buddy, the colour buttons paint
// it while a drag over them only scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/file_utils.h"
#include "engine/demo/demo_colour.h"
#include "engine/render/texture_cache.h"
#include "tests/assets/asset_catalogue.h"
#include "tests/engine/demo/demo_run.h"

namespace {

using nlohmann::json;

std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

int count(const std::vector<std::string>& lines, const std::string& text) {
  return int(std::count(lines.begin(), lines.end(), text));
}

float number(const json& node, const char* key) { return std::stof(node[key].get<std::string>()); }

eng::Color3B tintOf(const std::string& name) {
  for (const auto& c : eng::demoColours())
    if (c.name == name) return c.tint;
  ADD_FAILURE() << "no colour " << name;
  return {};
}

TEST(DemoShowcase, ATapBurstsSparklesWhereItLandsAndAQuickSecondTapStartsTheBurstOver) {
  DemoRun run(testName());
  ASSERT_EQ(run.play("wait 0.5\n"
                     "tap 200 700\n"
                     "wait 0.3\n"
                     "dump first\n"
                     "tap 420 760\n"
                     "dump again\n"
                     "wait 2\n"
                     "dump after\n"),
            0);
  const json first = DemoRun::find(run.dump("first"), "burst");
  ASSERT_EQ(first["type"], "ParticleSystem");
  EXPECT_EQ(first["plist"], "demo_sparkle.plist");
  EXPECT_EQ(first["position"], json::array({200.0, 700.0}));
  EXPECT_GT(number(first, "particles"), 30) << "the whole burst is in the air";

  // One frame after the second tap: the emitter moved, emits again, and the
  // first burst's sparkles are gone rather than piling up.
  const json again = DemoRun::find(run.dump("again"), "burst");
  EXPECT_EQ(again["position"], json::array({420.0, 760.0}));
  EXPECT_EQ(again["active"], "true");
  EXPECT_GT(number(again, "particles"), 0);
  EXPECT_LT(number(again, "particles"), number(first, "particles") / 2);

  const json after = run.dump("after");
  EXPECT_EQ(DemoRun::find(after, "burst")["particles"], "0") << "a burst, not a fountain";
  EXPECT_EQ(DemoRun::find(after, "burst")["active"], "false");
  int bursts = 0;
  for (const auto& p : DemoRun::findAll(after, "ParticleSystem"))
    bursts += p["plist"] == "demo_sparkle.plist";
  EXPECT_EQ(bursts, 1) << "taps reuse one burst";

  EXPECT_EQ(count(run.logLines(), "demo sparkles 200 700"), 1);
  EXPECT_EQ(count(run.logLines(), "demo sparkles 420 760"), 1);
  EXPECT_EQ(count(run.effects(), "demo_pop.mp3"), 2);
}

TEST(DemoShowcase, DraggingTheUprightSliderSizesTheBuddyAndATapOnItsTrackJumpsThere) {
  DemoRun run(testName());
  ASSERT_EQ(run.play("wait 0.3\ndump start\n"), 0);
  const json start = run.dump("start");
  const json slider = DemoRun::find(start, "size_slider");
  ASSERT_EQ(slider["type"], "Slider");
  EXPECT_EQ(slider["rotation"], -90.0) << "upright, low end at the bottom";
  EXPECT_EQ(DemoRun::find(start, "buddy")["scale"], json::array({1.0, 1.0}));
  EXPECT_FLOAT_EQ(number(slider, "value"), 100);

  // The track runs up the screen through the slider's centre.
  const eng::Vec2 middle = DemoRun::worldPosition(start, "size_slider");
  const float half = slider["size"][0].get<float>() / 2;
  const float thumbY = middle.y - half + 2 * half * (100.0f - 60) / (130 - 60);
  auto at = [&](float y) { return std::to_string(middle.x) + " " + std::to_string(y); };
  ASSERT_EQ(run.play("wait 0.3\n"
                     "drag " +
                     at(thumbY) + " " + at(middle.y + half + 200) +
                     " 0.5\n"
                     "wait 0.1\ndump top\n"
                     "drag " +
                     at(middle.y + half) + " " + at(middle.y - half - 200) +
                     " 0.5\n"
                     "wait 0.1\ndump bottom\n"
                     "tap " +
                     at(middle.y) +
                     "\n"
                     "wait 0.1\ndump middle\n"),
            0);
  const struct {
    const char* dump;
    float value, scale;
  } cases[] = {{"top", 130, 1.3f}, {"bottom", 60, 0.6f}, {"middle", 95, 0.95f}};
  for (const auto& c : cases) {
    const json tree = run.dump(c.dump);
    EXPECT_NEAR(number(DemoRun::find(tree, "size_slider"), "value"), c.value, 0.5f) << c.dump;
    const json scale = DemoRun::find(tree, "buddy")["scale"];
    EXPECT_NEAR(scale[0].get<float>(), c.scale, 0.005f) << c.dump;
    EXPECT_EQ(scale[0], scale[1]) << c.dump;
  }
  // The slider keeps its touches: no sparkles under the finger.
  for (const auto& line : run.logLines())
    EXPECT_EQ(line.rfind("demo sparkles", 0), std::string::npos) << line;
  EXPECT_EQ(count(run.logLines(), "demo size 1.30"), 1);
  EXPECT_EQ(count(run.logLines(), "demo size 0.60"), 1);
}

TEST(DemoShowcase, AColourButtonPaintsTheBuddyWhileADragOverTheButtonsOnlyScrolls) {
  DemoRun run(testName());
  ASSERT_EQ(run.play("wait 0.3\ndump start\n"), 0);
  const json start = run.dump("start");
  EXPECT_EQ(DemoRun::find(start, "palette")["scrolled"], "0%");
  const eng::Vec2 pink = DemoRun::worldPosition(start, "colour_pink");
  const std::string x = std::to_string(pink.x);

  // A drag that starts on the pink button scrolls the list up to its end;
  // then the blue button, now in view, is tapped where the dump shows it.
  ASSERT_EQ(run.play("wait 0.3\n"
                     "drag " +
                     x + " " + std::to_string(pink.y) + " " + x + " " + std::to_string(pink.y + 500) +
                     " 0.4\n"
                     "wait 2\ndump scrolled\n"),
            0);
  const json scrolled = run.dump("scrolled");
  EXPECT_GT(std::stoi(DemoRun::find(scrolled, "palette")["scrolled"].get<std::string>()), 50);
  EXPECT_EQ(run.paints().size(), 1u) << "a drag paints nothing";
  for (const auto& line : run.logLines()) EXPECT_EQ(line.rfind("demo colour", 0), std::string::npos) << line;
  const eng::Vec2 blue = DemoRun::worldPosition(scrolled, "colour_blue");

  ASSERT_EQ(run.play("wait 0.3\n"
                     "drag " +
                     x + " " + std::to_string(pink.y) + " " + x + " " + std::to_string(pink.y + 500) +
                     " 0.4\n"
                     "wait 2\n"
                     "tap " +
                     std::to_string(blue.x) + " " + std::to_string(blue.y) +
                     "\n"
                     "wait 0.2\ndump painted\n"),
            0);
  ASSERT_EQ(run.paints().size(), 2u);
  EXPECT_EQ(run.paints()[0].second, tintOf("yellow")) << "the buddy starts yellow";
  EXPECT_EQ(run.paints()[1].second, tintOf("blue"));
  EXPECT_NEAR(run.paints()[1].first, 0.3 + 0.4 + 2 + 1 / 60.0, 0.05) << "painted on the tap";
  EXPECT_EQ(count(run.logLines(), "demo colour blue"), 1);
  EXPECT_EQ(count(run.effects(), "demo_chime.mp3"), 1);

  const json painted = run.dump("painted");
  // The chosen button stands larger than the others.
  for (const auto& b : DemoRun::findAll(painted, "Button")) {
    const float s = b["scale"][0].get<float>();
    if (b["name"] == "colour_blue")
      EXPECT_EQ(s, 1.0f);
    else
      EXPECT_LT(s, 1.0f) << b["name"];
  }
  // Sparkles of the new colour go off on the buddy, not where the finger was.
  const json burst = DemoRun::find(painted, "burst");
  EXPECT_GT(number(burst, "particles"), 0);
  const eng::Vec2 feet = DemoRun::worldPosition(painted, "buddy");
  EXPECT_EQ(burst["position"][0].get<float>(), feet.x);
  EXPECT_GT(burst["position"][1].get<float>(), feet.y);
  EXPECT_NE(burst["position"][0].get<float>(), blue.x);
}

TEST(DemoShowcase, DumpShowsTheShowcaseBuiltFromTheDemosOwnFilesOnly) {
  // Every image is asked for again, so that none hides in the cache.
  eng::TextureCache::instance().removeAll();
  DemoRun run(testName());
  std::vector<std::string> asked;
  auto previous = eng::FileUtils::instance().setRequestObserver([&](const std::string& name) {
    const std::string& root = eng::FileUtils::instance().assetRoot();
    if (name.front() != '/')
      asked.push_back(name);
    else if (name.compare(0, root.size(), root) == 0)
      asked.push_back(name.substr(root.size() + (root.back() == '/' ? 0 : 1)));
  });
  const int code = run.play("wait 1\ndump tree\n");
  eng::FileUtils::instance().setRequestObserver(std::move(previous));
  ASSERT_EQ(code, 0);
  const json tree = run.dump("tree");

  EXPECT_EQ(tree["children"][0]["type"], "DemoLayer");
  const auto skeletons = DemoRun::findAll(tree, "SkeletonAnimation");
  ASSERT_EQ(skeletons.size(), 1u);
  EXPECT_EQ(skeletons[0]["skeleton"], "demo_buddy.json");
  EXPECT_EQ(skeletons[0]["animation"], "dance");
  const auto scrollViews = DemoRun::findAll(tree, "ScrollView");
  ASSERT_EQ(scrollViews.size(), 1u);
  const auto buttons = DemoRun::findAll(scrollViews[0], "Button");
  EXPECT_EQ(buttons.size(), eng::demoColours().size());
  for (const auto& b : buttons)
    EXPECT_EQ(b["image"], "demo_button_" + b["name"].get<std::string>().substr(7) + ".png");
  EXPECT_EQ(DemoRun::findAll(tree, "Slider").size(), 1u);
  const json title = DemoRun::find(tree, "title");
  EXPECT_EQ(title["type"], "Label");
  EXPECT_EQ(title["text"], "Engine demo");
  EXPECT_EQ(title["font"], "demo_font.ttf");
  const json bubbles = DemoRun::find(tree, "bubbles");
  EXPECT_EQ(bubbles["plist"], "demo_bubbles.plist");
  EXPECT_EQ(bubbles["active"], "true") << "the gentle drift never ends";

  // The buddy dances from the first second: its pose changes from frame to frame.
  ASSERT_FALSE(run.buddyHeights().empty());
  const auto [low, high] = std::minmax_element(run.buddyHeights().begin(), run.buddyHeights().end());
  EXPECT_GT(*low, 200.0f) << "the buddy shows";
  EXPECT_GT(*high - *low, 5.0f) << "the buddy moves";

  // It is the engine's demo: it knows nothing of the game's files.
  EXPECT_GT(asked.size(), 10u);
  for (const auto& name : asked) {
    const auto* entry = AssetCatalogue::shared().find(name);
    ASSERT_NE(entry, nullptr) << name << " is not catalogued";
    // Its images may be drawn from its own atlas page, found through the
    // atlas index; the atlas packer makes both.
    const bool ownPage = entry->wave == "atlas" && (name == "atlas_demo.png" || name == "atlases.json");
    EXPECT_TRUE(entry->wave == "demo" || ownPage) << name << " is of " << entry->wave;
  }
}

}  // namespace
