// The bank: a full-screen panel over the title with two tabs. Earnings lists what the
// player's published dungeons have earned on the game server, with one button that
// withdraws the whole balance into the player's gold; clear rewards lists the rewards for
// numbers of distinct dungeons cleared, each claimable once.
#pragma once
#include "server/records.h"
#include "app/common/uiBase.h"
#include "account/heroStage.h"

namespace zmk {

class guildPanel : public _UIbase {
public:
  deposit depositData;
  int nowTabid = -1;
  int clearCount = 0;
  int okNumber = 0;
  heroStage heroView;  // stands from the end of the slide-in to the end of the slide-out

  void showStart();
  void setTab(int tabid);
  void clickOK();
  void clickRewardOKbtn();
  void clickReward(int id);

  void awake() override;
  void showDone() override;
  void hideStart() override;
  void hideDone() override;
  void onDestroy() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void setMidashi();
  void setFukidashi();
  void makeTab0();
  void makeList();
  void makeTab1();
  void deleteList();
  void placeCursor();
  void setTopChildActive(bool on);
};

}  // namespace zmk
