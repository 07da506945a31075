// The speech window: a plain message, or a character who types one or more pages letter by
// letter. It carries the one-time tutorials and the news, whose keys live in the hint
// database, and an edition notice with a link button. A plain message stops game time; a
// typed text lets it run. Callbacks come once the window has closed.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "app/common/services.h"

namespace zmk {

class messageView : public engine::Component {
public:
  using dialogCallback = std::function<void(bool)>;
  static constexpr float typeStepSeconds = 0.1f;

  void view(dialogCallback callback, const std::string& text);
  void view(const std::string& text);
  void viewTutrial(const std::string& key, const std::vector<std::string>& pages);
  void viewTutrial(dialogCallback callback, const std::string& key, const std::vector<std::string>& pages);
  void viewTutrial(const std::string& key, const std::string& text);
  void viewTutrial(const std::vector<std::string>& prerequisites, const std::string& key,
                   const std::vector<std::string>& pages);
  void viewNews(dialogCallback callback, const std::string& key, const std::vector<std::string>& pages);
  void viewNews(dialogCallback callback, const std::vector<std::string>& pages);
  void viewComment(const std::vector<std::string>& pages);
  void chineseArrView(dialogCallback callback, const std::string& text);

  void clickMe();
  void clickSkip();
  void clickCbtn();

  // The address the link button opens (a setting of the login edition).
  std::string noticeAddress;

  void awake() override;
  void update() override;

  // State, readable by tests and probes.
  bool btnClick = false;
  bool endOpen = false;
  bool modeComment = false;
  overlayHold hold;  // the play's gate, the time scale and the keys, given back at the close
  dialogCallback savedCallback;
  bool callBack = false;
  std::optional<std::vector<std::string>> commenttext;  // none for a plain message
  int nowcomment = 0, nowChar = 0;
  std::string puttx;
  engine::RoutineHandle textCo;
  std::string tutrialKay;

  // The typed part of a page after `count` characters (code points), extended over a tag and
  // its closing tag when the last character typed opens one; count moves with it.
  static std::string typedPart(const std::string& page, int& count);
  // The page's length in characters.
  static int pageLength(const std::string& page);
  // The text shown now.
  std::string shownText() const;

private:
  void openPlain(const std::string& text, bool link);
  void openTyped(const std::vector<std::string>& pages, bool newsColour);
  void open(const std::string& text, bool typed);
  void openingEnd();
  void close();
  void closingEnd();
  void startTyping();
  engine::Routine typeStep();
  void setText(const std::string& text);
  void setSpeaking(bool on);
  void setBackground(int colour);
  engine::Object* at(std::string_view path) const { return object().find(path); }
};

}  // namespace zmk
