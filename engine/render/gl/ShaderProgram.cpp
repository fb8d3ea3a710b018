// Shader compile and link with the driver's log kept for the one-line error.
#include "engine/render/gl/ShaderProgram.h"

#include <GL/glew.h>

namespace engine::gl {
namespace {

// Turns a two-stage source into a linked program, compiling each stage from its assembled text.
// Failure at any step deletes what was made so far, writes the driver's log into the error and
// comes back as 0.
unsigned Compile(GLenum type, const ShaderSource& source, std::string& error) {
  unsigned shader = glCreateShader(type);
  const std::string text = ShaderText(kGlslVersion, source, type == GL_FRAGMENT_SHADER);
  const char* parts[] = {text.c_str()};
  glShaderSource(shader, 1, parts, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(source.what) + " does not compile: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The vertex stage goes first, so when both are broken only its error is reported.
unsigned LinkProgram(const ShaderSource& source, std::string& error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, source, error);
  if (!vs) return 0;
  unsigned fs = Compile(GL_FRAGMENT_SHADER, source, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string(source.what) + " does not link: " + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::gl
