#include "game/phases/common/phase_layer.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_frame_cache.h"
#include "game/app/texture_residency.h"
#include "game/phases/common/item_sparkle.h"
#include "game/shell/setting_panel.h"

using namespace eng;

namespace {
constexpr float kFirstLockSeconds = 1.0f;
constexpr int kPanelZ = 1000;
}  // namespace

PhaseLayer::~PhaseLayer() { clearGlobals(); }

std::string PhaseLayer::textureGroup() const { return traits_.atlasGroup; }

bool PhaseLayer::init() {
  if (!ScreenLayer::init()) return false;

  isExitPopupVisible = false;
  how_open = traits_.howOpen;
  // Images this phase shares with others (the settings drawer, the item
  // strip) are drawn from this phase's own atlas page, in its batch.
  eng::SpriteFrameCache::instance().setPreferredGroup(textureGroup());

  setting_panel* settings = setting_panel::create();
  if (traits_.panel) keepInGlobal(*traits_.panel, settings);
  if (settings) {
    addChild(settings, kPanelZ);
    // While the exit popup stands, nothing under it may move: a picture of
    // the whole screen, popup included, then stands in for every frame.
    settings->setPopupStanding([this](bool standing) { setCachedWhole(standing); });
  }

  buildContent();

  listenToTouches();

  // For the first second nothing reaches the phase, whatever the scene
  // before it left switched on.
  lockInputFor(kFirstLockSeconds);
  scheduleOnce([this](float dt) { KeyBackOn(dt); }, traits_.backKeyDelay, "KeyBackOn");

  followBannerSqueeze();
  setCachedBelowZ(traits_.backdropBelowZ);
  return true;
}

void PhaseLayer::cleanup() {
  ScreenLayer::cleanup();
  clearGlobals();
}

void PhaseLayer::clearGlobals() {
  for (auto& clear : clearers_) clear();
  clearers_.clear();
}

void PhaseLayer::lockInputFor(float seconds) {
  Touch_Disable();
  scheduleOnce([this](float dt) { Touch_Enable(dt); }, seconds, traits_.unlockName);
}

void PhaseLayer::Appriciation() { playPraise(traits_.praise); }

ParticleSystem* PhaseLayer::addItemSparkle(Vec2 at) {
  sparkle_ = createItemSparkle(this, at);
  return sparkle_;
}

void PhaseLayer::Particle_Call(Vec2 point) {
  // sparkle_ is null until addItemSparkle() has run, so a phase that calls this must make its
  // sparkle while building.
  restartItemSparkle(sparkle_, point);
  if (traits_.sparkle == SparkleKind::kRestartWithSound)
    AudioEngine::instance().playEffect("tool_particle.mp3");
  Appriciation();
}

void PhaseLayer::Particle(Vec2 point) { addSparkleBurst(this, point); }

void PhaseLayer::onKeyReleased(KeyCode key, Event*) {
  if (key != KeyCode::kBack) return;
  setting_panel* settings = panel();
  // The global is null once the scene has gone; the key is then ignored.
  if (!settings) return;
  if (isExitPopupVisible)
    settings->HideExitPopup();
  else
    settings->levelAction();
}
