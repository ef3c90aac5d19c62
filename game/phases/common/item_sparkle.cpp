/*
 * Makes the sparkle effect in two forms: one that a caller keeps and replays with
 * restartItemSparkle, and a single burst that removes itself when finished.
 */
#include "game/phases/common/item_sparkle.h"

#include "engine/particles/particle_system.h"
#include "game/app/design_scale.h"

using namespace eng;

ParticleSystem* createItemSparkle(Node* parent, Vec2 at) {
  ParticleSystem* sparkle = ParticleSystem::create(kItemSparkleFile);
  sparkle->setPosition(at);
  setDesignScale(sparkle, 1);
  // Stopped at once, so nothing shows until the first restartItemSparkle.
  sparkle->stopSystem();
  parent->addChild(sparkle, kItemSparkleZ);
  return sparkle;
}

void restartItemSparkle(ParticleSystem* sparkle, Vec2 at) {
  // A null sparkle is accepted and ignored.
  if (!sparkle) return;
  sparkle->setPosition(at);
  sparkle->resetSystem();
}

ParticleSystem* addSparkleBurst(Node* parent, Vec2 at) {
  ParticleSystem* sparkle = ParticleSystem::create(kItemSparkleFile);
  sparkle->setPosition(at);
  setDesignScale(sparkle, 1);
  // Each call adds one; without this a long session would keep every spent one.
  sparkle->setAutoRemoveOnFinish(true);
  parent->addChild(sparkle, kItemSparkleZ);
  return sparkle;
}
