#include "game/phases/activities.h"

#include "game/phases/phase_1.h"
#include "game/phases/phase_2.h"
#include "game/phases/phase_3.h"
#include "game/phases/phase_4.h"
#include "game/phases/phase_5.h"
#include "game/phases/phase_6.h"

eng::Scene* createPhaseScene(int n) {
  switch (n) {
    case 1:
      return phase_1::createScene();
    case 2:
      return phase_2::createScene();
    case 3:
      return phase_3::createScene();
    case 4:
      return phase_4::createScene();
    case 5:
      return phase_5::createScene();
    case 6:
      return phase_6::createScene();
    default:
      return nullptr;
  }
}
