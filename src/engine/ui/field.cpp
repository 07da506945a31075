/*
 * Turns keys, committed text, IME composition and presses into edits of one TextEdit, and shows
 * the result through a child Text. Edits pass through refresh(), which copies the display string
 * to the child and restarts the caret's blink; changed() also reports the new text. Drawing relies
 * on the child's last layout: paint() slides a long line to the caret, then paintOver() lays
 * selection, composition underline and caret on top. Positions in that layout count displayed
 * characters, while edit_.caret() is a byte offset.
 */
#include "engine/ui/field.h"

#include "engine/ui/ui.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {
constexpr double caretBlinkSeconds = 0.53;  // shown, then hidden as long
}

Text* Field::view() const {
  Object* o = object().child("text");
  return o ? o->get<Text>() : nullptr;
}

void Field::awake() { refresh(); }

void Field::setText(std::string_view text) {
  edit_.setText(text);
  refresh();
}

void Field::activate() {
  if (Ui* ui = Ui::of(scene())) ui->focus(this);
}

void Field::deactivate() {
  // Blurs only if this field holds the focus; otherwise disabling one field would take the focus
  // from another.
  if (Ui* ui = Ui::of(scene()); ui && ui->focused() == this) ui->blur();
}

void Field::onDisable() { deactivate(); }

void Field::focusChanged(bool on) {
  focused_ = on;
  // Leaving drops an unfinished composition and collapses the selection to the caret before
  // onEndEdit gets the text.
  if (!on) {
    edit_.setComposition("", 0);
    edit_.placeCaret(edit_.caretIndex(), false);
    if (onEndEdit) onEndEdit(edit_.text());
  }
  refresh();
}

Rect Field::screenRect() const {
  Ui* ui = Ui::of(scene());
  auto* rt = object().get<RectTransform>();
  Canvas* canvas = ui ? ui->canvasOf(object()) : nullptr;
  if (!rt || !canvas) return Rect{};
  Box b = rt->canvasRect();
  // Canvas y runs up and screen y down, so the box's top left is (min.x, max.y) and the height
  // comes out positive.
  glm::vec2 a = ui->toScreen(*canvas, {b.min.x, b.max.y}), z = ui->toScreen(*canvas, {b.max.x, b.min.y});
  return Rect{a.x, a.y, z.x - a.x, z.y - a.y};
}

void Field::refresh() {
  if (Text* t = view()) {
    // Typed markup is shown as plain characters.
    t->rich = false;
    t->text = edit_.display(masked);
  }
  if (Object* p = object().child("placeholder")) p->setActive(edit_.text().empty() && edit_.composition().empty());
  if (Ui* ui = Ui::of(scene())) caretShown_ = ui->realTime();
}

void Field::update() {
  // Keeps the shown text right when code changed the mask or the text view.
  if (Text* t = view(); t && t->text != edit_.display(masked)) refresh();
}

// The view is current before onChanged runs. setText() does not come through here, so a handler
// may call it without being called again.
void Field::changed() {
  refresh();
  if (onChanged) onChanged(edit_.text());
}

void Field::commit(std::string_view text) {
  // The committed text replaces the composition, so that must go first or both would be shown.
  edit_.setComposition("", 0);
  edit_.insert(text);
  changed();
}

void Field::compose(std::string_view text, int cursor) {
  edit_.setComposition(text, cursor);
  refresh();
}

// Text changes go through changed(); caret moves and selection just refresh, which keeps the caret
// lit while it moves.
void Field::key(const std::string& k) {
  Ui* ui = Ui::of(scene());
  bool shift = ui && ui->shiftHeld(), ctrl = ui && ui->ctrlHeld();
  // While composing, the IME owns the editing keys.
  if (!edit_.composition().empty()) return;
  bool edited = false;
  if (k == "Backspace")
    edited = edit_.backspace();
  else if (k == "Delete")
    edited = edit_.deleteForward();
  else if (k == "Left")
    edit_.moveLeft(shift);
  else if (k == "Right")
    edit_.moveRight(shift);
  else if (k == "Home" || k == "Up")
    edit_.moveHome(shift);
  else if (k == "End" || k == "Down")
    edit_.moveEnd(shift);
  else if (k == "Return" || k == "Keypad Enter") {
    if (edit_.multiline()) {
      edited = edit_.insert("\n");
    } else {
      // onSubmit runs while the field still has the focus. The early return skips the final
      // refresh, as the text did not change.
      if (onSubmit) onSubmit(edit_.text());
      deactivate();
      return;
    }
  } else if (k == "Escape") {
    deactivate();
    return;
  } else if (ctrl && k == "A") {
    edit_.selectAll();
  } else if (ctrl && (k == "C" || k == "X")) {
    // A masked field gives nothing away.
    if (edit_.hasSelection() && !masked) {
      if (ui && ui->writeClipboard) ui->writeClipboard(edit_.selectedText());
      // Backspace removes the selection that was just copied.
      if (k == "X") edited = edit_.backspace();
    }
  } else if (ctrl && k == "V") {
    if (ui && ui->readClipboard) edited = edit_.insert(ui->readClipboard());
  }
  if (edited)
    changed();
  else
    refresh();
}

size_t Field::indexAt(glm::vec2 screen) const {
  Text* t = view();
  if (!t) return edit_.caretIndex();
  const Rect& r = t->lastRect();
  // Undoes the slide: with the rectangle at x 100 and scrollX 40, a press at 130 is 130 - 100 + 40
  // = 70 in the layout.
  return t->lastLayout().indexAt({screen.x - r.x + t->scrollX, screen.y - r.y});
}

// A one-line text longer than the field slides so that the caret stays in view; the texts
// have been laid out for this frame by now.
void Field::paint(Painter&, const PaintContext& c) {
  Text* t = view();
  if (!t) return;
  const TextLayout& l = t->lastLayout();
  float width = t->lastRect().w;
  if (edit_.multiline() || l.caretX.empty() || l.size.x <= width) {
    t->scrollX = 0.f;
    return;
  }
  size_t caret = 0;
  edit_.display(masked, &caret);
  float x = l.caretX[std::min(caret, l.caretX.size() - 1)];
  float margin = 4.f * c.pixelsPerUnit;
  float scroll = t->scrollX;
  // Scrolls just far enough: width 200, margin 4, caret at 250 and no scroll give 250 - 200 + 4 =
  // 54, which puts the caret at 196. The clamp below leaves the same margin after the text's end.
  if (x - scroll > width - margin) scroll = x - width + margin;
  if (x - scroll < margin) scroll = x - margin;
  t->scrollX = std::clamp(scroll, 0.f, std::max(0.f, l.size.x - width + margin));
}

void Field::onPointerDown(const PointerEvent& e) {
  Ui* ui = Ui::of(scene());
  bool extend = focused_ && ui && ui->shiftHeld();
  // Both this and extend need the focus as it was before activate(), which may change it.
  // acceptsDrag() reads it later to choose between selecting and scrolling.
  focusedAtPress_ = focused_;
  activate();
  if (edit_.composition().empty()) edit_.placeCaret(indexAt(e.screen), extend);
  refresh();
}

void Field::onDrag(const PointerEvent& e) {
  if (!focused_ || !edit_.composition().empty()) return;
  edit_.placeCaret(indexAt(e.screen), true);
  refresh();
}

void Field::hash(uint64_t& h, const PaintContext& c) const {
  hashValue(h, focused_);
  // Without the focus paintOver() draws nothing, so caret and selection need not count. The blink
  // goes in as shown or hidden, not as a time, so the hash does not change every frame.
  if (!focused_) return;
  hashValue(h, edit_.caret());
  hashValue(h, edit_.anchor());
  hashBytes(h, edit_.composition().data(), edit_.composition().size());
  hashValue(h, std::fmod(std::max(c.time - caretShown_, 0.), 2. * caretBlinkSeconds) < caretBlinkSeconds);
}

void Field::paintOver(Painter& painter, const PaintContext& c) {
  Text* t = view();
  if (!focused_ || !t || !t->object().activeInHierarchy()) return;
  const TextLayout& l = t->lastLayout();
  Rect r = t->lastRect();
  // Follows the slide paint() gave the text, so the marks stay on their characters.
  r.x -= t->scrollX;
  if (l.lines.empty()) return;
  size_t caret = 0, selBegin = 0, selEnd = 0;
  edit_.display(masked, &caret, &selBegin, &selEnd);
  auto lineRect = [&](size_t line, float x0, float x1) {
    const TextLine& L = l.lines[std::min(line, l.lines.size() - 1)];
    return Rect{r.x + x0, r.y + L.y, x1 - x0, L.height};
  };
  auto x = [&](size_t i) { return l.caretX[std::min(i, l.caretX.size() - 1)]; };
  if (selEnd > selBegin) {
    for (size_t li = l.lineOf(selBegin); li <= l.lineOf(selEnd) && li < l.lines.size(); ++li) {
      const TextLine& L = l.lines[li];
      size_t a = std::max(selBegin, L.begin), b = std::min(selEnd, li + 1 < l.lines.size() ? L.end : selEnd);
      if (b <= a && li != l.lineOf(selBegin)) continue;
      Quad q;
      q.rect = lineRect(li, x(a), b > a ? x(b) : x(a));
      // A line the selection runs on from is filled at least to its right end.
      if (li != l.lineOf(selEnd)) q.rect.w = std::max(q.rect.w, L.x + L.width - x(a));
      q.color = selectionColor;
      painter.quad(q);
    }
  }
  if (!edit_.composition().empty()) {
    // The composition is displayed at the caret. Bytes become characters here: after one
    // three-byte character the caret is at byte 3 but begin is 1.
    size_t begin = utf8::count(std::string_view(edit_.text()).substr(0, edit_.caret()));
    size_t end = begin + utf8::count(edit_.composition());
    size_t li = l.lineOf(begin);
    const TextLine& L = l.lines[std::min(li, l.lines.size() - 1)];
    Quad u;
    u.rect = Rect{r.x + x(begin), r.y + L.y + L.height - 2.f * c.pixelsPerUnit, std::max(x(end) - x(begin), 1.f),
                  std::max(1.f, c.pixelsPerUnit * 1.5f)};
    u.color = caretColor;
    painter.quad(u);
  }
  // Blinks, shown steadily for a moment after each move.
  double since = c.time - caretShown_;
  // The cycle is 1.06 s: at 0.7 s the caret is hidden, at 1.2 s (0.14 into the next cycle) it
  // shows. hash() uses the same test and must stay in step.
  if (std::fmod(std::max(since, 0.), 2. * caretBlinkSeconds) < caretBlinkSeconds) {
    size_t li = l.lineOf(caret);
    const TextLine& L = l.lines[std::min(li, l.lines.size() - 1)];
    float w = std::max(1.f, 2.f * c.pixelsPerUnit);
    Quad q;
    q.rect = Rect{r.x + x(caret) - w / 2.f, r.y + L.y + L.height * 0.1f, w, L.height * 0.8f};
    q.color = caretColor;
    painter.quad(q);
  }
}

}  // namespace engine::ui
