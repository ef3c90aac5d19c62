// Feeds arbitrary bytes to the particle definition reader, then runs what it
// accepted through a few simulation steps and the quad builder, since a
// config the reader lets through must be safe to play.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/particles/particle_quads.h"
#include "engine/particles/particle_simulation.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ParticleConfig config = eng::ParticleConfig::fromPlist(data, size, "fuzz.plist");
  if (config.empty()) return 0;
  // The pool limit itself is covered by the unit tests; a small pool keeps
  // the fuzzer fast without skipping any code path.
  config.maxParticles = std::min(config.maxParticles, 64);
  eng::Random random;
  eng::ParticleSimulation sim(config, random);
  sim.setEmitterTransform({-1, 0, 0, 2, 100, 100});
  std::vector<eng::V3F_C4B_T2F_Quad> quads;
  for (int i = 0; i < 8; ++i) {
    sim.step(1.0f / 60.0f);
    if (i == 4) sim.reset();
    quads.clear();
    eng::appendParticleQuads(sim.particles(), eng::AffineTransform::identity(), 0.5f, quads);
  }
  sim.stop();
  sim.step(1.0f);
  return 0;
}
