// The window that makes a new dungeon in an empty slot of the local box: a name, a comment
// and the map's width and height (5 to 25 cells), typed or set with the size buttons. Make
// opens the editor on the new dungeon, which saves it into the slot that was tapped.
#pragma once
#include <string>

#include "app/common/uiBase.h"

namespace zmk {

class makeWinNew : public _WINbase {
public:
  static constexpr int smallestSide = 5, startSide = 10;
  static constexpr int sizeButtons[] = {5, 10, 15, 20, 25};

  engine::Handle<engine::Object> makePanel;

  void showStart();
  void hideStart() { hide(); }
  void clickSize(int id);
  void changeEdit(std::string_view input);
  void changeInput();
  void doneInputName();
  void doneInputComment();
  void clickNew();

  // A typed side: clamped to 5..getMapmax; the last value when the text holds no whole number.
  static int sideOf(const std::string& typed, int last);

  void showDone() override;
  // The list takes the keys and the pad back.
  void hideDone() override;
  void awake() override;

private:
  void clearInput();
  int lastX_ = startSide, lastY_ = startSide;
};

}  // namespace zmk
