// The colour window: a pop-up with one button for each colour variant of the selected
// event's part.
#pragma once
#include "data/catalogue.h"
#include "data/dungeon.h"
#include "app/common/uiBase.h"

namespace zmk {

class editMapController;

class partsColorWin : public _WINbase {
public:
  editMapController* edhitController = nullptr;
  parts currentParts;
  localEvent nowSelectedEvent;
  int nowColor = 0;

  void showStart(const localEvent& event, const parts& part);
  void makeList();
  void clearList();
  void selectColor();
  void clickParts(int id);
  void hideStart() { hide(); }
  void showDone() override {}
  void hideDone() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;
};

// One button of the colour window.
class partsColorBtn : public engine::Component {
public:
  int myid = 0;
  void initialize(int id);
  void clickParts();
};

}  // namespace zmk
