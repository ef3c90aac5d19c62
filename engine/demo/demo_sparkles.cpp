#include "engine/demo/demo_sparkles.h"

#include "engine/particles/particle_system.h"

namespace eng {

DemoSparkles* DemoSparkles::create(const std::string& plistFile) {
  auto* s = new DemoSparkles();
  s->initWithFile(plistFile);
  s->autorelease();
  return s;
}

bool DemoSparkles::initWithFile(const std::string& plistFile) {
  ParticleSystem* burst = ParticleSystem::create(plistFile);
  config_ = burst->getSimulation().config();
  texture_ = burst->getTexture();
  adopt(burst);
  return true;
}

void DemoSparkles::adopt(ParticleSystem* burst) {
  burst->stopSystem();  // a new system emits at once; this one waits for a tap
  burst->setName("burst");
  addChild(burst);
  burst_ = burst;
}

void DemoSparkles::burstAt(const Vec2& point) {
  burst_->setPosition(point);
  burst_->resetSystem();
}

void DemoSparkles::setColour(const Color3B& tint) {
  // Particle colours are part of the definition, so a new colour is a new
  // system; the old one lets its sparkles fade and then leaves.
  const Vec2 at = burst_->getPosition();
  burst_->setName("burst_fading");
  burst_->stopSystem();
  burst_->setAutoRemoveOnFinish(true);

  auto channel = [](uint8_t c, float towardsWhite) { return (c / 255.0f) * (1 - towardsWhite) + towardsWhite; };
  ParticleConfig c = config_;
  c.startColor = {channel(tint.r, 0.3f), channel(tint.g, 0.3f), channel(tint.b, 0.3f), 1};
  c.finishColor = {channel(tint.r, 0), channel(tint.g, 0), channel(tint.b, 0), 0};
  adopt(ParticleSystem::createWithConfig(c, texture_.get()));
  burst_->setPosition(at);
}

}  // namespace eng
