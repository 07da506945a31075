/*
 * Draws the UI's pictures and text and hashes part of their state. Text works in two passes:
 * prepare looks up a keyed string, lays it out and puts its glyphs in the shared atlas, then paint
 * asks for the same layout and finds it cached. Both passes derive box, scale and language from
 * the PaintContext in the same way; if they differed, the text would be laid out twice a frame.
 * Image hands the painter one quad, with another beneath it when there is a shadow.
 */
#include "engine/ui/graphics.h"

#include "engine/ui/atlas.h"
#include "engine/ui/ui.h"

namespace engine::ui {

namespace {
// A red below zero marks text whose colour no tag has set; paint tests for it and puts the
// element's own colour there.
constexpr Color unsetColor{-1.f};
}

// Xor comes before the multiply, so the order of the bytes counts. Calls chain on the same h, and
// a size of zero leaves it as it was.
void hashBytes(uint64_t& h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

void Image::hash(uint64_t& h, const PaintContext& c) const {
  Graphic::hash(h, c);
  // The address stands for the picture, so the hash also changes once paint has filled in a
  // texture loaded from source.
  hashValue(h, texture.get());
  hashBytes(h, source.data(), source.size());
  hashValue(h, uv);
  hashValue(h, fillAmount);
  hashValue(h, radius);
  hashValue(h, border);
  hashValue(h, borderColor);
}

void Text::hash(uint64_t& h, const PaintContext& c) const {
  Graphic::hash(h, c);
  hashBytes(h, text.data(), text.size());
  hashBytes(h, key.data(), key.size());
  hashValue(h, size);
  hashValue(h, scrollX);
}

void Image::paint(Painter& painter, const PaintContext& c) {
  // A texture already set wins over source. A null result is asked for again at the next paint.
  if (!texture && !source.empty() && c.ui) texture = c.ui->picture(source);
  Rect r = c.pixels;
  // Fits the picture inside the rectangle and centres it. A square texture in 200 by 100 pixels is
  // drawn 100 wide, moved right by 50. The lower bound on the height avoids dividing by zero.
  if (keepAspect && texture && texture->width() > 0 && texture->height() > 0) {
    float aspect = float(texture->width()) / float(texture->height());
    if (r.w / std::max(r.h, 1e-3f) > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) / 2.f, r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) / 2.f, r.h = h;
    }
  }
  float ppu = c.pixelsPerUnit;
  if (shadow != glm::vec2(0.f)) {
    Quad s;
    s.rect = Rect{r.x + shadow.x * ppu, r.y + shadow.y * ppu, r.w, r.h};
    // The shadow takes on the picture's alpha, so the two fade together.
    s.color = shadowColor * glm::vec4(1.f, 1.f, 1.f, shownColor().a);
    s.radius = radius * ppu;
    painter.quad(s);
  }
  Quad q;
  q.rect = r;
  q.color = shownColor();
  q.radius = radius * ppu;
  q.border = border * ppu;
  // The border follows the tint's alpha but not that of color_, so a transparent panel can still
  // show its outline.
  q.borderColor = borderColor * glm::vec4(1.f, 1.f, 1.f, tint.a);
  q.texture = texture;
  q.uv = uv;
  q.slice = slice;
  q.fill = fill;
  q.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
  painter.quad(q);
}

const TextLayout& Text::layout(glm::vec2 box, float ppu, Language fallback) {
  Language lang = language.value_or(fallback);
  // Packs the switches into one number to compare; wrap and rich alone add 16 + 32 = 48. The
  // alignments get two bits each, so a fifth value in either enum would run into its neighbour.
  int flags = int(halign) | int(valign) << 2 | int(wrap) << 4 | int(rich) << 5 | int(shrinkToFit) << 6 | int(bold) << 7;
  Cache& k = cache_;
  // The cache holds one entry and starts with flags at -1, which no packed value equals, so the
  // first call lays out. A new layout input must be added both here and to the assignments below,
  // or changing it would show the old layout.
  bool same = k.text == text && k.box == box && k.ppu == ppu && k.size == size && k.minSize == minSize &&
              k.lineSpacing == lineSpacing && k.flags == flags && k.language == lang;
  if (same) return k.layout;
  k.text = text, k.box = box, k.ppu = ppu, k.size = size, k.minSize = minSize;
  k.lineSpacing = lineSpacing, k.flags = flags, k.language = lang;
  // The base colour is left unset so that colour changes need no new layout.
  k.styled = parseRichText(text, TextStyle{size, unsetColor}, rich);
  LayoutSettings s;
  s.box = box;
  s.pixelsPerUnit = ppu;
  s.halign = halign;
  s.valign = valign;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.shrinkToFit = shrinkToFit;
  // The smallest allowed scale brings the largest size of the text, a tag's included, to minSize.
  float largest = 0.f;
  for (const TextStyle& style : k.styled.styles) largest = std::max(largest, style.size);
  // With minSize 10 and a largest style of 40 the text may shrink to 0.25. The upper bound of 1
  // keeps a minSize above the text's size from enlarging it.
  s.minScale = largest > 0.f ? std::clamp(minSize / largest, 0.01f, 1.f) : 1.f;
  s.language = lang;
  s.bold = bold;
  k.layout = layoutText(k.styled, s);
  return k.layout;
}

glm::vec2 Text::preferredSize(float width, Language fallback) {
  bool keepShrink = shrinkToFit;
  // Shrinking would report the size after fitting rather than the size wanted. The switch is part
  // of the cache key, so this measurement replaces the cached layout, lastLayout included.
  shrinkToFit = false;
  glm::vec2 box{width > 0.f ? width : 1e6f, 1e6f};
  glm::vec2 size = layout(box, 1.f, fallback).size;
  shrinkToFit = keepShrink;
  return size;
}

void Text::prepare(const PaintContext& c) {
  lastRect_ = c.pixels;
  if (!key.empty() && c.ui && c.ui->lookupText) text = c.ui->lookupText(key);
  // Laid out even when empty: a field's caret stands on the empty line.
  const TextLayout& l = layout({c.pixels.w, c.pixels.h}, c.pixelsPerUnit, c.ui ? c.ui->language : Language::English);
  for (const PlacedGlyph& g : l.glyphs) GlyphAtlas::shared().get(Fonts::shared(), g.face, g.glyph, g.pixels);
}

void Text::paint(Painter& painter, const PaintContext& c) {
  lastRect_ = c.pixels;
  const TextLayout& l = layout({c.pixels.w, c.pixels.h}, c.pixelsPerUnit, c.ui ? c.ui->language : Language::English);
  GlyphAtlas& atlas = GlyphAtlas::shared();
  Fonts& fonts = Fonts::shared();
  // One batch per colour; the atlas is uploaded after the frame's new glyphs are in it.
  std::vector<std::pair<Color, std::vector<std::pair<Rect, glm::vec4>>>> batches;
  uint64_t resets = atlas.resets();
  for (const PlacedGlyph& g : l.glyphs) {
    const AtlasGlyph& a = atlas.get(fonts, g.face, g.glyph, g.pixels);
    if (atlas.resets() != resets) {
      // The atlas started again: what was gathered points into the old picture.
      batches.clear();
      resets = atlas.resets();
    }
    if (a.empty) continue;
    Color col = cache_.styled.styles[std::min<size_t>(g.style, cache_.styled.styles.size() - 1)].color;
    // A tag's colour keeps its own red, green and blue but is multiplied by the element's alpha:
    // 0.5 in both gives 0.25. The tint applies either way.
    col = (col.r < 0.f ? color_ : Color(glm::vec3(col), col.a * color_.a)) * tint;
    // The bearing's y points up while pixels run down, hence the minus. The scale brings the atlas
    // bitmap to the size at which the glyph is shown.
    Rect r{c.pixels.x - scrollX + g.pen.x + a.bearing.x * a.scale, c.pixels.y + g.pen.y - a.bearing.y * a.scale,
           a.size.x * a.scale, a.size.y * a.scale};
    auto it = std::find_if(batches.begin(), batches.end(), [&](auto& b) { return b.first == col; });
    if (it == batches.end()) {
      batches.emplace_back(col, std::vector<std::pair<Rect, glm::vec4>>{});
      it = batches.end() - 1;
    }
    it->second.emplace_back(r, a.uv);
  }
  if (batches.empty()) return;
  const TexturePtr& texture = atlas.texture();
  for (auto& [col, quads] : batches) painter.glyphs(texture, quads, col);
}

}  // namespace engine::ui
