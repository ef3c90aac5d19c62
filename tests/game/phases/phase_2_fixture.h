#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/phases/phase_2.h"
#include "tests/game/game_harness.h"

// The tools' strokes need their images at their real sizes: nothing to play
// before the leg-care art is in the asset folder.
inline bool legCareArtBuilt() {
  for (const char* file : {"panel_tool_1.png", "panel_tool_7.png", "Wex_Stick.png", "CloseNormal.png"})
    if (!std::filesystem::exists(std::filesystem::path(TAMBUREL_ASSET_DIR) / file)) return false;
  return true;
}

// The leg-care phase, driven by one finger on simulated frames. Points are
// design points (= the layer's points: no banner).
class LegCare : public GameHarness {
 protected:
  static constexpr eng::Vec2 kSlot{384, 80};       // the current tool on the strip
  static constexpr eng::Vec2 kWaxStick{470, 200};  // on the wax stick, beside its strip image

  void SetUp() override;

  phase_2* start();  // the scene, 1.6 s on: input on and the first tool grown in
  void down(eng::Vec2 p);
  void move(eng::Vec2 p);
  void up(eng::Vec2 p);
  // Finger down on `grab`, through `path` at most `step` points a frame, up at
  // the end, or as soon as `done` holds (checked after every move). True when it did.
  bool stroke(eng::Vec2 grab, const std::vector<eng::Vec2>& path, float step = 12,
              const std::function<bool()>& done = nullptr);
  // One stroke per row: to the row's left end, then across to its right end.
  bool rows(eng::Vec2 grab, float x0, float x1, const std::vector<float>& ys,
            const std::function<bool()>& done = nullptr);

  // Strokes of tool `tool` as a child would make them, lifting the finger
  // the moment the tool is done. True when it finished.
  bool finishTool(int tool);
  // finishTool, then the wait until the next tool is ready and input is back.
  void doTool(int tool);
  void playUpTo(int tool);  // tools 1 .. tool - 1 done

  bool inputOn() const;
  int played(const std::string& file) const;
  bool stopped(unsigned id) const;

  phase_2* phase_ = nullptr;
};
