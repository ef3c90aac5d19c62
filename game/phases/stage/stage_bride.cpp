/*
 * Builds the bride for the stage from the choices kept by the earlier phases. The dress-up's
 * character parts go into one inner layer, followed by the stage's own pieces, and the whole node
 * is then scaled and set swaying. The choices are read once, while she is built, so a later change
 * needs a new StageBride. The body, dress and blink sprites are remembered on the way, because hit
 * testing and the idle motion depend on them.
 */
#include "game/phases/stage/stage_bride.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/phases/phase_5_tables.h"

using namespace eng;

// A count of 0 marks a fixed picture whose pattern is used as the file name itself. Pieces sharing
// a place and z are added in row order: henna before bangles, feet before their henna and
// ornaments.
const StagePiece kStagePieces[kStagePieceCount] = {
    {.pattern = "stage_hands_henna_%d.png",
     .at = {396, 556},
     .z = 2,
     .choice = &which_hand,
     .mapKey = nullptr,
     .count = 10},
    {.pattern = "stage_hands_bangles_%d.png",
     .at = {396, 556},
     .z = 2,
     .choice = &which_braslet,
     .mapKey = nullptr,
     .count = 10},
    {.pattern = "stage_feet.png", .at = {396, 134}, .z = 4, .choice = nullptr, .mapKey = nullptr, .count = 0},
    {.pattern = "stage_feet_henna_%d.png",
     .at = {396, 134},
     .z = 4,
     .choice = &which_leg_mehndi,
     .mapKey = nullptr,
     .count = 10},
    {.pattern = "stage_feet_ornaments_%d.png",
     .at = {396, 134},
     .z = 4,
     .choice = &which_leg_braslet,
     .mapKey = nullptr,
     .count = 10},
    {.pattern = "stage_nath_%d.png",
     .at = {420.59f, 848.44f},
     .z = 6,
     .choice = nullptr,
     .mapKey = "Nath",
     .count = 9},
    {.pattern = "stage_hair_pin_%d.png",
     .at = {376, 894},
     .z = 8,
     .choice = &which_hair_pin,
     .mapKey = nullptr,
     .count = 9},
    {.pattern = "stage_blink.png",
     .at = {396, 861},
     .z = 4,
     .choice = nullptr,
     .mapKey = nullptr,
     .count = 0},
};

namespace {
// Her feet in the dress-up's design points: she sways and grows about them.
constexpr Vec2 kFeet{396, 126};

// A number found under mapKey replaces the one from choice. Anything outside 1..count becomes 0,
// meaning no piece: a Nath value of 9 is kept, while 10 counts as none.
int chosen(const StagePiece& piece) {
  int value = 0;
  if (piece.choice) value = *piece.choice;
  if (piece.mapKey) {
    auto kept = mackup_values.find(piece.mapKey);
    if (kept != mackup_values.end()) value = kept->second;
  }
  return value >= 1 && value <= piece.count ? value : 0;
}

Sprite* addPart(Layer* parts, const std::string& image, Vec2 at, int z) {
  Sprite* sprite = Sprite::create(image);
  sprite->setPosition(designPoint(at.x, at.y));
  setDesignScale(sprite, 1);
  parts->addChild(sprite, z);
  return sprite;
}
}  // namespace

StageBride* StageBride::create() { return createAndInit<StageBride>(); }

bool StageBride::init() {
  if (!Node::init()) return false;
  parts_ = Layer::create();
  // Shifting the layer back by her feet puts them on this node's origin, the point that setScale
  // and the sway turn about.
  parts_->setPosition(designPoint(-kFeet.x, -kFeet.y));
  addChild(parts_);
  for (const DressUpCharacterPart& part : kDressUpCharacter) {
    Sprite* sprite = createDressUpPart(part);
    parts_->addChild(sprite, part.z);
    if (part.wearable == Wearable::kDress) dress_ = sprite;
    if (!body_) body_ = sprite;  // the first part is her body
  }
  // Has to run before startIdle, which puts an action on the blink_ sprite set here.
  addStagePieces();
  setScale(kScale);
  startIdle();
  return true;
}

void StageBride::addStagePieces() {
  for (const StagePiece& piece : kStagePieces) {
    if (!piece.count) {
      Sprite* sprite = addPart(parts_, piece.pattern, piece.at, piece.z);
      // The blink is recognised by its row's address, so kBlinkPiece must match its place in the
      // table, and the row must keep count 0 to reach this branch.
      if (&piece == &kStagePieces[kBlinkPiece]) blink_ = sprite;
      continue;
    }
    const int value = chosen(piece);
    if (!value) continue;  // bare: the plain default
    char image[64];
    std::snprintf(image, sizeof image, piece.pattern, value);
    addPart(parts_, image, piece.at, piece.z);
  }
  blink_->setVisible(false);
}

void StageBride::startIdle() {
  // A blink every few seconds, and a slow sway from her feet.
  blink_->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(3.1f), Show::create(), DelayTime::create(0.15f), Hide::create()})));
  // The node itself turns, between 1.2 and -1.2 degrees with 2.4 seconds for each swing, so all
  // her parts move together.
  runAction(RepeatForever::create(Sequence::create({EaseSineInOut::create(RotateTo::create(2.4f, 1.2f)),
                                                    EaseSineInOut::create(RotateTo::create(2.4f, -1.2f))})));
}

// The point goes through world space into the parts' layer, so her current sway and scale are
// taken into account. Without a parent there is no space to convert from, and the answer is false.
bool StageBride::isOn(Vec2 pointInParent) const {
  if (!getParent()) return false;
  const Vec2 local = parts_->convertToNodeSpace(getParent()->convertToWorldSpace(pointInParent));
  // Her arms span the body picture less its empty sides; the dress covers the rest.
  Rect box = body_->getBoundingBox();
  // A body box 400 wide loses 60 on each side and keeps the middle 280.
  const float side = box.size.width * 0.15f;
  box.origin.x += side;
  box.size.width -= 2 * side;
  return box.containsPoint(local) || dress_->getBoundingBox().containsPoint(local);
}

// Lists what is visible at the moment of the call, so the blink picture is included during the
// 0.15 seconds it shows.
std::vector<std::string> StageBride::wornImages() const {
  std::vector<std::string> names;
  for (Node* child : parts_->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->isVisible()) names.push_back(sprite->getFileName());
  }
  return names;
}
