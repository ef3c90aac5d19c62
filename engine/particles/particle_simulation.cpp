/*
 * Runs the life of an effect's particles on a pool bounded by maxParticles. Each step first emits
 * what the rate has made due, then checks the duration, then ages, moves or removes the particles,
 * so newborns already advance by the same dt. emit draws the random start values and turns start
 * and end values into per-second changes, which advance merely adds up. Both branch on the emitter
 * type in the same config, because each mode fills and reads its own particle fields.
 */
#include "engine/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Color4F clampColor(Color4F c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
          std::clamp(c.a, 0.f, 1.f)};
}
}  // namespace

ParticleSimulation::ParticleSimulation(ParticleConfig config, Random& random)
    : config_(std::move(config)), random_(random) {
  // Emission never exceeds this capacity, so the pool does not reallocate while running.
  particles_.reserve(static_cast<size_t>(std::max(config_.maxParticles, 0)));
}

void ParticleSimulation::stop() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSimulation::reset() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSimulation::step(float dt) {
  // The negated comparison also catches NaN, which would otherwise spread into the counters and
  // positions.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  const size_t capacity = static_cast<size_t>(std::max(config_.maxParticles, 0));

  if (active_ && config_.emissionRate > 0) {
    // Whole particles due by now; the fraction carries over to the next step.
    // What does not fit into the pool is dropped rather than saved up, so a
    // full pool never bursts later.
    emitCounter_ += dt * config_.emissionRate;
    // More than the pool can take is dropped anyway; the cap also keeps the
    // count finite for a very long step.
    const float cap = float(capacity) + 1;
    if (!(emitCounter_ < cap)) emitCounter_ = cap;
    // With 0.6 carried over, a rate of 30 and dt of 0.05, the counter reaches 2.1: two particles
    // are due and 0.1 remains.
    const float due = std::floor(emitCounter_);
    emitCounter_ -= due;
    const size_t room = capacity - std::min(capacity, particles_.size());
    const size_t n = std::min(room, static_cast<size_t>(std::min(due, float(capacity))));
    for (size_t i = 0; i < n; ++i) emit();
  }
  if (active_) {
    elapsed_ += dt;
    // Tested after emission, so a duration of 0 still emits for one step; a negative duration
    // never ends by itself.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stop();
  }

  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Order does not matter for additive sparkles and keeps removal O(1).
      p = particles_.back();
      particles_.pop_back();
      // The index stays put because this slot now holds the former last particle, which has not
      // been aged yet.
      continue;
    }
    advance(p, dt);
    ++i;
  }
}

void ParticleSimulation::emit() {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.f, c.lifespan + c.lifespanVar * spread());
  // Besides saving work, this keeps the divisions by life below away from zero.
  if (p.timeToLive <= 0) return;  // would die before it is ever seen
  const float life = p.timeToLive;

  p.birth = emitter_;
  p.start = {c.sourcePositionVar.x * spread(), c.sourcePositionVar.y * spread()};
  p.pos = p.start;

  const float startSize = std::max(0.f, c.startSize + c.startSizeVar * spread());
  float endSize = startSize;
  // Exactly -1 is the marker; the finish variance is then ignored and the size stays constant.
  if (c.finishSize != ParticleConfig::kSizeSameAsStart)
    endSize = std::max(0.f, c.finishSize + c.finishSizeVar * spread());
  p.size = startSize;
  // The change is spread evenly over the life: from 10 to 4 points in 2 seconds is -3 per second.
  p.sizeDelta = (endSize - startSize) / life;

  const float rot0 = c.rotationStart + c.rotationStartVar * spread();
  const float rot1 = c.rotationEnd + c.rotationEndVar * spread();
  p.rotation = rot0;
  p.rotationDelta = (rot1 - rot0) / life;

  // Each channel gets its own random draw. Clamping both end colours before taking their
  // difference keeps the fade between values that can be shown.
  auto vary = [&](const Color4F& base, const Color4F& var) {
    const float r = base.r + var.r * spread();
    const float g = base.g + var.g * spread();
    const float b = base.b + var.b * spread();
    const float a = base.a + var.a * spread();
    return clampColor({r, g, b, a});
  };
  const Color4F c0 = vary(c.startColor, c.startColorVar);
  const Color4F c1 = vary(c.finishColor, c.finishColorVar);
  p.color = c0;
  p.colorDelta = {(c1.r - c0.r) / life, (c1.g - c0.g) / life, (c1.b - c0.b) / life, (c1.a - c0.a) / life};

  const float angle = (c.angle + c.angleVar * spread()) * kDegToRad;
  if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
    const float speed = c.speed + c.speedVar * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
  } else {
    const float r0 = std::max(0.f, c.maxRadius + c.maxRadiusVar * spread());
    const float r1 = std::max(0.f, c.minRadius + c.minRadiusVar * spread());
    p.angle = angle;
    p.angularSpeed = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
    p.radius = r0;
    p.radiusDelta = (r1 - r0) / life;
    // Placed on the circle at once, since start is only its centre.
    p.pos = p.start + Vec2(std::cos(angle) * r0, std::sin(angle) * r0);
  }
  particles_.push_back(p);
}

void ParticleSimulation::advance(Particle& p, float dt) const {
  const ParticleConfig& c = config_;
  if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
    // Radial pushes away from the emitter's anchor, tangential turns
    // counter-clockwise around it; at the anchor itself neither has a direction.
    Vec2 radial;
    const float len = p.pos.length();
    if (len > 0) radial = p.pos * (1.0f / len);
    // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
    // Velocity is updated before position, so the move uses the new velocity; swapping the two
    // lines changes every accelerated path.
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
  } else {
    p.angle += p.angularSpeed * dt;
    // Held at zero, as a negative radius would put the particle on the opposite side of the
    // circle.
    p.radius = std::max(0.f, p.radius + p.radiusDelta * dt);
    p.pos = p.start + Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
  }
  p.size = std::max(0.f, p.size + p.sizeDelta * dt);
  p.rotation += p.rotationDelta * dt;
  p.color = clampColor({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                        p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
}

}  // namespace eng
