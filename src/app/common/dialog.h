// The modal dialog: a question with OK and Cancel, a text with OK only (in up to four pages
// the player steps through), or a text to edit, optionally in four page tabs, with a length
// limit and the forbidden-word check. Game time stands still while it is open; the answer
// comes through a callback once the closing animation has ended.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "app/common/services.h"

namespace zmk {

class dialog : public engine::Component {
public:
  using dialogCallback = std::function<void(bool)>;
  using dialogCallbackInput = std::function<void(const std::string&)>;
  // Joins the four pages of a multi-page text.
  static constexpr std::string_view pageMarker = "|*pg-~|";
  enum : int { modeButtons = 0, modeInput = 2 };

  // OK and Cancel with the usual captions.
  void view(dialogCallback callback, const std::string& text);
  // OK only, with the caption (the usual one when empty); the text may hold four pages.
  void view(dialogCallback callback, const std::string& text, const std::string& caption);
  void view(dialogCallback callback, const std::string& text, const std::string& okCaption,
            const std::string& cancelCaption);
  // A text to edit. The prompt is not shown. A single text has no page tabs; otherwise the
  // text is split into four pages at the marker and comes back joined with it.
  void viewInput(dialogCallbackInput callback, const std::string& prompt, const std::string& text, int limit,
                 bool single);

  void clickOK();
  void clickCancel();
  void clickTab(int tab);

  void awake() override;
  void update() override;

  // State, readable by tests and probes.
  dialogCallback savedCallback;
  dialogCallbackInput savedCallbackInput;
  bool endOpen = false;
  bool btnClick = false;
  overlayHold hold;  // the play's gate, the time scale and the keys, given back at the close
  int mode = modeButtons;
  bool callbackSW = false;
  bool onlyOK = false;
  int maxPage = 1, nowPage = 1;
  bool shortmsg = false;
  int nowtab = 0;
  std::array<std::string, 5> messageMulti;
  std::string originalmessage;
  std::vector<std::string> pages;  // of an OK-only text

  // The OK-only pages of a text: one page unless it splits into four parts at the marker,
  // then the parts up to the first empty one.
  static std::vector<std::string> okPages(const std::string& text);
  // The four pages of a text to edit, missing ones empty.
  static std::array<std::string, 4> inputPages(const std::string& text);
  static std::string joinPages(const std::array<std::string, 5>& pages);

private:
  bool fieldFocused() const;
  bool fieldKeys();
  bool typingBefore_ = false;           // the field had the focus at the end of the last frame
  std::vector<std::string> fieldKeys_;  // pressed while it had it, not yet let go
  void bothButtons(const std::string& ok, const std::string& cancel);
  void open(const std::string& question);
  void openingEnd();
  void close();
  void closingEnd();
  void showTabs(bool on);
  void colourTabs();
  void setComment(const std::string& text);
  std::string fieldText() const;
  void setFieldText(const std::string& text);
  engine::Routine nextPage();
  engine::Object* at(std::string_view path) const { return object().find(path); }
};

}  // namespace zmk
