/*
 * Keeps one process-wide record of the GL context: whether one is current, and the generation
 * number by which GL objects tell if their ids still apply.
 */
#include "engine/render/gl_context_state.h"

namespace eng {

namespace {
bool current = false;
uint32_t currentGeneration = 0;
uint32_t lastCreated = 0;
}  // namespace

bool GLContextState::isCurrent() { return current; }
uint32_t GLContextState::generation() { return currentGeneration; }

uint32_t GLContextState::contextCreated() {
  current = true;
  // Counted from lastCreated, because currentGeneration may have gone back to an older context and
  // its successor's number must not be reused.
  currentGeneration = ++lastCreated;
  return currentGeneration;
}

void GLContextState::contextMadeCurrent(uint32_t generation) {
  current = generation != 0;
  currentGeneration = generation;
}

void GLContextState::contextLost(uint32_t generation) {
  if (generation == 0 || generation == currentGeneration) current = false;
}

}  // namespace eng
