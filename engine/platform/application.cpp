/*
 * Keeps one global pointer to the latest application object constructed, cleared when that same
 * object is destroyed.
 */
#include "engine/platform/application.h"

namespace eng {

namespace {
Application* gInstance = nullptr;
}

Application::Application() { gInstance = this; }

Application::~Application() {
  if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

}  // namespace eng
