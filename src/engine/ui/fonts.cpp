/*
 * Opens regional and icon faces with FreeType, chooses one for each character, shapes text with
 * HarfBuzz and renders glyphs to coverage bitmaps. faceFor() returns a slot number, which shape(),
 * metrics() and render() take as their face; the glyph ids from shape() are valid only with that
 * same slot. These three go through Impl::at(), which sets the pixel size on the shared face, so a
 * face's size is whatever the last call asked for.
 */
#include "engine/ui/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace engine::ui {
namespace {

// Face slots: the collection's regional faces, regular then bold, then the icons.
enum Slot { jp, kr, sc, tc, boldJp = 4, iconSlot = 8, slotCount };
constexpr int collectionIndex[4] = {0, 1, 2, 3};  // JP 0, KR 1, SC 2, TC 3

struct LanguageInfo {
  Language language;
  std::string_view name;
  const char* bcp47;
  int order[4];  // regional faces in preference order
};
// Each row lists all four regions, so a missing face or character falls through to the next.
// English stays first because info() falls back to row 0.
constexpr LanguageInfo languages[] = {
    {Language::English, "English", "en", {jp, sc, tc, kr}},
    {Language::Japanese, "Japanese", "ja", {jp, sc, tc, kr}},
    {Language::ChineseSimplified, "ChineseSimplified", "zh-Hans", {sc, tc, jp, kr}},
    {Language::ChineseTraditional, "ChineseTraditional", "zh-Hant", {tc, sc, jp, kr}},
    {Language::Korean, "Korean", "ko", {kr, jp, sc, tc}},
    {Language::Russian, "Russian", "ru", {jp, sc, tc, kr}},
};

const LanguageInfo& info(Language l) {
  for (const auto& i : languages)
    if (i.language == l) return i;
  return languages[0];
}

}  // namespace

Language languageFromName(std::string_view name) {
  for (const auto& i : languages)
    if (i.name == name) return i.language;
  return Language::English;
}

std::string_view languageName(Language language) { return info(language).name; }

// A null ft marks a slot that did not open, and lookups pass over it.
struct Fonts::Impl {
  FT_Library library = nullptr;
  struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int pixels = 0;
  };
  Face faces[slotCount];

  void open(int slot, const std::string& path, int index) {
    if (!library || FT_New_Face(library, path.c_str(), index, &faces[slot].ft) != 0) {
      faces[slot].ft = nullptr;
      return;
    }
    // HarfBuzz takes its own reference to the face, so the destructor releases both the font and
    // the face.
    faces[slot].hb = hb_ft_font_create_referenced(faces[slot].ft);
  }
  Face* at(int slot, int pixels) {
    if (slot < 0 || slot >= slotCount || !faces[slot].ft) return nullptr;
    Face& f = faces[slot];
    pixels = std::clamp(pixels, 1, maxShapePixels);
    // Resizing is skipped when the size is unchanged. After a resize HarfBuzz must be told, or it
    // would go on shaping with the old scale. A new face has pixels 0, which the clamp rules out,
    // so its first use sets a size.
    if (f.pixels != pixels) {
      FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixels));
      hb_ft_font_changed(f.hb);
      f.pixels = pixels;
    }
    return &f;
  }
  // FreeType's glyph index 0 means the face lacks the character.
  bool has(int slot, char32_t c) const { return faces[slot].ft && FT_Get_Char_Index(faces[slot].ft, c) != 0; }
};

Fonts& Fonts::shared() {
  static Fonts fonts{FontFiles{}};
  return fonts;
}

Fonts::Fonts(const FontFiles& files) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
  for (int i = 0; i < 4; ++i) {
    impl_->open(jp + i, files.regular, collectionIndex[i]);
    impl_->open(boldJp + i, files.bold, collectionIndex[i]);
  }
  impl_->open(iconSlot, files.icons, 0);
}

Fonts::~Fonts() {
  // Fonts go before their faces, and faces before the library that owns them.
  for (auto& f : impl_->faces) {
    if (f.hb) hb_font_destroy(f.hb);
    if (f.ft) FT_Done_Face(f.ft);
  }
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Fonts::empty() const {
  for (const auto& f : impl_->faces)
    if (f.ft) return false;
  return true;
}

int Fonts::faceFor(char32_t c, Language language, bool bold) const {
  const LanguageInfo& li = info(language);
  if (isIcon(c) && impl_->has(iconSlot, c)) return iconSlot;
  // The first open face in the order, returned when none has the character, so that its
  // missing-glyph shape is drawn. It stays -1 if no face is open, and at() turns that into null.
  int first = -1;
  for (int regional : li.order) {
    // Bold slots lie four above the regular ones: bold sc is 4 + 2 = 6. Without a bold face the
    // regular one serves.
    int slot = (bold && impl_->faces[boldJp + regional].ft) ? boldJp + regional : regional;
    if (!impl_->faces[slot].ft) continue;
    if (first < 0) first = slot;
    if (impl_->has(slot, c)) return slot;
  }
  if (impl_->has(iconSlot, c)) return iconSlot;
  if (first < 0 && impl_->faces[iconSlot].ft) first = iconSlot;
  return first;
}

void Fonts::shape(int face, int pixels, std::u32string_view text, size_t begin, size_t end, Language language,
                  std::vector<ShapedGlyph>& out) {
  Impl::Face* f = impl_->at(face, pixels);
  if (!f || begin >= end) return;
  hb_buffer_t* buffer = hb_buffer_create();
  // HarfBuzz gets the whole text with the range marked, so it sees the neighbouring characters and
  // clusters index the whole text, not the range.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(begin), static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_language(buffer, hb_language_from_string(info(language).bcp47, -1));
  // Fills in just what is still unset, here the script; direction and language keep the values
  // above.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(f->hb, buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Appends to out without clearing it. Positions are in 64ths of a pixel, so an advance of 640 is
  // 10 pixels; y is negated because HarfBuzz counts upwards.
  for (unsigned i = 0; i < count; ++i)
    out.push_back(ShapedGlyph{face, infos[i].codepoint, infos[i].cluster, positions[i].x_advance / 64.f,
                              positions[i].x_offset / 64.f, -positions[i].y_offset / 64.f});
  hb_buffer_destroy(buffer);
}

LineMetrics Fonts::metrics(int face, int pixels) {
  Impl::Face* f = impl_->at(face, pixels);
  // Without a face the line is still one em high: 20 pixels give 17.6 above and 2.4 below the
  // baseline.
  if (!f) return {float(pixels) * 0.88f, float(pixels) * 0.12f};
  const FT_Size_Metrics& m = f->ft->size->metrics;
  return {m.ascender / 64.f, -m.descender / 64.f};
}

bool Fonts::render(int face, uint32_t glyph, int pixels, GlyphBitmap& out) {
  // Larger sizes are rendered at the limit, and the atlas keeps the ratio as the glyph's scale.
  Impl::Face* f = impl_->at(face, std::min(pixels, maxRenderPixels));
  if (!f || FT_Load_Glyph(f->ft, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = f->ft->glyph;
  const FT_Bitmap& b = slot->bitmap;
  // The copy below needs one byte per pixel.
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // Rows are copied one by one because FreeType's may be padded to a pitch wider than the glyph.
  // The slot's bitmap is overwritten by the face's next load, so out needs its own copy.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.coverage.data() + static_cast<size_t>(y) * out.width, b.buffer + y * b.pitch,
                static_cast<size_t>(out.width));
  return true;
}

}  // namespace engine::ui
