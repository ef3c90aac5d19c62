#pragma once

// The game's shared state: plain globals that all scenes read and write, on
// the one main thread. Initial values are those at process start.

#include <string>
#include <unordered_map>

class setting_panel;
class Hand_Indication;

// A category name ("EyeBall", "Indian_Dress", ...) to the chosen variant; 0
// means nothing chosen. Keys are inserted at launch and never removed.
using SelectionMap = std::unordered_map<std::string, int>;

extern int whichCurrenLevel;              // level page shown on the level select (1..number of activities)
extern int levelNo;                       // stored level number
extern int how_open;                      // settings panel layout: 1 left column, 0 top row
extern int music;                         // main screen sound switch: 1 on, 0 off
extern int isSound;                       // settings panel sound switch: 1 on, 0 off
extern float ScaleXY;                     // extra factor in some phase scales
extern const char* AppActivityClassName;  // Java class of the host activity
extern int isFullAdShow;                  // loading-screen passes since the last interstitial
extern bool isExitPopupVisible;           // a phase's exit popup is on screen
extern bool isFirstTimeLoad;              // false only for the first loading screen

// The player's choices, kept for the whole run (not persisted).
extern int which_hand;
extern int which_braslet;
extern int which_leg_mehndi;
extern int which_leg_braslet;
extern int which_hair_decoration;
extern int which_hair_pin;
extern int which_veni;

extern float heightY;  // the render view's frame height in pixels

// The running phase's settings panel (not owning; the phase layer owns it).
// Each is set while its phase is built and back to null when that phase's
// scene goes (PhaseLayer::keepInGlobal), so a stale one is never used;
// phase2_hand_indication likewise.
extern setting_panel* setting_phase_1;
extern setting_panel* setting_phase_2;
extern setting_panel* setting_phase_3;
extern setting_panel* setting_phase_4;
extern setting_panel* setting_phase_5;
extern setting_panel* setting_phase_6;
extern Hand_Indication* phase2_hand_indication;

extern SelectionMap mackup_values;
extern SelectionMap dreesup_indian_values;

// Keys of the two maps in the order they are set.
extern const char* const kMackupKeys[10];
extern const char* const kDreesupIndianKeys[5];

// Sets every key of both maps to 0, inserting missing keys (launch).
void resetSelectionMaps();

// The volumes the game plays at with the sound on: the music stays soft under
// the voices and effects. Turning the sound back on restores exactly these.
constexpr float kMusicVolume = 0.2f;
constexpr float kEffectsVolume = 1.0f;

// Sets the music and effects volumes for the sound switched on or off.
void applySoundVolumes(bool on);

// Puts every global back to its process-start value (tests run many games in one process).
void resetGameGlobalsForTests();
