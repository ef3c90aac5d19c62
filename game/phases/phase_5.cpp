/*
 * Builds the dress-up scene and turns taps into changes on the bride. Touches arrive by two paths:
 * onTouchBegan handles the stage button and the left door, while the buttons report to
 * onButtonClick, which tells them apart by tag. A category tap leads to show_panel; an item tap
 * leads to tapItem and from there to changeTexture or takeOff. Both act on category_, which the
 * last accepted category tap set, and write the choices to global maps that outlive the scene.
 * buildContent must run before any handler, since they use its nodes without null checks.
 */
#include "game/phases/phase_5.h"

#include <vector>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/phases/common/item_sparkle.h"
#include "game/phases/common/look_item_panel.h"
#include "game/phases/common/look_pulse.h"
#include "game/phases/common/look_scroll_column.h"
#include "game/phases/wedding_stage.h"

using namespace eng;

namespace {
// The category panel on the right (design points in its layer).
constexpr Vec2 kCategoryPanelStart{500, 0};
constexpr float kCategoryPanelSlide = 2.0f;
constexpr Vec2 kCategoryBacking{687, 489};
// Opening moves the door 150 points right and the arrow 160, both in kDoorSeconds.
// leftDoorRestsOpen compares with kLeftDoorOpen, so the slide has to end on exactly that point.
constexpr Vec2 kLeftDoorClosed{660, 506}, kLeftDoorOpen{810, 506};
constexpr Vec2 kLeftArrowClosed{591, 506}, kLeftArrowOpen{751, 506};
constexpr float kDoorSeconds = 0.5f;
constexpr int kBackingZ = 2, kButtonZ = 3, kDoorZ = 4;

// The item panel on the left waits off screen until a category is chosen.
constexpr Vec2 kItemPanelAway{-500, 0};
constexpr float kItemPanelSlide = 0.5f;
constexpr Vec2 kColumnAt{15, 150};  // each scroll view's lower-left corner
constexpr Vec2 kStandOffset{70, -50};

constexpr Vec2 kParticlesAt{512, 384};
constexpr int kParticleZ = 100;
constexpr const char* kCelebrationFile = "finalparticle.plist";

constexpr float kDoorLock = 1.0f, kCategoryLock = 3.0f;

// Once she is dressed, a button to see her whole on the stage comes in at
// the bottom right, under the category panel, when the celebration has flown.
constexpr Vec2 kStageButtonAt{690, 74};
constexpr float kStageButtonDelay = 2.0f;
constexpr int kStageButtonZ = 20;

// Items count from 1, so slot 0 of the per-item arrays holds no item.
bool isItem(int i) { return i >= 1 && i <= kDressUpItemCount; }

// The system is stopped as soon as it is added, so it stays idle until a later resetSystem starts
// it. The returned pointer is kept for those restarts.
ParticleSystem* addStoppedParticles(Node* parent, const char* file) {
  ParticleSystem* system = ParticleSystem::create(file);
  system->setPosition(designPoint(kParticlesAt.x, kParticlesAt.y));
  setDesignScale(system, 1);
  parent->addChild(system, kParticleZ);
  system->stopSystem();
  return system;
}
}  // namespace

// The range checks come first, so a bad number gives false instead of an index outside the arrays.
bool phase_5::isSelected(int category, int item) const {
  return isCategory(category) && isItem(item) && selected_[category][item];
}
ui::Button* phase_5::categoryButton(int category) const {
  return isCategory(category) ? categories_[category] : nullptr;
}
ui::ScrollView* phase_5::itemColumn(int category) const {
  return isCategory(category) ? columns_[category] : nullptr;
}
ui::Button* phase_5::itemButton(int category, int item) const {
  return isCategory(category) && isItem(item) ? items_[category][item] : nullptr;
}

// Both panels have to exist before columns_[1] and dropIn(1) are used. The character shares z 0
// with the background and is added after it; the panels sit at 1, the stage button at 20 and the
// particles at 100.
void phase_5::buildContent() {
  addSprite("dressup_indian_bg.png", windowCentre(), 0);
  buildCharacter();
  buildCategoryPanel();
  buildItemPanel();
  // The first category's thumbnails wait in their column, the panel still away.
  columns_[1]->setVisible(true);
  dropIn(1);
  sparkle_ = addStoppedParticles(this, kItemSparkleFile);
  celebration_ = addStoppedParticles(this, kCelebrationFile);
  stageButton_ =
      addSprite("stage_button.png", designPoint(kStageButtonAt.x, kStageButtonAt.y), kStageButtonZ);
  // Visibility is also the switch for touches: onTouchBegan ignores the button while it is hidden.
  stageButton_->setVisible(false);
}

void phase_5::showStageButton() {
  stageButton_->setScale(0);
  stageButton_->setVisible(true);
  // The pulse starts from the callback, once the button has grown to full size, so the two scale
  // actions do not work against each other.
  stageButton_->runAction(Sequence::create(
      {EaseBackOut::create(ScaleTo::create(0.5f, designScaleX(), designScaleY())), CallFunc::create([this] {
         pulseForever(stageButton_, 1.1f, 0.5f, designScaleX(), designScaleY());
       })}));
}

void phase_5::buildCharacter() {
  character_ = Layer::create();
  addChild(character_, 0);
  for (const DressUpCharacterPart& part : kDressUpCharacter) {
    // As she was left, here or in the makeup.
    Sprite* sprite = createDressUpPart(part);
    character_->addChild(sprite, part.z);
    // Parts without a Wearable are not remembered, so changeTexture and takeOff cannot reach them.
    if (part.wearable != Wearable::kNone) worn_[int(part.wearable)] = sprite;
  }
}

// Backing, buttons, door and arrow are children of one layer and so slide in together, from 500
// points to the right. The door's z of 4 over the buttons' 3 is what hides them while it is
// closed.
void phase_5::buildCategoryPanel() {
  const float sx = designScaleX(), sy = designScaleY();
  categoryPanel_ = Layer::create();
  addChild(categoryPanel_, 1);
  categoryPanel_->setPosition(designPoint(kCategoryPanelStart.x, kCategoryPanelStart.y));
  categoryPanel_->runAction(MoveTo::create(kCategoryPanelSlide, Vec2(0, 0)));

  Sprite* backing = Sprite::create("left_side_Back.png");
  backing->setPosition(designPoint(kCategoryBacking.x, kCategoryBacking.y));
  setDesignScale(backing, 1);
  categoryPanel_->addChild(backing, kBackingZ);

  leftDoor_ = Sprite::create("left_Door_open.png");
  leftDoor_->setPosition(designPoint(kLeftDoorClosed.x, kLeftDoorClosed.y));
  setDesignScale(leftDoor_, 1);
  categoryPanel_->addChild(leftDoor_, kDoorZ);

  // Points at the door to open it: mirrored while the door is closed.
  leftArrow_ = Sprite::create("panel_setting_next.png");
  leftArrow_->setPosition(designPoint(kLeftArrowClosed.x, kLeftArrowClosed.y));
  setDesignScale(leftArrow_, 1);
  leftArrow_->setFlippedX(true);
  categoryPanel_->addChild(leftArrow_, kDoorZ);
  pulseForever(leftArrow_, 0.9f, 0.5f, sx, sy);

  auto onButton = [this](Ref* sender, ui::TouchEventType type) { onButtonClick(sender, type); };
  for (int c = 1; c <= kDressUpCategoryCount; ++c) {
    ui::Button* button = ui::Button::create(categoryButtonImage(c));
    setDesignScale(button, 1);
    button->setEnabled(true);
    // The tag is the category number, and it is all onButtonClick goes by.
    button->setTag(c);
    button->addTouchEventListener(onButton);
    categoryPanel_->addChild(button, kButtonZ);
    log("left_item[%d] tag %d", c, button->getTag());
    const Vec2 at = kDressUpCategories[c].buttonAt;
    button->setPosition(designPoint(at.x, at.y));
    categories_[c] = button;
  }
  // Matches leftOpen_, which starts false.
  setCategoriesTouchable(false);
}

void phase_5::buildItemPanel() {
  auto onButton = [this](Ref* sender, ui::TouchEventType type) { onButtonClick(sender, type); };
  itemPanel_ = LookItemPanel::create(0, false, onButton);
  addChild(itemPanel_, 1);
  itemPanel_->setPosition(designPoint(kItemPanelAway.x, kItemPanelAway.y));
  // Off screen it would cost a draw call for each of its parts and thumbnails.
  itemPanel_->setVisible(false);

  for (int c = 1; c <= kDressUpCategoryCount; ++c) {
    const DressUpCategory& category = kDressUpCategories[c];
    for (int i = 1; i <= kDressUpItemCount; ++i) {
      // Tags stay distinct across categories: item 10 of category 1 gets 20, item 1 of category 2
      // gets 21, and the lowest, 11, lies clear of the category tags 1 to 4.
      ui::Button* button = createLookButton(thumbnailImage(c, i), 10 * c + i, onButton);
      if (category.stands) addStand(button, kStandOffset);
      items_[c][i] = button;
    }
    // The first thumbnail is passed in, so the buttons must be created before their scroll view;
    // they become its children only afterwards.
    ui::ScrollView* column =
        createLookScrollView(kColumnAt, category.viewWidthFactor, items_[c][1], kDressUpItemCount);
    column->setVisible(false);
    itemPanel_->addChild(column, LookItemPanel::kContentZ);
    for (int i = 1; i <= kDressUpItemCount; ++i) column->addChild(items_[c][i], LookItemPanel::kContentZ);
    columns_[c] = column;
  }
}

void phase_5::dropIn(int category) {
  // Skips the empty slot 0. The category is not checked here: callers pass 1 or a number already
  // tested.
  std::vector<ui::Button*> buttons(items_[category].begin() + 1, items_[category].end());
  dropInColumn(buttons, columns_[category]->getInnerContainerSize().height,
               kDressUpCategories[category].columnX);
}

void phase_5::setCategoriesTouchable(bool touchable) {
  // The closed door's arrow overlaps the buttons behind the door: where it is
  // drawn, the arrow must get the touch, not the button it hides.
  for (int c = 1; c <= kDressUpCategoryCount; ++c) categories_[c]->setTouchEnabled(touchable);
}

// The comparison is exact, so a door that is still sliding does not count as open, whatever
// leftOpen_ says.
bool phase_5::leftDoorRestsOpen() const {
  return leftDoor_->getPosition() == designPoint(kLeftDoorOpen.x, kLeftDoorOpen.y);
}

bool phase_5::onTouchBegan(Touch* touch, Event*) {
  const Vec2 point = record(touch);
  // Tested before the door and the categories, so a tap on the visible stage button does nothing
  // else.
  if (stageButton_->isVisible() && stageButton_->getBoundingBox().containsPoint(point)) {
    tap_sound();
    // Ends the endless pulse, which would otherwise go on scaling the button during the bounce.
    stageButton_->stopAllActions();
    openAfterBounce(stageButton_, {designScaleX(), designScaleY()}, WeddingStage::kTraits.atlasGroup, [] {
      eng::Director::instance().replaceScene(
          WeddingStage::createScene(&phase_5::createScene, kTraits.atlasGroup));
    });
    return true;
  }
  // In the panel's own space, so the arrow is hit where it is drawn while the panel slides in.
  const Vec2 local = categoryPanel_->convertToNodeSpace(convertToWorldSpace(point));
  if (!leftArrow_->getBoundingBox().containsPoint(local)) {
    // A category behind the closed door is only a tap (its button takes no touches then).
    for (int c = 1; c <= kDressUpCategoryCount && !leftOpen_; ++c) {
      if (!categories_[c]->getBoundingBox().containsPoint(local)) continue;
      tap_sound();
      break;
    }
    return true;
  }
  tap_sound();
  // Flipped first, because everything below reads it. The buttons become touchable at once
  // although the door is still moving; onButtonClick turns category taps away until it rests open.
  leftOpen_ = !leftOpen_;
  setCategoriesTouchable(leftOpen_);
  const Vec2 door = leftOpen_ ? kLeftDoorOpen : kLeftDoorClosed;
  const Vec2 arrow = leftOpen_ ? kLeftArrowOpen : kLeftArrowClosed;
  leftDoor_->runAction(MoveTo::create(kDoorSeconds, designPoint(door.x, door.y)));
  leftArrow_->runAction(MoveTo::create(kDoorSeconds, designPoint(arrow.x, arrow.y)));
  lockInputFor(kDoorLock);
  leftArrow_->setFlippedX(!leftOpen_);
  return true;
}

void phase_5::onButtonClick(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TouchEventType::kEnded) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  const int t = button->getTag();
  // Stored before any dispatch, because show_panel takes its category from lastTag_.
  lastTag_ = t;
  tap_sound();
  if (t == kArrowTag && itemPanel_->toggleDoor()) lockInputFor(kDoorLock);
  // Categories answer only while their door rests open, items only while theirs does.
  if (isCategory(t) && leftDoorRestsOpen()) {
    category_ = t;
    lockInputFor(kCategoryLock);
    // leftOpen_ changes the moment the arrow is tapped, while the door's position follows later. A
    // door that is just about to close can still stand at its open place, and this test keeps the
    // panel from coming in then.
    if (leftOpen_) show_panel();
  }
  item_ = itemOfTag(t);
  // The arrow's 0 and the category tags stop here. tapItem receives only the item number and pairs
  // it with category_.
  if (t > kDressUpCategoryCount && itemPanel_->restsOpen()) tapItem(item_);
}

void phase_5::show_panel() {
  const int c = lastTag_;
  if (!isCategory(c)) return;
  // The category already open still pulses: its column stays as it is.
  if (categories_[c]->getNumberOfRunningActions() > 0) return;
  const float m = meanDesignScale();
  itemPanel_->setVisible(true);
  itemPanel_->runAction(MoveTo::create(kItemPanelSlide, Vec2(0, 0)));
  // A running action on a category button is what marks it as the open one, so all are stopped
  // here before the chosen one starts to pulse. Pulsing it before this loop would stop it again.
  for (int u = 1; u <= kDressUpCategoryCount; ++u) {
    columns_[u]->setVisible(false);
    categories_[u]->stopAllActions();
    // Stopped mid-pulse, a button would stay a little large.
    categories_[u]->setScale(m);
  }
  pulseForever(categories_[c], 1.1f, 0.3f, m, m);
  columns_[c]->setVisible(true);
  dropIn(c);
}

void phase_5::tapItem(int item) {
  const int c = category_;
  if (!isCategory(c) || !isItem(item)) return;
  const DressUpCategory& category = kDressUpCategories[c];
  if (selected_[c][item]) {
    // A second tap takes it off again.
    tap_sound();
    selected_[c][item] = false;
    takeOff(c);
    return;
  }
  // Clearing the whole row first keeps at most one item selected in each category.
  selected_[c].fill(false);
  AudioEngine::instance().playEffect("tool_particle.mp3");
  selected_[c][item] = true;
  changeTexture(item);
  if (category.makeupKey) mackup_values[category.makeupKey] = item;
  if (category.alsoMakeupKey) mackup_values[category.alsoMakeupKey] = item;
}

// Works on one or two sprites, as a category may name a second wearable, and stores 0 for nothing
// chosen. done_ is left alone, so taking an item off does not undo progress towards the
// celebration.
void phase_5::takeOff(int c) {
  const DressUpCategory& category = kDressUpCategories[c];
  for (Wearable kind : {category.worn, category.alsoWorn}) {
    if (kind == Wearable::kNone) continue;
    Sprite* sprite = worn_[int(kind)];
    // A wearable with a default image goes back to it; one without is hidden, and changeTexture
    // makes it visible again.
    if (const char* plain = defaultWearableImage(kind))
      sprite->setTexture(plain);
    else
      sprite->setVisible(false);
    dreesup_indian_values[wearableName(kind)] = 0;
  }
  if (category.makeupKey) mackup_values[category.makeupKey] = 0;
  if (category.alsoMakeupKey) mackup_values[category.alsoMakeupKey] = 0;
}

// Leaves selected_ and mackup_values to tapItem, so a direct call changes only the sprites,
// dreesup_indian_values and the progress. Without a valid category and item no sprite changes and
// the sparkle just restarts.
void phase_5::changeTexture(int item) {
  Appriciation();
  const int c = category_;
  if (isCategory(c) && isItem(item)) {
    const DressUpCategory& category = kDressUpCategories[c];
    for (Wearable kind : {category.worn, category.alsoWorn}) {
      if (kind == Wearable::kNone) continue;
      Sprite* sprite = worn_[int(kind)];
      sprite->setVisible(true);
      sprite->setTexture(wearableImage(kind, item));
      dreesup_indian_values[wearableName(kind)] = item;
    }
    done_[c] = true;
    // The sparkle is a child of the phase, while the sprite's position is relative to character_,
    // so the two are added. category.worn is used without a kNone test and must name a sprite that
    // buildCharacter stored.
    restartItemSparkle(sparkle_, character_->getPosition() + worn_[int(category.worn)]->getPosition());
  } else {
    sparkle_->resetSystem();
  }
  // One missing category is enough to hold the finale back: with 1, 2 and 4 done the result is
  // still false. finalShown_ then limits it to once per scene.
  bool allDone = true;
  for (int u = 1; u <= kDressUpCategoryCount; ++u) allDone = allDone && done_[u];
  if (allDone && !finalShown_) {
    finalShown_ = true;
    celebration_->resetSystem();
    scheduleOnce([this](float) { showStageButton(); }, kStageButtonDelay, "showStageButton");
  }
}
