/*
 * Holds the fixed data for dressing the bride and turns it into image names and sprites. The
 * category and wearable tables are read by row number, while the character table is walked in
 * order. The name functions fill a row's pattern with an item number, and createDressUpPart
 * combines a character row with the number kept in that row's selection map. Those maps are only
 * read here, under the key strings the tables carry, so a changed key would leave earlier choices
 * unfound.
 */
#include "game/phases/phase_5_tables.h"

#include <cstdio>

#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"

namespace {
using W = Wearable;

// The format must hold exactly one %d. A name longer than 95 characters would be cut to fit the
// buffer.
std::string printed(const char* format, int value) {
  char name[96];
  std::snprintf(name, sizeof name, format, value);
  return name;
}

// Rows are picked by casting a Wearable to int, so they have to stay in the enum's order:
// kBracelet is 4 and finds the Indian_breslet row. The key and the image name are spelled
// differently in that row.
struct WearableKind {
  const char* name;          // sprite name and dreesup_indian_values key
  const char* imagePattern;  // "%d" = item
  const char* plainImage;    // worn with nothing chosen; null: hidden then
};
// Indexed by Wearable.
const WearableKind kWearables[] = {
    {.name = "", .imagePattern = "", .plainImage = nullptr},
    {.name = "Indian_Dress",
     .imagePattern = "dressup_use_indian_dress_%d.png",
     .plainImage = "dressup_use_indian_dress_4.png"},
    {.name = "Indian_Necklash", .imagePattern = "dressup_use_indian_necklash_%d.png", .plainImage = nullptr},
    {.name = "Indian_Hair",
     .imagePattern = "dressup_use_indian_hair_%d.png",
     .plainImage = "dressup_char_hair_indian.png"},
    {.name = "Indian_breslet", .imagePattern = "dressup_use_indian_braslet_%d.png", .plainImage = nullptr},
    {.name = "Indian_Earring", .imagePattern = "dressup_use_indian_earring_%d.png", .plainImage = nullptr},
};
}  // namespace

// Each makeup key belongs to the wearable in the same position: in category 2, worn is kEarrings
// with Earring and alsoWorn is kNecklace with Necklash. Swapping one pair without the other would
// file an item under the wrong feature. The dress and the bracelet have no makeup key, so nothing
// of theirs is copied.
const DressUpCategory kDressUpCategories[kDressUpCategoryCount + 1] = {
    {.thumbPattern = "", .worn = W::kNone, .alsoWorn = W::kNone},
    {.thumbPattern = "dressup_panel_indian_dress_%d.png",
     .columnX = 70,
     .viewWidthFactor = 1.5f,
     .stands = false,
     .buttonAt = {652, 712},
     .worn = W::kDress,
     .alsoWorn = W::kNone,
     .makeupKey = nullptr,
     .alsoMakeupKey = nullptr},
    {.thumbPattern = "dressup_panel_indian_necklash_%d.png",
     .columnX = 90,
     .viewWidthFactor = 1.5f,
     .stands = true,
     .buttonAt = {652, 590},
     .worn = W::kEarrings,
     .alsoWorn = W::kNecklace,
     .makeupKey = "Earring",
     .alsoMakeupKey = "Necklash"},
    {.thumbPattern = "dressup_panel_indian_hair_%d.png",
     .columnX = 80,
     .viewWidthFactor = 2.0f,
     .stands = true,
     .buttonAt = {652, 447},
     .worn = W::kHair,
     .alsoWorn = W::kNone,
     .makeupKey = "Hair",
     .alsoMakeupKey = nullptr},
    {.thumbPattern = "dressup_panel_indian_braslet_%d.png",
     .columnX = 70,
     .viewWidthFactor = 1.5f,
     .stands = true,
     .buttonAt = {652, 282},
     .worn = W::kBracelet,
     .alsoWorn = W::kNone,
     .makeupKey = nullptr,
     .alsoMakeupKey = nullptr},
};

// The body has to stay first, since StageBride takes the first sprite as her body. The eyes lie
// behind it through their z of 0 against its 2, not through row order. A row with a map also needs
// a key and a pattern. Where a part starts hidden, its image is just a first texture until a kept
// number replaces it.
const DressUpCharacterPart kDressUpCharacter[kDressUpCharacterParts] = {
    {.image = "dressup_char_body_indian.png",
     .at = {384, 512},
     .z = 2,
     .wearable = W::kNone,
     .shown = true,
     .map = nullptr,
     .key = nullptr,
     .restorePattern = nullptr},
    {.image = "dressup_char_eyeback_india.png",
     .at = {395.98f, 860.43f},
     .z = 0,
     .wearable = W::kNone,
     .shown = true,
     .map = nullptr,
     .key = nullptr,
     .restorePattern = nullptr},
    {.image = "dressup_use_eyeball_10.png",
     .at = {395.98f, 859.43f},
     .z = 0,
     .wearable = W::kNone,
     .shown = true,
     .map = &mackup_values,
     .key = "EyeBall",
     .restorePattern = "dressup_use_eyeball_%d.png"},
    {.image = "dressup_char_eyebrow_indian.png",
     .at = {394.98f, 872.41f},
     .z = 3,
     .wearable = W::kNone,
     .shown = true,
     .map = nullptr,
     .key = nullptr,
     .restorePattern = nullptr},
    {.image = "dressup_char_hair_indian.png",
     .at = {393.98f, 833.47f},
     .z = 7,
     .wearable = W::kHair,
     .shown = true,
     .map = &dreesup_indian_values,
     .key = "Indian_Hair",
     .restorePattern = "dressup_use_indian_hair_%d.png"},
    {.image = "dressup_char_lips_indian.png",
     .at = {395.98f, 820.49f},
     .z = 2,
     .wearable = W::kNone,
     .shown = true,
     .map = &mackup_values,
     .key = "Lips",
     .restorePattern = "dressup_use_lips_%d.png"},
    {.image = "dressup_use_indian_dress_4.png",
     .at = {385, 513},
     .z = 3,
     .wearable = W::kDress,
     .shown = true,
     .map = &dreesup_indian_values,
     .key = "Indian_Dress",
     .restorePattern = "dressup_use_indian_dress_%d.png"},
    {.image = "dressup_use_indian_braslet_1.png",
     .at = {387.99f, 568.91f},
     .z = 2,
     .wearable = W::kBracelet,
     .shown = false,
     .map = &dreesup_indian_values,
     .key = "Indian_breslet",
     .restorePattern = "dressup_use_indian_braslet_%d.png"},
    {.image = "dressup_use_indian_bindi_1.png",
     .at = {356.05f, 890.38f},
     .z = 6,
     .wearable = W::kNone,
     .shown = true,
     .map = &mackup_values,
     .key = "Bindi",
     .restorePattern = "dressup_use_indian_bindi_%d.png"},
    {.image = "dressup_use_indian_necklash_1.png",
     .at = {396.98f, 760.59f},
     .z = 5,
     .wearable = W::kNecklace,
     .shown = false,
     .map = &dreesup_indian_values,
     .key = "Indian_Necklash",
     .restorePattern = "dressup_use_indian_necklash_%d.png"},
    {.image = "dressup_use_indian_earring_1.png",
     .at = {393.98f, 822.49f},
     .z = 7,
     .wearable = W::kEarrings,
     .shown = false,
     .map = &dreesup_indian_values,
     .key = "Indian_Earring",
     .restorePattern = "dressup_use_indian_earring_%d.png"},
    {.image = "dressupuse_blush2.png",
     .at = {395.98f, 833.47f},
     .z = 5,
     .wearable = W::kNone,
     .shown = false,
     .map = &mackup_values,
     .key = "Blush",
     .restorePattern = "dressupuse_blush%d.png"},
    {.image = "dressupeyeshadow_use_1.png",
     .at = {394.98f, 864.42f},
     .z = 3,
     .wearable = W::kNone,
     .shown = false,
     .map = &mackup_values,
     .key = "EyeShadow",
     .restorePattern = "dressupeyeshadow_use_%d.png"},
    {.image = "dressup_use_eyelash_1.png",
     .at = {396.98f, 863.42f},
     .z = 4,
     .wearable = W::kNone,
     .shown = true,
     .map = &mackup_values,
     .key = "EyeLash",
     .restorePattern = "dressup_use_eyelash_%d.png"},
};

std::string categoryButtonImage(int category) { return printed("panelimage_indian_%d.png", category); }

// The category is checked before it is used as an index, so 0 or 5 gives an empty name; the item
// is not checked. Category 2 with item 7 gives dressup_panel_indian_necklash_7.png.
std::string thumbnailImage(int category, int item) {
  if (!isCategory(category)) return "";
  return printed(kDressUpCategories[category].thumbPattern, item);
}

std::string wearableImage(Wearable kind, int item) {
  if (kind == Wearable::kNone) return "";
  return printed(kWearables[int(kind)].imagePattern, item);
}

const char* wearableName(Wearable kind) { return kWearables[int(kind)].name; }
const char* defaultWearableImage(Wearable kind) { return kWearables[int(kind)].plainImage; }

// Starts from the row's own image and visibility, then lets a kept number override both. With 3
// kept under Indian_Necklash, the hidden necklace appears as dressup_use_indian_necklash_3.png;
// with no entry, or 0 or less, the defaults stand. The caller has to apply part.z when adding the
// sprite.
eng::Sprite* createDressUpPart(const DressUpCharacterPart& part) {
  eng::Sprite* sprite = eng::Sprite::create(part.image);
  sprite->setPosition(designPoint(part.at.x, part.at.y));
  setDesignScale(sprite, 1);
  sprite->setVisible(part.shown);
  if (part.wearable != Wearable::kNone) sprite->setName(wearableName(part.wearable));
  // Has to come before the lookup, because parts without a map have a null key too.
  if (!part.map) return sprite;
  // find leaves the map unchanged, where operator[] would add an entry for a key never chosen.
  auto kept = part.map->find(part.key);
  if (kept == part.map->end() || kept->second <= 0) return sprite;
  sprite->setVisible(true);
  sprite->setTexture(printed(part.restorePattern, kept->second));
  return sprite;
}
