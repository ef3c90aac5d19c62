#include "engine/demo/demo_sparkles.h"

#include "engine/particles/particle_system.h"

namespace eng {

DemoSparkles* DemoSparkles::create(const std::string& starsFile, const std::string& glintsFile) {
  auto* s = new DemoSparkles();
  s->initWithFiles(starsFile, glintsFile);
  s->autorelease();
  return s;
}

bool DemoSparkles::initWithFiles(const std::string& starsFile, const std::string& glintsFile) {
  ParticleSystem* burst = ParticleSystem::create(starsFile);
  config_ = burst->getSimulation().config();
  texture_ = burst->getTexture();
  adopt(burst);
  glints_ = ParticleSystem::create(glintsFile);
  glints_->stopSystem();
  glints_->setName("glints");
  addChild(glints_, 1);
  return true;
}

void DemoSparkles::adopt(ParticleSystem* burst) {
  burst->stopSystem();  // a new system emits at once; this one waits for a tap
  burst->setName("burst");
  addChild(burst);
  burst_ = burst;
}

void DemoSparkles::burstAt(const Vec2& point) {
  for (ParticleSystem* p : {burst_, glints_}) {
    p->setPosition(point);
    p->resetSystem();
  }
}

void DemoSparkles::setColour(const Color3B& tint) {
  // Particle colours are part of the definition, so a new colour is a new
  // system; the old one lets its sparkles fade and then leaves.
  const Vec2 at = burst_->getPosition();
  burst_->setName("burst_fading");
  burst_->stopSystem();
  burst_->setAutoRemoveOnFinish(true);

  auto channel = [](uint8_t c, float towardsWhite) {
    return (c / 255.0f) * (1 - towardsWhite) + towardsWhite;
  };
  ParticleConfig c = config_;
  c.startColor = {channel(tint.r, 0.25f), channel(tint.g, 0.25f), channel(tint.b, 0.25f), 1};
  c.finishColor = {channel(tint.r, 0), channel(tint.g, 0), channel(tint.b, 0), 0};
  adopt(ParticleSystem::createWithConfig(c, texture_.get()));
  burst_->setPosition(at);
}

}  // namespace eng
