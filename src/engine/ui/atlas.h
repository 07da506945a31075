// The glyph atlas: rendered glyphs packed into one picture, white with coverage as alpha,
// uploaded when it changed. When it is full it starts again, and glyphs come back on demand.
#pragma once
#include <unordered_map>

#include "engine/render/painter.h"
#include "engine/ui/fonts.h"

namespace engine::ui {

struct AtlasGlyph {
  glm::vec4 uv{0.f};
  glm::vec2 size{0.f};     // pixels at the rendered size
  glm::vec2 bearing{0.f};  // left, top from the pen
  float scale = 1.f;       // drawn size over rendered size, for text larger than Fonts renders
  bool empty = true;
};

class GlyphAtlas {
public:
  static GlyphAtlas& shared();
  explicit GlyphAtlas(int size = 1024, int maxSize = 2048);

  // The glyph at that pixel size, rendering and packing it when new.
  const AtlasGlyph& get(Fonts& fonts, int face, uint32_t glyph, int pixels);
  // The picture for drawing, uploaded when it changed since the last call.
  const TexturePtr& texture();
  // A painter may draw a frame's batches after they were given, so pictures replaced during
  // a frame are kept until the next one begins.
  void beginFrame() { retired_.clear(); }
  const engine::Image& image() const { return image_; }
  uint64_t resets() const { return resets_; }

private:
  void reset();
  bool grow();  // doubles the picture, keeping what is in it

  int maxSize_;
  engine::Image image_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool dirty_ = true;
  TexturePtr texture_;
  std::vector<TexturePtr> retired_;
  uint64_t resets_ = 0;
};

}  // namespace engine::ui
