/*
 * Compiles and links GLSL ES programs and checks that a suitable context is current.
 * Program::build() compiles both stages with the same defines, links them and hands the GL name to
 * a Program, which deletes it when destroyed or overwritten. On failure it returns a Program
 * without a name and puts the driver's log in `error`.
 */
#include "engine/render/gl.h"

#include <cstdio>

#include <fmt/core.h>

namespace engine::gl {

namespace {

GLuint compile(GLenum stage, std::string_view source, std::string_view defines, std::string& error) {
  // The version line must come first; the defines follow it.
  std::string_view version = "#version 300 es\n";
  std::string full(version);
  full += "precision highp float;\nprecision highp int;\n";
  full += defines;
  full += "\n";
  full += source;
  GLuint shader = glCreateShader(stage);
  const char* text = full.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = fmt::format("{} shader: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program& Program::operator=(Program&& o) noexcept {
  if (this != &o) {
    // The program held so far is deleted before the other's name is taken; zeroing the source
    // keeps two owners from deleting one program.
    if (id_) glDeleteProgram(id_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

Program Program::build(std::string_view vertex, std::string_view fragment, std::string_view defines,
                       std::string& error) {
  Program p;
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return p;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return p;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Attached shaders are only marked for deletion here; GL frees them along with the program, so
  // this is right whether or not linking succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    error = fmt::format("link: {}", log);
    glDeleteProgram(id);
    return p;
  }
  p.id_ = id;
  return p;
}

bool contextCurrent() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // GL returns null when no context is current.
  if (!version) return false;
  int major = 0;
  // "OpenGL ES 3.2 Mesa …"
  if (std::sscanf(version, "OpenGL ES %d", &major) != 1) return false;
  return major >= 3;
}

}  // namespace engine::gl
