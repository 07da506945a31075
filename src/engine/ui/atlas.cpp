/*
 * Packs rendered glyphs into shelves, rows filled left to right and stacked downwards, and caches
 * where each one lies by face, glyph and pixel size. A miss in get() renders the glyph through
 * Fonts and makes room by starting a shelf, then by grow(), then by reset(). texture() uploads the
 * picture if it changed, so call it after the get() calls whose glyphs are to be drawn.
 */
#include "engine/ui/atlas.h"

namespace engine::ui {

GlyphAtlas& GlyphAtlas::shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas(int size, int maxSize) : maxSize_(std::max(size, maxSize)) {
  image_.width = image_.height = size;
  image_.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  for (size_t i = 0; i < image_.rgba.size(); i += 4) image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 255;
}

bool GlyphAtlas::grow() {
  // With the default sizes, 1024 doubles once to 2048; 4096 would pass maxSize_, so get() resets
  // instead.
  if (image_.width * 2 > maxSize_) return false;
  int old = image_.width, size = old * 2;
  engine::Image bigger;
  bigger.width = bigger.height = size;
  bigger.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  for (size_t i = 3; i < bigger.rgba.size(); i += 4) bigger.rgba[i] = 0;
  for (int y = 0; y < old; ++y)
    std::memcpy(&bigger.rgba[static_cast<size_t>(y) * size * 4], &image_.rgba[static_cast<size_t>(y) * old * 4],
                static_cast<size_t>(old) * 4);
  image_ = std::move(bigger);
  // Pixels keep their place while the picture doubles: u = 512/1024 = 0.5 becomes 512/2048 = 0.25.
  // Copies taken earlier match the old texture.
  for (auto& [key, g] : glyphs_) g.uv *= 0.5f;
  // The shelves continue below the old picture's, across the whole new width.
  shelfX_ = 0;
  shelfY_ += shelfHeight_ + 1;
  shelfHeight_ = 0;
  dirty_ = true;
  return true;
}

void GlyphAtlas::reset() {
  // Ends the references get() returned earlier; a changed resets_ tells their holders.
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  for (size_t i = 3; i < image_.rgba.size(); i += 4) image_.rgba[i] = 0;
  dirty_ = true;
  ++resets_;
}

const AtlasGlyph& GlyphAtlas::get(Fonts& fonts, int face, uint32_t glyph, int pixels) {
  uint64_t key = (uint64_t(uint32_t(face) & 0xFF) << 56) | (uint64_t(pixels & 0xFFFF) << 40) | glyph;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  AtlasGlyph g;
  GlyphBitmap bitmap;
  int rendered = std::min(pixels, Fonts::maxRenderPixels);
  if (fonts.render(face, glyph, pixels, bitmap) && bitmap.width > 0 && bitmap.height > 0) {
    constexpr int pad = 1;
    // The spare pixel keeps neighbours apart when sampled: at shelfX_ 1000 of 1024, a glyph 30
    // wide needs 1031 and starts a new shelf.
    if (shelfX_ + bitmap.width + pad > image_.width) {
      shelfX_ = 0;
      shelfY_ += shelfHeight_ + pad;
      shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + pad > image_.height && !grow()) {
      reset();
      // The caller's earlier glyphs of this frame keep their places in the old upload.
    }
    if (bitmap.width + pad <= image_.width && bitmap.height + pad <= image_.height) {
      for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
          image_.rgba[(static_cast<size_t>(shelfY_ + y) * image_.width + shelfX_ + x) * 4 + 3] =
              bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
      float w = float(image_.width), h = float(image_.height);
      g.uv = {shelfX_ / w, shelfY_ / h, (shelfX_ + bitmap.width) / w, (shelfY_ + bitmap.height) / h};
      g.size = {float(bitmap.width), float(bitmap.height)};
      g.bearing = {float(bitmap.left), float(bitmap.top)};
      g.scale = float(pixels) / float(rendered);
      g.empty = false;
      shelfX_ += bitmap.width + pad;
      shelfHeight_ = std::max(shelfHeight_, bitmap.height);
      dirty_ = true;
    }
  }
  // Blank, failed and oversized glyphs are stored too, as empty, so they are not rendered again
  // before a reset.
  return glyphs_.emplace(key, g).first->second;
}

const TexturePtr& GlyphAtlas::texture() {
  if (dirty_ || !texture_) {
    if (texture_) retired_.push_back(texture_);
    texture_ = uploadTexture(image_, true);
    dirty_ = false;
  }
  return texture_;
}

}  // namespace engine::ui
