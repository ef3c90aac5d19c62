#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

// Plays the engine's demo in this process through the headless runner, on a
// script, with the generated assets; keeps its events, the dumps the script
// asked for by bare name ("dump a" -> dump("a")), and what a probe saw each
// frame that the dump cannot show: the buddy's paint.
class DemoRun {
 public:
  explicit DemoRun(const std::string& testName);  // a fresh folder for this test's files
  ~DemoRun();                                     // removes it, restores the shared paths

  // Runs `script`; "dump NAME" lines may name bare files, which land in the
  // folder. Returns the runner's exit code.
  int play(const std::string& script);

  const std::vector<nlohmann::json>& events() const { return events_; }
  std::vector<std::string> logLines() const;           // texts of the "log" events
  std::vector<std::string> effects() const;            // files of the "effect" events
  nlohmann::json dump(const std::string& name) const;  // a dump of the last play
  // Each change of the buddy's paint: simulated seconds and the new colour.
  const std::vector<std::pair<double, eng::Color3B>>& paints() const { return paints_; }
  // Heights of the buddy's posed skeleton, one per frame.
  const std::vector<float>& buddyHeights() const { return heights_; }

  // The first node named `name` in a dump (depth first), or null json.
  static nlohmann::json find(const nlohmann::json& tree, const std::string& name);
  // Every node whose "type" is `type`.
  static std::vector<nlohmann::json> findAll(const nlohmann::json& tree, const std::string& type);
  // Where node `name` stands in design points: its position mapped through
  // its ancestors below the layer, which must be unscaled, unrotated and
  // anchored at their lower-left corner (the test fails otherwise).
  static eng::Vec2 worldPosition(const nlohmann::json& tree, const std::string& name);

 private:
  std::filesystem::path dir_;
  std::string savedRoot_, savedWritable_, savedStore_;
  std::vector<nlohmann::json> events_;
  std::vector<std::pair<double, eng::Color3B>> paints_;
  std::vector<float> heights_;
};
