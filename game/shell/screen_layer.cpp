/*
 * Gives menu screens their common input, scaling and image-release behaviour. Touches pass through
 * record(), which leaves the latest point in touchPoint_ for a screen's own hit tests. Opening
 * another screen locks input, starts the preload, and hands over when the bounce ends; after the
 * new screen's transition, the images outside its group are let go.
 */
#include "game/shell/screen_layer.h"

#include "engine/actions/call_func.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/events/touch_listener_for.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/touch_binding.h"
#include "game/app/design_scale.h"
#include "game/app/texture_residency.h"
#include "game/bridge/bridge_class.h"

using namespace eng;

void ScreenLayer::Touch_Enable(float) { Director::instance().getEventDispatcher().setEnabled(true); }

void ScreenLayer::Touch_Disable() { Director::instance().getEventDispatcher().setEnabled(false); }

// The callback runs 0.6 s after the tap. Input is switched off first, so a second tap cannot start
// another opening, and it is still off when `open` runs: the lock sits on the director's
// dispatcher, not on this layer, and lasts until Touch_Enable() is called.
void ScreenLayer::openAfterBounce(Node* button, Vec2 scale, const std::string& group,
                                  std::function<void()> open) {
  Touch_Disable();
  if (!group.empty()) residency::preload(group);
  button->runAction(
      Sequence::create({ScaleTo::create(0.2f, 0.9f * scale.x, 0.9f * scale.y),
                        ScaleTo::create(0.4f, scale.x, scale.y), CallFunc::create(std::move(open))}));
}

void ScreenLayer::KeyBackOn(float) { setKeypadEnabled(true); }

void ScreenLayer::viewScale(float) { setScaleY(BridgeClass::scaleMyView()); }

void ScreenLayer::Tap_Sound() { AudioEngine::instance().playEffect("tap button.mp3"); }

Sprite* ScreenLayer::addSprite(const std::string& file, Vec2 position, int z) {
  Sprite* sprite = Sprite::create(file);
  sprite->setPosition(position);
  setDesignScale(sprite, 1);
  addChild(sprite, z);
  return sprite;
}

void ScreenLayer::listenToTouches() {
  bindTouches(
      touchListenerFor(this, /*swallow=*/false, &ScreenLayer::onTouchBegan, &ScreenLayer::onTouchMoved,
                       &ScreenLayer::onTouchEnded, &ScreenLayer::onTouchCancelled),
      this);
}

// With the anchor at the bottom edge, a smaller vertical scale lowers the top and leaves the
// bottom in place. The direct call applies the factor at once, before the first scheduled tick.
void ScreenLayer::followBannerSqueeze() {
  setAnchorPoint(Vec2(0.5f, 0));
  viewScale();
  schedule([this](float dt) { viewScale(dt); }, "viewScale");
}

Vec2 ScreenLayer::record(Touch* touch) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
  return touchPoint_;
}

// Returning true is what makes the later moved, ended and cancelled calls arrive for this touch.
bool ScreenLayer::onTouchBegan(Touch* touch, Event*) {
  record(touch);
  return true;
}

void ScreenLayer::onTouchMoved(Touch* touch, Event*) { record(touch); }

void ScreenLayer::onTouchEnded(Touch* touch, Event*) { record(touch); }

void ScreenLayer::onTouchCancelled(Touch* touch, Event*) { record(touch); }

// Read one frame after the transition ends, so an override must still name the right group then.
std::string ScreenLayer::textureGroup() const { return residency::kMenus; }

void ScreenLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  // The scene before is released after this call and freed with the frame's
  // autoreleases: by the next frame only the caches hold its images.
  scheduleOnce([this](float) { residency::keepOnly(textureGroup()); }, 0.0f, "releaseTextures");
}
