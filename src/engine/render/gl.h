// Small functions over OpenGL ES 3.0: shader programs and the error text of a failed build.
#pragma once
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace engine::gl {

// A linked vertex and fragment shader pair. Empty (id 0) when the build failed.
class Program {
public:
  Program() = default;
  Program(Program&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  Program& operator=(Program&& o) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Compiles both stages with `defines` put after the version line. On failure returns an
  // empty program and sets error to the compiler's log.
  static Program build(std::string_view vertex, std::string_view fragment, std::string_view defines,
                       std::string& error);

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void use() const { glUseProgram(id_); }

private:
  GLuint id_ = 0;
};

// One RAII name of a GL object kind.
struct Buffer {
  GLuint id = 0;
  Buffer() { glGenBuffers(1, &id); }
  ~Buffer() { glDeleteBuffers(1, &id); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
};

struct VertexArray {
  GLuint id = 0;
  VertexArray() { glGenVertexArrays(1, &id); }
  ~VertexArray() { glDeleteVertexArrays(1, &id); }
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;
};

// True when a GL ES 3.0 (or later) context is current on this thread.
bool contextCurrent();

}  // namespace engine::gl
