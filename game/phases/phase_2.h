#pragma once

#include <array>
#include <cstdint>

#include "engine/base/geometry.h"
#include "game/phases/common/phase_layer.h"
#include "game/phases/phase_2_scratch.h"
#include "game/phases/phase_2_tables.h"

namespace eng {
class Event;
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

// Level 2, leg care: the bride's leg and seven tools offered one at a time on
// a strip at the bottom (trimmer, wax stick, wax strip, lotion, soap, shower,
// towel). The child drags each tool over the leg; when its work is done the
// scene sparkles, the tool slides out, the next slides in and the tutorial
// hand points at it. After the towel the settings drawer opens with the level
// button pulsing. Picking up, releasing and the hand-overs live here; what a
// tool does while it moves is in phase_2_strokes.cpp.
class phase_2 : public PhaseLayer {
 public:
  static constexpr PhaseTraits kTraits{.atlasGroup = "phase_2",
                                       .howOpen = 1,
                                       .panel = &setting_phase_2,
                                       .praise = PraiseRule::kAlways,
                                       .backKeyDelay = 1.0f,
                                       .unlockName = "touch_on",
                                       .sparkle = SparkleKind::kRestartWithSound,
                                       .backdropBelowZ = 4};
  phase_2() : PhaseLayer(kTraits) {}
  static eng::Scene* createScene();

  // --- touches (the listener's callbacks) --------------------------------
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;      // picks a tool up; true
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;      // the tool's work
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;      // puts it back; counts 1
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;  // puts it back; counts nothing

  // --- hand-over from the finished tool to the next ------------------------
  void second_tool_entry();  // to the wax stick
  void third_tool_entry();   // to the wax strip
  void four_tool_entry();    // to the lotion
  void fifth_tool_entry();   // to the soap
  void sixth_tool_entry();   // to the shower
  void seven_tool_entry();   // to the towel

  void Sound_Allow(float dt = 0);  // the next rubbing sound may start
  void Hidden_PointGet();          // fills hidden_points from the table, design-scaled
  void show_drop();                // the water drops appear and blink and bob forever

  // --- state, for tests and the runner's checks ----------------------------
  int which_tool() const { return which_tool_; }  // 0 idle, else the tool being dragged
  int Hidden_CNT() const { return Hidden_CNT_; }  // progress of the current tool
  int which_bubble() const { return which_bubble_; }
  bool sound_lock() const { return sound_lock_; }
  unsigned tool_sound() const { return tool_sound_; }
  const std::array<eng::Vec2, legcare::kHiddenPointSlots>& hidden_points() const { return hidden_points_; }

  eng::Sprite* toolImage(int tool) const { return tools_[size_t(tool - 1)]; }  // tool 1..7
  eng::Sprite* hiddenMark(int i) const { return hidden_marks_[size_t(i)]; }
  eng::Sprite* bubble(int i) const { return bubbles_[size_t(i)]; }
  eng::Sprite* drop(int i) const { return drops_[size_t(i)]; }
  eng::RenderTexture* scratch_layer() const { return scratch_layer_; }
  eng::Sprite* brush() const { return brush_; }
  eng::Sprite* hair() const { return hair_; }
  eng::Sprite* stubble() const { return stubble_; }
  eng::Sprite* waxStick() const { return wax_stick_; }
  eng::Sprite* waxLayer() const { return wax_layer_; }
  eng::Sprite* draggedStrip() const { return dragged_strip_; }
  eng::Sprite* stripOnLeg() const { return strip_on_leg_; }
  eng::Sprite* redSkin() const { return red_skin_; }
  eng::Sprite* lotionHand() const { return lotion_hand_; }
  eng::Sprite* lotionLayer() const { return lotion_layer_; }
  eng::Sprite* soap() const { return soap_; }
  eng::ParticleSystem* showerSpray() const { return shower_spray_; }
  eng::Vec2 panelSlot() const;  // where the current tool sits on the strip (points)

 protected:
  void buildContent() override;
  void cleanup() override;  // also silences a tool sound still playing (the looping shower)

 private:
  void buildTools();
  void buildLegLayers();
  void showHint(int tool);  // the tutorial hand glides from the tool to the leg, until picked
  void hideHint();
  void unlockAfterHandOver();  // the tutorial hand glides from the tool to the leg, until picked
  void handOver(int finished, int next);
  void pickUp(int tool, eng::Vec2 p);
  void putBack(int tool);
  void letGo();  // the held tool back to its place, its sound stopped
  void startRubSound(int tool);

  // What each tool does while it moves (phase_2_strokes.cpp); P and the
  // previous point are in the layer's space.
  void moveTrimmer(eng::Vec2 p, eng::Vec2 previous);
  void moveWaxStick(eng::Vec2 p, eng::Vec2 previous);
  void moveWaxStrip(eng::Vec2 p);
  void moveLotion(eng::Vec2 p);
  void moveSoap(eng::Vec2 p);
  void moveShower(eng::Vec2 p);
  void moveTowel(eng::Vec2 p);
  void passHiddenMarks(bool growStubble);
  eng::Vec2 offset(float x, float y) const;  // a design offset in the layer's points
  void finishTowel();

  int which_tool_ = 0;
  int tool_zorder_ = 0;
  int Hidden_CNT_ = 0;
  int which_bubble_ = 0;
  bool sound_lock_ = false;
  unsigned tool_sound_ = 0;
  std::array<eng::Vec2, legcare::kHiddenPointSlots> hidden_points_{};
  legcare::Scratcher scratcher_;  // holds stamp_list while a move draws

  eng::RenderTexture* scratch_layer_ = nullptr;
  eng::Sprite* leg_ = nullptr;
  eng::Sprite* brush_ = nullptr;
  std::array<eng::Sprite*, legcare::kHiddenMarkCount> hidden_marks_{};
  eng::Sprite* tool_panel_ = nullptr;
  std::array<eng::Sprite*, legcare::kToolCount> tools_{};
  eng::Sprite* hair_ = nullptr;
  eng::Sprite* stubble_ = nullptr;
  eng::Sprite* wax_stick_ = nullptr;
  eng::Sprite* wax_layer_ = nullptr;
  eng::Sprite* dragged_strip_ = nullptr;
  eng::Sprite* strip_on_leg_ = nullptr;
  eng::Sprite* red_skin_ = nullptr;
  eng::Sprite* lotion_hand_ = nullptr;
  eng::Sprite* lotion_layer_ = nullptr;
  std::array<eng::Sprite*, legcare::kBubbleCount> bubbles_{};
  eng::Sprite* soap_ = nullptr;
  eng::ParticleSystem* shower_spray_ = nullptr;
  std::array<eng::Sprite*, legcare::kDropCount> drops_{};
};
