// A text field: caret, selection, clipboard, length limit, password dots and IME
// composition. A press gives it the focus; while it has the focus, keys only type.
// It shows its text in a child Text "text" and its hint in a child Text "placeholder".
#pragma once
#include <functional>
#include <string>

#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text_edit.h"

namespace engine::ui {

class Field : public Graphic, public PointerHandler {
public:
  Field() { setColor(Color(0.f)); }

  void setText(std::string_view text);  // no change callback
  const std::string& text() const { return edit_.text(); }
  void setLimit(size_t characters) { edit_.setLimit(characters); }
  size_t limit() const { return edit_.limit(); }
  void setMultiline(bool on) { edit_.setMultiline(on); }
  TextEdit& edit() { return edit_; }

  bool masked = false;  // each character shown as a dot
  bool interactable = true;
  Color caretColor{0.12f, 0.14f, 0.2f, 1.f};
  Color selectionColor{0.2f, 0.45f, 1.f, 0.3f};
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmit;   // Return in a one-line field
  std::function<void(const std::string&)> onEndEdit;  // the focus left

  bool hasFocus() const { return focused_; }
  void activate();    // takes the focus
  void deactivate();  // gives it up

  // From the Ui, while focused.
  void key(const std::string& name);
  void commit(std::string_view text);
  void compose(std::string_view text, int cursor);
  void focusChanged(bool on);
  Rect screenRect() const;

  void awake() override;
  void update() override;
  void onDisable() override;
  void paint(Painter& painter, const PaintContext& context) override;
  void paintOver(Painter& painter, const PaintContext& context) override;
  void hash(uint64_t& h, const PaintContext& context) const override;

  unsigned pointerKinds() const override {
    return interactable ? pointerDown | pointerBeginDrag | pointerDrag | pointerEndDrag : 0u;
  }
  // A drag selects in a field that had the focus already; on one that did not, it scrolls what
  // the field lies in.
  bool acceptsDrag(const PointerEvent&) override { return focusedAtPress_; }
  void onPointerDown(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override { onDrag(e); }
  void onDrag(const PointerEvent& e) override;

private:
  Text* view() const;
  void refresh();
  void changed();
  size_t indexAt(glm::vec2 screen) const;

  TextEdit edit_;
  bool focused_ = false;
  bool focusedAtPress_ = false;
  double caretShown_ = 0.;  // when the caret last moved, so it shows at once
};

}  // namespace engine::ui
