/*
 * Builds a page where items are picked from a strip of thumbnails, and turns touches into page
 * changes, category changes or choices. buildContent lays everything out from table_, with the
 * same set order for the strip, the overlays and the category buttons, so one set number fits them
 * all. onTouchBegan does the deciding: it moves the strip, or writes the chosen index through the
 * set's selection pointer and calls chosen. That index lives outside the phase, so an earlier
 * choice shows again after a rebuild.
 */
#include "game/phases/common/item_page_phase.h"

#include <cstdio>
#include <string>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/events/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/widgets/sprite_with_hue.h"

using namespace eng;

namespace {
constexpr int kBackgroundZ = 1, kSliderZ = 2, kPanelZ = 5, kArrowZ = 6, kCategoryZ = 5, kPagesZ = 6;
constexpr uint8_t kBright = 255, kDim = 150;
constexpr float kArrowLockSeconds = 0.8f;     // the slide takes 0.7 s
constexpr float kCategoryLockSeconds = 1.0f;  // the slide in ends after 0.8 s
constexpr int kFirstOverlayImage = 10;        // never offered on the strip
constexpr float kMaxHue = 9;                  // radians at the slider's far end

// The pattern must hold exactly one %d; a name longer than 127 characters is cut off.
std::string filled(const char* pattern, int n) {
  char name[128];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}
}  // namespace

Sprite* ItemPagePhase::overlay(int set) const {
  return set >= 1 && set <= int(overlays_.size()) ? overlays_[size_t(set - 1)] : nullptr;
}

Sprite* ItemPagePhase::categoryButton(int set) const {
  return set >= 1 && set <= int(categories_.size()) ? categories_[size_t(set - 1)] : nullptr;
}

void ItemPagePhase::buildContent() {
  background_ = SpriteWithHue::create(table_.background);
  background_->setPosition(designPoint(384, 512));
  setDesignScale(background_, 1);
  addChild(background_, kBackgroundZ);
  background_->setHue(background_->getHue());

  std::vector<Sprite*> standing;
  for (const SceneryItem& item : table_.scenery)
    standing.push_back(addSprite(item.image, designPoint(item.position.x, item.position.y), item.z));
  standing.push_back(addSprite("down_Panal.png", designPoint(383, 101), kPanelZ));
  // What stands higher hides what is under it: the hand or the bride and the
  // panel hide the background and the dotted pattern.
  auto above = [&](const Node* under) {
    // Only a strictly higher z counts as a cover, so sprites with the same z are not listed as
    // hiding each other: the panel at 5 covers scenery at 3, but not scenery at 5.
    std::vector<Node*> covers;
    for (Sprite* s : standing)
      if (s->getLocalZOrder() > under->getLocalZOrder()) covers.push_back(s);
    return covers;
  };
  background_->setCoveredBy(above(background_));
  for (Sprite* s : standing) s->setCoveredBy(above(s));

  next_ = addSprite("Next_btn.png", designPoint(717, 73), kArrowZ);
  // Opacity doubles as the arrow's on/off state, since arrowReady tests it. On page 1 only Next
  // works.
  next_->setOpacity(kBright);
  back_ = addSprite("Back_btn.png", designPoint(51, 73), kArrowZ);
  back_->setOpacity(kDim);

  buildOverlays();

  for (const ItemSet& set : table_.sets)
    categories_.push_back(addSprite(set.categoryImage,
                                    designPoint(set.categoryPosition.x, set.categoryPosition.y), kCategoryZ));

  std::vector<const char*> patterns;
  for (const ItemSet& set : table_.sets) patterns.push_back(set.thumbPattern);
  strip_.build(this, kPagesZ, patterns);

  addItemSparkle(Vec2(512, 384));
  buildSlider();
}

void ItemPagePhase::buildOverlays() {
  for (const ItemSet& set : table_.sets) {
    const int first = set.overlayStartsFromSelection ? *set.selection : kFirstOverlayImage;
    Sprite* o = addSprite(filled(set.overlayPattern, first),
                          designPoint(set.overlayPosition.x, set.overlayPosition.y), set.overlayZ);
    o->setVisible(false);
    // A choice made earlier in the run is shown again at once.
    if (*set.selection > 0) {
      o->setVisible(true);
      o->setTexture(filled(set.overlayPattern, *set.selection));
    }
    overlays_.push_back(o);
  }
}

void ItemPagePhase::buildSlider() {
  slider_ = ui::Slider::create("Colore_Panal.png", "Colore_Panal.png", "Colore_Pannal_Selections.png");
  slider_->setMinimumValue(0);
  slider_->setMaximumValue(kMaxHue);
  slider_->setValue(background_->getHue());
  // The listener is attached after the start value is set, so setting that value does not run
  // valueChangedCallback.
  slider_->addEventListener([this](Ref* sender, ui::Slider::EventType type) {
    if (type == ui::Slider::EventType::kValueChanged) valueChangedCallback(sender, type);
  });
  slider_->setPosition(designPoint(table_.sliderPosition.x, table_.sliderPosition.y));
  addChild(slider_, kSliderZ);
  slider_->setRotation(table_.sliderRotation);
}

void ItemPagePhase::valueChangedCallback(Ref* sender, ui::Slider::EventType) {
  if (auto* s = dynamic_cast<ui::Slider*>(sender)) background_->setHue(s->getValue());
}

void ItemPagePhase::showSet(int set) { strip_.setSetVisible(set, true); }

void ItemPagePhase::hideSet(int set) { strip_.setSetVisible(set, false); }

void ItemPagePhase::hideAllSets() {
  for (int s = 1; s <= strip_.setCount(); ++s) hideSet(s);
}

void ItemPagePhase::showCategory(int set) {
  for (int s = 1; s <= strip_.setCount(); ++s)
    if (s != set) hideSet(s);
  showSet(set);
}

// The caller sets the new current page first; the strip then slides that page in.
void ItemPagePhase::next_action() { strip_.slideFromPrevious(); }

void ItemPagePhase::prev_Action() { strip_.slideFromNext(); }

// Works from the stored selection, so the index must be written before the call. When the strip
// has no thumbnail for it, the method returns early and the overlay stays as it was.
void ItemPagePhase::applySet(int set) {
  if (set < 1 || set > int(table_.sets.size())) return;
  const int n = *table_.sets[size_t(set - 1)].selection;
  Sprite* thumb = strip_.thumbnail(set, n);
  if (!thumb) return;
  const float sx = designScaleX(), sy = designScaleY(), c = thumb->getScaleX();
  thumb->runAction(Sequence::create(
      {ScaleTo::create(0.2f, 0.9f * sx * c, 0.9f * sy * c), ScaleTo::create(0.2f, sx * c, sy * c)}));
  Sprite* o = overlay(set);
  o->setVisible(true);
  o->setTexture(filled(table_.sets[size_t(set - 1)].overlayPattern, n));
  Particle_Call(o->getPosition());
}

void ItemPagePhase::trackTouch(Touch* touch) {
  record(touch);
  // Kept in the current page's own space, because the thumbnails are looked up relative to their
  // page. Without a page the last point stays.
  if (Layer* p = strip_.page(strip_.currentPage())) pagePoint_ = p->convertToNodeSpace(touch->getLocation());
}

// A bright arrow at 255 passes the opacity test and a dim one at 150 fails, which keeps the page
// number within 1 to 3. The check for running actions refuses a second tap while the wiggle still
// plays.
bool ItemPagePhase::arrowReady(Sprite* arrow) const {
  return arrow->getBoundingBox().containsPoint(touchPoint_) && arrow->getOpacity() > 250 &&
         arrow->getNumberOfRunningActions() == 0;
}

void ItemPagePhase::wiggle(Sprite* arrow, float degrees) {
  const float sx = designScaleX(), sy = designScaleY();
  // The two turns cancel out, for example +45 then -45 degrees, and the last step undoes the
  // shrinking, so repeated taps do not leave the arrow tilted or small. The four steps take 0.7 s,
  // less than kArrowLockSeconds.
  arrow->runAction(Sequence::create({
      ScaleTo::create(0.2f, float(0.9 * sx), float(0.9 * sy * ScaleXY)),
      EaseBackOut::create(RotateBy::create(0.2f, degrees)),
      EaseBackOut::create(RotateBy::create(0.2f, -degrees)),
      EaseBackOut::create(ScaleTo::create(0.1f, sx, sy * ScaleXY)),
  }));
}

void ItemPagePhase::bounce(Sprite* button) {
  const float sx = designScaleX(), sy = designScaleY();
  button->runAction(
      Sequence::create({ScaleTo::create(0.2f, 0.9f * sx, 0.9f * sy), ScaleTo::create(0.2f, sx, sy)}));
}

bool ItemPagePhase::onTouchBegan(Touch* touch, Event*) {
  trackTouch(touch);

  if (arrowReady(next_)) {
    tap_sound();
    lockInputFor(kArrowLockSeconds);
    strip_.setCurrentPage(strip_.currentPage() + 1);
    log("Which_Layer %d", strip_.currentPage());
    back_->setOpacity(kBright);
    // Going from page 2 to 3 dims Next, as there is no fourth page. The page number has to change
    // before this test and before next_action.
    if (strip_.currentPage() > 2) next_->setOpacity(kDim);
    wiggle(next_, 45);
    next_action();
    return true;
  }
  if (arrowReady(back_)) {
    tap_sound();
    lockInputFor(kArrowLockSeconds);
    strip_.setCurrentPage(strip_.currentPage() - 1);
    log("Which_Layer %d", strip_.currentPage());
    next_->setOpacity(kBright);
    if (strip_.currentPage() < 2) back_->setOpacity(kDim);
    wiggle(back_, -45);
    prev_Action();
    return true;
  }

  // Every category button is tested; a hit goes on to the thumbnails.
  for (int k = 1; k <= int(categories_.size()); ++k) {
    Sprite* button = categories_[size_t(k - 1)];
    if (!button->getBoundingBox().containsPoint(touchPoint_)) continue;
    tap_sound();
    bounce(button);
    lockInputFor(kCategoryLockSeconds);
    showCategory(k);
    // A new category starts on page 1, so the arrows go back to their starting state.
    back_->setOpacity(kDim);
    next_->setOpacity(kBright);
    strip_.restartAtFirstPage();
  }

  const ItemStrip::Hit hit = strip_.thumbnailAt(pagePoint_);
  if (hit.set > 0) {
    tap_sound();
    const ItemSet& set = table_.sets[size_t(hit.set - 1)];
    *set.selection = hit.item;
    if (set.debugName) log("%s %d", set.debugName, hit.item);
    chosen(hit.set);
  }
  return true;
}

// Moves and lifts only refresh the stored points; arrows, categories and items react when the
// touch begins.
void ItemPagePhase::onTouchMoved(Touch* touch, Event*) { trackTouch(touch); }

void ItemPagePhase::onTouchEnded(Touch* touch, Event*) { trackTouch(touch); }
