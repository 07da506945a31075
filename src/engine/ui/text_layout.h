// Lays styled text into a box: shaping, line breaking that suits both spaced scripts and CJK,
// alignment and shrink-to-fit. All in pixels, y down, from the box's top-left corner.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/fonts.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct LayoutSettings {
  glm::vec2 box{0.f};         // pixels
  float pixelsPerUnit = 1.f;  // canvas scale: style sizes are canvas units
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
  bool wrap = true;
  float lineSpacing = 1.f;
  bool shrinkToFit = false;  // scale sizes down (to minScale at least) until the text fits
  float minScale = 0.25f;
  Language language = Language::English;
  bool bold = false;
};

struct PlacedGlyph {
  int face = 0;
  uint32_t glyph = 0;
  int pixels = 0;
  glm::vec2 pen{0.f};  // baseline origin
  uint16_t style = 0;
};

struct TextLine {
  size_t begin = 0, end = 0;  // code points [begin, end), the line break included
  float x = 0.f, y = 0.f;     // left edge after alignment, top
  float width = 0.f, height = 0.f, baseline = 0.f;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  std::vector<float> caretX;  // caret position before code point i, i = 0..size
  std::vector<int> caretLine;
  glm::vec2 size{0.f};  // the laid-out text's extent
  float scale = 1.f;    // the shrink applied
  size_t lineOf(size_t index) const;
  // The code point index nearest to a point, for placing a caret.
  size_t indexAt(glm::vec2 p) const;
};

TextLayout layoutText(const StyledText& text, const LayoutSettings& settings, Fonts& fonts = Fonts::shared());

// Line-breaking classes.
bool isBreakableCjk(char32_t c);  // a line may break before and after it
bool noLineStart(char32_t c);     // closing marks, small kana: never first on a line
bool noLineEnd(char32_t c);       // opening marks: never last on a line
bool isSpace(char32_t c);

}  // namespace engine::ui
