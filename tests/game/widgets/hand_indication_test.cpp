#include "game/widgets/hand_indication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/file_utils.h"
#include "engine/events/event_listener.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "game/app/design_scale.h"
#include "game/app/game_globals.h"
#include "tests/assets/uncatalogued_requests.h"
#include "tests/engine/base/frame_fixture.h"

namespace {

using core_test::kFrame;
using eng::Sprite;
using eng::Vec2;

constexpr Vec2 kPark = kParkingPoint;
// The leg care phase's first hint: from the tool on the strip to the leg.
constexpr Vec2 kStrip{384, 80}, kLeg{454.88f, 559.92f};

bool parked(const eng::Node* n) { return n->getPosition() == kPark; }

class HandIndicationTest : public core_test::FrameTest {
 protected:
  void SetUp() override {
    settleSharedRenderState();
    FrameTest::SetUp();
    eng::FileUtils::instance().setAssetRoot(TAMBUREL_ASSET_DIR);
    eng::AudioEngine::instance().setObserver([this](const eng::AudioEngine::Call& c) {
      if (c.op == "effect") effects.push_back(c);
    });
    uncatalogued = std::make_unique<UncataloguedRequests>();
    phase = runLayerScene();
    hint = Hand_Indication::create();
    ASSERT_NE(hint, nullptr);
    phase->addChild(hint, 1000);
  }
  void TearDown() override {
    EXPECT_TRUE(uncatalogued->names().empty()) << uncatalogued->summary();
    uncatalogued.reset();
    director().reset();
    eng::TextureCache::instance().removeAll();
    FrameTest::TearDown();
  }

  void seconds(double s) { frames(int(s * 60 + 0.5)); }

  eng::Layer* phase = nullptr;
  Hand_Indication* hint = nullptr;
  std::vector<eng::AudioEngine::Call> effects;
  std::unique_ptr<UncataloguedRequests> uncatalogued;
};

TEST_F(HandIndicationTest, StartsWithEverythingHiddenAndParked) {
  Sprite* hand = hint->getHand();
  EXPECT_EQ(hand->getFileName(), "Hand_Indication.png");
  EXPECT_EQ(hand->getContentSize().width, 110);  // the real image was found
  EXPECT_EQ(hand->getAnchorPoint(), Vec2(0.3f, 1.0f));
  EXPECT_EQ(hand->getScaleX(), 0);
  EXPECT_EQ(hand->getScaleY(), 0);
  EXPECT_EQ(hint->getFirstRing()->getFileName(), "Round_indication.png");
  EXPECT_EQ(hint->getFirstRing()->getScaleX(), designScaleX());
  EXPECT_EQ(hint->getSecondRing()->getScaleY(), 0);
  for (Sprite* s : {hand, hint->getFirstRing(), hint->getSecondRing()}) {
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_TRUE(parked(s));
  }
  EXPECT_EQ(hint->getParticleSystem(), nullptr);
  hint->HideHand();  // harmless on a hidden hand
  EXPECT_TRUE(parked(hand));
}

TEST_F(HandIndicationTest, ThePhasePointerNeverOutlivesTheLayer) {
  phase2_hand_indication = hint;
  phase->removeChild(hint);
  frames(1);  // the last reference goes with the frame's pool
  EXPECT_EQ(phase2_hand_indication, nullptr);
}

// The leg care phase's hint, frame by frame: shows up after the delay, glides
// strip -> leg -> strip at a steady pace, and never blinks out on the way.
TEST_F(HandIndicationTest, TowWayMoveGlidesBackAndForthVisibleUntilHidden) {
  hint->TowWayMove(kStrip, kLeg, 45, 2.0f, 1.0f, -1);
  Sprite* hand = hint->getHand();
  EXPECT_EQ(hand->getPosition(), kStrip);
  EXPECT_EQ(hand->getRotation(), 45);
  EXPECT_FLOAT_EQ(hand->getScaleX(), meanDesignScale());
  EXPECT_FLOAT_EQ(hand->getScaleY(), meanDesignScale());

  auto expected = [](double t) {  // the glide, t seconds after the call
    const double lap = std::fmod(std::max(0.0, t - 2.0), 2.0);
    const double k = lap < 1.0 ? lap : 2.0 - lap;
    return kStrip + (kLeg - kStrip) * float(k);
  };
  const float oneFrameOfTravel = (kLeg - kStrip).length() * kFrame + 0.01f;
  for (int f = 1; f <= 60 * 12; ++f) {
    frames(1);
    const double t = f * double(kFrame);
    if (t < 2.0 - 1.5 * kFrame) {
      ASSERT_EQ(hand->getOpacity(), 0) << "shown early at " << t;
      ASSERT_EQ(hand->getPosition(), kStrip);
    } else if (t > 2.0 + 1.5 * kFrame) {
      ASSERT_EQ(hand->getOpacity(), 255) << "not visible at " << t;
      ASSERT_LE((hand->getPosition() - expected(t)).length(), oneFrameOfTravel) << "off the glide at " << t;
    }
  }
  // A count of -1: still gliding ten minutes on.
  seconds(600);
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_FALSE(parked(hand));
  EXPECT_GT(hand->getNumberOfRunningActions(), 0);

  hint->HideHand();
  EXPECT_EQ(hand->getOpacity(), 0);
  EXPECT_TRUE(parked(hand));
  EXPECT_EQ(hand->getNumberOfRunningActions(), 0);
  seconds(3);
  EXPECT_TRUE(parked(hand));
}

TEST_F(HandIndicationTest, RingsPulseWithoutEndUntilHidden) {
  const float m = meanDesignScale();
  hint->Round1Indi1({300, 400}, 0, -1);
  hint->Round1Indi2({500, 400}, 0, -1);
  seconds(0.1 + 0.4);
  // The second ring grows from nothing; the first from the design scale.
  EXPECT_NEAR(hint->getFirstRing()->getScaleX(), 1.1f * m, 1e-3f);
  EXPECT_NEAR(hint->getSecondRing()->getScaleX(), 1.1f * m, 1e-3f);
  seconds(0.4);
  EXPECT_NEAR(hint->getSecondRing()->getScaleX(), 0.9f * m, 1e-3f);
  seconds(300);
  for (Sprite* ring : {hint->getFirstRing(), hint->getSecondRing()}) {
    EXPECT_EQ(ring->getOpacity(), 255);
    EXPECT_FALSE(parked(ring));
  }
  hint->HideRound1();
  EXPECT_TRUE(parked(hint->getFirstRing()));
  EXPECT_FALSE(parked(hint->getSecondRing()));  // each ring has its own hide
  hint->HideRound2();
  EXPECT_TRUE(parked(hint->getSecondRing()));
  EXPECT_EQ(hint->getSecondRing()->getOpacity(), 0);
}

// Every routine with a finite count shows its sprite, then leaves it as the
// hide routines would: invisible, parked, idle.
TEST_F(HandIndicationTest, EveryFiniteRoutineEndsInvisibleAndParked) {
  const Vec2 a{200, 300}, b{500, 700}, c{600, 200};
  struct Case {
    const char* name;
    std::function<void(Hand_Indication&)> start;
    std::function<Sprite*(Hand_Indication&)> sprite;
    double seconds;           // delay 0.5 and two passes
    bool fadesBetweenPasses;  // fades out at the end of each pass
  } cases[] = {
      {"OneWayMove", [&](Hand_Indication& h) { h.OneWayMove(a, b, 30, 0.5f, 1.2f, 2); },
       [](Hand_Indication& h) { return h.getHand(); }, 0.5 + 2 * 1.5, true},
      {"TowWayMove", [&](Hand_Indication& h) { h.TowWayMove(a, b, 30, 0.5f, 1.2f, 2); },
       [](Hand_Indication& h) { return h.getHand(); }, 0.5 + 2 * 2.0, false},
      {"TowMove", [&](Hand_Indication& h) { h.TowMove(a, b, c, 30, 0.5f, 1.2f, 2); },
       [](Hand_Indication& h) { return h.getHand(); }, 0.5 + 2 * 2.5, true},
      {"Blink", [&](Hand_Indication& h) { h.Blink(a, 30, 0.5f, 1.2f, 2); },
       [](Hand_Indication& h) { return h.getHand(); }, 0.5 + 2 * 1.0, true},
      {"Round1Indi1", [&](Hand_Indication& h) { h.Round1Indi1(a, 0.5f, 2); },
       [](Hand_Indication& h) { return h.getFirstRing(); }, 0.5 + 0.1 + 2 * 0.8, false},
      {"Round1Indi2", [&](Hand_Indication& h) { h.Round1Indi2(a, 0.5f, 2); },
       [](Hand_Indication& h) { return h.getSecondRing(); }, 0.5 + 0.1 + 2 * 0.8, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.start(*hint);
    Sprite* s = k.sprite(*hint);
    if (s == hint->getHand()) {
      EXPECT_EQ(s->getRotation(), 30);
      EXPECT_FLOAT_EQ(s->getScaleX(), 1.2f * meanDesignScale());
    }
    int shown = 0, dimmest = 255;
    const int runFrames = int(k.seconds * 60 + 0.5);
    for (int f = 1; f < runFrames - 2; ++f) {
      frames(1);
      ASSERT_FALSE(parked(s)) << "parked early, frame " << f;
      if (f * kFrame < 0.65f) continue;  // the delay and a ring's fade-in
      if (s->getOpacity() == 255) ++shown;
      dimmest = std::min(dimmest, int(s->getOpacity()));
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(dimmest < 30, k.fadesBetweenPasses) << "dimmest " << dimmest;
    frames(4);
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_TRUE(parked(s));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
  }
}

TEST_F(HandIndicationTest, ParticleBurstsAfterItsDelayUnlessSkipped) {
  hint->Particle({300, 300}, 0.5f, true);
  seconds(1);
  EXPECT_EQ(hint->getParticleSystem(), nullptr);
  EXPECT_EQ(hint->getChildrenCount(), 3u);  // the hand and the two rings
  EXPECT_TRUE(effects.empty());

  hint->Particle({300, 300}, 0.5f, false);
  eng::ParticleSystem* sparkle = hint->getParticleSystem();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->getFileName(), "toolComplete.plist");
  EXPECT_EQ(sparkle->getParent(), hint);
  EXPECT_EQ(sparkle->getPosition(), Vec2(300, 300));
  EXPECT_FLOAT_EQ(sparkle->getScale(), meanDesignScale());
  seconds(0.4);
  EXPECT_EQ(sparkle->getParticleCount(), 0u);  // waits for the delay
  EXPECT_TRUE(effects.empty());
  seconds(0.2);
  EXPECT_GT(sparkle->getParticleCount(), 0u);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].file, "tool_particle.mp3");
  EXPECT_FALSE(effects[0].loop);
  EXPECT_EQ(effects[0].pitch, 1.0f);
  EXPECT_EQ(effects[0].pan, 0.0f);
  EXPECT_EQ(effects[0].gain, 1.0f);
  // A spent sparkle leaves the layer; the pointer to it stays valid.
  seconds(3);
  EXPECT_EQ(hint->getChildrenCount(), 3u);
  EXPECT_TRUE(sparkle->isFinished());
}

// A second sparkle asked for before the first one's delay is over must not
// steal its burst: each bursts where it was asked, once.
TEST_F(HandIndicationTest, OverlappingParticlesEachBurstAtTheirOwnPoint) {
  hint->Particle({100, 100}, 1.0f, false);
  eng::ParticleSystem* first = hint->getParticleSystem();
  seconds(0.5);
  hint->Particle({600, 600}, 1.0f, false);
  eng::ParticleSystem* second = hint->getParticleSystem();
  ASSERT_NE(first, second);
  seconds(0.6);
  EXPECT_GT(first->getParticleCount(), 0u);
  EXPECT_EQ(second->getParticleCount(), 0u);
  seconds(0.5);
  EXPECT_GT(second->getParticleCount(), 0u);
  EXPECT_EQ(effects.size(), 2u);
}

TEST_F(HandIndicationTest, ZoomImageBreathesCountTimesAndStopsOnRequest) {
  const float sx = designScaleX();
  Sprite* thumb = Sprite::create("Round_indication.png");
  phase->addChild(thumb);
  hint->zoom_image(thumb, 0.8f, 2.7f);  // two breaths
  seconds(0.5);
  EXPECT_NEAR(thumb->getScaleX(), 1.1f * 0.8f * sx, 1e-4f);
  seconds(0.5);
  EXPECT_NEAR(thumb->getScaleX(), 0.8f * sx, 1e-4f);
  seconds(1.1);
  EXPECT_EQ(thumb->getNumberOfRunningActions(), 0);
  EXPECT_NEAR(thumb->getScaleY(), 0.8f * designScaleY(), 1e-4f);

  hint->zoom_image(thumb, 1.0f, -1);  // without end
  seconds(120);
  EXPECT_GT(thumb->getNumberOfRunningActions(), 0);
  hint->stop_image_zoom(thumb);
  EXPECT_EQ(thumb->getNumberOfRunningActions(), 0);
  hint->zoom_image(nullptr, 1.0f, 1);
  hint->stop_image_zoom(nullptr);
}

// The layer claims every touch but swallows none: the phase below sees each
// touch whole, whether a hint is showing or not.
TEST_F(HandIndicationTest, TouchesAlwaysReachTheSceneBelow) {
  std::vector<std::string> below;
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    below.push_back("began");
    return true;
  };
  listener->onTouchMoved = [&](eng::Touch*, eng::Event*) { below.push_back("moved"); };
  listener->onTouchEnded = [&](eng::Touch*, eng::Event*) { below.push_back("ended"); };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, phase);

  for (bool showing : {false, true}) {
    if (showing) hint->TowWayMove(kStrip, kLeg, 45, 0, 1, -1);
    frames(30);
    below.clear();
    const Vec2 p = showing ? hint->getHand()->getPosition() : kStrip;  // right on the hand
    dispatcher().touchBegan(1, p);
    frames(1);
    dispatcher().touchMoved(1, p + Vec2(40, 40));
    frames(1);
    dispatcher().touchEnded(1, p + Vec2(40, 40));
    EXPECT_EQ(below, (std::vector<std::string>{"began", "moved", "ended"})) << "hint showing: " << showing;
  }
}

}  // namespace
