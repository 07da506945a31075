#include "engine/ui/text_layout.h"

namespace engine::ui {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

bool isBreakableCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||                                  // radicals
         (c >= 0x3000 && c <= 0x30FF) ||                                  // CJK punctuation, kana
         (c >= 0x3100 && c <= 0x31FF) ||                                  // bopomofo, kana extensions
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||  // compatibility, full width
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool noLineStart(char32_t c) {
  static constexpr std::u32string_view marks =
      U"、。，．・：；？！ー―…‥々ゝゞヽヾ〉》」』】〕）］｝〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U"!),.:;?]}%";
  return marks.find(c) != std::u32string_view::npos;
}

bool noLineEnd(char32_t c) {
  static constexpr std::u32string_view marks = U"〈《「『【〔（［｛〝‘“([{";
  return marks.find(c) != std::u32string_view::npos;
}

namespace {

// May a line break between text[i-1] and text[i]?
bool breakBefore(const std::u32string& t, size_t i) {
  if (i == 0 || i >= t.size()) return false;
  char32_t a = t[i - 1], b = t[i];
  if (noLineStart(b) || noLineEnd(a)) return false;
  if (isSpace(a) && !isSpace(b)) return true;
  if (isBreakableCjk(a) || isBreakableCjk(b)) return !isSpace(b);
  if (a == U'-' && !isSpace(b)) return true;
  return false;
}

struct Shaped {
  std::vector<ShapedGlyph> glyphs;
  std::vector<float> advance;  // per code point
  std::vector<int> pixels;     // per style
};

Shaped shapeAll(const StyledText& text, const LayoutSettings& s, float scale, Fonts& fonts) {
  Shaped out;
  out.advance.assign(text.text.size(), 0.f);
  for (const TextStyle& style : text.styles)
    out.pixels.push_back(
        std::clamp(static_cast<int>(std::lround(style.size * s.pixelsPerUnit * scale)), 1, Fonts::maxShapePixels));
  size_t n = text.text.size();
  for (size_t begin = 0; begin < n;) {
    // A run: one style, one face, no line break.
    int face = fonts.faceFor(text.text[begin], s.language, s.bold);
    size_t end = begin + 1;
    if (text.text[begin] != U'\n')
      while (end < n && text.text[end] != U'\n' && text.style[end] == text.style[begin] &&
             fonts.faceFor(text.text[end], s.language, s.bold) == face)
        ++end;
    if (face >= 0 && text.text[begin] != U'\n') {
      size_t first = out.glyphs.size();
      fonts.shape(face, out.pixels[text.style[begin]], text.text, begin, end, s.language, out.glyphs);
      for (size_t g = first; g < out.glyphs.size(); ++g)
        if (out.glyphs[g].cluster < n) out.advance[out.glyphs[g].cluster] += out.glyphs[g].advance;
    }
    begin = end;
  }
  return out;
}

TextLayout layoutAt(const StyledText& text, const LayoutSettings& s, float scale, Fonts& fonts) {
  TextLayout layout;
  layout.scale = scale;
  Shaped shaped = shapeAll(text, s, scale, fonts);
  const std::u32string& t = text.text;
  size_t n = t.size();
  float limit = s.wrap ? s.box.x : INFINITY;

  // Greedy line breaking: fill a line, go back to the last opportunity when it overflows,
  // and break anywhere when a single word is wider than the box.
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t start = 0;
  while (start < n || ranges.empty()) {
    float width = 0.f;
    size_t lastBreak = start, i = start;
    for (; i < n; ++i) {
      if (t[i] == U'\n') {
        ++i;
        break;
      }
      if (i > start && breakBefore(t, i)) lastBreak = i;
      if (width + shaped.advance[i] > limit + 0.01f && !isSpace(t[i]) && i > start) {
        i = lastBreak > start ? lastBreak : i;
        break;
      }
      width += shaped.advance[i];
    }
    ranges.emplace_back(start, i);
    if (i >= n) {
      if (n > 0 && t[n - 1] == U'\n') ranges.emplace_back(n, n);
      break;
    }
    start = i;
  }

  int face0 = fonts.faceFor(U'A', s.language, s.bold);
  layout.caretX.assign(n + 1, 0.f);
  layout.caretLine.assign(n + 1, 0);
  std::vector<float> cpX(n + 1, 0.f);
  float y = 0.f;
  for (auto [begin, end] : ranges) {
    TextLine line{begin, end};
    LineMetrics m{};
    auto grow = [&](uint16_t style) {
      LineMetrics sm = fonts.metrics(face0, shaped.pixels[style]);
      m.ascender = std::max(m.ascender, sm.ascender);
      m.descender = std::max(m.descender, sm.descender);
    };
    if (begin == end) grow(begin < n ? text.style[begin] : (n ? text.style[n - 1] : 0));
    for (size_t i = begin; i < end; ++i) grow(text.style[i]);
    float x = 0.f, visible = 0.f;
    for (size_t i = begin; i < end; ++i) {
      cpX[i] = x;
      x += shaped.advance[i];
      if (!isSpace(t[i]) && t[i] != U'\n') visible = x;
    }
    cpX[end] = x;
    line.width = visible;
    line.height = m.height() * s.lineSpacing;
    line.baseline = m.ascender + (line.height - m.height()) / 2.f;
    line.y = y;
    y += line.height;
    layout.lines.push_back(line);
  }
  layout.size = {0.f, y};
  for (auto& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);

  float top = s.valign == VAlign::top ? 0.f : s.valign == VAlign::middle ? (s.box.y - y) / 2.f : s.box.y - y;
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    TextLine& line = layout.lines[li];
    line.x = s.halign == HAlign::left     ? 0.f
             : s.halign == HAlign::center ? (s.box.x - line.width) / 2.f
                                          : s.box.x - line.width;
    line.y += top;
    for (size_t i = line.begin; i <= line.end && i <= n; ++i) {
      if (i == line.end && li + 1 < layout.lines.size() && i < n) break;  // belongs to the next line
      layout.caretX[i] = line.x + cpX[i];
      layout.caretLine[i] = static_cast<int>(li);
    }
  }
  // Glyphs follow their code point's line; glyphs of one cluster advance in turn.
  uint32_t lastCluster = UINT32_MAX;
  float within = 0.f;
  for (const ShapedGlyph& g : shaped.glyphs) {
    if (g.cluster >= n) continue;
    within = g.cluster == lastCluster ? within : 0.f;
    lastCluster = g.cluster;
    const TextLine& line = layout.lines[layout.caretLine[g.cluster]];
    uint16_t style = text.style[g.cluster];
    if (!isSpace(t[g.cluster]))
      layout.glyphs.push_back(
          PlacedGlyph{g.face,
                      g.glyph,
                      shaped.pixels[style],
                      {line.x + cpX[g.cluster] + within + g.offsetX, line.y + line.baseline + g.offsetY},
                      style});
    within += g.advance;
  }
  return layout;
}

bool fits(const TextLayout& l, const LayoutSettings& s) {
  return l.size.y <= s.box.y + 0.5f && l.size.x <= s.box.x + 0.5f;
}

}  // namespace

TextLayout layoutText(const StyledText& text, const LayoutSettings& s, Fonts& fonts) {
  TextLayout full = layoutAt(text, s, 1.f, fonts);
  if (!s.shrinkToFit || fits(full, s)) return full;
  // Largest scale that fits, by bisection; the smallest allowed when nothing does.
  float lo = std::clamp(s.minScale, 0.01f, 1.f), hi = 1.f;
  TextLayout best = layoutAt(text, s, lo, fonts);
  if (!fits(best, s)) return best;
  for (int step = 0; step < 7; ++step) {
    float mid = (lo + hi) / 2.f;
    TextLayout l = layoutAt(text, s, mid, fonts);
    if (fits(l, s)) {
      lo = mid;
      best = std::move(l);
    } else {
      hi = mid;
    }
  }
  return best;
}

size_t TextLayout::lineOf(size_t index) const {
  return index < caretLine.size() ? static_cast<size_t>(caretLine[index]) : 0;
}

size_t TextLayout::indexAt(glm::vec2 p) const {
  if (lines.empty()) return 0;
  size_t li = 0;
  while (li + 1 < lines.size() && p.y >= lines[li].y + lines[li].height) ++li;
  const TextLine& line = lines[li];
  size_t last = li + 1 < lines.size() ? line.end : caretX.size() - 1;
  if (li + 1 < lines.size() && last > line.begin) --last;  // before the break, not after it
  size_t best = line.begin;
  float bestDistance = INFINITY;
  for (size_t i = line.begin; i <= last && i < caretX.size(); ++i) {
    float d = std::abs(caretX[i] - p.x);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

}  // namespace engine::ui
