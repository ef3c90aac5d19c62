#include "engine/render/gl_context_state.h"

namespace eng {

namespace {
bool current = false;
uint32_t gen = 0;
}  // namespace

bool GLContextState::isCurrent() { return current; }
uint32_t GLContextState::generation() { return gen; }

void GLContextState::contextCreated() {
  current = true;
  ++gen;
}

void GLContextState::contextLost() { current = false; }

}  // namespace eng
