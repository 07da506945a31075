/*
 * Checks the text path from bytes to pixels: UTF-8 decoding, tag parsing, line layout, shaping and
 * the glyph atlas. The layout tests parse a string, pass the result to layoutText and read back
 * its lines, mostly through wrap. The shaping and atlas tests share one Fonts object and need
 * fonts loaded in it. Widths come from the fonts in use, so many checks are bounds rather than
 * exact numbers.
 */
#include <gtest/gtest.h>

#include "engine/ui/atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

using namespace engine::ui;

namespace {

// A line is the half-open range begin to end, counted in code points of s.text. Trailing spaces
// and newlines are cut, so the result is the same whether or not the range takes in the break.
// Leading spaces stay, so that tests can notice a line that starts with one.
std::string lineText(const StyledText& s, const TextLine& l) {
  std::u32string part = s.text.substr(l.begin, l.end - l.begin);
  while (!part.empty() && (part.back() == U' ' || part.back() == U'\n')) part.pop_back();
  return utf8::encode(part);
}

// Lays the text out at size 20 in a box 1000 high and returns the visible text of each line. The
// width of every line is checked here too, with half a unit of slack for rounding, so each test
// that calls wrap also tests the fit.
std::vector<std::string> wrap(const std::string& text, float width, Language lang = Language::English) {
  StyledText s = parseRichText(text, TextStyle{20.f});
  LayoutSettings settings;
  settings.box = {width, 1000.f};
  settings.language = lang;
  TextLayout l = layoutText(s, settings);
  std::vector<std::string> lines;
  for (const TextLine& line : l.lines) {
    lines.push_back(lineText(s, line));
    EXPECT_LE(line.width, width + 0.5f) << lines.back();
  }
  return lines;
}

}  // namespace

TEST(UiText, DecodesBrokenUtf8AsReplacementsAndMovesByCodePoints) {
  // Each byte that belongs to no valid sequence gives one replacement: the three bytes of the
  // surrogate give three. A hex escape in a literal swallows every hex digit after it, so the
  // plain letters that follow one here are x and z, which are not hex digits.
  struct Case {
    std::string bytes;
    std::u32string decoded;
  } cases[] = {
      {"a\xC3\xA9", U"a\u00E9"},
      {"\xE6\x97\xA5\xE6", U"\u65E5\uFFFD"},              // truncated at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong slash
      {"\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},          // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80z", U"\uFFFDz"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.decoded) << c.bytes;
  // Byte offsets: a at 0, the three-byte character at 1 to 3, the stray byte at 4, the end at 5.
  // So the boundary after 1 is 4, the one before 5 is 4, and there are three units.
  std::string s = "a\xE6\x97\xA5\x80";
  EXPECT_EQ(utf8::nextBoundary(s, 1), 4u);
  EXPECT_EQ(utf8::prevBoundary(s, 4), 1u);
  EXPECT_EQ(utf8::prevBoundary(s, 5), 4u);  // a stray byte is a unit of its own
  EXPECT_EQ(utf8::count(s), 3u);
}

TEST(UiText, RichTextAppliesTagsAndSurvivesBrokenOnes) {
  TextStyle base{20.f, glm::vec4(1.f)};
  StyledText s = parseRichText("a<color=#ff0000>b<size=40>c</size>d</color>e", base);
  ASSERT_EQ(utf8::encode(s.text), "abcde");
  // s.style holds one index per code point into the table s.styles, so equal styles can share an
  // entry.
  auto style = [&](size_t i) { return s.styles[s.style[i]]; };
  EXPECT_EQ(style(0), base);
  EXPECT_EQ(style(1).color, glm::vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(style(2).size, 40.f);
  // The inner size tag changes only the size: the colour of the tag around it still holds for c,
  // and closing the size brings back 20 for d.
  EXPECT_EQ(style(2).color, glm::vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(style(3).size, 20.f);
  EXPECT_EQ(style(4), base);

  // A colour may go by its name.
  StyledText named = parseRichText("<color=red>x</color><color=yellow>y", base);
  ASSERT_EQ(utf8::encode(named.text), "xy");
  EXPECT_EQ(named.styles[named.style[0]].color, glm::vec4(1.f, 0.f, 0.f, 1.f));
  // The colour tag is never closed, so it runs to the end of the text. Only a strong green is
  // asked for, which leaves the exact shade of the named yellow open.
  EXPECT_GT(named.styles[named.style[1]].color.g, 0.9f);
  EXPECT_EQ(stripRichText("<color=reddish>x"), "<color=reddish>x");

  struct Case {
    const char* source;
    const char* shown;
  } broken[] = {
      {"</color>x</size>", "x"},  // closing with nothing open
      {"<color=#ff0000>open to the end", "open to the end"},
      {"<size=abc>x", "<size=abc>x"},  // unreadable value: shown as written
      {"<color=#12>x", "<color=#12>x"},
      {"a < b > c", "a < b > c"},
      {"<size=40", "<size=40"},
      {"<b>x</b>", "<b>x</b>"},  // not ours
      {"a\x01\rb\nc", "ab\nc"},  // control characters dropped
  };
  for (const Case& c : broken) EXPECT_EQ(stripRichText(c.source), c.shown) << c.source;

  // An absurd size is held to the largest, a tiny one to the smallest.
  StyledText huge = parseRichText("<size=99999999>x<size=-5>y", base);
  EXPECT_EQ(huge.styles[huge.style[0]].size, maxTextSize);
  EXPECT_EQ(huge.styles[huge.style[1]].size, minTextSize);
  StyledText nan = parseRichText("<size=nan>x", base);
  // A NaN fails every ordered comparison, so a plain clamp would let it through. It counts as
  // unreadable instead, and the tag stays in the text.
  EXPECT_EQ(utf8::encode(nan.text), "<size=nan>x");

  // Thousands of nested tags neither grow without bound nor lose the text.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<color=#00ff00>";
  deep += "z";
  StyledText d = parseRichText(deep, base);
  EXPECT_EQ(utf8::encode(d.text), "z");
  // All 5000 tags ask for the same style, so the table may hold three entries at most, not one per
  // tag.
  EXPECT_LT(d.styles.size(), 4u);
}

TEST(UiText, WrapsLatinAtSpacesAndBreaksOverlongWords) {
  auto lines = wrap("the quick brown fox jumps over the lazy dog", 120.f);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (auto& l : lines) {
    EXPECT_FALSE(l.empty());
    EXPECT_NE(l.front(), ' ');
    joined += (joined.empty() ? "" : " ") + l;
  }
  // Putting one space between lines restores the sentence only if each break took the place of
  // exactly one space. A word cut anywhere would show up here as an extra space.
  EXPECT_EQ(joined, "the quick brown fox jumps over the lazy dog");
  // No word was cut.
  for (auto& l : lines)
    for (std::string w : {"quick", "brown", "jumps", "lazy"}) {
      // The first two letters mark the line on which a word starts; the whole word must then be on
      // that same line.
      if (l.find(w.substr(0, 2)) != std::string::npos) {
        EXPECT_NE(l.find(w), std::string::npos) << l;
      }
    }

  auto long_ = wrap("Supercalifragilisticexpialidocious", 80.f);
  EXPECT_GT(long_.size(), 1u);
  std::string all;
  for (auto& l : long_) all += l;
  // Joined with no separator: a break inside a word adds no hyphen and loses no letter.
  EXPECT_EQ(all, "Supercalifragilisticexpialidocious");

  auto cyrillic = wrap("Съешь же ещё этих мягких французских булок", 150.f, Language::Russian);
  EXPECT_GT(cyrillic.size(), 1u);
  for (auto& l : cyrillic) EXPECT_NE(l.front(), ' ');

  // At width 1000 both words would fit on one line, so the newline alone makes the break.
  EXPECT_EQ(wrap("one\ntwo", 1000.f), (std::vector<std::string>{"one", "two"}));
}

TEST(UiText, WrapsCjkBetweenCharactersButNotBeforeClosingMarks) {
  // Japanese has no spaces: lines break between characters, never before 。 or 」.
  std::string ja = "吾輩は猫である。名前はまだ無い。「どこで生れたか」とんと見当がつかぬ。";
  // Different widths move the breaks to different characters, so the rules for marks are tried at
  // several places. wrap still holds the lines to the width, so a closing mark cannot be kept on
  // its line by letting it stick out of the box.
  for (float width : {60.f, 100.f, 130.f, 170.f}) {
    auto lines = wrap(ja, width, Language::Japanese);
    ASSERT_GT(lines.size(), 1u);
    std::string all;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::u32string l = utf8::decode(lines[i]);
      ASSERT_FALSE(l.empty());
      EXPECT_FALSE(noLineStart(l.front())) << "width " << width << ": " << lines[i];
      EXPECT_FALSE(noLineEnd(l.back())) << "width " << width << ": " << lines[i];
      all += lines[i];
    }
    EXPECT_EQ(all, ja);
  }
  for (auto [text, lang] : {std::pair{"我们一起去地下城探险吧，看看谁先到达终点。", Language::ChineseSimplified},
                            std::pair{"我們一起去地下城探險吧，看看誰先到達終點。", Language::ChineseTraditional}}) {
    auto lines = wrap(text, 100.f, lang);
    EXPECT_GE(lines.size(), 3u);
    for (auto& l : lines) EXPECT_FALSE(noLineStart(utf8::decode(l).front())) << l;
  }
  // Korean breaks at its spaces, keeping words whole.
  auto ko = wrap("던전을 만들고 친구와 함께 모험을 떠나요", 110.f, Language::Korean);
  ASSERT_GT(ko.size(), 1u);
  for (auto& l : ko)
    for (std::string word : {"던전을", "만들고", "친구와", "모험을", "떠나요"}) {
      // A Hangul syllable takes three bytes in UTF-8, so this looks for the first syllable of the
      // word.
      if (l.find(word.substr(0, 3)) != std::string::npos) {
        EXPECT_NE(l.find(word), std::string::npos) << l;
      }
    }
}

TEST(UiText, AlignsAndShrinksToFit) {
  StyledText s = parseRichText("Start", TextStyle{30.f});
  LayoutSettings settings;
  settings.box = {300.f, 100.f};
  settings.halign = HAlign::center;
  settings.valign = VAlign::middle;
  TextLayout l = layoutText(s, settings);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_NEAR(l.lines[0].x * 2.f + l.lines[0].width, 300.f, 1.f);
  EXPECT_NEAR(l.lines[0].y * 2.f + l.lines[0].height, 100.f, 1.f);
  settings.halign = HAlign::right;
  EXPECT_NEAR(layoutText(s, settings).lines[0].x + l.lines[0].width, 300.f, 1.f);

  StyledText longer = parseRichText("A rather long caption for a small button", TextStyle{30.f});
  settings.box = {160.f, 40.f};
  // With wrapping off, scaling is the only way to fit the caption. The low minScale keeps the
  // floor from stopping the shrinking before the width of 160 is reached.
  settings.wrap = false;
  settings.shrinkToFit = true;
  settings.minScale = 0.1f;
  TextLayout shrunk = layoutText(longer, settings);
  EXPECT_LT(shrunk.scale, 1.f);
  EXPECT_LE(shrunk.size.x, 160.5f);
  EXPECT_GT(shrunk.size.x, 120.f);  // as large as still fits, not merely smaller
}

TEST(UiText, ShapesEveryLanguageAndIconsWithRealGlyphs) {
  Fonts& fonts = Fonts::shared();
  ASSERT_FALSE(fonts.empty());
  for (auto [text, lang] :
       {std::pair{"Dungeon", Language::English}, std::pair{"ダンジョン", Language::Japanese},
        std::pair{"地下城", Language::ChineseSimplified}, std::pair{"地下城", Language::ChineseTraditional},
        std::pair{"던전", Language::Korean}, std::pair{"Подземелье", Language::Russian}}) {
    StyledText s = parseRichText(text, TextStyle{20.f});
    LayoutSettings settings;
    settings.box = {1000.f, 100.f};
    settings.language = lang;
    TextLayout l = layoutText(s, settings);
    // One glyph per code point holds for these words. A sample with ligatures or combining marks
    // could shape to a different count and would need another check.
    ASSERT_EQ(l.glyphs.size(), s.text.size()) << text;
    for (const PlacedGlyph& g : l.glyphs) EXPECT_NE(g.glyph, 0u) << text;  // no missing-glyph boxes
  }
  // The icon font answers the private use area ("home" is U+E88A).
  int face = fonts.faceFor(0xE88A, Language::English, false);
  int latin = fonts.faceFor(U'A', Language::English, false);
  EXPECT_NE(face, latin);
  GlyphBitmap bitmap;
  std::vector<ShapedGlyph> glyphs;
  std::u32string icon = U"\uE88A";
  // 0 and 1 are the range of the text to shape, here the single icon; 24 is the pixel size, which
  // render is given again below.
  fonts.shape(face, 24, icon, 0, 1, Language::English, glyphs);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_TRUE(fonts.render(face, glyphs[0].glyph, 24, bitmap));
  EXPECT_GT(bitmap.width, 10);
}

TEST(UiText, TheGlyphAtlasGrowsKeepingItsGlyphsThenStartsAgain) {
  Fonts& fonts = Fonts::shared();
  GlyphAtlas atlas(64, 128);
  int face = fonts.faceFor(U'A', Language::English, false);
  std::vector<ShapedGlyph> shaped;
  std::u32string text = U"AB日本語한국어Ж";
  fonts.shape(face, 28, text, 0, text.size(), Language::Japanese, shaped);
  // Copies the alpha bytes of one glyph out of the atlas image. uv is a fraction of the image's
  // present size, so it has to be scaled by the width and height of the moment: pixel 16 is 0.25
  // in an image of 64 and 0.125 in one of 128. Rounding guards against a product just under the
  // whole number.
  auto pixels = [&](const AtlasGlyph& g) {
    const engine::Image& im = atlas.image();
    std::vector<uint8_t> out;
    int x0 = int(std::lround(g.uv.x * im.width)), y0 = int(std::lround(g.uv.y * im.height));
    for (int y = 0; y < int(g.size.y); ++y)
      for (int x = 0; x < int(g.size.x); ++x) out.push_back(im.rgba[(size_t(y0 + y) * im.width + x0 + x) * 4 + 3]);
    return out;
  };
  AtlasGlyph first = atlas.get(fonts, face, shaped[0].glyph, 28);
  ASSERT_FALSE(first.empty);
  std::vector<uint8_t> before = pixels(first);
  for (const ShapedGlyph& g : shaped) atlas.get(fonts, face, g.glyph, 28);
  ASSERT_EQ(atlas.image().width, 128);  // grew
  EXPECT_EQ(atlas.resets(), 0u);
  // The glyph is fetched again because growing changed the image size, and the uv in first was
  // worked out for the smaller one.
  EXPECT_EQ(pixels(atlas.get(fonts, face, shaped[0].glyph, 28)), before);
  // A glyph at a new pixel size needs its own place, so each round adds a full set until the atlas
  // runs out of room. The loop stops at the first reset.
  for (int px = 29; px < 48 && atlas.resets() == 0; ++px)
    for (const ShapedGlyph& g : shaped) atlas.get(fonts, face, g.glyph, px);
  EXPECT_GT(atlas.resets(), 0u);  // full at its largest: it starts again and still answers
  EXPECT_FALSE(atlas.get(fonts, face, shaped[0].glyph, 28).empty);
  EXPECT_EQ(atlas.image().width, 128);
}
