/*
 * Records a frame's 2D shapes as quads in one vertex array and draws them together at the end.
 * Between begin() and end(), quad(), line() and glyphs() pick a texture and a program and then
 * append vertices through piece(), while flush() closes the current run of quads as a batch
 * whenever program, texture, clip or room changes. Batches keep the order of the calls, so later
 * shapes cover earlier ones. GL sees none of this until end() calls play(), which uploads every
 * vertex once and walks the batches, changing only the state that differs.
 */
#include "engine/render/painter_gl.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shaders.h"

namespace engine {

namespace {

// 16384 quads have 65536 vertices, so the last index is 65535, the highest a uint16_t holds.
constexpr size_t maxQuads = 16384;      // four vertices each, within 16-bit indices
constexpr GLuint vertexAttributes = 8;  // position, uv, …, mode: pointAttributes sets each
// A box at least this large (in canvas pixels) that a cheaper program can draw leaves the
// batch for one of its own; smaller ones are cheaper where they are.
constexpr float largeCheapArea = 96.f * 96.f;

// Clamping first keeps the cast in range; adding a half rounds to nearest, so 0.5 becomes 128.
glm::u8vec4 bytes(Color c) { return glm::u8vec4(glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

std::unique_ptr<GlPainter> GlPainter::create(std::string& error) {
  std::unique_ptr<GlPainter> p(new GlPainter());
  // In the order of Kind, since k indexes both the defines and the programs.
  const char* defines[kinds] = {"#define SOLID 1\n#define PLAIN 1\n", "#define PLAIN 1\n", ""};
  for (int k = 0; k < kinds; ++k) {
    p->programs_[k] = gl::Program::build(shaders::painterVertex, shaders::painterFragment, defines[k], error);
    // The buffer names are still 0 here, which the destructor's glDelete calls ignore.
    if (!p->programs_[k]) return nullptr;
    p->uCanvas_[k] = p->programs_[k].uniform("uCanvas");
  }
  // glUniform acts on the program in use, so use() must come first. Pictures and glyphs are sent
  // to the full program alone.
  p->programs_[full].use();
  glUniform1i(p->programs_[full].uniform("uTexture"), 0);
  glGenVertexArrays(1, &p->vao_);
  glGenBuffers(1, &p->vbo_);
  glGenBuffers(1, &p->ibo_);
  glBindVertexArray(p->vao_);
  std::vector<uint16_t> indices;
  indices.reserve(maxQuads * 6);
  for (size_t q = 0; q < maxQuads; ++q) {
    auto b = uint16_t(q * 4);
    // Two triangles a quad, sharing the diagonal from corner 0 to corner 2: 0 1 2 and 0 2 3, then
    // 4 5 6 and 4 6 7. piece() must emit its corners in order around the rect.
    indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
  }
  // The vertex array records this binding, so it must be bound already; play() then needs only the
  // vertex array to have its indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, p->vbo_);
  for (GLuint index = 0; index < vertexAttributes; ++index) glEnableVertexAttribArray(index);
  p->pointAttributes(0);
  glBindVertexArray(0);
  return p;
}

// The vertex attributes of the bound array buffer, from vertex `first` on: each batch's
// indices count from its own first quad.
void GlPainter::pointAttributes(size_t first) {
  auto stride = GLsizei(sizeof(Vertex));
  size_t base = first * sizeof(Vertex);
  auto attribute = [&](GLuint index, int count, GLenum type, bool normalised, size_t offset) {
    glVertexAttribPointer(index, count, type, normalised ? GL_TRUE : GL_FALSE, stride, (void*)(base + offset));
  };
  attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, position));
  attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
  attribute(2, 2, GL_FLOAT, false, offsetof(Vertex, local));
  attribute(3, 2, GL_FLOAT, false, offsetof(Vertex, half));
  attribute(4, 4, GL_FLOAT, false, offsetof(Vertex, shape));
  attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour));
  attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, border));
  attribute(7, 1, GL_FLOAT, false, offsetof(Vertex, mode));
}

GlPainter::~GlPainter() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlPainter::begin(int width, int height, float scale) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  scale_ = scale > 0.f ? scale : 1.f;
  clips_.clear();
  alphas_.clear();
  vertices_.clear();
  recorded_.clear();
  batchStart_ = 0;
  batchKind_ = solid;
  clipped_ = false;
  // useTexture() skips a name it already has, so forgetting it makes each frame hold its own first
  // picture again.
  texture_ = 0;
  batches_ = 0;
}

void GlPainter::end() {
  flush();
  if (!recorded_.empty()) play();
  recorded_.clear();
  vertices_.clear();
  batchStart_ = 0;
  // Batches know textures only by GL name, so the references may go only after play() has drawn
  // them.
  held_.clear();
}

void GlPainter::play() {
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over an empty pixel
  // leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glm::vec2 canvas(float(width_) / scale_, float(height_) / scale_);
  for (int k = 0; k < kinds; ++k) {
    programs_[k].use();
    glUniform2f(uCanvas_[k], canvas.x, canvas.y);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  const Batch* last = nullptr;
  for (const Batch& b : recorded_) {
    if (!last || b.kind != last->kind) programs_[b.kind].use();
    if (!last || b.texture != last->texture) glBindTexture(GL_TEXTURE_2D, b.texture);
    if (!last || b.clipped != last->clipped || b.scissor != last->scissor) {
      if (b.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.scissor.x, b.scissor.y, b.scissor.z, b.scissor.w);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    // The shared indices start at 0 for every batch, so the attribute pointers move to the batch's
    // first vertex instead.
    pointAttributes(b.first);
    glDrawElements(GL_TRIANGLES, GLsizei(b.count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    last = &b;
  }
  pointAttributes(0);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlPainter::flush() {
  if (vertices_.size() == batchStart_) return;
  // Texture and clip carry over into the next batch; the kind does not, so a caller going on with
  // the same shape must restore it.
  recorded_.push_back({batchStart_, vertices_.size() - batchStart_, batchKind_, texture_, clipped_, scissor_});
  batchStart_ = vertices_.size();
  batchKind_ = solid;
  ++batches_;
}

void GlPainter::suit(int kind, const Rect& rect) {
  // An empty batch takes the kind as it is. Otherwise, in a full batch, a solid box of 100 × 100
  // (10000, over the limit of 9216) starts its own, while one of 50 × 50 joins it.
  if (vertices_.size() == batchStart_) {
    batchKind_ = kind;
  } else if (kind > batchKind_ || (kind < batchKind_ && rect.w * rect.h >= largeCheapArea)) {
    flush();
    batchKind_ = kind;
  }
}

void GlPainter::useTexture(const TexturePtr& texture) {
  // A flat shape can join any batch; a picture needs its own texture bound.
  uint32_t name = texture ? texture->glName() : 0;
  if (name == 0 || name == texture_) return;
  flush();
  texture_ = name;
  // The caller may drop its reference before end(), so the painter keeps one.
  held_.push_back(texture);
}

void GlPainter::piece(const Rect& whole, const Rect& part, glm::vec4 uv, float rotation, const Vertex& style) {
  // Also drops the empty columns and rows of a nine-slice with a zero inset, and glyphs without an
  // area.
  if (part.w <= 0.f || part.h <= 0.f) return;
  if (vertices_.size() - batchStart_ >= maxQuads * 4) {
    // A shape can be split here between two of its pieces, and flush() resets the kind, so it is
    // put back for the rest.
    int kind = batchKind_;
    flush();
    batchKind_ = kind;
  }
  // Turning about the centre of the whole shape, not of the part, keeps the nine pieces of a
  // rotated picture together. `local` stays unrotated, in the shape's own axes.
  glm::vec2 centre(whole.x + whole.w * 0.5f, whole.y + whole.h * 0.5f);
  float c = std::cos(glm::radians(rotation)), s = std::sin(glm::radians(rotation));
  glm::vec2 corners[4] = {
      {part.x, part.y}, {part.x + part.w, part.y}, {part.x + part.w, part.y + part.h}, {part.x, part.y + part.h}};
  glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int k = 0; k < 4; ++k) {
    Vertex v = style;
    v.local = corners[k] - centre;
    v.position = centre + glm::vec2(v.local.x * c - v.local.y * s, v.local.x * s + v.local.y * c);
    v.uv = uvs[k];
    vertices_.push_back(v);
  }
}

void GlPainter::quad(const Quad& q) {
  if (q.rect.w <= 0.f || q.rect.h <= 0.f) return;
  float a = alpha();
  if (!clips_.empty() && clips_.back().w <= 0.f) return;
  Vertex style{};
  style.half = glm::vec2(q.rect.w, q.rect.h) * 0.5f;
  float fill = q.fill == Quad::Fill::none         ? 0.f
               : q.fill == Quad::Fill::horizontal ? 1.f
               : q.fill == Quad::Fill::vertical   ? 2.f
                                                  : 3.f;
  style.shape = glm::vec4(std::max(q.radius, 0.f), std::max(q.border, 0.f), fill, glm::clamp(q.fillAmount, 0.f, 1.f));
  style.colour = bytes(Color(glm::vec3(q.color), q.color.a * a));
  style.border = bytes(Color(glm::vec3(q.borderColor), q.borderColor.a * a));
  style.mode = q.texture ? 1.f : 0.f;
  // Must come before suit(): a change of texture flushes, which would reset the kind that suit()
  // had chosen.
  if (q.texture) useTexture(q.texture);
  // A box on whole pixels without corners or border is its colour on every pixel it covers.
  auto whole = [this](float v) { return std::abs(v * scale_ - std::round(v * scale_)) < 1e-3f; };
  // Measured in framebuffer pixels: at scale 1.5 an x of 2 lands on 3 and passes, while 1 lands on
  // 1.5 and fails.
  bool pixelBox = whole(q.rect.x) && whole(q.rect.y) && whole(q.rect.w) && whole(q.rect.h);
  bool square = q.rotation == 0.f && q.radius <= 0.f && q.border <= 0.f;
  suit(q.texture || q.fill != Quad::Fill::none ? full : square && pixelBox ? solid : plain, q.rect);
  bool sliced = q.texture && q.slice != glm::vec4(0.f);
  if (!sliced) {
    piece(q.rect, q.rect, q.uv, q.rotation, style);
    return;
  }
  // Nine pieces: the corners keep their size in pixels, the edges and the middle stretch.
  float tw = float(q.texture->width()), th = float(q.texture->height());
  glm::vec4 inset = q.slice;
  // Insets wider than the rect shrink together: 20 + 20 in a width of 30 gives 0.75, so 15 each
  // and no middle. The floor of 1e-3 avoids dividing by zero.
  float shrinkX = std::min(1.f, q.rect.w / std::max(inset.x + inset.z, 1e-3f));
  float shrinkY = std::min(1.f, q.rect.h / std::max(inset.y + inset.w, 1e-3f));
  float xs[4] = {q.rect.x, q.rect.x + inset.x * shrinkX, q.rect.x + q.rect.w - inset.z * shrinkX, q.rect.x + q.rect.w};
  float ys[4] = {q.rect.y, q.rect.y + inset.y * shrinkY, q.rect.y + q.rect.h - inset.w * shrinkY, q.rect.y + q.rect.h};
  // The uv insets do not shrink, so a squeezed corner still shows its whole picture: an inset of 8
  // in a texture 64 wide is 0.125.
  float us[4] = {q.uv.x, q.uv.x + inset.x / tw, q.uv.z - inset.z / tw, q.uv.z};
  float vs[4] = {q.uv.y, q.uv.y + inset.y / th, q.uv.w - inset.w / th, q.uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      piece(q.rect, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
            q.rotation, style);
}

void GlPainter::glyphs(const TexturePtr& atlas, const std::vector<std::pair<Rect, glm::vec4>>& quads, Color color) {
  if (!atlas || quads.empty()) return;
  if (!clips_.empty() && clips_.back().w <= 0.f) return;
  useTexture(atlas);
  // No kind is above full, so the size of the first glyph does not matter here.
  suit(full, quads.front().first);
  Vertex style{};
  style.colour = bytes(Color(glm::vec3(color), color.a * alpha()));
  style.mode = 2.f;
  for (const auto& [rect, uv] : quads) {
    style.half = glm::vec2(rect.w, rect.h) * 0.5f;
    piece(rect, rect, uv, 0.f, style);
  }
}

void GlPainter::line(glm::vec2 a, glm::vec2 b, float width, Color color) {
  float len = glm::distance(a, b);
  if (len <= 0.f || width <= 0.f) return;
  Quad q;
  glm::vec2 mid = (a + b) * 0.5f;
  // A level box about the midpoint, then turned: (0,0) to (0,10) at width 2 becomes {-5, 4, 10, 2}
  // rotated by 90 degrees.
  q.rect = {mid.x - len * 0.5f, mid.y - width * 0.5f, len, width};
  q.rotation = glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
  q.color = color;
  quad(q);
}

void GlPainter::applyClip() {
  // The quads waiting were drawn under the old clip, so they must be recorded before it changes.
  flush();
  clipped_ = !clips_.empty();
  if (!clipped_) return;
  const Rect& r = clips_.back();
  // Rounds outwards, so a pixel the clip covers in part is still drawn.
  int x0 = int(std::floor(r.x * scale_)), x1 = int(std::ceil((r.x + r.w) * scale_));
  int y0 = int(std::floor(r.y * scale_)), y1 = int(std::ceil((r.y + r.h) * scale_));
  // GL counts rows from the bottom: in a height of 100, rows 10 to 30 from the top start at 70.
  scissor_ = {x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlPainter::pushClip(const Rect& r) {
  // Each entry is already cut by those below it, so popping one restores the outer clip without
  // recomputing.
  clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
  applyClip();
}

void GlPainter::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  applyClip();
}

// Entries are running products, so 0.5 within 0.5 stores 0.25. Alpha goes into the vertex colours,
// so unlike a clip it needs no new batch.
void GlPainter::pushAlpha(float a) { alphas_.push_back(alpha() * glm::clamp(a, 0.f, 1.f)); }

void GlPainter::popAlpha() {
  if (!alphas_.empty()) alphas_.pop_back();
}

}  // namespace engine
