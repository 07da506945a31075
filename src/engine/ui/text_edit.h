// The editing state of a text field: text, caret, selection, length limit and the IME's
// uncommitted composition. Offsets are bytes at code-point boundaries.
#pragma once
#include <string>
#include <string_view>

namespace engine::ui {

class TextEdit {
public:
  // Replaces the text (cut to the limit, line breaks dropped unless multi-line) and puts the
  // caret at its end.
  void setText(std::string_view text);
  const std::string& text() const { return text_; }

  // Characters at most; 0 for no limit. Lowering it cuts the text.
  void setLimit(size_t characters);
  size_t limit() const { return limit_; }
  void setMultiline(bool on) { multiline_ = on; }
  bool multiline() const { return multiline_; }

  size_t caret() const { return caret_; }
  size_t anchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  size_t selectionBegin() const { return std::min(caret_, anchor_); }
  size_t selectionEnd() const { return std::max(caret_, anchor_); }
  std::string selectedText() const;

  // Inserts at the caret, replacing the selection. Invalid UTF-8 is repaired, control
  // characters dropped, and what would pass the limit is cut off. Returns whether the text changed.
  bool insert(std::string_view typed);
  bool backspace();  // the selection, or the character before the caret
  bool deleteForward();
  void moveLeft(bool extend);
  void moveRight(bool extend);
  void moveHome(bool extend);
  void moveEnd(bool extend);
  void selectAll();
  // Caret by code-point index, as a click places it.
  void placeCaret(size_t characterIndex, bool extend);
  size_t caretIndex() const;  // the caret as a code-point index

  // The IME composition shown at the caret until it is committed or cancelled.
  void setComposition(std::string_view text, int cursor);
  const std::string& composition() const { return composition_; }
  int compositionCursor() const { return compositionCursor_; }

  // What the field shows: the text with the composition at the caret; each character a dot
  // when masked. The caret and selection in that text come back through the pointers.
  std::string display(bool masked, size_t* caretIndex = nullptr, size_t* selectionBegin = nullptr,
                      size_t* selectionEnd = nullptr) const;

private:
  std::string clean(std::string_view typed) const;
  void eraseSelection();

  std::string text_;
  std::string composition_;
  int compositionCursor_ = 0;
  size_t caret_ = 0, anchor_ = 0;
  size_t limit_ = 0;
  bool multiline_ = false;
};

}  // namespace engine::ui
