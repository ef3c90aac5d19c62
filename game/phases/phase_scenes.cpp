#include "game/phases/phase_scenes.h"

#include "game/phases/phase_placeholder.h"

eng::Scene* createPhaseScene(int n) {
  if (n < 1 || n > 6) return nullptr;
  return phase_placeholder::createScene(n);
}
