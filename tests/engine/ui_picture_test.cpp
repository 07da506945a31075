/*
 * A test canvas with text in six languages, damaged markup and several controls is drawn off
 * screen at three sizes, and each picture is saved as a PNG. The checks then count pixels inside
 * each language's label and compare the laid-out text height with its rectangle. At the first
 * size, touches are also sent to the drawn field, since caret placement is tested against real
 * glyph positions. Layout comes before drawing, and drawing before the pixel, text and touch
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "render_context.h"

namespace engine::ui {
namespace {

constexpr Color blue{0.16f, 0.42f, 0.86f, 1.f};
constexpr Color yellow{1.f, 0.84f, 0.25f, 1.f};
constexpr Color ink{0.13f, 0.15f, 0.22f, 1.f};

// The name also becomes the card's object name, by which the test finds its label again, so names
// must be unique and hold no slash.
struct Sample {
  const char* name;
  Language language;
  const char* text;
};
constexpr Sample samples[] = {
    {"english", Language::English, "Build a dungeon, clear it, share it."},
    {"japanese", Language::Japanese, "ダンジョンを作って、クリアして、みんなに公開しよう。"},
    {"chineseSimplified", Language::ChineseSimplified, "建造地下城，通关后分享给大家。"},
    {"chineseTraditional", Language::ChineseTraditional, "建造地下城，通關後分享給大家。"},
    {"korean", Language::Korean, "던전을 만들고 클리어해서 모두에게 공개하세요."},
    {"russian", Language::Russian, "Построй подземелье, пройди его и поделись им."},
};

// A menu-like test canvas: a header, one card per language, rich and broken text, controls.
class Gallery {
public:
  // Builds the whole tree in the given scene, which owns the objects; the gallery keeps only a
  // reference and a field pointer, so the scene must outlive it.
  explicit Gallery(Scene& scene) : scene_(scene) {
    Object& root = scene.create("gallery");
    root.add<RectTransform>();
    root.add<Canvas>().match = 0.5f;
    // Made first, so later siblings are drawn over it.
    Object& back = make("back", root);
    back.get<RectTransform>()->stretch();
    back.add<Image>().setColor(Color(0.93f, 0.95f, 1.f, 1.f));

    Object& header = make("header", root);
    // The anchors span the full width, and size is added to that span: 0 means as wide as the
    // canvas, with 110 as the height.
    place(header, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 110.f});
    header.add<Image>().setColor(blue);
    Object& title = make("title", header);
    // The icon ends at 24 + 56 = 80 units, so a left inset of 90 leaves a gap of 10 before the
    // title.
    title.get<RectTransform>()->stretch({90.f, 0.f}, {20.f, 0.f});
    Text& t = title.add<Text>();
    t.text = "Dungeon Maker <size=26><color=#ffd740>v1.0</color></size>";
    t.size = 44.f;
    t.bold = true;
    t.setColor(Color(1.f));
    Object& icon = make("icon", header);
    place(icon, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {24.f, 0.f}, {56.f, 56.f});
    Text& it = icon.add<Text>();
    it.text = "\uE88A";  // home
    it.size = 52.f;
    it.setColor(Color(1.f));

    // The cards in one column on a tall screen, two on a wide one.
    Object& cards = make("cards", root);
    // 125 down clears the 110-unit header by 15. The height of 100 is only a start, because
    // fitHeight lets the grid set it.
    place(cards, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -125.f}, {0.f, 100.f});
    Grid& grid = cards.add<Grid>();
    // Two columns need 2 x 380 + 20 spacing + 40 padding = 820 units, so a 540-unit canvas gets
    // one.
    grid.cellSize = {380.f, 64.f};
    grid.spacing = {20.f, 10.f};
    grid.padding = {20.f, 0.f, 20.f, 0.f};
    grid.centered = true;
    grid.fitHeight = true;
    for (size_t i = 0; i < std::size(samples); ++i) {
      Object& card = make(samples[i].name, cards);
      Image& panel = card.add<Image>();
      panel.setColor(yellow);
      panel.radius = 18.f;
      panel.shadow = {0.f, 4.f};
      Object& label = make("text", card);
      label.get<RectTransform>()->stretch({16.f, 2.f}, {16.f, 2.f});
      Text& l = label.add<Text>();
      l.text = samples[i].text;
      l.size = 22.f;
      l.setColor(ink);
      // Chinese and Japanese share code points whose usual shapes differ, so the characters alone
      // don't settle which glyphs to draw.
      l.language = samples[i].language;
      l.shrinkToFit = true;
      l.minSize = 14.f;
    }

    Object& brokenCard = make("brokenCard", cards);
    brokenCard.add<Image>().setColor(Color(1.f));
    brokenCard.get<Image>()->radius = 18.f;
    Object& broken = make("broken", brokenCard);
    broken.get<RectTransform>()->stretch({16.f, 2.f}, {16.f, 2.f});
    Text& b = broken.add<Text>();
    // Holds bytes that can't occur in UTF-8, a closing tag with no opening one, a huge size, a
    // colour that isn't hexadecimal and tags left open. Nothing is asserted about this card; it
    // only has to get through layout and drawing.
    b.text = "bad \xFF\xFE bytes </color> <size=99999999>big</size> <color=#zz>x <color=#e53935>red";
    b.size = 22.f;
    b.setColor(ink);
    b.shrinkToFit = true;

    Object& bar = make("bar", root);
    place(bar, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 20.f}, {0.f, 70.f});
    Grid& controls = bar.add<Grid>();
    // Two cells and a gap take 500 units, so on a 540-unit canvas the third control moves to a
    // second row.
    controls.cellSize = {240.f, 70.f};
    controls.spacing = {20.f, 20.f};
    controls.centered = true;
    controls.fitHeight = true;
    Object& button = make("ok", bar);
    Image& bi = button.add<Image>();
    bi.setColor(blue);
    bi.radius = 40.f;
    bi.shadow = {0.f, 5.f};
    button.add<Button>();
    Object& caption = make("Text", button);
    caption.get<RectTransform>()->stretch();
    Text& c = caption.add<Text>();
    c.text = "\uE5CA OK";  // check
    c.size = 34.f;
    c.halign = HAlign::center;
    c.setColor(Color(1.f));
    c.bold = true;

    Object& field = make("field", bar);
    Image& fi = field.add<Image>();
    fi.setColor(Color(1.f));
    fi.radius = 14.f;
    fi.border = 3.f;
    fi.borderColor = blue;
    // The field shows its text through this child's Text, which is why the font size, colour and
    // wrapping are set here.
    Object& ft = make("text", field);
    ft.get<RectTransform>()->stretch({14.f, 0.f}, {14.f, 0.f});
    Text& ftt = ft.add<Text>();
    ftt.size = 30.f;
    ftt.setColor(ink);
    ftt.wrap = false;
    Field& f = field.add<Field>();
    f.setText("名前Name");
    field_ = &f;

    // The grid sizes its direct children, so the slider sits inside a plain cell and keeps its own
    // 20-unit track, 30 narrower than the cell.
    Object& sliderCell = make("sliderCell", bar);
    Object& slider = make("slider", sliderCell);
    place(slider, {0.f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {-30.f, 20.f});
    Image& track = slider.add<Image>();
    track.setColor(Color(0.78f, 0.8f, 0.86f, 1.f));
    track.radius = 10.f;
    Object& fill = make("fill", slider);
    fill.add<Image>().setColor(blue);
    fill.get<Image>()->radius = 10.f;
    fill.get<RectTransform>()->size = glm::vec2(0.f);
    Object& knob = make("handle", slider);
    place(knob, {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
    knob.add<Image>().setColor(Color(1.f));
    // Half of the 40-unit side, which makes the square a circle.
    knob.get<Image>()->radius = 20.f;
    knob.get<Image>()->shadow = {0.f, 3.f};
    Slider& s = slider.add<Slider>();
    s.setValue(0.65f);
  }
  Field& field() { return *field_; }

private:
  // Adds the RectTransform at once, because place() and the stretch() calls use it without a null
  // check.
  Object& make(std::string name, Object& parent) {
    Object& o = scene_.create(std::move(name), &parent);
    o.add<RectTransform>();
    return o;
  }
  static void place(Object& o, glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    auto* rt = o.get<RectTransform>();
    rt->anchorMin = amin, rt->anchorMax = amax, rt->pivot = pivot;
    rt->setAnchoredPosition(pos);
    rt->size = size;
  }
  Scene& scene_;
  Field* field_ = nullptr;
};

// Pixels in a rectangle that differ clearly from the colour at its top-left corner.
int inked(const engine::Image& image, Rect r) {
  auto at = [&](int x, int y) { return &image.rgba[(size_t(y) * image.width + x) * 4]; };
  // The corner pixel stands for the background, so it has to lie inside the picture and be free of
  // text. The loops below stop at the right and bottom edges.
  const uint8_t* bg = at(int(r.x), int(r.y));
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.h) && y < image.height; ++y)
    for (int x = int(r.x); x < int(r.x + r.w) && x < image.width; ++x) {
      const uint8_t* p = at(x, y);
      // Sums the red, green and blue differences and ignores alpha. Going by the constants, ink on
      // yellow differs by about 222 + 176 + 8 = 406, so solid strokes count while the faintest
      // smoothed edges don't.
      if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 150) ++n;
    }
  return n;
}

TEST(UiPicture, TextInAllSixLanguagesOnEveryScreenShape) {
  std::string error;
  Renderer* renderer = engine::testing::testRenderer(error);
  ASSERT_NE(renderer, nullptr) << error;
  std::string folder = ZMK_BINARY_DIR "/ui";
  files::makeDirectories(folder);
  Scene scene;
  Ui ui(scene);
  ui.textInput = nullptr;
  Gallery gallery(scene);
  ui.focus(&gallery.field());
  // Indices are in characters: this selects "Name", from 2 to 6, so the saved pictures show a
  // focused field with a selection.
  gallery.field().edit().placeCaret(2, false);
  gallery.field().edit().placeCaret(6, true);
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1024, 768}}) {
    ui.layout({float(w), float(h)});  // grids settle their own height on the first pass
    auto target = RenderTarget::create(w, h);
    ASSERT_TRUE(target);
    // The frame list is empty, so the picture holds only what the UI paints in the callback.
    renderer->draw(FrameList{}, {target->framebuffer(), w, h}, [&](Painter& p) { ui.draw(p); });
    engine::Image picture = target->read();
    EXPECT_TRUE(savePng(fmt::format("{}/languages_{}x{}.png", folder, w, h), picture));
    if (w == 540) {
      // On the drawn field, a tap places the caret by the glyphs and a drag selects.
      Field& f = gallery.field();
      Rect r = f.screenRect();
      // The text is inset by 14 units, so 16 lands just inside the first glyph, on its left half,
      // and the caret goes before it. The other point lies beyond the last glyph.
      glm::vec2 start{r.x + 16.f, r.y + r.h / 2.f}, end{r.x + r.w - 8.f, r.y + r.h / 2.f};
      ui.handle(TouchEvent{0, TouchEvent::Phase::began, start});
      ui.handle(TouchEvent{0, TouchEvent::Phase::ended, start});
      EXPECT_EQ(f.edit().caretIndex(), 0u);
      ui.handle(TouchEvent{0, TouchEvent::Phase::began, end});
      ui.handle(TouchEvent{0, TouchEvent::Phase::ended, end});
      EXPECT_EQ(f.edit().caretIndex(), 6u);  // after "名前Name"
      ui.handle(TouchEvent{0, TouchEvent::Phase::began, start});
      // This first move of 40 pixels begins the drag while the finger is still near the start; the
      // next one carries the selection to the end.
      ui.handle(TouchEvent{0, TouchEvent::Phase::moved, {start.x + 40.f, start.y}});
      ui.handle(TouchEvent{0, TouchEvent::Phase::moved, end});
      ui.handle(TouchEvent{0, TouchEvent::Phase::ended, end});
      EXPECT_EQ(f.edit().selectedText(), "名前Name");
      // Puts the selection back as it was before the taps, so the wider pictures show it too.
      f.edit().placeCaret(2, false);
      f.edit().placeCaret(6, true);
    }
    for (const Sample& s : samples) {
      Object* card = scene.find(fmt::format("gallery/cards/{}/text", s.name));
      ASSERT_NE(card, nullptr);
      Text* text = card->get<Text>();
      const Rect& r = text->lastRect();
      // At 540x960 a label is about 348x60 pixels, so at least 418 of its 20880 must stand out. An
      // empty label fails.
      EXPECT_GT(inked(picture, r), int(r.w * r.h * 0.02f)) << s.name << " at " << w << "x" << h;
      EXPECT_LE(text->lastLayout().size.y, r.h + 1.f) << s.name;  // shrunk to fit its card
    }
  }
}

}  // namespace
}  // namespace engine::ui
