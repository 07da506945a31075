// The play hub, `playListPanel`: the panel the title's play button opens. Its list buttons
// open the dungeon list for a list kind or the favourites; its search row searches a typed
// word; it shows the dungeons cleared, the steps walked, the gold and the step medal, and
// holds the step track in its lower area. While a walk is pending or running its buttons,
// back keys and swipes are locked. It also keeps the search-history rule every search uses.
#pragma once
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "data/record.h"
#include "app/common/uiBase.h"

namespace zmk {

class playDungeonList;

// The list kinds of the hub's buttons 0 to 8, and what button 9 opens.
namespace listKind {
inline constexpr const char* names[10] = {"new",      "rank",      "random", "honer",    "history",
                                          "official", "recommend", "death",  "rank-new", "favorit"};
constexpr int favourites = 9;
}  // namespace listKind

class playListPanel : public _UIbase {
public:
  engine::Handle<engine::Object> playPanel, dungeonList, favorit;
  bool buttonLock = false;
  std::string linkTarget;
  bool tagmade = false;
  // The recommended tags last received from the server, as main writes them.
  static inline std::vector<std::string> tagList;

  void showStart() { showStart("", false); }
  void showStart(const std::string& target) { showStart(target, false); }
  void showStart(const std::string& target, bool deeplink);
  // Records the value in the history and opens the search list for it.
  void serachStart(const std::string& value);
  // The search-history rule on the save record's history.
  static void addHistory(const std::string& value);

  void clickListButton(int n);
  void clickSearch();
  // Opens the equipment screen, unless a walk is on.
  void clickEquip();
  void changeInput();
  void searchInputFocus();
  // The recommended-tag buttons, built once a run from the first list that arrives.
  void makePickupTag();
  void clickTag(const std::string& tag);

  // Counters, medal and lock, also for the step track.
  void setMyInfo();
  void setStep();
  void setMedal();
  // A gold pack's gold, its coin chips flying from `from` (canvas units from the step
  // area's bottom-left corner) to the gold counter.
  void getGoldText(int gold) { getGoldText(gold, glm::vec2(-1.f)); }
  void getGoldText(int gold, glm::vec2 from);
  void showLock();
  void hideLock();
  // The step medal rule, at the end of every walk.
  void checkMedal();

  void showDone() override;
  void childShowEnd() override;
  void childHideStart() override;
  void childHideEnd() override {}
  void hideStart() override;
  void hideDone() override;

  void awake() override;
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  playDungeonList* list() const;
  engine::Routine addGoldLater(int gold);
  void flyChips(engine::Object& back, int chips, glm::vec2 from);
  void startWalk();
  void layOut();
  void setLabels();
  engine::Object* part(std::string_view path) const { return object().find(path); }

  glm::vec2 laidOutFor_{0.f};
  int pendingGold_ = 0;  // gold of packs collected and not yet added to the counter
};

}  // namespace zmk
