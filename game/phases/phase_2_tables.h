#pragma once

#include <array>

#include "engine/base/geometry.h"

// The fixed layout of the leg-care phase, in design points (768 x 1024,
// origin bottom left): where progress is measured on the leg, where foam
// and drops appear, and how each of the seven tools is offered.
namespace legcare {

inline constexpr int kToolCount = 7;
inline constexpr int kHiddenMarkCount = 79;    // marks the trimmer and the wax stick must pass
inline constexpr int kHiddenPointSlots = 200;  // room in `hidden_points`; the rest stay (0, 0)
inline constexpr int kBubbleCount = 35;
inline constexpr int kDropCount = 14;

// Spots on the leg picture the trimmer and the wax stick must pass, in the
// order they are tested.
extern const std::array<eng::Vec2, kHiddenMarkCount> kHiddenPoints;
extern const std::array<eng::Vec2, kBubbleCount> kBubblePositions;  // foam bubbles
extern const std::array<eng::Vec2, kDropCount> kDropPositions;      // water drops after the shower

// Where the tutorial hand points every tool to: the middle of the leg.
inline constexpr eng::Vec2 kHintTarget{454.88f, 559.92f};
inline constexpr int kHintAngle = 45;
inline constexpr float kHintDelay = 2.0f;

inline constexpr float kPanelSlotY = 80;  // the current tool's slot: (half the window width, this)
inline constexpr eng::Vec2 kToolWaitingPlace{1152, 80};    // off the right edge until a tool's turn
inline constexpr eng::Vec2 kToolLeavingPlace{-384, 80};    // where a finished tool slides to
inline constexpr eng::Vec2 kGonePlace{145263, 145263};     // in points: where used-up tools end
inline constexpr eng::Vec2 kWaxStickRest{444.9f, 148.6f};  // the wax stick's place on the strip

// One tool as the strip offers it.
struct ToolRow {
  const char* stripImage;  // "panel_tool_%d.png"
  const char* inUseImage;  // the strip image's look while the tool is held (null: unchanged)
  eng::Vec2 hintStart;     // where the tutorial hand starts for this tool (tool 1: the panel slot)
};
extern const std::array<ToolRow, kToolCount> kTools;  // index 0 is tool 1, the trimmer

// The rubbing sound a tool plays while it moves, and how long before the
// next one may start (a sound per drag, not one per move event).
struct RubSound {
  const char* file;  // null: the tool plays no rubbing sound
  float delay;
};
RubSound rubSoundOf(int tool);  // tool 1..7

}  // namespace legcare
