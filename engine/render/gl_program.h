#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/ref.h"

namespace eng {

// A vertex and fragment shader pair (GLSL ES 1.00). The sources are kept and
// compiled at first use with a current context, so programs can be made and
// cached in the logic-only mode too. Vertex attributes are bound to fixed
// locations: "a_position" (vec3/vec4), "a_color" (vec4, premultiplied),
// "a_texCoord" (vec2). The renderer sets "u_projection" (mat4, design points
// to clip space) and "u_texture" (sampler2D, unit 0) when a shader declares them.
class GLProgram : public Ref {
 public:
  static constexpr int kAttribPosition = 0, kAttribColor = 1, kAttribTexCoord = 2;

  // Standard vertex shader: vertices arrive pre-transformed in design points;
  // only the projection is applied. Passes "v_fragmentColor" and "v_texCoord" on.
  static const char* const kPositionTextureColorVertex;
  // Standard fragment shader: texel times vertex colour (both premultiplied).
  static const char* const kPositionTextureColorFragment;

  // A program from the two sources; never null (errors show at first use). Auto-released.
  static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);

  // Compiles and links if needed, then makes it the current program. False
  // without a context, or when compiling or linking failed (logged once).
  bool use();
  // Location of a uniform of the linked program; -1 when absent, not linked
  // yet, or without a context.
  int uniformLocation(const std::string& name);
  // The renderer's own uniforms, looked up once at link time (-1 when the
  // shader does not declare them or the program is not linked).
  int projectionLocation() const { return programId() ? projectionLocation_ : -1; }
  int textureLocation() const { return programId() ? textureLocation_ : -1; }
  uint32_t programId() const;  // GL name; 0 when not linked in the current context
  // Changes each time the program is (re)linked, so cached locations can be dropped.
  uint32_t linkGeneration() const { return linkGeneration_; }
  // Sets the renderer's uniforms ("u_projection", and "u_texture" to unit 0)
  // on this program, which must be in use; a value it already holds is not sent again.
  void setRendererUniforms(const float projection[16]);
  // Whether this program's uniforms hold the values stamped `stamp` (see
  // GLProgramState); records that they do from now on. 0 is never held.
  bool holdsUniforms(uint64_t stamp);
  void setUniformsStamp(uint64_t stamp) { uniformsStamp_ = stamp; }
  bool failed() const { return failed_; }                            // compiling or linking failed
  void setDebugName(const std::string& name) { debugName_ = name; }  // for error logs
  const std::string& debugName() const { return debugName_; }

 protected:
  GLProgram() = default;
  ~GLProgram() override;

 private:
  bool link();

  std::string vertexSource_, fragmentSource_, debugName_;
  uint32_t id_ = 0;
  uint32_t generation_ = 0;  // context generation of id_
  uint32_t linkGeneration_ = 0;
  bool failed_ = false;
  int projectionLocation_ = -1, textureLocation_ = -1;
  // What the linked program was last given, so equal values are not sent again.
  bool rendererUniformsSet_ = false;
  float projection_[16] = {};
  uint64_t uniformsStamp_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
