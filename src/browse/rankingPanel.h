// The ranking panel, `rankingPanel`: the server's rankings of players on four tabs (gold,
// clears, plays of one's dungeons, first clears), two of them by period, with the player's
// own rank and score. On two tabs a name leads to that player's dungeons or first clears.
#pragma once
#include <functional>
#include <string>

#include "engine/motion/routine.h"
#include "server/records.h"
#include "app/common/uiBase.h"

namespace zmk {

class rankingPanel : public _UIbase {
public:
  // Leaves the title and opens the play hub searching a value; set by the launch.
  static inline std::function<void(const std::string&)> showLink;

  ranking ranks;
  int nowTab = -1;
  int nowKind = 0;
  std::string showList;

  void showStart();
  void setTab(int tab);
  void setKind(int kind);
  void clickKind(int kind);
  void loadRankData();
  void makeList();
  void setMyInfo(bool setInfo);
  void deleteList();
  void clickName(const std::string& userID);
  void clickFast(const std::string& userID);

  void MyUpdate() override;
  void showDone() override;
  void hideStart() override;
  void hideDone() override;
  void awake() override;

private:
  engine::RoutineHandle TempC;
  int request_ = 0;
};

}  // namespace zmk
