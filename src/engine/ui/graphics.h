// What UI elements draw: pictures and panels, and text.
#pragma once
#include <string>

#include "engine/motion/tween.h"
#include "engine/render/painter.h"
#include "engine/scene/object.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Ui;

// Folds bytes into a running 64-bit hash.
void hashBytes(uint64_t& h, const void* data, size_t size);
template <class T>
void hashValue(uint64_t& h, const T& v) {
  hashBytes(h, &v, sizeof v);
}

// Where and how an element draws this frame.
struct PaintContext {
  Rect pixels;                // the element's rectangle in target pixels, y down
  float pixelsPerUnit = 1.f;  // canvas scale times the element's own scale
  double time = 0.;           // real seconds, for blinking
  Ui* ui = nullptr;
};

// A drawing element. Its colour is what tweens and code set; tint is a passing multiplier that
// widgets use for their pressed and disabled looks.
class Graphic : public Component, public Colorable {
public:
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  Color tint{1.f};
  bool takesPointer = true;  // whether it can be hit; a hit element hides what lies below it

  Color shownColor() const { return color_ * tint; }
  // Before anything of the frame is painted: work whose results every paint shares, so that
  // the glyph atlas changes once a frame, not between batches.
  virtual void prepare(const PaintContext& context) {}
  virtual void paint(Painter& painter, const PaintContext& context) = 0;
  // Drawn once the children have been, for what lies on top of them (a caret).
  virtual void paintOver(Painter& painter, const PaintContext& context) {}
  // Adds what this graphic would draw to a hash, so that an unchanged screen is not redrawn.
  virtual void hash(uint64_t& h, const PaintContext& context) const {
    hashValue(h, color_);
    hashValue(h, tint);
  }

protected:
  Color color_{1.f};
};

// A picture, a flat or rounded panel, nine-sliced or filled.
class Image : public Graphic {
public:
  TexturePtr texture;
  std::string source;  // picture path, loaded through the Ui when texture is null
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
  glm::vec4 slice{0.f};  // nine-slice insets in texture pixels
  float radius = 0.f;    // corner radius in canvas units
  float border = 0.f;    // border width in canvas units; 0 fills
  Color borderColor{0.f, 0.f, 0.f, 1.f};
  Quad::Fill fill = Quad::Fill::none;
  float fillAmount = 1.f;
  bool keepAspect = false;
  glm::vec2 shadow{0.f};  // a soft drop shadow this far down-right, canvas units; 0 for none
  Color shadowColor{0.f, 0.f, 0.f, 0.18f};

  void paint(Painter& painter, const PaintContext& context) override;
  void hash(uint64_t& h, const PaintContext& context) const override;
};

// Text in the element's rectangle.
class Text : public Graphic {
public:
  Text() { takesPointer = false; }
  std::string text;
  // A key of the game's text table; when set, the text is looked up through the Ui each frame,
  // so it follows the display language.
  std::string key;
  float size = 28.f;  // canvas units
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::middle;
  bool wrap = true;
  bool rich = true;
  bool shrinkToFit = false;
  float minSize = 10.f;  // the smallest shrinkToFit may go
  float lineSpacing = 1.f;
  bool bold = false;
  // The face's language; unset follows the Ui's display language.
  std::optional<Language> language;
  // Pixels the text is shifted left, as a one-line field keeps its caret in view.
  float scrollX = 0.f;

  void prepare(const PaintContext& context) override;
  void paint(Painter& painter, const PaintContext& context) override;
  void hash(uint64_t& h, const PaintContext& context) const override;
  // The layout of the text at a box and scale; cached while nothing changes.
  const TextLayout& layout(glm::vec2 boxPixels, float pixelsPerUnit, Language fallback);
  // The last painted layout and where it was drawn, for carets.
  const TextLayout& lastLayout() const { return cache_.layout; }
  const Rect& lastRect() const { return lastRect_; }
  // The size this text wants at one pixel per unit, for a given width (0: unbounded).
  glm::vec2 preferredSize(float width = 0.f, Language fallback = Language::English);

private:
  struct Cache {
    std::string text;
    glm::vec2 box{-1.f};
    float ppu = 0.f, size = 0.f, minSize = 0.f, lineSpacing = 0.f;
    int flags = -1;
    Language language = Language::English;
    StyledText styled;
    TextLayout layout;
  } cache_;
  Rect lastRect_;
};

}  // namespace engine::ui
