/*
 * Turns two GLSL sources into one linked GL program and owns it. Build compiles both stages, links
 * them and swaps the result in last, so a failure returns before the member changes and leaves an
 * earlier program in place. Uniform locations belong to one link, so they have to be looked up
 * again after a rebuild.
 */
#include "render/ShaderProgram.h"

#include <vector>

namespace render {
namespace {

std::string Log(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log still yields a valid empty string.
  std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& what, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  // Starts false, so a query that fails without writing counts as a failed compile.
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log has to be read before the shader is deleted.
    error = what + " does not compile: " + Log(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  const std::string label = std::string("the ") + name + " shader";
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, label + "'s vertex stage", error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label + "'s fragment stage", error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = label + " does not link: " + Log(program, true);
    glDeleteProgram(program);
    return false;
  }
  if (_program) glDeleteProgram(_program);
  _program = program;
  return true;
}

}  // namespace render
