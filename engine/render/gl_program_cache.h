#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program.h"

namespace eng {

class GLProgram;

// Shared shader programs by key, so each is compiled once per process.
class GLProgramCache {
 public:
  // Key of the standard sprite program: position, texture and colour, premultiplied output.
  static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";

  static GLProgramCache& instance();

  GLProgram* getProgram(const std::string& key);  // nullptr when absent; built-ins are always there
  void addProgram(const std::string& key, GLProgram* program);  // retains; replaces an older one
  void removeAll();  // drops every program (built-ins come back on the next lookup)

 private:
  GLProgramCache() = default;
  ~GLProgramCache();

  std::unordered_map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace eng
