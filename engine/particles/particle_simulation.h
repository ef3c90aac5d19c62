#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/random.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_config.h"

namespace eng {

// Emits and moves the particles of one effect; no drawing, no scene graph.
// A new simulation is running: it emits from the first step on.
class ParticleSimulation {
 public:
  explicit ParticleSimulation(ParticleConfig config, Random& random = Random::shared());

  const ParticleConfig& config() const { return config_; }

  // Emitter space -> world, given to particles born from now on.
  void setEmitterTransform(const AffineTransform& t) { emitter_ = t; }
  const AffineTransform& emitterTransform() const { return emitter_; }

  // Advances by dt seconds: emits for the rate and the time left, then ages
  // and moves every particle and drops the dead. dt <= 0, NaN or infinite does nothing.
  void step(float dt);
  // No new particles; the live ones run out their lives.
  void stop();
  // Starts over from the beginning: live particles vanish, the duration
  // counts again from 0 and emission resumes. Works while running, too.
  void reset();

  bool isActive() const { return active_; }  // still emitting
  // Stopped (or its duration is over) and no particle is left.
  bool finished() const { return !active_ && particles_.empty(); }
  float elapsed() const { return elapsed_; }  // seconds since the (re)start
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

 private:
  void emit();
  void advance(Particle& p, float dt) const;
  float spread() { return random_.uniformReal(-1, 1); }

  ParticleConfig config_;
  Random& random_;
  AffineTransform emitter_;
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  bool active_ = true;
};

}  // namespace eng
