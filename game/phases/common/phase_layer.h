#pragma once

#include <functional>
#include <vector>

#include "game/phases/common/phase_traits.h"
#include "game/shell/screen_layer.h"

namespace eng {
class ParticleSystem;
}
class setting_panel;

// The scene layer every phase derives from. Its initialiser builds a phase
// in a fixed order:
//   1. the base layer;
//   2. isExitPopupVisible = false, how_open = the phase's layout;
//   3. the settings panel at z-order 1000, kept in the phase's global pointer;
//   4. buildContent(): the phase's own nodes;
//   5. the touch listener (onTouchBegan / Moved / Ended);
//   6. input locked; unlocked after 1 s, the back key working after the
//      phase's delay (1 s, or 2 s);
//   7. anchored at the bottom edge and squeezed under the banner every frame.
// The back key then opens the panel's exit popup, or closes it when shown.
// Everything a phase differs in here is in its PhaseTraits.
class PhaseLayer : public ScreenLayer {
 public:
  const PhaseTraits& traits() const { return traits_; }
  // This phase's panel; null once the phase's scene has gone.
  setting_panel* panel() const { return *traits_.panel; }

  // The shared members under the phases' own names.
  void touch_on(float dt = 0) { Touch_Enable(dt); }
  void touch_off(float = 0) { Touch_Disable(); }
  void tap_sound() { Tap_Sound(); }
  void Appriciation();                  // a praise sound by the phase's rule
  void Particle_Call(eng::Vec2 point);  // the item sparkle restarts at `point` (+ praise)
  void Particle(eng::Vec2 point);       // a new sparkle at `point` each call, no sound
  eng::ParticleSystem* itemSparkle() const { return sparkle_; }  // null without one

  // Input off now and on again after `seconds` (a later lock replaces the
  // pending unlock).
  void lockInputFor(float seconds);

  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  // Points `global` at `value` for as long as this phase's scene lives, and
  // back to null when it goes (unless another phase has taken it over since).
  template <typename T>
  void keepInGlobal(T*& global, T* value) {
    global = value;
    clearers_.push_back([&global, value] {
      if (global == value) global = nullptr;
    });
  }

 protected:
  explicit PhaseLayer(const PhaseTraits& traits) : traits_(traits) {}
  ~PhaseLayer() override;

  bool init() final;
  std::string textureGroup() const override;
  virtual void buildContent() = 0;  // step 4
  void cleanup() override;

  // The phase's one item sparkle (SparkleKind kRestart*), made stopped at `at`.
  eng::ParticleSystem* addItemSparkle(eng::Vec2 at);

 private:
  void clearGlobals();

  const PhaseTraits& traits_;
  eng::ParticleSystem* sparkle_ = nullptr;
  std::vector<std::function<void()>> clearers_;
};
