// The Painter over OpenGL ES 3.0: every shape is a quad whose fragment shader cuts the
// rounded corners, the border and the fill from a signed distance, so most of a screen
// goes out in a few batches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/painter.h"

namespace engine {

class GlPainter final : public Painter {
public:
  // Null, with error set, when the shader does not build.
  static std::unique_ptr<GlPainter> create(std::string& error);
  ~GlPainter() override;

  // Drawing is recorded for a framebuffer of width × height pixels, scale pixels a canvas
  // pixel, and goes into the bound framebuffer at end(), in one upload.
  void begin(int width, int height, float scale);
  void end();

  void quad(const Quad& q) override;
  void glyphs(const TexturePtr& atlas, const std::vector<std::pair<Rect, glm::vec4>>& quads, Color color) override;
  void line(glm::vec2 a, glm::vec2 b, float width, Color color) override;
  void pushClip(const Rect& r) override;
  void popClip() override;
  void pushAlpha(float a) override;
  void popAlpha() override;
  glm::vec2 size() const override { return glm::vec2(width_, height_) / scale_; }

  int batches() const { return batches_; }

private:
  GlPainter() = default;
  struct Vertex {
    glm::vec2 position, uv, local, half;
    glm::vec4 shape;  // radius, border, fill kind, fill amount
    glm::u8vec4 colour, border;
    float mode;  // 0 flat, 1 picture, 2 glyph coverage
  };
  // One corner set: positions and uvs of a piece of a shape whose whole rect is `whole`.
  void piece(const Rect& whole, const Rect& part, glm::vec4 uv, float rotation, const Vertex& style);
  void useTexture(const TexturePtr& texture);
  // Starts a new batch when the quad to come needs a fuller program than the batch has, or
  // when it is a large one that a cheaper program draws.
  void suit(int kind, const Rect& rect);
  void flush();
  void play();
  void pointAttributes(size_t first);
  void applyClip();
  float alpha() const { return alphas_.empty() ? 1.f : alphas_.back(); }

  // The programs by what a batch holds: boxes of one colour on whole pixels, boxes with
  // corners and borders, and pictures, glyphs and gauges too. Each draws what the ones
  // before it draw, to the same pixels.
  enum Kind { solid, plain, full, kinds };
  gl::Program programs_[kinds];
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLint uCanvas_[kinds] = {-1, -1, -1};
  int batchKind_ = solid;
  // The frame's quads, and the batches that draw them: a run of quads with one program,
  // one texture and one clip.
  struct Batch {
    size_t first = 0, count = 0;  // vertices
    int kind = solid;
    uint32_t texture = 0;
    bool clipped = false;
    glm::ivec4 scissor{0};
  };
  std::vector<Vertex> vertices_;
  std::vector<Batch> recorded_;
  size_t batchStart_ = 0;  // the first vertex of the batch being filled
  bool clipped_ = false;
  glm::ivec4 scissor_{0};
  uint32_t texture_ = 0;
  std::vector<TexturePtr> held_;  // pictures of this frame, kept until they are drawn
  std::vector<Rect> clips_;
  std::vector<float> alphas_;
  int width_ = 1, height_ = 1;
  float scale_ = 1.f;
  int batches_ = 0;
};

}  // namespace engine
