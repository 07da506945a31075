// The maker profile window: the player's name, stored on the game server and in the save
// record, the numeric id and the share address of the player's dungeons with controls to
// share, open and copy them, and the lifetime counters.
#pragma once
#include <functional>
#include <string>

#include "app/common/uiBase.h"

namespace zmk {

class makeListPanel;

class makeWinUser : public _WINbase {
public:
  engine::Handle<makeListPanel> makeListPanelRef;

  void showStart();
  void hideStart() { hide(); }
  void clickOK();
  void clickShare();
  void clickURL();
  void clickUrlText();
  void clickIDText();
  void focusInputField();
  void changeInput();
  // Stores a changed name on the server and in the record, then calls successCallback.
  void checkNameChange(std::function<void()> successCallback);

  void showDone() override;
  void hideDone() override;
  void awake() override;
  // Back keys close the window only while its name field is not being edited.
  void update() override;

private:
  void setData();
  void copyText(const std::string& text);
  std::string address() const;
};

}  // namespace zmk
