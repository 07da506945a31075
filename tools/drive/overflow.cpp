// Texts that do not fit: the command "overflow" prints every shown text whose letters, as
// they were last drawn at the size shrink-to-fit left them, reach out of its rectangle, are
// cut off by a mask around it, or lie under another small element of the same screen. With
// --overflows FILE the driver also writes them into that file whenever a "shot" is taken and
// each time the screen has changed and settled, so that a whole journey can be searched. It
// only reads what the game drew.
#include "overflow.h"

#include <cmath>
#include <cstdio>
#include <set>

#include <fmt/format.h>

#include "engine/system/probes.h"
#include "engine/ui/atlas.h"
#include "engine/ui/field.h"
#include "engine/ui/fonts.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "game.h"

namespace drive {
namespace {

// Pixels a letter may reach past its box before it counts: antialiasing and rounding.
constexpr float slack = 1.5f;
// Frames a new screen is given to slide in and settle before it is looked at.
constexpr int settleFrames = 30;

struct Walk {
  engine::ui::Ui* ui = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::Box clip;  // canvas units
  bool clipped = false;
  bool scrolled = false;  // inside a scroll view, whose content is meant to be cut at its edge
  float alpha = 1.f;
};

engine::Rect toPixels(const engine::ui::Box& b, const engine::ui::Canvas& c) {
  float s = c.scale();
  return {b.min.x * s, (c.size().y - b.max.y) * s, b.size().x * s, b.size().y * s};
}

// How far the ink reaches past a rectangle on its worst side, in pixels.
float reachPast(const engine::Rect& ink, const engine::Rect& box) {
  return std::max({box.x - ink.x, ink.x + ink.w - (box.x + box.w), box.y - ink.y, ink.y + ink.h - (box.y + box.h)});
}

// The rectangle the letters of a text cover, as its paint placed them; nothing when none show.
std::optional<engine::Rect> inkOf(engine::ui::Text& text) {
  const engine::ui::TextLayout& layout = text.lastLayout();
  const engine::Rect& r = text.lastRect();
  auto& atlas = engine::ui::GlyphAtlas::shared();
  auto& fonts = engine::ui::Fonts::shared();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const engine::ui::PlacedGlyph& g : layout.glyphs) {
    const engine::ui::AtlasGlyph& a = atlas.get(fonts, g.face, g.glyph, g.pixels);
    if (a.empty) continue;
    float x = r.x - text.scrollX + g.pen.x + a.bearing.x * a.scale, y = r.y + g.pen.y - a.bearing.y * a.scale;
    float w = a.size.x * a.scale, h = a.size.y * a.scale;
    if (!any) x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + w), y1 = std::max(y1, y + h);
    any = true;
  }
  if (!any) return std::nullopt;
  return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// A text of icons alone (the icon font's private-use characters), drawn as a picture.
bool iconsOnly(const std::string& text) {
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == 0xee || (c == 0xef && next < 0xa4)) {  // U+E000 to U+F8FF, three bytes
      any = true;
      i += 3;
    } else if (c == ' ' || c == '\n') {
      ++i;
    } else {
      return false;
    }
  }
  return any;
}

// Whether some of a shows through b; a mask shut to nothing shows nothing.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w >= 1.f && h >= 1.f;
}

bool within(const engine::Object& o, const engine::Object& ancestor) {
  for (const engine::Object* up = &o; up; up = up->parent())
    if (up == &ancestor) return true;
  return false;
}

// The screen an object belongs to: the child of its canvas's object that holds it.
const engine::Object* screenOf(const engine::Object& o) {
  const engine::Object* screen = &o;
  while (screen->parent() && screen->parent()->parent()) screen = screen->parent();
  return screen;
}

// Whether top, hit over the text, is an element laid over it by mistake: one of the same
// screen, drawn after the text, whose branch (below what it shares with the text) is small,
// as a badge is. A branch as large as a window is a window opened over the text.
bool covers(const engine::Object& top, const engine::Object& text, const engine::Rect& box,
            const engine::ui::Canvas& canvas) {
  if (within(text, top) || within(top, text) || screenOf(top) != screenOf(text)) return false;
  // The branches of both below the object they share; the later child is drawn over the other.
  const engine::Object* branch = &top;
  while (branch->parent() && !within(text, *branch->parent())) branch = branch->parent();
  const engine::Object* textBranch = &text;
  while (textBranch->parent() != branch->parent()) textBranch = textBranch->parent();
  const auto& siblings = branch->parent()->children();
  if (std::find(siblings.begin(), siblings.end(), branch) < std::find(siblings.begin(), siblings.end(), textBranch))
    return false;  // drawn first, under the text
  auto* rt = branch->get<engine::ui::RectTransform>();
  if (!rt) return false;
  glm::vec2 size = rt->canvasRect().size();
  float s = canvas.scale();
  return size.x * size.y < 4.f * (box.w / s) * (box.h / s);
}

std::string shortened(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() <= 48) return text;
  size_t cut = 45;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;  // whole characters
  return text.substr(0, cut) + "...";
}

void look(engine::Object& o, Walk w, std::vector<std::string>& found) {
  if (!o.activeSelf()) return;
  if (auto* c = o.get<engine::ui::Canvas>(); c && c->enabled()) w.canvas = c;
  if (auto* g = o.get<engine::ui::Group>(); g && g->enabled()) w.alpha *= std::clamp(g->alpha(), 0.f, 1.f);
  if (w.alpha <= 0.f) return;  // not drawn
  auto* rt = o.get<engine::ui::RectTransform>();
  if (w.canvas && rt) {
    glm::vec2 scale = rt->frame().scale;
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return;  // not drawn
    engine::ui::Text* text = o.get<engine::ui::Text>();
    // Icons are pictures drawn with a font; only words are looked at.
    if (text && text->enabled() && !text->text.empty() && !iconsOnly(text->text) && text->shownColor().a > 0.01f)
      if (auto ink = inkOf(*text)) {
        engine::Rect box = text->lastRect();
        float over = reachPast(*ink, box);
        std::string how;
        if (over > slack) how = "overflows";
        // A mask that hides a text wholly is meant; one that cuts into its letters is not.
        if (how.empty() && w.clipped && !w.scrolled) {
          engine::Rect clip = toPixels(w.clip, *w.canvas);
          if (overlaps(*ink, clip) && (over = reachPast(*ink, clip)) > slack) how = "is cut";
        }
        // Another element of the same screen drawn over the letters (at their middle line, near
        // each end and in the middle), one not
        // much larger than the text (a badge over a label); a window or an overlay that covers
        // the whole screen is meant.
        float s = w.canvas->scale();
        if (!how.empty()) {
          how = fmt::format("{} by {:.0f}", how, over / s);
        } else if (w.ui) {
          for (float along : {0.08f, 0.5f, 0.92f})
            if (engine::Object* top = w.ui->hit({ink->x + ink->w * along, ink->y + ink->h / 2.f}))
              if (covers(*top, o, box, *w.canvas)) {
                how = "is covered by " + pathOf(*top);
                break;
              }
        }
        if (!how.empty()) {
          found.push_back(fmt::format("{} {}: box {:.0f}x{:.0f}, text {:.0f}x{:.0f} at size {:.0f}: \"{}\"", pathOf(o),
                                      how, box.w / s, box.h / s, ink->w / s, ink->h / s,
                                      text->size * text->lastLayout().scale, shortened(text->text)));
        }
      }
    engine::Component* mask = o.get<engine::ui::Mask>();
    if (!mask) mask = o.get<engine::ui::Field>();
    if (mask && mask->enabled()) {
      w.clip = w.clipped ? w.clip.intersect(rt->canvasRect()) : rt->canvasRect();
      w.clipped = true;
    }
    if (o.get<engine::ui::ScrollView>()) w.scrolled = true;
  }
  for (engine::Object* child : o.children())
    if (child->alive()) look(*child, w, found);
}

}  // namespace

std::vector<std::string> overflows(engine::App& app) {
  app.capture();  // draws the screen as it stands, so that every text's last layout is current
  std::vector<std::string> found;
  Walk start;
  start.ui = engine::ui::Ui::of(app.scene());
  for (engine::Object* root : app.scene().roots()) look(*root, start, found);
  return found;
}

namespace {

AddCommand overflowCommand("overflow", [](Driver& d, const Line& l) -> Outcome {
  if (!l.words.empty()) return Failure{"overflow", "other arguments"};
  for (const std::string& line : overflows(d.app())) std::printf("overflow %s\n", line.c_str());
  std::fflush(stdout);
  return std::nullopt;
});

}  // namespace

void OverflowRecord::open(const std::string& file, const std::string& label) {
  label_ = label;
  file_.reset(std::fopen(file.c_str(), "a"));
  if (!file_) std::fprintf(stderr, "zmk-drive: cannot write %s\n", file.c_str());
}

void OverflowRecord::watch(Driver& driver) {
  if (!file_) return;
  Driver* d = &driver;
  Driver::afterFrame().push_back([this, d] {
    auto screen = engine::probes::read("screen").value_or("");
    if (screen != screen_) {
      screen_ = screen;
      countdown_ = 2 * settleFrames;
      first_.clear();
      return;
    }
    if (countdown_ <= 0) return;
    --countdown_;
    // Looked at twice, half a second apart: what still moves (an iris, a panel sliding in)
    // shows a fault at one look only and is not recorded.
    if (countdown_ == settleFrames) {
      auto found = overflows(d->app());
      first_ = std::set<std::string>(found.begin(), found.end());
    } else if (countdown_ == 0) {
      std::vector<std::string> kept;
      for (auto& line : overflows(d->app()))
        if (first_.contains(line)) kept.push_back(line);
      write(kept, "screen " + screen);
    }
  });
}

void OverflowRecord::record(engine::App& app, const std::string& where) {
  if (file_) write(overflows(app), where);
}

void OverflowRecord::write(const std::vector<std::string>& lines, const std::string& where) {
  for (const std::string& line : lines) {
    // Each fault once per run: a screen seen again shows it again.
    if (!seen_.insert(line).second) continue;
    std::fprintf(file_.get(), "%s%s: %s\n", label_.c_str(), where.c_str(), line.c_str());
  }
  std::fflush(file_.get());
}

}  // namespace drive
