#pragma once

#include <string>

#include "engine/base/geometry.h"

// What the makeup phase knows of its ten tools and of the bride it makes up.
// Tools count from 1 to 10, looks from 1 to 9; look 10 is the plain look of
// the first five features (and the dress-up's tenth item of the others).

inline constexpr int kMakeupToolCount = 10;
inline constexpr int kMakeupLookCount = 9;

struct MakeupTool {
  const char* feature;     // the feature sprite's name and its mackup_values key
  const char* dressupKey;  // the dress-up's key that follows this feature, or null
};
// kMakeupTools[t] for tool t (row 0 unused).
extern const MakeupTool kMakeupTools[kMakeupToolCount + 1];

std::string makeupToolImage(int tool);             // "Makeup_tool_<t>.png"
std::string makeupLookImage(int tool, int look);   // "Mackup_<t-1>_<look>.png"
std::string makeupThumbImage(int tool, int look);  // "Mackup_thumb_<t>_<look>.png"

// The bride's sprites in drawing order. Feature sprites carry their tool;
// on entry a feature whose map value v is above 0 is shown with look v.
struct MakeupCharacterPart {
  const char* image;  // the image before any look is restored
  eng::Vec2 at;       // design points in the character layer
  int tool;           // 0: not a feature
  bool shown;         // before any look is restored
};
inline constexpr int kMakeupCharacterParts = 13;
extern const MakeupCharacterPart kMakeupCharacter[kMakeupCharacterParts];

// Where the fan shows look i (1..9): looks 1, 4, 7 left, 2, 5, 8 centre, 3, 6, 9 right.
struct MakeupSlot {
  eng::Vec2 at;    // design points
  float scale;     // design scale
  float rotation;  // degrees clockwise
};
const MakeupSlot& makeupSlot(int look);

// Stores look `look` of tool `tool` in mackup_values, and in the dress-up's
// map for the hair, necklace and earrings.
void writeMakeupLook(int tool, int look);
