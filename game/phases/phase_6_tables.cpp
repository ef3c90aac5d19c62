/*
 * Supplies the makeup phase's tools, face parts, fan places and image names, and stores a chosen
 * look. The tool number ties these together: it indexes the tool table, marks the feature sprites
 * and goes into the file names. writeMakeupLook takes its map keys from the tool table, which
 * decides what the dress-up's map receives.
 */
#include "game/phases/phase_6_tables.h"

#include <cstdio>

#include "engine/base/log.h"
#include "game/app/game_globals.h"

const MakeupTool kMakeupTools[kMakeupToolCount + 1] = {
    {.feature = "", .dressupKey = nullptr},
    {.feature = "EyeBall", .dressupKey = nullptr},
    {.feature = "EyeShadow", .dressupKey = nullptr},
    {.feature = "EyeLash", .dressupKey = nullptr},
    {.feature = "Blush", .dressupKey = nullptr},
    {.feature = "Lips", .dressupKey = nullptr},
    {.feature = "Earring", .dressupKey = "Indian_Earring"},
    {.feature = "Necklash", .dressupKey = "Indian_Necklash"},
    {.feature = "Hair", .dressupKey = "Indian_Hair"},
    {.feature = "Nath", .dressupKey = nullptr},
    {.feature = "Bindi", .dressupKey = nullptr},
};

// Rows are in drawing order, not tool order, so a feature must be found by its tool field: hair,
// tool 8, comes before the earrings, tool 6, which are drawn over it.
const MakeupCharacterPart kMakeupCharacter[kMakeupCharacterParts] = {
    {.image = "makeup_eye_white.png", .at = {404, 577}, .tool = 0, .shown = true},
    {.image = "Mackup_0_10.png",
     .at = {406, 578},
     .tool = 1,
     .shown = true},  // the eyes, under the face's eye holes
    {.image = "makeup_character_1.png", .at = {384, 512}, .tool = 0, .shown = true},
    {.image = "makeup_eyebrow_1.png", .at = {407, 639}, .tool = 0, .shown = true},
    {.image = "Mackup_1_10.png", .at = {403, 595}, .tool = 2, .shown = false},
    {.image = "Mackup_2_10.png", .at = {406, 591}, .tool = 3, .shown = true},
    {.image = "Mackup_3_10.png", .at = {410, 487}, .tool = 4, .shown = false},
    {.image = "Mackup_4_10.png", .at = {410, 428}, .tool = 5, .shown = true},
    {.image = "Mackup_6_1.png", .at = {419, 214}, .tool = 7, .shown = false},
    {.image = "Mackup_8_1.png", .at = {497, 533}, .tool = 9, .shown = false},
    {.image = "makeup_default_hair.png", .at = {384, 512}, .tool = 8, .shown = true},
    {.image = "Mackup_5_1.png", .at = {402, 428}, .tool = 6, .shown = false},
    {.image = "Mackup_9_1.png", .at = {406, 619}, .tool = 10, .shown = false},
};

namespace {
const MakeupSlot kSlots[3] = {
    {.at = {169, 74}, .scale = 0.7f, .rotation = -15},
    {.at = {384, 120}, .scale = 1.0f, .rotation = 0},
    {.at = {599, 74}, .scale = 0.7f, .rotation = 15},
};

std::string printed(const char* format, int a, int b = 0) {
  char name[64];
  std::snprintf(name, sizeof name, format, a, b);
  return name;
}
}  // namespace

std::string makeupToolImage(int tool) { return printed("Makeup_tool_%d.png", tool); }
// Look images count tools from 0, thumbnails from 1: tool 7 with look 4 uses Mackup_6_4.png and
// Mackup_thumb_7_4.png.
std::string makeupLookImage(int tool, int look) { return printed("Mackup_%d_%d.png", tool - 1, look); }
std::string makeupThumbImage(int tool, int look) { return printed("Mackup_thumb_%d_%d.png", tool, look); }

// look must be at least 1, since 0 would give index -1. Look 5 gives (5 - 1) % 3 = 1, the centre.
const MakeupSlot& makeupSlot(int look) { return kSlots[(look - 1) % 3]; }

// A tool outside 1..10 stores nothing. Tool 7 with look 4 puts 4 under both Necklash and
// Indian_Necklash; look 0 changes only mackup_values, so the dress-up's item stays as it was.
void writeMakeupLook(int tool, int look) {
  if (tool < 1 || tool > kMakeupToolCount) return;
  const MakeupTool& t = kMakeupTools[tool];
  mackup_values[t.feature] = look;
  eng::log("map[%s] = %d", t.feature, mackup_values[t.feature]);
  if (t.dressupKey && mackup_values[t.feature] >= 1) dreesup_indian_values[t.dressupKey] = look;
}
