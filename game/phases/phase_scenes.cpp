/*
 * Turns a phase number into a new scene by calling the matching class's createScene; a number
 * outside 1..6 is turned away first, so callers have to be ready for null.
 */
#include "game/phases/phase_scenes.h"

#include "game/phases/phase_1.h"
#include "game/phases/phase_2.h"
#include "game/phases/phase_3.h"
#include "game/phases/phase_4.h"
#include "game/phases/phase_5.h"
#include "game/phases/phase_6.h"
#include "game/phases/phase_placeholder.h"

eng::Scene* createPhaseScene(int n) {
  if (n < 1 || n > 6) return nullptr;
  if (n == 1) return phase_1::createScene();
  if (n == 2) return phase_2::createScene();
  if (n == 3) return phase_3::createScene();
  if (n == 4) return phase_4::createScene();
  if (n == 5) return phase_5::createScene();
  if (n == 6) return phase_6::createScene();
  return phase_placeholder::createScene(n);
}
