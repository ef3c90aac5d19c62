/*
 * Hands out shader programs by key, building the standard sprite program the first time it is
 * looked up, and holds a reference to each stored one until it is replaced or removeAll() runs.
 */
#include "engine/render/gl_program_cache.h"

#include "engine/render/gl_program.h"
#include "engine/render/gl_program_state.h"

namespace eng {

GLProgramCache& GLProgramCache::instance() {
  static GLProgramCache cache;
  return cache;
}

GLProgramCache::~GLProgramCache() { removeAll(); }

GLProgram* GLProgramCache::getProgram(const std::string& key) {
  if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
  if (key == kPositionTextureColor) {
    GLProgram* p = GLProgram::createWithSources(GLProgram::kPositionTextureColorVertex,
                                                GLProgram::kPositionTextureColorFragment);
    p->setDebugName(key);
    addProgram(key, p);
    return p;
  }
  return nullptr;
}

void GLProgramCache::addProgram(const std::string& key, GLProgram* program) {
  if (program) programs_[key] = program;
}

void GLProgramCache::removeAll() {
  // The default state holds its own reference to a program, which would keep it alive past the
  // clear below.
  GLProgramState::dropDefault();
  programs_.clear();
}

}  // namespace eng
