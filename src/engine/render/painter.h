// 2D drawing in canvas pixels, for the UI: quads, rounded panels, pictures and glyph runs,
// batched and clipped. The renderer draws it after the 3D cameras.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left origin, y down
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// An RGBA picture on the GPU, or a render target's colour.
class Texture {
public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual uint32_t glName() const = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// RGBA8 pixels in memory.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Reads and writes PNG. A broken, truncated or huge (over 8192 on a side) file gives nothing.
std::optional<Image> loadPng(const std::string& path);
std::optional<Image> decodePng(const uint8_t* bytes, size_t size);
bool savePng(const std::string& path, const Image& image);  // atomic replacement
std::vector<uint8_t> encodePng(const Image& image);
Image resizeNearest(const Image& image, int width, int height);
TexturePtr uploadTexture(const Image& image, bool smooth = true);

// A quad's corners may be rounded and bordered; a picture may be nine-sliced or filled
// (radially or along an axis, for cooldowns and gauges).
struct Quad {
  Rect rect;
  Color color{1.f};
  float radius = 0.f;  // corner radius in pixels
  float border = 0.f;  // border width; 0 fills
  Color borderColor{0.f, 0.f, 0.f, 1.f};
  TexturePtr texture;  // null for a flat colour
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
  glm::vec4 slice{0.f};  // nine-slice insets in texture pixels (left, top, right, bottom)
  enum class Fill { none, horizontal, vertical, radial } fill = Fill::none;
  float fillAmount = 1.f;
  float rotation = 0.f;  // degrees, about the rect's centre
};

class Painter {
public:
  virtual ~Painter() = default;
  virtual void quad(const Quad& q) = 0;
  // Glyph quads from one atlas texture, in one batch; each glyph is a (rect, uv) pair.
  virtual void glyphs(const TexturePtr& atlas, const std::vector<std::pair<Rect, glm::vec4>>& quads, Color color) = 0;
  virtual void line(glm::vec2 a, glm::vec2 b, float width, Color color) = 0;
  // Clip (scissor) stack: drawing outside the intersection of pushed rects is dropped.
  virtual void pushClip(const Rect& r) = 0;
  virtual void popClip() = 0;
  // Group alpha multiplies everything drawn until popAlpha.
  virtual void pushAlpha(float a) = 0;
  virtual void popAlpha() = 0;
  virtual glm::vec2 size() const = 0;  // canvas pixels of the target
};

}  // namespace engine
