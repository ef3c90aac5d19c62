#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"

namespace eng {

class GLProgram;

// A program plus the uniform values one node draws it with. Values are stored
// by name and uploaded by apply(), so they can be set without a context (the
// logic-only mode) and read back in tests. Callbacks run at every draw, for
// values that must be read at draw time.
class GLProgramState : public Ref {
 public:
  enum class Type { kFloat, kVec2, kVec3, kVec4, kMat3, kMat4, kInt };
  struct Uniform {
    std::string name;
    Type type = Type::kFloat;
    std::array<float, 16> floats{};  // used part: 1, 2, 3, 4, 9 or 16 values; matrices column by column
    int intValue = 0;                // kInt (also samplers: the texture unit)
    int location = -1;
    uint32_t linkGeneration = 0;  // of the cached location
  };
  // Uploads a per-draw value to `location` of the bound program.
  using UniformCallback = std::function<void(GLProgram* program, int location)>;

  static GLProgramState* create(GLProgram* program);  // nullptr for a null program; auto-released
  // The shared state of the standard sprite program: draws using it batch together.
  // Never null; do not store values in it.
  static GLProgramState* getDefault();
  // Lets go of the shared state (the program cache does, when it is emptied).
  static void dropDefault();

  GLProgram* program() const { return program_.get(); }

  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(const std::string& name, Vec2 value);
  void setUniformVec3(const std::string& name, float x, float y, float z);
  void setUniformVec4(const std::string& name, float x, float y, float z, float w);
  void setUniformMat3(const std::string& name, const float* nine);     // column by column, as GL reads it
  void setUniformMat4(const std::string& name, const float* sixteen);  // column by column
  void setUniformInt(const std::string& name, int value);              // also a sampler's unit
  // Replaces the callback of `name` (a uniform has a stored value or a callback, not both).
  // Set it again whenever what it uploads changes: that renews stamp().
  void setUniformCallback(const std::string& name, UniformCallback callback);

  const Uniform* findUniform(const std::string& name) const;  // stored value, or nullptr
  bool hasUniformCallback(const std::string& name) const;
  bool hasCallbacks() const { return !callbacks_.empty(); }
  // Renewed by every change of a value or callback: equal stamps draw alike.
  uint64_t stamp() const { return stamp_; }

  // Uses the program and uploads the stored values (unless the program still
  // holds them from this state's last apply), then runs the callbacks.
  // False when there is no context or the program cannot be built.
  bool apply();

 protected:
  GLProgramState() = default;
  ~GLProgramState() override;

 private:
  struct Callback {
    std::string name;
    UniformCallback callback;
    int location = -1;
    uint32_t linkGeneration = 0;
  };
  Uniform& slot(const std::string& name, Type type);
  int locate(const std::string& name, int& location, uint32_t& linkGeneration);
  void uploadStored();

  RefPtr<GLProgram> program_;
  // Unique among all states and renewed by every change of a stored value, so
  // a program can tell whether its uniforms still hold this state's values.
  uint64_t stamp_ = 0;
  // Few uniforms per program: a vector beats a map here.
  std::vector<Uniform> uniforms_;
  std::vector<Callback> callbacks_;
};

}  // namespace eng
