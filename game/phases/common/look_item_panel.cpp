/*
 * Assembles the panel from sprites and an arrow button and slides door and arrow together. The
 * button only passes its touches to the callback given to create(); the door moves when
 * toggleDoor() is called. That method checks both the open flag and the door's actual position, so
 * a call in mid-slide changes nothing.
 */
#include "game/phases/common/look_item_panel.h"

#include "engine/actions/move_to.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/design_scale.h"
#include "game/phases/common/look_pulse.h"

using namespace eng;

namespace {
// The dress-up phase's places (design points); the makeup phase's are `raise` higher.
constexpr Vec2 kBacking{14, 479}, kTopFrame{16, 826}, kBottomFrame{41, 120};
// The arrow travels as far as the door, 165 - 16 = 149 and 109 - (-40) = 149 design points, so it
// keeps its place beside it.
constexpr float kDoorY = 490, kDoorClosedX = 109, kDoorOpenX = -40;
constexpr float kArrowY = 487, kArrowClosedX = 165, kArrowOpenX = 16;
constexpr int kBackingZ = 2, kFrameZ = 4;

Sprite* addPart(Node* parent, const char* file, Vec2 at, int z) {
  Sprite* sprite = Sprite::create(file);
  sprite->setPosition(designPoint(at.x, at.y));
  setDesignScale(sprite, 1);
  parent->addChild(sprite, z);
  return sprite;
}
}  // namespace

LookItemPanel* LookItemPanel::create(float raise, bool arrowStartsMirrored,
                                     ui::Widget::TouchCallback onArrow) {
  LookItemPanel* panel = new LookItemPanel();
  // init() reads these three fields, so they are set before it runs.
  panel->raise_ = raise;
  panel->arrowStartsMirrored_ = arrowStartsMirrored;
  panel->onArrow_ = std::move(onArrow);
  if (!panel->init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

Vec2 LookItemPanel::doorAt(bool open) const {
  return designPoint(open ? kDoorOpenX : kDoorClosedX, kDoorY + raise_);
}

Vec2 LookItemPanel::arrowAt(bool open) const {
  return designPoint(open ? kArrowOpenX : kArrowClosedX, kArrowY + raise_);
}

bool LookItemPanel::init() {
  if (!Layer::init()) return false;
  addPart(this, "right_Panel_Back.png", kBacking + Vec2(0, raise_), kBackingZ);
  addPart(this, "Door_Up.png", kTopFrame + Vec2(0, raise_), kFrameZ);
  addPart(this, "Down_part.png", kBottomFrame + Vec2(0, raise_), kFrameZ);
  door_ = Sprite::create("right_Door.png");
  door_->setPosition(doorAt(false));
  setDesignScale(door_, 1);
  addChild(door_, kFrameZ);

  const float sx = designScaleX(), sy = designScaleY();
  arrow_ = ui::Button::create("panel_setting_next.png");
  arrow_->setPosition(arrowAt(false));
  arrow_->setScale(arrowStartsMirrored_ ? -1.0f : sx, sy);
  arrow_->setTag(0);
  arrow_->addTouchEventListener(onArrow_);
  addChild(arrow_, kFrameZ);
  pulseForever(arrow_, 0.9f, 0.5f, sx, sy);
  return true;
}

// The comparison is exact: the slide's target comes from the same doorAt() calculation, and a door
// part of the way does not count.
bool LookItemPanel::restsOpen() const { return door_->getPosition() == doorAt(true); }
bool LookItemPanel::restsClosed() const { return door_->getPosition() == doorAt(false); }

bool LookItemPanel::toggleDoor() {
  bool opening;
  if (!open_ && restsClosed())
    opening = true;
  else if (open_ && restsOpen())
    opening = false;
  else
    return false;
  door_->runAction(MoveTo::create(kDoorSeconds, doorAt(opening)));
  arrow_->runAction(MoveTo::create(kDoorSeconds, arrowAt(opening)));
  // The flag flips as the slide starts; until the door arrives, neither pair of flag and position
  // above matches, and further calls return false.
  open_ = opening;
  // Mirroring goes through the flip flag, as the endless pulse keeps rewriting the arrow's scale.
  arrow_->setFlippedX(opening);
  return true;
}
