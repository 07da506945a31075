// The UI's fonts: the CJK collection in its four regional faces (regular and bold), which
// covers Latin, Cyrillic, Japanese, Chinese and Korean, and the icon font. Faces are chosen
// by display language and fall back, per character, to any face that has the glyph.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class Language { English, Japanese, ChineseSimplified, ChineseTraditional, Korean, Russian };
// The content names ("Japanese", "ChineseSimplified" …); English for an unknown name.
Language languageFromName(std::string_view name);
std::string_view languageName(Language language);

// Icons sit in the private use area; a character there is looked up in the icon font first.
constexpr bool isIcon(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

struct FontFiles {
  std::string regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::string bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  std::string icons = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
};

// One shaped glyph: which face, which glyph, the code point it came from, and its advance
// and offset in pixels (y down).
struct ShapedGlyph {
  int face = 0;
  uint32_t glyph = 0;
  uint32_t cluster = 0;
  float advance = 0.f;
  float offsetX = 0.f, offsetY = 0.f;
};

struct LineMetrics {
  float ascender = 0.f;   // above the baseline, pixels
  float descender = 0.f;  // below it, positive
  float height() const { return ascender + descender; }
};

// A glyph's coverage bitmap, 8 bits a pixel; left and top are the offsets from the pen.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> coverage;
};

class Fonts {
public:
  // The process's fonts, opened on first use. A face whose file is missing is left out, and
  // text then draws with what remains (nothing when no face opened).
  static Fonts& shared();
  explicit Fonts(const FontFiles& files);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool empty() const;
  // The face for c: the language's own face first, then the others; the icon font first for
  // icons. Falls back to the language's face (its missing-glyph box) when none has it; -1 when
  // no face opened.
  int faceFor(char32_t c, Language language, bool bold) const;
  // Shapes text[begin, end) in one face at a pixel size; clusters index into text.
  void shape(int face, int pixels, std::u32string_view text, size_t begin, size_t end, Language language,
             std::vector<ShapedGlyph>& out);
  LineMetrics metrics(int face, int pixels);
  bool render(int face, uint32_t glyph, int pixels, GlyphBitmap& out);

  // Pixel sizes are held to this range; larger text is drawn by scaling the bitmaps.
  static constexpr int maxShapePixels = 512;
  static constexpr int maxRenderPixels = 160;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
