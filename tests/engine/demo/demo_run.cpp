/*
 * Runs the demo from a text script through the headless runner and gathers what it leaves behind
 * for the tests to query. play() writes the script into the test's folder, runs a probed demo that
 * samples the buddy while it plays, then loads the event lines. dump() reads a scene tree the
 * script asked for, and the static helpers search such a tree. The constructor and destructor save
 * and restore the shared file and store paths around all this.
 */
#include "tests/engine/demo/demo_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/base/file_utils.h"
#include "engine/demo/demo_application.h"
#include "engine/demo/demo_buddy.h"
#include "engine/demo/demo_layer.h"
#include "engine/director/director.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/store/user_default.h"

namespace {

namespace fs = std::filesystem;

// The demo as the runner plays it, plus a per-frame look at the buddy.
class ProbedDemo : public eng::DemoApplication {
 public:
  // Keeps references, so both vectors must outlive the app; play() passes members of DemoRun.
  ProbedDemo(std::vector<std::pair<double, eng::Color3B>>& paints, std::vector<float>& heights)
      : paints_(paints), heights_(heights) {}

  bool applicationDidFinishLaunching() override {
    // The base launch has to come first, because it puts up the scene the probe is attached to.
    const bool ok = DemoApplication::applicationDidFinishLaunching();
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    auto* layer = scene && !scene->getChildren().empty()
                      ? dynamic_cast<eng::DemoLayer*>(scene->getChildren()[0])
                      : nullptr;
    if (!layer) {
      ADD_FAILURE() << "the demo's scene holds no DemoLayer";
      return ok;
    }
    layer->schedule(
        [this, layer](float) {
          eng::DemoBuddy* buddy = layer->getBuddy();
          const eng::Color3B paint = buddy->getPaint();
          // A paint is stored only when it differs from the last one, and the first sample is
          // always stored. Frames showing red, red, blue give two entries, while the heights below
          // get three.
          if (paints_.empty() || !(paints_.back().second == paint))
            paints_.emplace_back(eng::Director::instance().getTotalTime(), paint);
          heights_.push_back(buddy->getSkeleton()->getSkeletonBounds().size.height);
        },
        "probe");
    return ok;
  }

 private:
  std::vector<std::pair<double, eng::Color3B>>& paints_;
  std::vector<float>& heights_;
};

}  // namespace

DemoRun::DemoRun(const std::string& testName) {
  dir_ = fs::temp_directory_path() / ("tamburel-demo-" + testName + "-" + std::to_string(getpid()));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  savedRoot_ = eng::FileUtils::instance().assetRoot();
  savedWritable_ = eng::FileUtils::instance().writablePath();
  savedStore_ = eng::UserDefault::instance().getFilePath();
  eng::FileUtils::instance().setAssetRoot(TAMBUREL_ASSET_DIR);
}

DemoRun::~DemoRun() {
  eng::FileUtils::instance().setAssetRoot(savedRoot_);
  eng::FileUtils::instance().setWritablePath(savedWritable_);
  eng::UserDefault::instance().setFilePath(savedStore_);
  std::error_code ec;
  // The error_code overload reports failure without throwing a filesystem error, which must not
  // escape a destructor.
  fs::remove_all(dir_, ec);
}

// A line "dump a" becomes "dump <folder>/a.json", which is where dump("a") looks for it. A path
// that starts with a slash doesn't match the pattern and stays as written.
int DemoRun::play(const std::string& script) {
  // Bare dump names go into the folder.
  const std::string text = std::regex_replace(script, std::regex(R"((^|\n)dump ([^/\n]+))"),
                                              "$1dump " + dir_.string() + "/$2.json");
  std::ofstream(dir_ / "script.txt") << text;
  eng::HeadlessOptions options;
  options.scriptFile = (dir_ / "script.txt").string();
  options.eventsFile = (dir_ / "events.jsonl").string();
  options.storeFile = (dir_ / "store.json").string();
  options.frameWidth = 768;  // what the game sets; the demo shares its device
  options.frameHeight = 1024;
  // Emptied before the run, because the probe compares with the last stored paint: a leftover
  // entry of the same colour would swallow the first one of this play.
  paints_.clear();
  heights_.clear();
  ProbedDemo app(paints_, heights_);
  const int code = eng::runHeadless(app, options);
  events_.clear();
  std::ifstream in(dir_ / "events.jsonl");
  // The events file holds one JSON value per line, and a malformed line makes parse throw.
  for (std::string line; std::getline(in, line);) events_.push_back(nlohmann::json::parse(line));
  return code;
}

std::vector<std::string> DemoRun::logLines() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e["type"] == "log") out.push_back(e["text"]);
  return out;
}

std::vector<std::string> DemoRun::effects() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e["type"] == "effect") out.push_back(e["file"]);
  return out;
}

nlohmann::json DemoRun::dump(const std::string& name) const {
  std::ifstream in(dir_ / (name + ".json"));
  if (!in) {
    ADD_FAILURE() << "no dump " << name;
    // The null value lets the caller go on after the recorded failure: find() returns null for it
    // and findAll() an empty list.
    return nullptr;
  }
  return nlohmann::json::parse(in);
}

nlohmann::json DemoRun::find(const nlohmann::json& tree, const std::string& name) {
  if (!tree.is_object()) return nullptr;
  if (tree["name"] == name) return tree;
  // Each object in the tree must carry "name" and "children", as a const lookup doesn't add
  // missing keys. The search stops at the first hit.
  for (const auto& c : tree["children"])
    if (auto hit = find(c, name); !hit.is_null()) return hit;
  return nullptr;
}

std::vector<nlohmann::json> DemoRun::findAll(const nlohmann::json& tree, const std::string& type) {
  std::vector<nlohmann::json> out;
  if (!tree.is_object()) return out;
  if (tree["type"] == type) out.push_back(tree);
  for (const auto& c : tree["children"])
    for (auto& hit : findAll(c, type)) out.push_back(std::move(hit));
  return out;
}

namespace {
// The chain of nodes from the tree's root down to `name`.
bool pathTo(const nlohmann::json& node, const std::string& name, std::vector<const nlohmann::json*>& path) {
  // The node is pushed before its children are searched and popped again if none leads to `name`,
  // so on success `path` holds just the chain from root to target. The pointers refer into the
  // tree, which must outlive them.
  path.push_back(&node);
  if (node["name"] == name) return true;
  for (const auto& c : node["children"])
    if (pathTo(c, name, path)) return true;
  path.pop_back();
  return false;
}
}  // namespace

eng::Vec2 DemoRun::worldPosition(const nlohmann::json& tree, const std::string& name) {
  std::vector<const nlohmann::json*> path;
  if (!pathTo(tree, name, path)) {
    ADD_FAILURE() << "no node " << name;
    return {};
  }
  eng::Vec2 at;
  // Scene and layer fill the window from its corner; below them only plain offsets are allowed.
  for (size_t i = 0; i < path.size(); ++i) {
    const nlohmann::json& n = *path[i];
    // Indices 0 and 1 are the scene and layer, and the last is the target itself, whose own scale
    // or turn doesn't move its position. With offsets (0, 0), (0, 0), (100, 50) and (10, 5), only
    // the third node is checked and the sum is (110, 55).
    if (i >= 2 && i + 1 < path.size()) {
      EXPECT_EQ(n["scale"], nlohmann::json::array({1.0, 1.0})) << n["name"];
      EXPECT_EQ(n["rotation"], 0.0) << n["name"];
      EXPECT_EQ(n["anchor"], nlohmann::json::array({0.0, 0.0})) << n["name"];
    }
    at += eng::Vec2(n["position"][0].get<float>(), n["position"][1].get<float>());
  }
  return at;
}
