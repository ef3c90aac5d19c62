/*
 * Steps a ParticleSimulation by hand and checks how it emits, moves and retires particles. The
 * tests fill a ParticleConfig, build the simulation from it and a Random, and call step with a
 * fixed frame time, so the expected values follow from counting frames. A particle is born and
 * moved once within the same step, so 59 further steps complete its first second. stop ends
 * emission but lets live particles finish; reset clears them and starts the clock again.
 */
#include "engine/particles/particle_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Sixty steps make one second, so run(sim, 30) covers half a second.
constexpr float kDt = 1.0f / 60.0f;

// A plain effect with no spread, so that each test sets only what it checks.
ParticleConfig baseConfig() {
  ParticleConfig c;
  c.valid = true;
  c.maxParticles = 100;
  c.lifespan = 1;
  c.emissionRate = 100;
  // A negative duration emits until stop is called.
  c.duration = -1;
  c.startSize = c.finishSize = 10;
  c.startColor = {1, 1, 1, 1};
  c.finishColor = {1, 1, 1, 1};
  return c;
}

void run(ParticleSimulation& sim, int frames) {
  for (int i = 0; i < frames; ++i) sim.step(kDt);
}

TEST(ParticleSimulation, EmitsAtTheRateUpToThePoolSize) {
  Random rng;
  ParticleSimulation sim(baseConfig(), rng);
  run(sim, 30);
  // 30 steps are 0.5 s, and 0.5 * 100 = 50 births, none of them old enough to die. The tolerance
  // of one allows for rounding in the summed steps.
  EXPECT_NEAR(double(sim.particleCount()), 50.0, 1.0);

  ParticleConfig small = baseConfig();
  small.maxParticles = 10;
  // About 167 births fall due in each step against 10 places, so the limit is checked after every
  // step, also while particles die and are replaced.
  small.emissionRate = 10000;
  ParticleSimulation full(small, rng);
  for (int i = 0; i < 120; ++i) {
    full.step(kDt);
    ASSERT_LE(full.particleCount(), 10u);
  }
  EXPECT_EQ(full.particleCount(), 10u);
}

TEST(ParticleSimulation, SteadyStateHoldsThePoolWhenTheRateComesFromTheLifespan) {
  Random rng;
  ParticleConfig c = baseConfig();
  c.maxParticles = 60;
  c.lifespan = 0.5f;
  c.emissionRate = 120;  // what the reader derives: max / lifespan
  ParticleSimulation sim(c, rng);
  run(sim, 600);
  // Two births a step and a life of 30 steps balance at 60 particles. The lower bound leaves room
  // for places that stand empty for a step or so between a death and the next birth.
  EXPECT_GE(sim.particleCount(), 55u);
  EXPECT_LE(sim.particleCount(), 60u);
}

TEST(ParticleSimulation, DurationStopsEmissionAndTheEffectFinishesAfterTheLastLife) {
  Random rng;
  ParticleConfig c = baseConfig();
  c.duration = 0.1f;
  c.lifespan = 0.5f;
  ParticleSimulation sim(c, rng);
  run(sim, 6);  // 0.1 s
  EXPECT_FALSE(sim.isActive());
  const size_t born = sim.particleCount();
  EXPECT_GT(born, 0u);
  run(sim, 20);
  EXPECT_LE(sim.particleCount(), born);  // nothing new
  EXPECT_FALSE(sim.finished());
  // 6 + 20 + 12 = 38 steps, or 0.63 s, so even a particle born at 0.1 s has used up its 0.5 s.
  run(sim, 12);  // past 0.1 + 0.5 s
  EXPECT_EQ(sim.particleCount(), 0u);
  EXPECT_TRUE(sim.finished());
}

TEST(ParticleSimulation, EndlessEffectRunsUntilStoppedAndThenFinishes) {
  Random rng;
  ParticleSimulation sim(baseConfig(), rng);
  run(sim, 600);
  EXPECT_TRUE(sim.isActive());
  EXPECT_FALSE(sim.finished());
  sim.stop();
  const size_t live = sim.particleCount();
  EXPECT_GT(live, 0u);
  sim.step(kDt);
  EXPECT_LE(sim.particleCount(), live);
  EXPECT_FALSE(sim.finished());  // existing particles live on
  // With the step above this makes 62 steps since stop, just over the one-second life of the
  // youngest particle.
  run(sim, 61);
  EXPECT_TRUE(sim.finished());
}

TEST(ParticleSimulation, ResetStartsOverWhileRunningAndAfterFinishing) {
  Random rng;
  ParticleConfig c = baseConfig();
  c.duration = 0.5f;
  ParticleSimulation sim(c, rng);
  run(sim, 20);
  ASSERT_GT(sim.particleCount(), 0u);
  sim.reset();
  EXPECT_EQ(sim.particleCount(), 0u);
  EXPECT_FLOAT_EQ(sim.elapsed(), 0);
  EXPECT_TRUE(sim.isActive());
  // The duration counts from the restart: still emitting 0.4 s later.
  run(sim, 24);
  // Without a fresh clock this would be step 44, or 0.73 s, and past the duration of 0.5 s.
  EXPECT_TRUE(sim.isActive());
  run(sim, 120);
  EXPECT_TRUE(sim.finished());
  sim.reset();
  EXPECT_FALSE(sim.finished());
  sim.step(kDt);
  EXPECT_GT(sim.particleCount(), 0u);

  // A stopped effect stays quiet until reset.
  sim.stop();
  run(sim, 120);
  EXPECT_TRUE(sim.finished());
  run(sim, 10);
  EXPECT_EQ(sim.particleCount(), 0u);
}

ParticleConfig single(ParticleConfig c) {
  // A rate of 60 gives exactly one birth in the first step, and the pool of one blocks further
  // births while that particle lives.
  c.maxParticles = 1;
  c.emissionRate = 60;
  return c;
}

// One particle, born (and moved once) in the first step, followed over its life.
struct OneParticle {
  // rng must stay declared before sim: members are constructed in declaration order, and sim's
  // constructor is handed rng.
  Random rng;
  ParticleSimulation sim;
  explicit OneParticle(const ParticleConfig& c) : sim(single(c), rng) { sim.step(kDt); }
  const Particle& p() const { return sim.particles().at(0); }
};

TEST(ParticleSimulation, GravityModeIntegratesSpeedAngleAndGravity) {
  ParticleConfig c = baseConfig();
  c.lifespan = 10;
  c.angle = 90;
  c.speed = 100;
  c.gravity = {30, 0};
  OneParticle one(c);
  run(one.sim, 59);  // one second in all
  EXPECT_NEAR(one.p().velocity.x, 30, 1e-3);
  EXPECT_NEAR(one.p().velocity.y, 100, 1e-3);
  EXPECT_NEAR(one.p().pos.y, 100, 1e-2);
  // Adding up 60 steps gives 15.25 if the speed is updated before the position and 14.75 if after,
  // so the tolerance accepts either order.
  EXPECT_NEAR(one.p().pos.x, 15, 0.5);  // 1/2 g t^2, step-integrated
}

TEST(ParticleSimulation, RadialAccelerationPushesOutwardsTangentialTurnsCounterClockwise) {
  ParticleConfig c = baseConfig();
  c.lifespan = 10;
  c.angle = 0;
  c.speed = 10;
  c.radialAccel = 100;
  OneParticle radial(c);
  run(radial.sim, 59);
  // 10 + 100 * 1 s = 110. At its birthplace the particle has no outward direction, and one step
  // without the push costs 100 / 60 = 1.67, which the tolerance of 2 covers.
  EXPECT_NEAR(radial.p().velocity.x, 110, 2);
  EXPECT_NEAR(radial.p().velocity.y, 0, 1e-4);

  c.radialAccel = 0;
  c.tangentialAccel = 50;
  OneParticle tangential(c);
  run(tangential.sim, 30);
  // Only lower bounds are checked, because the push turns along with the particle's direction from
  // the emitter and has no simple closed value.
  EXPECT_GT(tangential.p().velocity.y, 10);
  EXPECT_GT(tangential.p().pos.y, 0);
}

TEST(ParticleSimulation, RadiusModeCirclesFromMaxToMinRadius) {
  ParticleConfig c = baseConfig();
  c.emitterType = ParticleConfig::EmitterType::Radius;
  c.lifespan = 1;
  c.angle = 0;
  c.maxRadius = 100;
  c.minRadius = 0;
  c.rotatePerSecond = 90;
  OneParticle one(c);
  // Born at radius 100, angle 0, then one step on.
  run(one.sim, 29);  // 0.5 s after birth
  const Vec2 pos = one.p().pos;
  // Halfway through its life the radius has gone from 100 to 50, and 90 degrees a second has
  // turned the particle by 45.
  EXPECT_NEAR(pos.length(), 50, 0.5);
  EXPECT_NEAR(std::atan2(pos.y, pos.x) * 180 / 3.14159265f, 45, 0.5);
}

TEST(ParticleSimulation, SizeColourAndRotationMoveLinearlyToTheirEndValues) {
  ParticleConfig c = baseConfig();
  c.lifespan = 1;
  c.startSize = 40;
  c.finishSize = 0;
  c.startColor = {1, 0, 0, 1};
  c.finishColor = {0, 0, 1, 0};
  c.rotationStart = 0;
  c.rotationEnd = 180;
  OneParticle one(c);
  run(one.sim, 29);  // half a life after birth
  EXPECT_NEAR(one.p().size, 20, 0.2);
  EXPECT_NEAR(one.p().color.r, 0.5, 0.01);
  EXPECT_NEAR(one.p().color.b, 0.5, 0.01);
  EXPECT_NEAR(one.p().color.a, 0.5, 0.01);
  EXPECT_NEAR(one.p().rotation, 90, 1);

  // The constant is a marker, not a size: the particle must hold 40 for life instead of moving
  // towards the marker's value.
  c.finishSize = ParticleConfig::kSizeSameAsStart;
  OneParticle same(c);
  run(same.sim, 29);
  EXPECT_FLOAT_EQ(same.p().size, 40);
}

TEST(ParticleSimulation, VariancesSpreadWithinTheirRangeAndRepeatForTheSameSeed) {
  ParticleConfig c = baseConfig();
  c.maxParticles = 500;
  // 30000 a second is 500 in one step, so a single step fills the pool and gives the whole sample
  // to measure.
  c.emissionRate = 500 * 60;
  c.startSize = 20;
  c.startSizeVar = 5;
  c.finishSize = ParticleConfig::kSizeSameAsStart;
  c.lifespan = 2;
  c.lifespanVar = 1;
  c.startColorVar = {0.5f, 0, 0, 0};
  c.sourcePositionVar = {10, 0};
  // Each simulation needs its own generator; sharing one would hand them different parts of the
  // same sequence and the comparison below would fail.
  Random a, b;
  a.seed(7);
  b.seed(7);
  ParticleSimulation sa(c, a), sb(c, b);
  sa.step(kDt);
  sb.step(kDt);
  ASSERT_EQ(sa.particleCount(), 500u);
  float minSize = 1e9f, maxSize = 0, minX = 1e9f, maxX = -1e9f;
  for (size_t i = 0; i < sa.particleCount(); ++i) {
    const Particle& p = sa.particles()[i];
    minSize = std::min(minSize, p.size);
    maxSize = std::max(maxSize, p.size);
    minX = std::min(minX, p.start.x);
    maxX = std::max(maxX, p.start.x);
    // The shortest life is 2 - 1 = 1 s, and the step of birth has already taken one frame off it.
    EXPECT_GE(p.timeToLive, 1 - kDt);
    EXPECT_LE(p.timeToLive, 3);
    EXPECT_GE(p.color.r, 0.5f);  // 1 +- 0.5, clamped to 1
    EXPECT_LE(p.color.r, 1.0f);
    EXPECT_EQ(p.size, sb.particles()[i].size);
  }
  EXPECT_GE(minSize, 15);
  EXPECT_LE(maxSize, 25);
  // Sizes can span 15 to 25, so 500 draws should cover well over 8 of those 10; a variance that
  // was ignored would give 0.
  EXPECT_GT(maxSize - minSize, 8);  // it really spreads
  EXPECT_GE(minX, -10);
  EXPECT_LE(maxX, 10);
  EXPECT_GT(maxX - minX, 15);
}

TEST(ParticleSimulation, ParticlesKeepTheFrameTheyWereBornIn) {
  Random rng;
  ParticleConfig c = baseConfig();
  c.maxParticles = 2;
  // One birth a step, so the two particles are born under different emitter transforms.
  c.emissionRate = 60;
  c.lifespan = 10;
  ParticleSimulation sim(c, rng);
  sim.setEmitterTransform({1, 0, 0, 1, 100, 50});
  sim.step(kDt);
  sim.setEmitterTransform({2, 0, 0, 2, 500, 0});  // the emitter moved and grew
  sim.step(kDt);
  ASSERT_EQ(sim.particleCount(), 2u);
  EXPECT_EQ(sim.particles()[0].birth.tx, 100);
  EXPECT_EQ(sim.particles()[0].birth.a, 1);
  EXPECT_EQ(sim.particles()[1].birth.tx, 500);
  EXPECT_EQ(sim.particles()[1].birth.a, 2);
}

TEST(ParticleSimulation, EmptyConfigAndBadStepsDoNothing) {
  Random rng;
  ParticleSimulation empty(ParticleConfig{}, rng);
  run(empty, 60);
  EXPECT_EQ(empty.particleCount(), 0u);

  ParticleSimulation sim(baseConfig(), rng);
  // Steps that are zero, negative or not finite must be dropped before they reach the clock: a NaN
  // added to elapsed would stay there, since any sum with NaN is NaN.
  for (float dt : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity()})
    sim.step(dt);
  EXPECT_EQ(sim.particleCount(), 0u);
  EXPECT_FLOAT_EQ(sim.elapsed(), 0);
  // A very long step fills the pool once; its particles are past their life at once.
  sim.step(1e30f);
  EXPECT_LE(sim.particleCount(), 100u);
  sim.step(kDt);
  EXPECT_LE(sim.particleCount(), 100u);

  ParticleConfig dead = baseConfig();
  dead.lifespan = 0;  // born dead: never added
  ParticleSimulation none(dead, rng);
  run(none, 10);
  EXPECT_EQ(none.particleCount(), 0u);
}

TEST(ParticleSimulation, ExtremeConfigStaysFinite) {
  Random rng;
  ParticleConfig c = baseConfig();
  c.maxParticles = ParticleConfig::kMaxParticles;
  c.emissionRate = ParticleConfig::kMaxMagnitude;
  c.lifespan = ParticleConfig::kMaxLifespan;
  c.speed = c.radialAccel = c.tangentialAccel = ParticleConfig::kMaxMagnitude;
  c.gravity = {ParticleConfig::kMaxMagnitude, -ParticleConfig::kMaxMagnitude};
  c.startSize = c.finishSize = ParticleConfig::kMaxMagnitude;
  ParticleSimulation sim(c, rng);
  run(sim, 120);
  ASSERT_EQ(sim.particleCount(), size_t(ParticleConfig::kMaxParticles));
  for (const Particle& p : sim.particles()) {
    // Overflow would show up as infinity, and subtracting infinities as NaN; isfinite rejects
    // both.
    ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y));
    ASSERT_TRUE(std::isfinite(p.size));
  }
}

}  // namespace
}  // namespace eng
