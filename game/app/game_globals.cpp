/*
 * Defines the storage behind the globals the scenes share, with helpers that fill the selection
 * maps, set the volumes and restore the starting state. The starting values stand both in the
 * initialisers and in the reset function, so a new default for a global the reset covers has to go
 * in both places. After that reset the maps are empty, and resetSelectionMaps has to run again
 * before their keys exist.
 */
#include "game/app/game_globals.h"

#include "engine/audio/audio_engine.h"

#ifndef TAMBUREL_APP_ACTIVITY_CLASS
// The host activity's Java class; the Android build passes its own.
#define TAMBUREL_APP_ACTIVITY_CLASS "org/tamburel/game/AppActivity"
#endif

int whichCurrenLevel = 1;
int levelNo = -1;
int how_open = 1;
int music = 1;
int isSound = 1;
float ScaleXY = 1.0f;
const char* AppActivityClassName = TAMBUREL_APP_ACTIVITY_CLASS;
int isFullAdShow = 0;
bool isExitPopupVisible = false;
bool isFirstTimeLoad = false;

int which_hand = 0;
int which_braslet = 0;
int which_leg_mehndi = 0;
int which_leg_braslet = 0;
int which_hair_decoration = 0;
int which_hair_pin = 0;
int which_veni = 0;

float heightY = 0;

setting_panel* setting_phase_1 = nullptr;
setting_panel* setting_phase_2 = nullptr;
setting_panel* setting_phase_3 = nullptr;
setting_panel* setting_phase_4 = nullptr;
setting_panel* setting_phase_5 = nullptr;
setting_panel* setting_phase_6 = nullptr;
Hand_Indication* phase2_hand_indication = nullptr;

SelectionMap mackup_values;
SelectionMap dreesup_indian_values;

// The array length is repeated in the header's extern declaration. An entry left without a name
// would be null, and the loop below builds a std::string from each one.
const char* const kMackupKeys[10] = {"EyeBall", "EyeShadow", "EyeLash", "Blush", "Lips",
                                     "Earring", "Necklash",  "Hair",    "Nath",  "Bindi"};
const char* const kDreesupIndianKeys[5] = {"Indian_Dress", "Indian_Hair", "Indian_Necklash", "Indian_breslet",
                                           "Indian_Earring"};

void resetSelectionMaps() {
  // operator[] inserts a missing key and overwrites a present one, so a second call clears the
  // choices without adding entries.
  for (const char* key : kMackupKeys) mackup_values[key] = 0;
  for (const char* key : kDreesupIndianKeys) dreesup_indian_values[key] = 0;
}

void applySoundVolumes(bool on) {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  // Off is volume 0 rather than a stop, so switching on needs no remembered level. The music and
  // isSound flags are left to the caller.
  audio.setEffectsVolume(on ? kEffectsVolume : 0.0f);
  audio.setBackgroundMusicVolume(on ? kMusicVolume : 0.0f);
}

void resetGameGlobalsForTests() {
  whichCurrenLevel = 1;
  levelNo = -1;
  how_open = 1;
  music = 1;
  isSound = 1;
  ScaleXY = 1.0f;
  isFullAdShow = 0;
  isExitPopupVisible = false;
  isFirstTimeLoad = false;
  which_hand = which_braslet = which_leg_mehndi = which_leg_braslet = 0;
  which_hair_decoration = which_hair_pin = which_veni = 0;
  heightY = 0;
  // Only the pointers are dropped; the panels are not owned here, so nothing is deleted.
  setting_phase_1 = setting_phase_2 = setting_phase_3 = nullptr;
  setting_phase_4 = setting_phase_5 = setting_phase_6 = nullptr;
  phase2_hand_indication = nullptr;
  mackup_values.clear();
  dreesup_indian_values.clear();
}
