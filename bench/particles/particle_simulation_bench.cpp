/*
 * Times two stages of a particle system apart: advancing the simulation, and turning its particles
 * into quads. Both warm up a simulation from the same config before timing, and report throughput
 * per particle.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/particles/particle_quads.h"
#include "engine/particles/particle_simulation.h"

namespace {

// A busy sparkle: a full pool of particles with every acceleration on.
eng::ParticleConfig busyConfig(int particles) {
  eng::ParticleConfig c;
  c.valid = true;
  c.maxParticles = particles;
  c.lifespan = 1;
  c.lifespanVar = 0.3f;
  // Emission times mean lifespan equals the pool size: 1000 per second for 1 s keeps about 1000
  // alive.
  c.emissionRate = float(particles);
  c.angleVar = 180;
  c.speed = 150;
  c.speedVar = 40;
  c.gravity = {0, -200};
  c.radialAccel = -20;
  c.tangentialAccel = 30;
  c.startSize = 24;
  c.finishSize = 4;
  c.rotationEnd = 180;
  return c;
}

void BM_ParticleStep(benchmark::State& state) {
  eng::Random random;
  eng::ParticleSimulation sim(busyConfig(int(state.range(0))), random);
  // 120 steps of 1/60 s simulate 2 s, longer than the 1 s lifespan plus its 0.3 variance, so
  // timing starts after the initial fill.
  for (int i = 0; i < 120; ++i) sim.step(1.0f / 60);
  for (auto _ : state) {
    sim.step(1.0f / 60);
    benchmark::DoNotOptimize(sim.particles().data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sim.particleCount()));
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ParticleQuads(benchmark::State& state) {
  eng::Random random;
  eng::ParticleSimulation sim(busyConfig(int(state.range(0))), random);
  for (int i = 0; i < 120; ++i) sim.step(1.0f / 60);
  std::vector<eng::V3F_C4B_T2F_Quad> quads;
  for (auto _ : state) {
    // Keeps the capacity, so later iterations time the quad building rather than vector growth;
    // without it quads would pile up.
    quads.clear();
    eng::appendParticleQuads(sim.particles(), eng::AffineTransform::identity(), 1, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sim.particleCount()));
}
BENCHMARK(BM_ParticleQuads)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
