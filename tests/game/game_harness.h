#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/platform/recording_java_host.h"
#include "tests/assets/uncatalogued_requests.h"

namespace eng {
class Node;
class Scene;
class HeadlessGLView;
}  // namespace eng

// Runs the game in-process on fixed frames with a fresh engine, fresh globals
// and a store in a temporary folder, and records what it asks of the outside:
// sounds, Java calls and scene changes.
class GameHarness : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void launch();       // GameApplication's launch sequence
  void frames(int n);  // n frames of 1/60 s
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  void tap(float x, float y);  // down, a frame, up (design points)
  void tapAt(eng::Vec2 p) { tap(p.x, p.y); }
  void tapCentre(const eng::Node* node);  // the middle of its content, wherever it stands
  void back();                            // the back key
  void restartProcess();                  // new process on the same store file
  // Runs `scene` at once (or replaces the running one on the next frame) and
  // lets one frame pass.
  void run(eng::Scene* scene);

  // Layer of the running scene (its only child), or null.
  eng::Node* layer() const;
  std::string layerType() const;
  std::vector<std::string> effectsPlayed() const;
  int count(const std::string& effect) const;  // times `effect` was played
  int javaCalls(const std::string& method) const;
  void clearRecords();

  std::filesystem::path dir_;
  std::vector<eng::AudioEngine::Call> audio_;
  eng::RecordingJavaHost javaHost_;  // the Java side, installed for the test
  std::vector<eng::RecordingJavaHost::Call> java_;
  std::vector<std::string> scenes_;  // layer types, in the order they started
  int bannerHeight_ = 0;
  int64_t liveAfterShutdown_ = -1;  // objects alive after the engine's shutdown in TearDown
  eng::HeadlessGLView* view_ = nullptr;
  // Every screen a test plays must ask only for catalogued asset names, and
  // only for what ships.
  std::unique_ptr<UncataloguedRequests> uncatalogued_;
};
