/*
 * Holds the makeup phase's tables, builds its image names and stores a chosen look. The tool
 * number ties it together: it indexes the tool rows, marks the character parts a tool changes and
 * goes into the file names. Looks share three places in the fan, whatever their page.
 */
#include "game/phases/phase_6_tables.h"

#include <cstdio>

#include "engine/base/log.h"
#include "game/app/game_globals.h"

// The second name is the dress-up's key for the same feature; null means the look is kept for the
// makeup alone.
const MakeupTool kMakeupTools[kMakeupToolCount + 1] = {
    {"", nullptr},
    {"EyeBall", nullptr},
    {"EyeShadow", nullptr},
    {"EyeLash", nullptr},
    {"Blush", nullptr},
    {"Lips", nullptr},
    {"Earring", "Indian_Earring"},
    {"Necklash", "Indian_Necklash"},
    {"Hair", "Indian_Hair"},
    {"Nath", nullptr},
    {"Bindi", nullptr},
};

const MakeupCharacterPart kMakeupCharacter[kMakeupCharacterParts] = {
    {"makeup_eye_white.png", {404, 577}, 0, true},
    {"Mackup_0_10.png", {406, 578}, 1, true},  // the eyes, under the face's eye holes
    {"makeup_character_1.png", {384, 512}, 0, true},
    {"makeup_eyebrow_1.png", {407, 639}, 0, true},
    {"Mackup_1_10.png", {403, 595}, 2, false},
    {"Mackup_2_10.png", {406, 591}, 3, true},
    {"Mackup_3_10.png", {410, 487}, 4, false},
    {"Mackup_4_10.png", {410, 428}, 5, true},
    {"Mackup_6_1.png", {419, 214}, 7, false},
    {"Mackup_8_1.png", {497, 533}, 9, false},
    {"makeup_default_hair.png", {384, 512}, 8, true},
    {"Mackup_5_1.png", {402, 428}, 6, false},
    {"Mackup_9_1.png", {406, 619}, 10, false},
};

namespace {
const MakeupSlot kSlots[3] = {
    {{169, 74}, 0.7f, -15},
    {{384, 120}, 1.0f, 0},
    {{599, 74}, 0.7f, 15},
};

// With a one-number format the second argument is simply ignored.
std::string printed(const char* format, int a, int b = 0) {
  char name[64];
  std::snprintf(name, sizeof name, format, a, b);
  return name;
}
}  // namespace

std::string makeupToolImage(int tool) { return printed("Makeup_tool_%d.png", tool); }
// Look images count tools from 0 and thumbnails from 1: tool 5, look 3 is Mackup_4_3.png but
// Mackup_thumb_5_3.png.
std::string makeupLookImage(int tool, int look) { return printed("Mackup_%d_%d.png", tool - 1, look); }
std::string makeupThumbImage(int tool, int look) { return printed("Mackup_thumb_%d_%d.png", tool, look); }

// Look 5 gives 4 % 3 = 1, the middle slot. Looks must start at 1, as 0 would give index -1.
const MakeupSlot& makeupSlot(int look) { return kSlots[(look - 1) % 3]; }

void writeMakeupLook(int tool, int look) {
  if (tool < 1 || tool > kMakeupToolCount) return;
  const MakeupTool& t = kMakeupTools[tool];
  mackup_values[t.feature] = look;
  eng::log("map[%s] = %d", t.feature, mackup_values[t.feature]);
  if (t.dressupKey && mackup_values[t.feature] >= 1) dreesup_indian_values[t.dressupKey] = look;
}
