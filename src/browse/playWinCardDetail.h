// The card detail window, `playWinCardDetail`: everything the card and the local databases
// know of one published dungeon, with the play button (which hands the dungeon over to a
// play), stars, report, favourites, share, the id, the author, original-author and tag links
// back into the dungeon list, and the first-clear top ten.
#pragma once
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/render/painter.h"
#include "data/dungeon.h"
#include "app/common/uiBase.h"

namespace zmk {

class playDungeonList;

class playWinCardDetail : public _WINbase {
public:
  playDungeonList* list = nullptr;
  dungeonCard card;
  extendCard extcard;
  bool favDungeon = false, favBuilder = false;
  bool favlock = false;
  std::vector<std::string> tagList;
  bool userNameLink = false, originalLink = false, tagLink = false;
  std::string linkString;
  bool nowShowRanking = false;

  void showStart(const dungeonCard& c, const extendCard& e, const engine::TexturePtr& thumb);
  void setInformation();
  void hideStart();

  void clickPlay();
  void clickStarBtn();
  void clickSendBtn();
  void clickFavBulder();
  void clickFavDungeon();
  void clickShare();
  void clickID();
  void clickUserName();
  void clickUserOriginalName();
  void clickTag(int id);
  void clickRankingList();
  void clickCloseRankingList();

  void MyUpdate() override;
  void showDone() override;
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void placeCursor(std::string_view path);
  void drawFavourites();
  void toggleFavourite(int kind, int64_t id, const std::string& name, bool& flag, std::string_view button);
  void takePriceAndStart();
  void clearRanking();
  // Whether the window is open and still: while it grows or shrinks, or the loading screen
  // comes in, a press is dropped, since what it starts would outlive the window.
  bool takesPresses() const;
  bool starUsable_ = false, reportUsable_ = false;
  // The first-clear request: stopped when the pane closes or another dungeon is shown, so a
  // late answer never fills the pane twice or with another dungeon's clearers.
  engine::RoutineHandle firsts_;
  engine::Object* box() const { return object().child("infobox"); }
};

}  // namespace zmk
