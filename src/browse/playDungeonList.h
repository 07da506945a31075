// The dungeon list, `playDungeonList`: the panel that slides in over the play hub or the
// favourites and shows one page of published dungeons as a grid of cards. It fetches pages
// from the server, keeps each for 5 minutes in the page cache, builds the history list from
// the download cache, keeps a back history of the lists and pages shown, and hands a chosen
// dungeon over to a play (downloadCache.cpp).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/ui/scroll_view.h"
#include "server/searchList.h"
#include "app/common/uiBase.h"
#include "browse/browse_rules.h"

namespace zmk {

class playWinCardDetail;

// The grid's scroll view: a pull past the top by more than 180 units refreshes the list.
class playDungeonListScr : public engine::ui::ScrollView {
public:
  static constexpr float pullToRefresh = 180.f;
  void onEndDrag(const engine::ui::PointerEvent& e) override;
};

class playDungeonList : public _UIbase {
public:
  std::optional<searchList> dungeonSearchList;  // the shown page
  std::vector<wordHistoryData> wordHistory;
  dungeonCard card;
  extendCard extCard;
  std::string listName, listSearchValue, titleName;
  bool fromFavorit = false;
  int nowid = 0;
  bool screenlock = false;
  bool firstView = false;
  // Stores the world switch in the settings; set by the launch.
  static inline std::function<void(bool)> storeWorld;

  // Opening, loading and showing.
  void showStart(const std::string& name, const std::string& searchValue, bool fromFav);
  void showStartFromFav(const std::string& name, const std::string& searchValue) { showStart(name, searchValue, true); }
  void checkAndLoad(int page);
  void makeList(bool scroolReset);
  void clickCard(int id);
  void closeDetailWin();
  void reSearch(const std::string& searchString, const std::string& userName = "") {
    reSearch("search", searchString, userName, true, 1);
  }
  void reSearch(const std::string& name, const std::string& searchString, const std::string& userName, bool push,
                int page);

  // Buttons.
  void clickNext();
  void clickPrev();
  void clickBackButton();
  void clickWorld();
  void clickShare();
  void reloadTopSwipe();
  void setGold();
  static std::string setTitleName(const std::string& name);
  // The page cache's path of a page of the shown list.
  std::string pageCachePath(int page) const;

  // The download cache and the play (downloadCache.cpp).
  void manageCacheFolder();
  bool checkCache() const;
  void deleteAllCacheFolder();
  void checkAndLoadCache();
  void startDungeon();
  void backFromGame(bool clear);
  void sendStar(int star);
  // The card and extension record of index i of the shown page; false when there is none.
  bool chosen(int i, dungeonCard& c, extendCard& e) const;

  void showDone() override;
  void hideStart() override;
  void hideDone() override;

  void awake() override;
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  friend class playDungeonListScr;
  void setWordHistory(wordHistoryData entry);
  void drawBackButton();
  void colourWorld();
  void setLanguageMark();
  void deleteList();
  void deleteAll();
  void reloadCardList();
  void showPage(searchList page, bool scroolReset);
  void storePage(const searchList& page, int pageNo) const;
  std::optional<searchList> readCachedPage(int pageNo) const;
  void failed(int message);
  void fillCard(engine::Object& button, size_t index, class connectDB& played);
  engine::Routine setController(bool returnWin);
  engine::Routine historyList();
  engine::Routine keysToDetail();
  int columns() const;
  void sizeScrollArea(float chrome);
  playWinCardDetail* detail() const;
  engine::Object* grid() const { return object().find("filebox/GridGroup"); }

  engine::RoutineHandle historyRoutine_;
  int request_ = 0;  // counts page requests, so an answer to an older one is dropped
};

}  // namespace zmk
