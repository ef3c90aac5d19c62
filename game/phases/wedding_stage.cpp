#include "game/phases/wedding_stage.h"

#include <climits>
#include <string>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/base/file_utils.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/texture_residency.h"
#include "game/bridge/bridge_class.h"
#include "game/phases/stage/parental_gate.h"
#include "game/phases/stage/stage_bride.h"
#include "game/shell/navigation.h"
#include "game/shell/setting_panel.h"

using namespace eng;

namespace {
setting_panel* stagePanel = nullptr;  // the running stage's, as each phase keeps its own

constexpr Vec2 kBrideFeet{384, 112};
constexpr Vec2 kCameraAt{668, 104}, kShareAt{704, 948};
constexpr Vec2 kPetalsFrom{384, 1060};
constexpr Vec2 kNoteAt{384, 36};
constexpr int kPetalsZ = 2, kBrideZ = 3, kButtonZ = 5, kNoteZ = 6, kFlashZ = 1200, kGateZ = 1100;
constexpr float kFlashSeconds = 0.45f, kNoteSeconds = 4.0f, kTapLock = 0.5f, kLeaveSeconds = 0.6f;

// Where the photo went, said on screen for a moment: the host tells the
// player itself on a device; a page has offered it as a download.
std::string whereThePhotoWent() {
#if defined(__ANDROID__)
  return "";
#elif defined(__EMSCRIPTEN__)
  return std::string("Photo downloaded: ") + BridgeClass::kScreenShotFile;
#else
  return "Photo saved: " + FileUtils::instance().writablePath() + BridgeClass::kScreenShotFile;
#endif
}
}  // namespace

// The stage keeps a phase's conventions: the panel in a row along the top,
// a new sparkle per tap, the praise of the first phases. No cached
// backdrop: she sways over most of the background, so it is cheaper drawn
// live with holes where she hides it than as a whole cached picture.
constexpr PhaseTraits WeddingStage::kTraits{.atlasGroup = "stage",
                                            .howOpen = 0,
                                            .panel = &stagePanel,
                                            .praise = PraiseRule::kAlways,
                                            .backKeyDelay = 1.0f,
                                            .unlockName = "touch_on",
                                            .sparkle = SparkleKind::kNewEach,
                                            .backdropBelowZ = INT_MIN};

WeddingStage::WeddingStage() : PhaseLayer(kTraits) {}

Scene* WeddingStage::createScene() { return createScene(&makeLevelSelect); }

Scene* WeddingStage::createScene(SceneMaker leaveTo, std::string leaveToGroup) {
  Scene* scene = Scene::create();
  if (auto* stage = createAndInit<WeddingStage>()) {
    stage->leaveTo_ = std::move(leaveTo);
    stage->leaveToGroup_ = std::move(leaveToGroup);
    scene->addChild(stage);
  }
  return scene;
}

void WeddingStage::buildContent() {
  Sprite* background = addSprite("stage_bg.png", windowCentre(), 0);

  bride_ = StageBride::create();
  bride_->setPosition(designPoint(kBrideFeet.x, kBrideFeet.y));
  addChild(bride_, kBrideZ);  // in front of the petals, so none lands on her face
  // Her dress and body hide much of the background, every frame of her sway.
  background->setCoveredBy({bride_->body(), bride_->dress()});

  petals_ = ParticleSystem::create("stage_petals.plist");
  petals_->setPosition(designPoint(kPetalsFrom.x, kPetalsFrom.y));
  setDesignScale(petals_, 1);
  addChild(petals_, kPetalsZ);

  camera_ = addSprite("stage_camera.png", designPoint(kCameraAt.x, kCameraAt.y), kButtonZ);
  camera_->runAction(RepeatForever::create(Sequence::create(
      {DelayTime::create(2.0f), ScaleTo::create(0.25f, 1.12f * designScaleX(), 1.12f * designScaleY()),
       ScaleTo::create(0.25f, designScaleX(), designScaleY())})));
  share_ = addSprite("stage_share.png", designPoint(kShareAt.x, kShareAt.y), kButtonZ);

  // The line that says where the photo went, on a dark strip so it reads over the rangoli.
  noteBox_ = Node::create();
  noteBox_->setPosition(designPoint(kNoteAt.x, kNoteAt.y));
  noteBox_->setVisible(false);
  addChild(noteBox_, kNoteZ);
  Sprite* strip = Sprite::create("stage_flash.png");
  strip->setColor(Color3B{90, 10, 45});
  strip->setOpacity(200);
  strip->setScale(designScaleX() * 740 / 64, designScaleY() * 46 / 64);
  noteBox_->addChild(strip);
  note_ = Label::createWithTTF("", "BD_Cartoon_Shout_0.ttf", 24, Size(720, 0), TextHAlignment::kCenter);
  setDesignScale(note_, 1);
  noteBox_->addChild(note_);

  flash_ = addSprite("stage_flash.png", windowCentre(), kFlashZ);
  flash_->setScale(designScaleX() * 768 / 64, designScaleY() * 1024 / 64);
  flash_->setVisible(false);

  gate_ = ParentalGate::create([this] {
    // The photo shared is the stage as it is now, if none was taken yet.
    if (!hasPhoto_) capture();
    BridgeClass::ShareMyImage();
  });
  addChild(gate_, kGateZ);

  if (setting_panel* settings = panel()) {
    settings->setLeave([this] { leave(); });
    settings->setQuestion("stage_exit_text.png");  // yes may go back to the dress-up, not the levels
  }
}

bool WeddingStage::onTouchBegan(Touch* touch, Event*) {
  const Vec2 point = record(touch);
  if (camera_->getBoundingBox().containsPoint(point)) {
    takePhoto();
  } else if (share_->getBoundingBox().containsPoint(point)) {
    askToShare();
  } else if (bride_->isOn(point)) {
    Particle(point);
    Appriciation();
    lockInputFor(kTapLock);
  }
  return true;
}

void WeddingStage::capture() {
  // The photo is the stage as drawn, without what is only there to be tapped.
  setting_panel* settings = panel();
  Node* controls[] = {camera_, share_, noteBox_, flash_, gate_, settings};
  constexpr int kControls = sizeof controls / sizeof controls[0];
  bool shown[kControls] = {};
  for (int i = 0; i < kControls; ++i) {
    if (!controls[i]) continue;
    shown[i] = controls[i]->isVisible();
    controls[i]->setVisible(false);
  }
  BridgeClass::CaptureScreen();
  for (int i = 0; i < kControls; ++i)
    if (controls[i]) controls[i]->setVisible(shown[i]);
  hasPhoto_ = true;
}

void WeddingStage::takePhoto() {
  Tap_Sound();
  capture();
  BridgeClass::SaveMyImage();
  flash_->stopAllActions();
  flash_->setOpacity(255);
  flash_->setVisible(true);
  flash_->runAction(Sequence::create({FadeOut::create(kFlashSeconds), Hide::create()}));
  lockInputFor(kFlashSeconds);
  if (const std::string where = whereThePhotoWent(); !where.empty()) showNote(where);
}

void WeddingStage::askToShare() {
  Tap_Sound();
  gate_->open();
}

void WeddingStage::showNote(const std::string& text) {
  note_->setString(text);
  noteBox_->stopAllActions();
  noteBox_->setVisible(true);
  noteBox_->runAction(Sequence::create({DelayTime::create(kNoteSeconds), Hide::create()}));
}

bool WeddingStage::noteShown() const { return noteBox_->isVisible(); }

void WeddingStage::leave() {
  auto goBack = [this] {
    if (Scene* scene = leaveTo_ ? leaveTo_() : nullptr) Director::instance().replaceScene(scene);
  };
  if (leaveToGroup_.empty()) return goBack();  // the menus' images never leave
  // As a level's picture bounces while its phase decodes: the screen it goes
  // back to is not decoded on the main thread, nor kept while the stage runs.
  residency::preload(leaveToGroup_);
  Touch_Disable();
  scheduleOnce([goBack](float) { goBack(); }, kLeaveSeconds, "leave");
}

void WeddingStage::onKeyReleased(KeyCode key, Event* event) {
  if (key == KeyCode::kBack && gate_->isOpen()) {
    gate_->close();
    return;
  }
  PhaseLayer::onKeyReleased(key, event);
}
