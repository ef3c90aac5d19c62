/*
 * Runs the makeup screen: it builds the bride, the tool column and one fan of look thumbnails per
 * tool, then reacts to two kinds of input. Button events choose a tool, and after a short delay
 * the fan is switched. Touches on the scene turn the fan's page or pick a look, which is put on
 * the bride and written to the shared selection maps. Running actions and arrow opacity double as
 * state here, so changing an animation can also change which taps are accepted.
 */
#include "game/phases/phase_6.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/phases/common/look_item_panel.h"
#include "game/phases/common/look_pulse.h"
#include "game/phases/common/look_scroll_column.h"

using namespace eng;

namespace {
constexpr float kCharacterShift = 50;    // points to the right, not design-scaled
constexpr float kPanelRaise = 100;       // above the dress-up's panel
constexpr Vec2 kColumnAt{15, 250};       // the tool column's lower-left corner
constexpr float kColumnX = 90;           // tool buttons' x in the column
constexpr Vec2 kStandOffset{-100, -50};  // from a tool button's centre
constexpr Vec2 kNextAt{716, 38}, kBackAt{45, 38};
constexpr int kFanZ = 6;
// Opacity is also the arrow's state: turnPage() refuses an arrow that is not exactly at kUsable.
constexpr uint8_t kUsable = 255, kAtEnd = 150;  // arrow opacities
constexpr int kPages = 3;

// Index 0 of the tool arrays stays unused because tag 0 belongs to the door's arrow.
bool isTool(int t) { return t >= 1 && t <= kMakeupToolCount; }
// Integer division groups the looks in threes: 3 gives 5 / 3 = 1, 4 gives 6 / 3 = 2 and 9 gives 11
// / 3 = 3.
int pageOf(int look) { return (look + 2) / 3; }
}  // namespace

Sprite* phase_6::feature(int tool) const { return isTool(tool) ? features_[tool] : nullptr; }
ui::Button* phase_6::toolButton(int tool) const { return isTool(tool) ? tools_[tool] : nullptr; }
Layer* phase_6::looks(int tool) const { return isTool(tool) ? looks_[tool] : nullptr; }
Sprite* phase_6::thumbnail(int tool, int look) const {
  return isTool(tool) && look >= 1 && look <= kMakeupLookCount ? thumbs_[tool][look] : nullptr;
}

void phase_6::buildContent() {
  addSprite("makeup_bg.png", windowCentre(), 0);
  buildCharacter();
  addSprite("down_Panal.png", designPoint(383, 92), 0);
  buildToolPanel();
  next_ = addSprite("Next_btn.png", designPoint(kNextAt.x, kNextAt.y), kFanZ);
  next_->setOpacity(kUsable);
  back_ = addSprite("Back_btn.png", designPoint(kBackAt.x, kBackAt.y), kFanZ);
  back_->setOpacity(kAtEnd);
  buildFan();
}

// Parts are all added at z 0, so the table's row order decides what covers what. Rows with tool 0
// are fixed parts: they get no name and no entry in features_, and are never restored. For the
// others the feature name is also the map key, so a kept "Lips" value of 4 loads Mackup_4_4.png.
void phase_6::buildCharacter() {
  character_ = Layer::create();
  addChild(character_, 0);
  character_->setPosition(character_->getPosition() + Vec2(kCharacterShift, 0));
  for (const MakeupCharacterPart& part : kMakeupCharacter) {
    Sprite* sprite = Sprite::create(part.image);
    sprite->setPosition(designPoint(part.at.x, part.at.y));
    setDesignScale(sprite, 1);
    sprite->setVisible(part.shown);
    character_->addChild(sprite, 0);
    if (!part.tool) continue;
    const char* name = kMakeupTools[part.tool].feature;
    sprite->setName(name);
    features_[part.tool] = sprite;
    // The look as it was left, here or in the dress-up.
    auto kept = mackup_values.find(name);
    if (kept != mackup_values.end() && kept->second > 0) {
      sprite->setVisible(true);
      sprite->setTexture(makeupLookImage(part.tool, kept->second));
    }
  }
}

// The door's arrow and the tools share one handler, which tells them apart by tag. The buttons are
// made before the scroll view because it is created from the first of them, and the drop-in needs
// the finished view's inner height.
void phase_6::buildToolPanel() {
  auto onButton = [this](Ref* sender, ui::TouchEventType type) { onButtonClick(sender, type); };
  panel_ = LookItemPanel::create(kPanelRaise, true, onButton);
  addChild(panel_, 1);

  std::vector<ui::Button*> column;
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    tools_[t] = createLookButton(makeupToolImage(t), t, onButton);
    addStand(tools_[t], kStandOffset);
    column.push_back(tools_[t]);
  }
  column_ = createLookScrollView(kColumnAt, 1.5f, tools_[1], kMakeupToolCount);
  panel_->addChild(column_, LookItemPanel::kContentZ);
  for (ui::Button* button : column) column_->addChild(button, LookItemPanel::kContentZ);
  dropInColumn(column, column_->getInnerContainerSize().height, kColumnX);
  pulseTool(1);
}

// Builds the thumbnails for all tools up front, so switching tools later only moves and shows
// layers. Tags join tool and look: tool 3, look 7 gets 307.
void phase_6::buildFan() {
  const float sx = designScaleX(), sy = designScaleY();
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    Layer* layer = Layer::create();
    layer->setContentSize(Size(768, 1024));
    addChild(layer, kFanZ);
    layer->setPosition(Vec2(768, 0));
    layer->setVisible(false);
    looks_[t] = layer;
    for (int i = 1; i <= kMakeupLookCount; ++i) {
      const MakeupSlot& slot = makeupSlot(i);
      const std::string image = makeupThumbImage(t, i);
      Sprite* thumb = Sprite::create(image);
      thumb->setScale(slot.scale * sx, slot.scale * sy);
      thumb->setPosition(designPoint(slot.at.x, slot.at.y));
      thumb->setRotation(slot.rotation);
      thumb->setTag(100 * t + i);
      layer->addChild(thumb, kFanZ);
      thumbs_[t][i] = thumb;
      log("tool_image[%d][%d]=%s", t, i, image.c_str());
      log("tool_image tag is %d", thumb->getTag());
    }
  }
  looks_[1]->setVisible(true);
  looks_[1]->setPosition(Vec2(0, 0));
  // The screen opens on page 1 of tool 1, so looks 4 to 9 are hidden. The other fans need no such
  // step here, as their whole layer is hidden and layer_action() sets up their thumbnails.
  for (int i = 4; i <= kMakeupLookCount; ++i) thumbs_[1][i]->setVisible(false);
}

void phase_6::pulseTool(int tool) { pulseForever(tools_[tool], 0.9f, 0.3f, designScaleX(), designScaleY()); }

// Choosing a tool only records it and schedules layer_action(), so the fan changes a tenth of a
// second after the tap.
void phase_6::onButtonClick(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TouchEventType::kEnded) return;
  log("Button clicked ENDED");
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  const int t = button->getTag();
  lastTag_ = t;
  Tap_Sound();
  if (t == 0 && panel_->toggleDoor()) lockInputFor(1.0f);
  // Tools answer only while the door rests open; a tap during its slide is just a tap.
  if (panel_->restsOpen() && isTool(t)) {
    tool_ = t;
    scheduleOnce([this](float) { layer_action(); }, 0.1f, "layer_action");
  }
}

// Switches the fan to the current tool and returns to page 1. A running action on the tool's
// button means it is already shown, which works because the pulse never ends by itself.
void phase_6::layer_action() {
  // The tool already shown still pulses: its page stays as it is.
  if (!isTool(tool_) || tools_[tool_]->getNumberOfRunningActions() > 0) return;
  page_ = 1;
  // An arrow tap in the tenth of a second before leaves the tool tapped last.
  if (isTool(lastTag_)) tool_ = lastTag_;
  const int t = tool_;
  const float sx = designScaleX(), sy = designScaleY();

  // Tools stay disabled until button_on() runs a second later, so a second switch cannot start
  // during the half-second slide. They are set bright to keep their normal look meanwhile.
  for (int u = 1; u <= kMakeupToolCount; ++u) {
    tools_[u]->setEnabled(false);
    tools_[u]->setBright(true);
  }
  // Actions are stopped before the position is set; a slide still running would go on moving the
  // layer afterwards.
  for (int u = 1; u <= kMakeupToolCount; ++u) {
    looks_[u]->stopAllActions();
    looks_[u]->setVisible(false);
    looks_[u]->setPosition(Vec2(768 * sx, 0));
  }
  for (int i = 1; i <= kMakeupLookCount; ++i) {
    thumbs_[t][i]->stopAllActions();
    thumbs_[t][i]->setVisible(false);
    thumbs_[t][i]->setScale(0);
  }
  looks_[t]->setVisible(true);
  looks_[t]->runAction(MoveTo::create(0.5f, Vec2(0, 0)));
  for (int i = 1; i <= 3; ++i) {
    thumbs_[t][i]->setVisible(true);
    thumbs_[t][i]->runAction(ScaleTo::create(0.2f, sx, sy));
  }
  next_->setOpacity(kUsable);
  back_->setOpacity(kAtEnd);

  // Stopping the old tool's pulse also clears the sign that it is shown, without which it could
  // not be chosen again.
  for (int u = 1; u <= kMakeupToolCount; ++u) {
    tools_[u]->stopAllActions();
    // Stopped mid-pulse, a button would stay a little small.
    tools_[u]->setScale(meanDesignScale());
  }
  pulseTool(t);
  scheduleOnce([this](float) { button_on(); }, 1.0f, "button_on");
}

void phase_6::button_on() {
  for (int u = 1; u <= kMakeupToolCount; ++u) {
    tools_[u]->setEnabled(true);
    tools_[u]->setBright(true);
  }
}

// An arrow that refuses the turn lets the touch fall through to the looks.
bool phase_6::onTouchBegan(Touch* touch, Event*) {
  const Vec2 point = record(touch);
  if (next_->getBoundingBox().containsPoint(point) && turnPage(next_, back_, +1)) return true;
  if (back_->getBoundingBox().containsPoint(point) && turnPage(back_, next_, -1)) return true;
  tapLook(point);
  return true;
}

// Turns one page forward (+1) or back (-1) and returns false, changing nothing, when the arrow is
// busy, faded or has no page left. From page 2, Next leads to page 3 and then fades, while Back is
// made usable, since a turn always leaves a page behind it.
bool phase_6::turnPage(Sprite* arrow, Sprite* other, int step) {
  const int page = page_ + step;
  if (arrow->getNumberOfRunningActions() > 0 || arrow->getOpacity() != kUsable || page < 1 || page > kPages)
    return false;
  const float sx = designScaleX(), sy = designScaleY();
  Tap_Sound();
  lockInputFor(1.1f);
  other->setOpacity(kUsable);
  // The closing delay brings the sequence to 0.2 + 0.2 + 0.6 = 1 second, during which the arrow
  // counts as busy. The input lock of 1.1 seconds outlasts it.
  arrow->runAction(Sequence::create(
      {ScaleTo::create(0.2f, 1.1f * sx, sy), ScaleTo::create(0.2f, sx, sy), DelayTime::create(0.6f)}));
  page_ = page;
  showPage();
  if (page_ == (step > 0 ? kPages : 1)) arrow->setOpacity(kAtEnd);
  return true;
}

// All nine looks are stopped and shrunk to nothing first, so growth left over from the previous
// page cannot continue. Page 2 then grows looks 4 to 6 to their slots' sizes.
void phase_6::showPage() {
  if (!isTool(tool_)) return;
  const float sx = designScaleX(), sy = designScaleY();
  for (int i = 1; i <= kMakeupLookCount; ++i) {
    Sprite* thumb = thumbs_[tool_][i];
    thumb->stopAllActions();
    thumb->setVisible(false);
    thumb->setScale(0);
    if (pageOf(i) != page_) continue;
    const MakeupSlot& slot = makeupSlot(i);
    thumb->setVisible(true);
    thumb->runAction(ScaleTo::create(0.2f, slot.scale * sx, slot.scale * sy));
  }
}

// Hidden thumbnails and those still growing are skipped, so a look can be picked only once it has
// settled. Where boxes overlap, the lowest look number wins.
bool phase_6::tapLook(Vec2 point) {
  const Vec2 world = convertToWorldSpace(point);
  for (int t = 1; t <= kMakeupToolCount; ++t) {
    Layer* layer = looks_[t];
    if (!layer->isVisible()) continue;
    // In the fan's own space, so a fan still sliding in is hit where it is drawn.
    const Vec2 local = layer->convertToNodeSpace(world);
    for (int i = 1; i <= kMakeupLookCount; ++i) {
      Sprite* thumb = thumbs_[t][i];
      if (!thumb->getBoundingBox().containsPoint(local) || thumb->getNumberOfRunningActions() > 0 ||
          !thumb->isVisible())
        continue;
      Tap_Sound();
      look_ = i;
      changeTexture();
      log("tag ans is %d", thumb->getTag());
      return true;
    }
  }
  return false;
}

// Uses tool_ and look_ as they stand, so the caller sets look_ first. It is 0 until a look has
// been tapped, and then nothing is put on or stored.
void phase_6::changeTexture() {
  if (Random::shared().uniformInt(1, 3) == 2) Appriciation();
  Sprite* sprite = feature(tool_);
  if (!sprite || look_ < 1) return;
  sprite->setVisible(true);
  sprite->setTexture(makeupLookImage(tool_, look_));
  // At the feature where it is drawn: the character layer stands a little right.
  Particle(character_->getPosition() + sprite->getPosition());
  writeMakeupLook(tool_, look_);
}
