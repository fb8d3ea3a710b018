// Shader compile and link with the driver's log kept for the one-line error.
#include "engine/render/gl/ShaderProgram.h"

#include <GL/glew.h>

#include <vector>

namespace engine::gl {
namespace {

// Hands the driver the version line, the prelude strings and the body as separate sources that
// GLSL joins in that order, because #version has to come before any other code. A failure copies
// the driver's log into ERROR, deletes the shader and returns 0, which LinkProgram passes on to
// its own caller.
unsigned Compile(GLenum type, const char* what, const char* body, std::string& error,
                 std::initializer_list<const char*> prelude) {
  unsigned shader = glCreateShader(type);
  std::vector<const char*> parts{kVersionLine};
  parts.insert(parts.end(), prelude.begin(), prelude.end());
  parts.push_back(body);
  glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(what) + " does not compile: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned LinkProgram(const char* what, const char* vertex, const char* fragment, std::string& error,
                     std::initializer_list<const char*> prelude) {
  unsigned vs = Compile(GL_VERTEX_SHADER, what, vertex, error, prelude);
  if (!vs) return 0;
  unsigned fs = Compile(GL_FRAGMENT_SHADER, what, fragment, error, prelude);
  if (!fs) {
    // The vertex shader has already compiled by now, so it has to be released before giving up.
    glDeleteShader(vs);
    return 0;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL frees it together with the program, so both can
  // go before the link result is known.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string(what) + " does not link: " + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::gl
