/*
 * Keeps named uniform values and callbacks beside a program and sends them to GL in apply(). The
 * setters only write to memory, mostly through slot(), and give the state a new stamp. apply()
 * checks that stamp against the program to decide whether the stored values must be uploaded, then
 * runs the callbacks. Uniform locations are looked up on first need and kept until the program's
 * link generation changes. One shared default state also lives here until dropDefault() releases
 * it.
 */
#include "engine/render/gl_program_state.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"

namespace eng {

namespace {
// The first stamp is 1, so 0 belongs to no state that create() made and can mark a program whose
// uniforms match none. The counter is not synchronised: create and change states on one thread.
uint64_t nextStamp() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
  if (!program) return nullptr;
  auto* s = new GLProgramState();
  s->program_ = program;
  s->stamp_ = nextStamp();
  // The caller owns no reference: it must retain the state to keep it, as the RefPtr in
  // getDefault() does.
  s->autorelease();
  return s;
}

namespace {
// Held until the program cache is emptied; re-made on the next use then.
// Never destroyed itself: the cache's own destructor empties it at exit.
RefPtr<GLProgramState>& defaultState() {
  static auto* state = new RefPtr<GLProgramState>();
  return *state;
}
}  // namespace

GLProgramState* GLProgramState::getDefault() {
  RefPtr<GLProgramState>& state = defaultState();
  GLProgram* program = GLProgramCache::instance().defaultProgram();
  // A state keeps the program it was created with, so a different default program needs a new
  // state.
  if (!state || state->program_ != program) state = create(program);
  return state.get();
}

void GLProgramState::dropDefault() { defaultState().reset(); }

GLProgramState::~GLProgramState() = default;

// Finds or adds the entry for `name`. The reference points into uniforms_ and holds only until
// another entry is added or erased, so the setters write through it at once.
GLProgramState::Uniform& GLProgramState::slot(const std::string& name, Type type) {
  stamp_ = nextStamp();
  // A stored value replaces a callback of the same name.
  std::erase_if(callbacks_, [&](const Callback& c) { return c.name == name; });
  auto it =
      std::find_if(uniforms_.begin(), uniforms_.end(), [&](const Uniform& u) { return u.name == name; });
  if (it == uniforms_.end()) {
    uniforms_.push_back(Uniform{name});
    it = uniforms_.end() - 1;
  }
  // A name may change type. Its cached location stays valid, as that depends on the name and the
  // link, not on the stored type.
  it->type = type;
  return *it;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
  slot(name, Type::kFloat).floats[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, Vec2 value) {
  Uniform& u = slot(name, Type::kVec2);
  u.floats[0] = value.x;
  u.floats[1] = value.y;
}

void GLProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
  Uniform& u = slot(name, Type::kVec3);
  u.floats[0] = x;
  u.floats[1] = y;
  u.floats[2] = z;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
  Uniform& u = slot(name, Type::kVec4);
  u.floats = {x, y, z, w};
}

// `nine` must point at 9 readable floats; they are copied, so the caller may reuse the array
// afterwards.
void GLProgramState::setUniformMat3(const std::string& name, const float* nine) {
  std::memcpy(slot(name, Type::kMat3).floats.data(), nine, 9 * sizeof(float));
}

void GLProgramState::setUniformMat4(const std::string& name, const float* sixteen) {
  std::memcpy(slot(name, Type::kMat4).floats.data(), sixteen, 16 * sizeof(float));
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
  slot(name, Type::kInt).intValue = value;
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
  stamp_ = nextStamp();
  // The reverse of what slot() does: the stored value goes, so that apply() does not upload it
  // before the callback runs.
  std::erase_if(uniforms_, [&](const Uniform& u) { return u.name == name; });
  auto it =
      std::find_if(callbacks_.begin(), callbacks_.end(), [&](const Callback& c) { return c.name == name; });
  if (it == callbacks_.end()) {
    callbacks_.push_back(Callback{name, std::move(callback)});
  } else {
    it->callback = std::move(callback);
  }
}

const GLProgramState::Uniform* GLProgramState::findUniform(const std::string& name) const {
  auto it =
      std::find_if(uniforms_.begin(), uniforms_.end(), [&](const Uniform& u) { return u.name == name; });
  return it == uniforms_.end() ? nullptr : &*it;
}

bool GLProgramState::hasUniformCallback(const std::string& name) const {
  return std::any_of(callbacks_.begin(), callbacks_.end(), [&](const Callback& c) { return c.name == name; });
}

int GLProgramState::locate(const std::string& name, int& location, uint32_t& linkGeneration) {
  // Linking again may move a uniform, so a location counts for one link only. A result of -1 is
  // remembered too, which spares a missing name a lookup on every draw.
  if (linkGeneration != program_->linkGeneration()) {
    location = program_->uniformLocation(name);
    linkGeneration = program_->linkGeneration();
  }
  return location;
}

bool GLProgramState::apply() {
  // use() has to come before the uploads, because glUniform* writes to the program currently in
  // use.
  if (!program_ || !program_->use()) return false;
  if (!program_->holdsUniforms(stamp_)) uploadStored();
  if (callbacks_.empty()) return true;
  // These run on every apply, after the stored values and whatever the stamp says. The location
  // can be -1 here and is passed on as it is.
  for (Callback& c : callbacks_) {
    const int loc = locate(c.name, c.location, c.linkGeneration);
    if (c.callback) c.callback(program_.get(), loc);
  }
  // A callback may set any uniform, even one another state stores.
  program_->setUniformsStamp(0);
  return true;
}

void GLProgramState::uploadStored() {
  for (Uniform& u : uniforms_) {
    const int loc = locate(u.name, u.location, u.linkGeneration);
    if (loc < 0) continue;  // optimised away or misspelt: GL ignores it too
    const float* f = u.floats.data();
    switch (u.type) {
      case Type::kFloat:
        glUniform1f(loc, f[0]);
        break;
      case Type::kVec2:
        glUniform2fv(loc, 1, f);
        break;
      case Type::kVec3:
        glUniform3fv(loc, 1, f);
        break;
      case Type::kVec4:
        glUniform4fv(loc, 1, f);
        break;
      case Type::kMat3:
        // OpenGL ES 2 accepts only GL_FALSE for the transpose argument, hence the column by column
        // storage.
        glUniformMatrix3fv(loc, 1, GL_FALSE, f);
        break;
      case Type::kMat4:
        glUniformMatrix4fv(loc, 1, GL_FALSE, f);
        break;
      case Type::kInt:
        glUniform1i(loc, u.intValue);
        break;
    }
  }
}

}  // namespace eng
