#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/app/game_globals.h"

// What the dress-up phase knows of its four categories and of the bride it
// dresses. Categories count from 1 to 4, items from 1 to 10.

inline constexpr int kDressUpCategoryCount = 4;
inline constexpr int kDressUpItemCount = 10;

// The kinds of wearable the bride has; a category changes one kind, the
// necklace category two (necklace and earrings, the same item number).
enum class Wearable { kNone, kDress, kNecklace, kHair, kBracelet, kEarrings };

struct DressUpCategory {
  const char* thumbPattern;   // "..._%d.png" filled with the item
  float columnX;              // the thumbnails' x in their scroll view (design points)
  float viewWidthFactor;      // the scroll view is this many thumbnails wide
  bool stands;                // the thumbnails stand on a shelf
  eng::Vec2 buttonAt;         // the category button (design points)
  Wearable worn, alsoWorn;    // what its items change; the sparkle goes to the first
  const char* makeupKey;      // the mackup_values key `worn` is copied to, or null
  const char* alsoMakeupKey;  // ... and `alsoWorn`
};
// kDressUpCategories[c] for category c (row 0 unused).
extern const DressUpCategory kDressUpCategories[kDressUpCategoryCount + 1];

std::string categoryButtonImage(int category);       // "panelimage_indian_<c>.png"
std::string thumbnailImage(int category, int item);  // the category's thumbnail of item
std::string wearableImage(Wearable kind, int item);  // "dressup_use_indian_<kind>_<item>.png"
const char* wearableName(Wearable kind);             // sprite name and dreesup_indian_values key
const char* defaultWearableImage(Wearable kind);     // what is worn with nothing chosen; null: hidden
inline bool isCategory(int c) { return c >= 1 && c <= kDressUpCategoryCount; }
// The item a button tag stands for: the tag's last digit, 0 read as 10.
inline int itemOfTag(int tag) { return tag % 10 == 0 ? 10 : tag % 10; }

// The bride's sprites in the order they are added to her layer. On entry a
// part whose map value v is above 0 takes its pattern filled with v (and is
// shown, where it starts hidden).
struct DressUpCharacterPart {
  const char* image;           // the image before anything is restored
  eng::Vec2 at;                // design points in the character layer
  int z;                       // z-order in the character layer
  Wearable wearable;           // kNone: no dress-up item
  bool shown;                  // before anything is restored
  const SelectionMap* map;     // the map it is restored from, or null
  const char* key;             // ... under this key
  const char* restorePattern;  // ... with this "%d" pattern
};
inline constexpr int kDressUpCharacterParts = 14;
extern const DressUpCharacterPart kDressUpCharacter[kDressUpCharacterParts];

namespace eng {
class Sprite;
}
// The part's sprite as the bride was left (here, in the makeup or on any
// screen that shows her dressed): placed, at design scale 1, not yet added.
eng::Sprite* createDressUpPart(const DressUpCharacterPart& part);
