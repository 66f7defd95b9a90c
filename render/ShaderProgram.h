#pragma once
#include <string>

#include "render/Gl.h"

namespace render {

/// A linked pair of GLSL ES 3.00 shaders. Build and use it only while its GL context is current.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  /// Deletes the program.
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Compiles and links; on failure returns false with the compiler's log, naming the shader.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
             std::string& error);
  /// Makes it the program that draws.
  void Use() const { glUseProgram(_program); }
  /// The location of a uniform (-1 when the compiler dropped it).
  GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

 private:
  GLuint _program = 0;
};

}  // namespace render
