#include "game/launch/native_start.h"

#include <memory>

#include "engine/base/log.h"
#include "game/launch/game_application.h"

namespace {
std::unique_ptr<GameApplication> gApplication;
}

extern "C" void tamburel_native_init() {
  eng::setLogTag("Tamburel");
  eng::log("tamburel_native_init: creating the application");
  gApplication.reset();  // the old one must be gone before the new one registers itself
  gApplication = std::make_unique<GameApplication>();
}

GameApplication* gameApplication() { return gApplication.get(); }
