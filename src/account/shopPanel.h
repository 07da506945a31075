// The gold shop: a full-screen panel over the title that sells, for the player's gold, the
// catalogue's terrain parts (tab 0), its event parts (tab 1) and character bodies (tab 2).
// Each tab is a scrolling grid of cards built behind the connecting sheet; a card shows its
// item's picture, name, description and price, or the sold look once the player owns it. A
// bought part joins the editor's palette, a bought body the equipment panel. The save record
// is changed in memory; the app frame stores it at its next save.
#pragma once
#include <functional>
#include <memory>

#include "engine/motion/routine.h"
#include "app/common/uiBase.h"
#include "account/heroStage.h"

namespace zmk {

class mapparts;

// The buy button of one card: the item, its price and its place in the grid, and whether it
// can still be bought.
class shopBtn : public engine::Component {
public:
  int myid = 0;
  int myPrice = 0;
  int no = 0;
  bool active = false;

  void initialize(int id, int price, int number);
  void clickBuy();
  void offButton() { active = false; }
  bool receive(std::string_view name, const engine::MessageArg& arg) override;
};

class shopPanel : public _UIbase {
public:
  int nowTab = 0;
  int lasty = 0;

  void showStart();
  void setTab(int tab) { setTab(tab, true); }
  void setTab(int tab, bool se);
  void clickBuy(int id, int price, int no);
  // Brings the pad's card fully into view, row by row.
  void checkScroll();
  void hideCursor();

  void awake() override;
  void MyUpdate() override;
  void showDone() override;
  void hideStart() override;
  void hideDone() override;
  void onDestroy() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  engine::Routine makeList(int tab);
  engine::Routine makeBodyList();
  engine::Routine setController(int count);
  engine::Routine lateShowFunc();
  void switchTab(int tab);
  void hideLoading();
  void deleteList();
  void buyParts(int id, int no);
  void buyBody(int id, int price, int no);
  void sell(int price, int no, const std::function<void()>& own);
  void setGet(engine::Object& card);
  void sizeGrid(int count, float rowPitch);
  engine::Object* grid() const;
  engine::Object* card(int no) const;
  float scrollPosition() const;

  std::unique_ptr<mapparts> mapParts;
  heroStage heroView;
  engine::RoutineHandle listCoroutine;           // builds the shown tab's list
  engine::Handle<engine::Object> lastSelected_;  // the card checkScroll last brought into view
};

}  // namespace zmk
