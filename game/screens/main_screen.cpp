/*
 * Builds the title screen, whose parts slide or grow in on their own delays and then idle in
 * endless loops, and routes each tap to one button. Opening it clears the makeup and dress-up
 * choices, so coming back here starts a new run. The sound switch is kept in the shared music (1
 * on, 0 off), which init reads and the speaker button flips. Play leads through loading_add to the
 * level select. Touches are off for the first second, and again while some of the button
 * animations run.
 */
#include "game/screens/main_screen.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/store/user_default.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/bridge/bridge_class.h"
#include "game/screens/loading_add.h"
#include "game/screens/title_art.h"
#include "game/shell/screen_effects.h"

using namespace eng;

namespace {
// Forever: wait `before`, jump in place, wait `after`.
Action* jumpLoop(float before, int jumps, float after) {
  // The jump moves by (0, 0), so each round ends where it began and the node does not drift. It
  // lasts 1 s whatever the count: jumpLoop(2, 3, 2) gives three hops in every 5 s. Waits of 0 are
  // left out of the sequence.
  std::vector<FiniteTimeAction*> parts;
  if (before > 0) parts.push_back(DelayTime::create(before));
  parts.push_back(JumpBy::create(1.0f, Vec2(0, 0), 5, jumps));
  if (after > 0) parts.push_back(DelayTime::create(after));
  return RepeatForever::create(Sequence::create(parts));
}
}  // namespace

Scene* Main_Screen::createScene() { return sceneWith<Main_Screen>(); }

bool Main_Screen::init() {
  if (!Layer::init()) return false;
  eng::SpriteFrameCache::instance().setPreferredGroup("menus");  // shared images from the menus' page
  UserDefault& store = UserDefault::instance();
  // The key is missing on the very first opening, which only stores it. Every later opening of
  // this screen shows the promotion, even within the same run of the game.
  if (store.getBoolForKey("FirstInstall", false)) {
    AdServiceBridge::Show_interstitial_Cross_Promotion();
  } else {
    store.setBoolForKey("FirstInstall", true);
    store.flush();
  }
  // A return to the title clears every makeup and dress-up choice. The keys
  // exist since launch; were one missing, it is made rather than the game stopped.
  resetSelectionMaps();

  const float sx = designScaleX(), sy = designScaleY();

  background_ = addSprite("bg_main.png", windowCentre(), 0);

  popup_ = addSprite("Main_Popup.png", designPoint(271, 1500), 0);
  // The board drops in for 1 s, the words pulse, then it hops on. RepeatForever has no end and
  // cannot be a step of a Sequence, so a Repeat with the largest 32-bit count stands in: at 1 s a
  // hop it lasts some 136 years.
  popup_->runAction(Sequence::create({
      EaseBackOut::create(MoveTo::create(1.0f, designPoint(271, 808))),
      CallFunc::create([this] { Title_Effect(); }),
      Repeat::create(JumpBy::create(1.0f, Vec2(0, 0), 5, 1), 4294967295u),
  }));

  rays_ = Sprite::create("Main_Rays.png");
  // In the board's own coordinates, not design points: as its child, the rays drop, hop and tilt
  // with it.
  rays_->setPosition(Vec2(280, 215));
  popup_->addChild(rays_, 0);
  rays_->runAction(
      RepeatForever::create(Sequence::create({FadeTo::create(1.0f, 100), FadeTo::create(1.0f, 255)})));

  addTitleWords(popup_, titleWords_);
  // Drawn once per opening, so the fourth word hops every 4.5 or 5.5 s. Title_Effect pulses only
  // the other three.
  const int wait = Random::shared().uniformInt(2, 3);
  titleWords_[3]->runAction(jumpLoop(float(wait), 3, 1.5f));

  character_ = SkeletonAnimation::createWithJsonFile("Mahedi_UI.json", "Mahedi_UI.atlas", 1.0f);
  character_->setPosition(designPoint(1800, -2));
  // One factor for both axes, so she keeps her proportions when the window's differ from the
  // design's.
  character_->setScale(meanDesignScale());
  character_->setToSetupPose();
  character_->setAnimation(0, "Animation_1", true);
  addChild(character_, 0);
  character_->runAction(MoveTo::create(2.0f, designPoint(776, -2)));

  playButton_ = Sprite::create("Play_main_screen.png");
  playButton_->setPosition(designPoint(198, 374));
  // At scale 0 the button has no area to hit, so Play cannot really be tapped until it starts
  // growing after 4 s, though touches come on after 1 s.
  playButton_->setScale(0);
  addChild(playButton_, 20);
  playButton_->runAction(
      Sequence::create({DelayTime::create(4.0f), EaseBackInOut::create(ScaleTo::create(0.5f, sx, sy))}));
  playButton_->runAction(jumpLoop(1.0f, 3, 1.5f));

  starButton_ = addSprite("Main_Star_Bt.png", designPoint(1500, 844), 0);
  starButton_->runAction(Sequence::create(
      {DelayTime::create(2.0f), EaseBackOut::create(MoveTo::create(0.5f, designPoint(705, 844)))}));
  starButton_->runAction(jumpLoop(1.5f, 0, 0));

  speakerButton_ = Sprite::create(music == 1 ? "Main_Speaker_ON.png" : "Main_Speaker_Off.png");
  // Applied at each opening, and before Title_Sound starts the voice at the end of init.
  applySoundVolumes(music == 1);
  speakerButton_->setPosition(designPoint(1500, 736));
  setDesignScale(speakerButton_, 1);
  addChild(speakerButton_, 0);
  speakerButton_->runAction(Sequence::create(
      {DelayTime::create(2.0f), EaseBackOut::create(MoveTo::create(0.5f, designPoint(705, 736)))}));
  speakerButton_->runAction(jumpLoop(3.5f, 0, 0));

  moreGamesButton_ = addSprite("More_Game.png", designPoint(1200, 951), 0);
  moreGamesButton_->runAction(Sequence::create(
      {DelayTime::create(1.5f), EaseBackInOut::create(MoveTo::create(1.0f, designPoint(705, 951)))}));
  moreGamesButton_->runAction(jumpLoop(2.0f, 3, 2.0f));

  // The title board, the Play button and the bride hide most of the background under them.
  background_->setCoveredBy({popup_, playButton_, character_});
  // The words are drawn over the board and its rays: the ribbon and the fat letters hide parts of both.
  popup_->setCoveredBy({titleWords_[0], titleWords_[1], titleWords_[2], titleWords_[3]});
  rays_->setCoveredBy({titleWords_[0], titleWords_[1], titleWords_[2], titleWords_[3]});

  sparkle_ = ParticleSystem::create("MV_ToolCompleteParticle.plist");
  sparkle_->setPosition(kParkingPoint);
  setDesignScale(sparkle_, 1);
  // Kept stopped and parked until Play is tapped, which moves it to the button and restarts it.
  sparkle_->stopSystem();
  addChild(sparkle_, 20);

  listenToTouches();

  Touch_Disable();
  scheduleOnce([this](float dt) { Touch_Enable(dt); }, 1.0f, "Touch_Enable");
  scheduleOnce([this](float dt) { KeyBackOn(dt); }, 2.0f, "KeyBackOn");

  followBannerSqueeze();

  Title_Sound();
  return true;
}

void Main_Screen::Title_Effect() {
  AudioEngine::instance().playEffect("Zelvora.mp3");
  // Each pulse takes 0.4 s and each word waits 0.4 s longer than the one before, so they swell in
  // turn and the last is done after 1.2 s.
  const float waits[3] = {0, 0.4f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    std::vector<FiniteTimeAction*> steps;
    if (waits[i] > 0) steps.push_back(DelayTime::create(waits[i]));
    // Plain 1.1 and 1, without the design scale that the buttons' pulses multiply in.
    steps.push_back(ScaleTo::create(0.2f, 1.1f));
    steps.push_back(ScaleTo::create(0.2f, 1.0f));
    titleWords_[i]->runAction(Sequence::create(steps));
  }
}

void Main_Screen::Replace_Level() { Director::instance().replaceScene(loading_add::createScene(), 1.0f); }

void Main_Screen::MoreAppCall() { AdServiceBridge::Show_MoreGames(); }

void Main_Screen::Title_Sound() { AudioEngine::instance().playEffect("title_vocal.mp3"); }

bool Main_Screen::onTouchBegan(Touch* touch, Event*) {
  const Vec2 p = record(touch);
  AudioEngine& audio = AudioEngine::instance();
  const float sx = designScaleX(), sy = designScaleY();

  // The order decides where boxes overlap: a point on both the board and the speaker, star or Play
  // goes to the button, but the board comes before More Games.
  if (speakerButton_->getBoundingBox().containsPoint(p)) {
    pulse(speakerButton_, 1.1f, 0.3f);
    if (music == 0) {
      music = 1;
      speakerButton_->setTexture("Main_Speaker_ON.png");
    } else {
      music = 0;
      speakerButton_->setTexture("Main_Speaker_Off.png");
    }
    // Back on at the launch volumes, so the music is as soft as it started.
    applySoundVolumes(music == 1);
    Tap_Sound();
  } else if (starButton_->getBoundingBox().containsPoint(p) && starButton_->getOpacity() == 255) {
    // The branch asks for exactly 255, so 250 shuts out taps with hardly a visible change. The
    // last step of the sequence restores it after 0.6 s; without that step the star would stay
    // deaf.
    starButton_->setOpacity(250);  // busy until the pulse is over
    Tap_Sound();
    starButton_->runAction(Sequence::create({ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                             ScaleTo::create(0.3f, sx, sy), FadeTo::create(0, 255)}));
    BridgeClass::RateGame();
  } else if (playButton_->getBoundingBox().containsPoint(p)) {
    Tap_Sound();
    sparkle_->setPosition(playButton_->getPosition());
    sparkle_->resetSystem();
    audio.playEffect("tool_particle.mp3");
    // Not turned on again here: a second tap during the 0.4 s pulse or the transition would start
    // another scene change.
    Touch_Disable();
    playButton_->runAction(
        Sequence::create({ScaleTo::create(0.2f, 0.9f * sx, 0.9f * sy), ScaleTo::create(0.2f, sx, sy),
                          CallFunc::create([this] { Replace_Level(); })}));
  } else if (popup_->getBoundingBox().containsPoint(p)) {
    // The tilt takes 0.8 s and the words' pulse 1.2 s more, so both are over after 2 s, within the
    // 3 s that touches stay off. A new tap therefore cannot add a second tilt to a running one.
    popup_->runAction(
        Sequence::create({RotateTo::create(0.2f, 10), RotateTo::create(0.2f, 0), RotateTo::create(0.2f, -10),
                          RotateTo::create(0.2f, 0), CallFunc::create([this] { Title_Effect(); })}));
    Touch_Disable();
    scheduleOnce([this](float dt) { Touch_Enable(dt); }, 3.0f, "Touch_Enable");
    Title_Sound();
  } else if (moreGamesButton_->getBoundingBox().containsPoint(p)) {
    Tap_Sound();
    Touch_Disable();
    // Input comes back before MoreAppCall, so the title can be used again whatever that call
    // brings up.
    moreGamesButton_->runAction(Sequence::create(
        {ScaleTo::create(0.2f, 0.9f * sx, 0.9f * sy), ScaleTo::create(0.2f, sx, sy),
         CallFunc::create([this] { Touch_Enable(); }), CallFunc::create([this] { MoreAppCall(); })}));
  }
  return true;
}

void Main_Screen::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::kBack) BridgeClass::exitGame();
}
