// The tag picker: the recommended tags as rows; the picked tag is searched from the play hub
// or added to the comment of the maker's local or published dungeon window.
#pragma once
#include <string>

#include "app/common/uiBase.h"

namespace zmk {

namespace tagMode {
constexpr int search = 0, localWindow = 1, publishedWindow = 2;
}

class playWinTag : public _WINbase {
public:
  // The play hub, whose search a pick in mode 0 starts; found again at every opening.
  engine::Handle<engine::Object> playListPanelRef;
  engine::Handle<engine::Object> makeWinDetailRef, makeWinPublishedRef;
  std::string search;
  int makeMode = tagMode::search;

  void showStart(int mode);
  void clickWord(int n);
  void hideStart() { hide(); }

  void showDone() override {}
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void deleteList();
};

// A row button of a list: forwards a click, as a message with its number, to the window or
// panel that owns the list, the given number of levels above the button.
class wordBtn : public engine::Component {
public:
  int myid = 0;
  // The search history's and the tag picker's rows: "clickWord" four levels up, and
  // "clickDelWord" from the row's "del" button.
  void initialize(int n);
};

}  // namespace zmk
