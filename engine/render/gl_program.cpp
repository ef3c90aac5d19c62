/*
 * Builds GL programs from kept sources, and builds them again when the context generation changes.
 * use() drives this: it links when programId() gives 0, which happens before the first link and
 * whenever the id belongs to another generation. Until a link succeeds, setRendererUniforms() does
 * nothing and uniformLocation() returns -1. Each link also drops what was remembered about
 * uniforms and their locations. A failed compile or link sets failed_, after which use() refuses
 * at once instead of trying and logging every frame.
 */
#include "engine/render/gl_program.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/gl_state_cache.h"

namespace eng {

const char* const GLProgram::kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_projection * a_position;
  v_fragmentColor = a_color;
  v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kPositionTextureColorFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the closing null in the length, so 1 means an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  log("shader %s: %s shader does not compile: %s", name.c_str(),
      type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
  auto* p = new GLProgram();
  p->vertexSource_ = vertexSource;
  p->fragmentSource_ = fragmentSource;
  p->autorelease();
  return p;
}

GLProgram::~GLProgram() {
  // An id from another generation may name a different object in the current context, so it is
  // deleted only where it was made.
  if (id_ && generation_ == GLContextState::generation() && GLContextState::isCurrent()) {
    GLStateCache::forgetProgram(id_);
    glDeleteProgram(id_);
  }
}

uint32_t GLProgram::programId() const {
  return generation_ == GLContextState::generation() && GLContextState::isCurrent() ? id_ : 0;
}

bool GLProgram::link() {
  // The old id is dropped without a GL delete: use() gets here only when it was never set or
  // belongs to another generation.
  id_ = 0;
  locations_.clear();
  const std::string& name = debugName_.empty() ? std::string("(unnamed)") : debugName_;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_, name);
  // The fragment shader is compiled only after the vertex shader succeeds, so a program logs at
  // most one compile error.
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource_, name) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    failed_ = true;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute bindings take effect at link time, so these must come before glLinkProgram.
  glBindAttribLocation(program, kAttribPosition, "a_position");
  glBindAttribLocation(program, kAttribColor, "a_color");
  glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
  glLinkProgram(program);
  // The program keeps what it needs; the shader objects can go now.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log("shader %s: program does not link: %s", name.c_str(), infoLog(program, true).c_str());
    glDeleteProgram(program);
    failed_ = true;
    return false;
  }
  id_ = program;
  generation_ = GLContextState::generation();
  projectionLocation_ = glGetUniformLocation(program, "u_projection");
  textureLocation_ = glGetUniformLocation(program, "u_texture");
  ++linkGeneration_;
  // A newly linked program starts with its uniforms at zero, so nothing sent to the old one counts
  // as held.
  rendererUniformsSet_ = false;
  uniformsStamp_ = 0;
  return true;
}

bool GLProgram::use() {
  if (!GLContextState::isCurrent() || failed_) return false;
  if (!programId() && !link()) return false;
  GLStateCache::useProgram(id_);
  return true;
}

void GLProgram::setRendererUniforms(const float projection[16]) {
  if (!programId()) return;
  if (rendererUniformsSet_ && std::equal(projection, projection + 16, projection_)) return;
  if (projectionLocation_ >= 0) glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
  // The sampler stays on unit 0, so it is sent once per link, while the projection is sent
  // whenever any of its 16 values differs.
  if (!rendererUniformsSet_ && textureLocation_ >= 0) glUniform1i(textureLocation_, 0);
  std::copy(projection, projection + 16, projection_);
  rendererUniformsSet_ = true;
}

// The stamp is recorded even when the answer is false, so the caller must then send the values.
// Asked with 5, 5, 7 after a link, it answers false, true, false.
bool GLProgram::holdsUniforms(uint64_t stamp) {
  const bool held = stamp != 0 && stamp == uniformsStamp_;
  uniformsStamp_ = stamp;
  return held;
}

int GLProgram::uniformLocation(const std::string& name) {
  if (!programId()) return -1;
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(id_, name.c_str());
  // A location of -1 is kept too, so GL is asked once per name and link even for uniforms the
  // shader lacks.
  locations_.emplace(name, location);
  return location;
}

}  // namespace eng
