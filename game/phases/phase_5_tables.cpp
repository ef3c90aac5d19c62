#include "game/phases/phase_5_tables.h"

#include <cstdio>

#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"

namespace {
using W = Wearable;

std::string printed(const char* format, int value) {
  char name[96];
  std::snprintf(name, sizeof name, format, value);
  return name;
}

struct WearableKind {
  const char* name;          // sprite name and dreesup_indian_values key
  const char* imagePattern;  // "%d" = item
  const char* plainImage;    // worn with nothing chosen; null: hidden then
};
// Indexed by Wearable.
const WearableKind kWearables[] = {
    {"", "", nullptr},
    {"Indian_Dress", "dressup_use_indian_dress_%d.png", "dressup_use_indian_dress_4.png"},
    {"Indian_Necklash", "dressup_use_indian_necklash_%d.png", nullptr},
    {"Indian_Hair", "dressup_use_indian_hair_%d.png", "dressup_char_hair_indian.png"},
    {"Indian_breslet", "dressup_use_indian_braslet_%d.png", nullptr},
    {"Indian_Earring", "dressup_use_indian_earring_%d.png", nullptr},
};
}  // namespace

const DressUpCategory kDressUpCategories[kDressUpCategoryCount + 1] = {
    {"", 0, 0, false, {0, 0}, W::kNone, W::kNone, nullptr, nullptr},
    {"dressup_panel_indian_dress_%d.png", 70, 1.5f, false, {652, 712}, W::kDress, W::kNone, nullptr, nullptr},
    {"dressup_panel_indian_necklash_%d.png",
     90,
     1.5f,
     true,
     {652, 590},
     W::kEarrings,
     W::kNecklace,
     "Earring",
     "Necklash"},
    {"dressup_panel_indian_hair_%d.png", 80, 2.0f, true, {652, 447}, W::kHair, W::kNone, "Hair", nullptr},
    {"dressup_panel_indian_braslet_%d.png",
     70,
     1.5f,
     true,
     {652, 282},
     W::kBracelet,
     W::kNone,
     nullptr,
     nullptr},
};

const DressUpCharacterPart kDressUpCharacter[kDressUpCharacterParts] = {
    {"dressup_char_body_indian.png", {384, 512}, 2, W::kNone, true, nullptr, nullptr, nullptr},
    {"dressup_char_eyeback_india.png", {395.98f, 860.43f}, 0, W::kNone, true, nullptr, nullptr, nullptr},
    {"dressup_use_eyeball_10.png",
     {395.98f, 859.43f},
     0,
     W::kNone,
     true,
     &mackup_values,
     "EyeBall",
     "dressup_use_eyeball_%d.png"},
    {"dressup_char_eyebrow_indian.png", {394.98f, 872.41f}, 3, W::kNone, true, nullptr, nullptr, nullptr},
    {"dressup_char_hair_indian.png",
     {393.98f, 833.47f},
     7,
     W::kHair,
     true,
     &dreesup_indian_values,
     "Indian_Hair",
     "dressup_use_indian_hair_%d.png"},
    {"dressup_char_lips_indian.png",
     {395.98f, 820.49f},
     2,
     W::kNone,
     true,
     &mackup_values,
     "Lips",
     "dressup_use_lips_%d.png"},
    {"dressup_use_indian_dress_4.png",
     {385, 513},
     3,
     W::kDress,
     true,
     &dreesup_indian_values,
     "Indian_Dress",
     "dressup_use_indian_dress_%d.png"},
    {"dressup_use_indian_braslet_1.png",
     {387.99f, 568.91f},
     2,
     W::kBracelet,
     false,
     &dreesup_indian_values,
     "Indian_breslet",
     "dressup_use_indian_braslet_%d.png"},
    {"dressup_use_indian_bindi_1.png",
     {356.05f, 890.38f},
     6,
     W::kNone,
     true,
     &mackup_values,
     "Bindi",
     "dressup_use_indian_bindi_%d.png"},
    {"dressup_use_indian_necklash_1.png",
     {396.98f, 760.59f},
     5,
     W::kNecklace,
     false,
     &dreesup_indian_values,
     "Indian_Necklash",
     "dressup_use_indian_necklash_%d.png"},
    {"dressup_use_indian_earring_1.png",
     {393.98f, 822.49f},
     7,
     W::kEarrings,
     false,
     &dreesup_indian_values,
     "Indian_Earring",
     "dressup_use_indian_earring_%d.png"},
    {"dressupuse_blush2.png",
     {395.98f, 833.47f},
     5,
     W::kNone,
     false,
     &mackup_values,
     "Blush",
     "dressupuse_blush%d.png"},
    {"dressupeyeshadow_use_1.png",
     {394.98f, 864.42f},
     3,
     W::kNone,
     false,
     &mackup_values,
     "EyeShadow",
     "dressupeyeshadow_use_%d.png"},
    {"dressup_use_eyelash_1.png",
     {396.98f, 863.42f},
     4,
     W::kNone,
     true,
     &mackup_values,
     "EyeLash",
     "dressup_use_eyelash_%d.png"},
};

std::string categoryButtonImage(int category) { return printed("panelimage_indian_%d.png", category); }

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

eng::Sprite* createDressUpPart(const DressUpCharacterPart& part) {
  eng::Sprite* sprite = eng::Sprite::create(part.image);
  sprite->setPosition(designPoint(part.at.x, part.at.y));
  setDesignScale(sprite, 1);
  sprite->setVisible(part.shown);
  if (part.wearable != Wearable::kNone) sprite->setName(wearableName(part.wearable));
  if (!part.map) return sprite;
  auto kept = part.map->find(part.key);
  if (kept == part.map->end() || kept->second <= 0) return sprite;
  sprite->setVisible(true);
  sprite->setTexture(printed(part.restorePattern, kept->second));
  return sprite;
}
