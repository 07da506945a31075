/*
 * Lists the ranked players of one tab and period, and on two tabs turns a clicked name into a
 * search value. showStart resets the state and showDone opens the first tab; setTab and clickKind
 * then empty the list and call loadRankData, whose answer fills it through makeList. Every load
 * takes a new number from request_, and callbacks with an older number do nothing. hideDone either
 * follows the chosen name or returns to the title.
 */
#include "browse/rankingPanel.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "browse/browse_parts.h"
#include "browse/title.h"

namespace zmk {
namespace {

using namespace browseUi;

// One tab: its button text, the hint shown when it opens, and whether it can be split by period.
struct rankingTab {
  int label, toast;
  bool periods;
};
// The position in this table is the tab number used by the buttons and passed to getRanking, so
// reordering it also affects playedTab, firstTab, firstShown and pageOrder.
constexpr rankingTab tabs[4] = {{msg::rankingGold, msg::rankingGoldHint, false},
                                {msg::rankingClears, msg::rankingClearsHint, true},
                                {msg::rankingPlayed, msg::rankingPlayedHint, true},
                                {msg::rankingFirstClears, msg::rankingFirstClearsHint, false}};
constexpr int periodLabels[3] = {msg::thisWeek, msg::lastWeek, msg::allTime};
constexpr int playedTab = 2, firstTab = 3, firstShown = 2;
// The pad pages the tabs in this order.
constexpr int pageOrder[4] = {2, 1, 3, 0};
constexpr float rowHeight = 70.f;
constexpr glm::vec4 black{0.f, 0.f, 0.f, 1.f}, periodGrey{0.6f, 0.6f, 0.6f, 1.f}, white{1.f, 1.f, 1.f, 1.f};

topPanel* title(engine::Scene& scene) { return component<topPanel>(scene, "topPanel"); }

}  // namespace

void rankingPanel::awake() {
  sceneID = screen::ranking;
  engine::Object& o = object();
  for (int t = 0; t < 4; ++t) bindSteadyClick(o, "tablist/GridGroup/btn" + std::to_string(t), [this, t] { setTab(t); });
  for (int k = 0; k < 3; ++k) bindSteadyClick(o, "selects/sel" + std::to_string(k), [this, k] { clickKind(k); });
  // While the panel moves in or out the current screen is screen::animating, so the back button is
  // ignored then.
  bindClick(o, "header/back", [this] {
    if (sceneID == services::scene()) hideStart();
  });
  if (engine::Object* box = o.find("myinfo/filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>())
      if (engine::Object* g = box->child("GridGroup")) scroll->content = g->get<engine::ui::RectTransform>();
}

void rankingPanel::showStart() {
  sceneID = screen::ranking;
  services::toScene(screen::animating);
  // No tab yet: otherwise setTab would refuse to reopen the tab shown last time. clickKind and
  // MyUpdate also do nothing while this is negative.
  nowTab = -1;
  nowKind = 0;
  showList.clear();
  if (auto* t = title(scene())) {
    // Keeps the title's own back key from asking to quit while this panel lies over it.
    t->topChildPanelActive = true;
    setParent(&t->object());
  }
  show();
  for (int t = 0; t < 4; ++t)
    setText(object(), "tablist/GridGroup/btn" + std::to_string(t) + "/Text", GM::text(tabs[t].label));
  setText(object(), "header/title", GM::text(msg::titleRanking));
  for (int k = 0; k < 3; ++k) setText(object(), "selects/sel" + std::to_string(k) + "/Text", GM::text(periodLabels[k]));
  setMyInfo(false);
}

void rankingPanel::showDone() {
  services::toScene(screen::ranking);
  setTab(firstShown);
}

// Switches the tab and loads it from the first period. nowTab must be set before loadRankData,
// which asks the server by it; choosing the open tab again does nothing.
void rankingPanel::setTab(int tab) {
  if (tab == nowTab || tab < 0 || tab > 3) return;
  deleteList();
  for (int t = 0; t < 4; ++t)
    tint(object(), "tablist/GridGroup/btn" + std::to_string(t), t == tab ? GM::CARDCOLOR[1] : black);
  if (auto* scroll =
          object().find("myinfo/filebox") ? object().find("myinfo/filebox")->get<engine::ui::ScrollView>() : nullptr)
    scroll->setScrollOffset(0.f);
  nowTab = tab;
  setKind(0);
  bool periods = tabs[tab].periods;
  // The period buttons need room above the list, so on tabs with periods it starts 73 lower and is
  // 85 shorter.
  place(object(), "myinfo", {0.f, periods ? -391.f : -318.f});
  setActive(object(), "selects", periods);
  setSize(object(), "myinfo/filebox", {980.f, GM::ScreenHeight - (periods ? 500.f : 415.f)});
  loadRankData();
  toast(scene(), GM::text(tabs[tab].toast));
  hideCursor(scene());
  select(scene(), periods ? object().find("selects/sel0") : nullptr);
}

// Only notes and marks the period; the caller loads the data.
void rankingPanel::setKind(int kind) {
  nowKind = kind;
  for (int k = 0; k < 3; ++k)
    tint(object(), "selects/sel" + std::to_string(k), k == kind ? GM::CARDCOLOR[1] : periodGrey);
}

// Unlike setTab, this accepts the current period again and so reloads it.
void rankingPanel::clickKind(int kind) {
  if (nowTab < 0 || !tabs[nowTab].periods) return;
  deleteList();
  setKind(kind);
  loadRankData();
  select(scene(), object().find("selects/sel" + std::to_string(kind)));
}

void rankingPanel::loadRankData() {
  ranks = ranking::make(0, 0);
  TempC.stop();
  // Marks this load: if it is number 4 and the player changes tab, request_ becomes 5 and the
  // callbacks of number 4 drop out. Stopping the routine alone would not cover the connecting
  // callback, which may still be waiting.
  int ask = ++request_;
  engine::Handle<engine::Object> self(&object());
  connecting(scene(), [this, self, ask] {
    if (!self.get()) return;
    // The ranking was closed while the sheet came in: nothing is asked, and the sheet goes.
    if (ask != request_ || !object().activeInHierarchy()) return stopConnecting(scene());
    apiController* client = api(scene());
    // The handle is tested before request_, because reading a member needs the panel to be alive.
    auto error = [this, self, ask] {
      if (!self.get() || ask != request_) return;
      stopConnecting(scene());
      say(scene(), GM::text(msg::serverError));
    };
    if (!client) {
      error();
      return;
    }
    auto got = [this, self, ask](const ranking& r) {
      if (!self.get() || ask != request_) return;
      ranks = r;
      makeList();
    };
    // Ends the wait without a message and leaves the list empty.
    auto none = [this, self, ask] {
      if (self.get() && ask == request_) stopConnecting(scene());
    };
    // Keeping the handle lets the next load or hideStart stop this request.
    TempC = start(client->getRanking(nowTab, nowKind, got, error, none));
  });
}

void rankingPanel::makeList() {
  setMyInfo(true);
  engine::Object* g = object().find("myinfo/filebox/GridGroup");
  auto me = MyData.getMyID();
  size_t n = 0;
  // n counts the rows really made, also when a row fails, and sets the height below: 10 rows give
  // 700.
  for (; g && n < ranks.ranklist.size(); ++n) {
    const rankdata& r = ranks.ranklist[n];
    engine::Object* row = scene().instantiate("UIparts/rankbar", g);
    if (!row) break;
    row->local().scale = engine::Vec3(1.f);
    bool even = n % 2 == 0;
    tint(*row, "", even ? GM::COL_BLUE : black);
    setText(*row, "rank", std::to_string(r.rank));
    if (r.name.empty()) {
      float grey = even ? 0.56f : 0.43f;
      setText(*row, "name", "(No Name)");
      tint(*row, "name", {grey, grey, grey, 1.f});
    } else {
      setText(*row, "name", r.name);
    }
    // The click outlives this loop and ranks is replaced by the next load, so the id is copied.
    std::string id = r.userID;
    if (nowTab == firstTab)
      bindClick(*row, "name", [this, id] { clickFast(id); });
    else if (nowTab == playedTab)
      bindClick(*row, "name", [this, id] { clickName(id); });
    else if (engine::Object* name = row->find("name"))
      // Not a link on this tab: it does nothing, and looks like the other names.
      if (auto* button = name->get<engine::ui::Button>()) button->setEnabled(false);
    setText(*row, "value", std::to_string(r.score));
    if (r.rank >= 1 && r.rank <= 3) setActive(*row, "r" + std::to_string(r.rank), true);
    // Comes after the stripe and name colours so that the player's own row overrides them, even
    // the grey of an empty name. Ranks 1 to 3 already show their own mark, so "me" appears only
    // from rank 4.
    if (me && r.userID == *me) {
      if (r.rank > 3) setActive(*row, "me", true);
      tint(*row, "name", white);
      tint(*row, "", GM::CARDCOLOR[1]);
    }
  }
  stopConnecting(scene());
  setSize(object(), "myinfo/filebox/GridGroup", {900.f, n * rowHeight});
}

// Shows "-" until data is there, and also for a rank or score of 0.
void rankingPanel::setMyInfo(bool setInfo) {
  setText(object(), "myinfo/title", GM::text(msg::yourRank));
  setText(object(), "myinfo/rank", setInfo && ranks.myRank > 0 ? std::to_string(ranks.myRank) : "-");
  setText(object(), "myinfo/value", setInfo && ranks.score > 0 ? std::to_string(ranks.score) : "-");
}

// Blanks the player's own rank too, so it never stands beside another tab's list.
void rankingPanel::deleteList() {
  setMyInfo(false);
  if (engine::Object* g = object().find("myinfo/filebox/GridGroup"))
    for (engine::Object* c : g->children()) c->destroy();
  engine::releaseUnusedResources(scene());
}

// Stores the search value, "@abc" for the id abc, and closes; hideDone follows it. clickFast does
// the same with "@abc-f".
void rankingPanel::clickName(const std::string& userID) {
  showList = "@" + userID;
  hideStart();
}

void rankingPanel::clickFast(const std::string& userID) {
  showList = "@" + userID + "-f";
  hideStart();
}

void rankingPanel::MyUpdate() {
  if (GM::winbaseON || dialogueShown(scene()) || GM::blackScreenON || sceneID != services::scene() || nowTab < 0)
    return;
  // The position in pageOrder, not the tab number: from tab 2 "pagenext" leads to tab 1, and at
  // tab 0 it stops without wrapping round.
  int at = 0;
  for (int i = 0; i < 4; ++i)
    if (pageOrder[i] == nowTab) at = i;
  if (services::actionReleased("pagenext") && at < 3) setTab(pageOrder[at + 1]);
  if (services::actionReleased("pageprev") && at > 0) setTab(pageOrder[at - 1]);
}

void rankingPanel::hideStart() {
  hide();
  services::toScene(screen::animating);
  TempC.stop();
  // Outdates callbacks still on their way. They then no longer close the connecting sheet
  // themselves, so it is closed here.
  ++request_;
  stopConnecting(scene());
  if (auto* t = title(scene())) t->show();
}

void rankingPanel::hideDone() {
  deleteList();
  if (auto* t = title(scene())) t->topChildPanelActive = false;
  // A chosen name is followed only if showLink has been set; otherwise the panel returns to the
  // title.
  if (!showList.empty() && showLink)
    showLink(showList);
  else
    services::toScene(screen::title);
}

}  // namespace zmk
