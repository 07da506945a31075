#include "engine/ui/text_edit.h"

#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {
constexpr char32_t maskDot = 0x2022;
}

std::string TextEdit::clean(std::string_view typed) const {
  std::string out;
  for (size_t at = 0; at < typed.size();) {
    char32_t c = utf8::next(typed, at);
    if (c == U'\r') continue;
    if (c == U'\n' && !multiline_) continue;
    if ((c < 0x20 && c != U'\n') || c == 0x7F) continue;
    utf8::append(out, c);
  }
  return out;
}

void TextEdit::setText(std::string_view text) {
  text_.clear();
  caret_ = anchor_ = 0;
  composition_.clear();
  insert(text);
}

void TextEdit::setLimit(size_t characters) {
  limit_ = characters;
  if (limit_ && utf8::count(text_) > limit_) {
    text_.resize(utf8::offsetOf(text_, limit_));
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
  }
}

std::string TextEdit::selectedText() const { return text_.substr(selectionBegin(), selectionEnd() - selectionBegin()); }

void TextEdit::eraseSelection() {
  size_t b = selectionBegin();
  text_.erase(b, selectionEnd() - b);
  caret_ = anchor_ = b;
}

bool TextEdit::insert(std::string_view typed) {
  std::string add = clean(typed);
  bool had = hasSelection();
  if (add.empty()) return false;
  eraseSelection();
  if (limit_) {
    size_t room = limit_ > utf8::count(text_) ? limit_ - utf8::count(text_) : 0;
    add.resize(utf8::offsetOf(add, room));
  }
  if (add.empty()) return had;
  text_.insert(caret_, add);
  caret_ = anchor_ = caret_ + add.size();
  return true;
}

bool TextEdit::backspace() {
  if (hasSelection()) {
    eraseSelection();
    return true;
  }
  if (caret_ == 0) return false;
  size_t b = utf8::prevBoundary(text_, caret_);
  text_.erase(b, caret_ - b);
  caret_ = anchor_ = b;
  return true;
}

bool TextEdit::deleteForward() {
  if (hasSelection()) {
    eraseSelection();
    return true;
  }
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, utf8::nextBoundary(text_, caret_) - caret_);
  return true;
}

void TextEdit::moveLeft(bool extend) {
  if (hasSelection() && !extend)
    caret_ = selectionBegin();
  else
    caret_ = utf8::prevBoundary(text_, caret_);
  if (!extend) anchor_ = caret_;
}

void TextEdit::moveRight(bool extend) {
  if (hasSelection() && !extend)
    caret_ = selectionEnd();
  else
    caret_ = utf8::nextBoundary(text_, caret_);
  if (!extend) anchor_ = caret_;
}

void TextEdit::moveHome(bool extend) {
  caret_ = 0;
  if (!extend) anchor_ = caret_;
}

void TextEdit::moveEnd(bool extend) {
  caret_ = text_.size();
  if (!extend) anchor_ = caret_;
}

void TextEdit::selectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void TextEdit::placeCaret(size_t index, bool extend) {
  caret_ = utf8::offsetOf(text_, index);
  if (!extend) anchor_ = caret_;
}

size_t TextEdit::caretIndex() const { return utf8::count(std::string_view(text_).substr(0, caret_)); }

void TextEdit::setComposition(std::string_view text, int cursor) {
  composition_ = clean(text);
  compositionCursor_ = std::clamp(cursor, 0, static_cast<int>(utf8::count(composition_)));
}

std::string TextEdit::display(bool masked, size_t* caretIndex, size_t* selBegin, size_t* selEnd) const {
  std::string_view t = text_;
  std::string shown = std::string(t.substr(0, caret_)) + composition_ + std::string(t.substr(caret_));
  size_t before = utf8::count(t.substr(0, caret_));
  size_t composed = utf8::count(composition_);
  auto index = [&](size_t byteInText) {
    size_t i = utf8::count(t.substr(0, byteInText));
    return i >= before && byteInText > caret_ ? i + composed : i;
  };
  if (caretIndex) *caretIndex = before + static_cast<size_t>(composition_.empty() ? 0 : compositionCursor_);
  if (selBegin) *selBegin = index(selectionBegin());
  if (selEnd) *selEnd = index(selectionEnd());
  if (!masked) return shown;
  std::string dots;
  for (size_t i = 0, n = utf8::count(shown); i < n; ++i) utf8::append(dots, maskDot);
  return dots;
}

}  // namespace engine::ui
