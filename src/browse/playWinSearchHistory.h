// The search history window, `playWinSearchHistory`: the saved search values, newest first;
// a picked value is searched again from the play hub once the window has closed, and single
// values or the whole history can be deleted after a question.
#pragma once
#include <string>

#include "engine/motion/routine.h"
#include "app/common/uiBase.h"

namespace zmk {

class playListPanel;

class playWinSearchHistory : public _WINbase {
public:
  playListPanel* playListPanelRef = nullptr;
  std::string search;

  void showStart();
  void clickWord(int i);
  void clickDelWord(int i);
  void reserHistory();
  void hideStart();

  void showDone() override;
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void makeList();
  void deleteList();
  engine::Routine linkRows(int count);
  engine::RoutineHandle links_;
};

}  // namespace zmk
