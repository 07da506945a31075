/*
 * Runs a panel of two tabs that get their data in different ways: earnings come from the server
 * through callbacks, clear rewards from the local play history and the save record. Opening resets
 * the tab number so that the first list is built anew, and the stage for character pictures is
 * made only once the panel has slid in. The server callbacks hold a handle to the panel, because
 * it may be gone when they run. Gold or a character that is collected is written to the disk in
 * the same step, before the list is brought up to date.
 */
#include "account/guildPanel.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "maker/screenParts.h"
#include "browse/title.h"
#include "account/cursor.h"
#include "account/rewards.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* salesGrid = "infobox/list/filebox/Grid";
constexpr const char* rewardGrid = "infobox2/list/filebox/Grid";
constexpr glm::vec4 tabOn{0.063f, 0.416f, 0.945f, 1.f};
constexpr glm::vec4 tabOff{0.f, 0.f, 0.f, 1.f};

std::string replaceStars(std::string text, const std::string& with) {
  // The search goes on behind the inserted text, so a star inside `with` is not replaced again and
  // the loop comes to an end.
  for (size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + with.size()))
    text.replace(at, 1, with);
  return text;
}

goldviewer* counter(engine::Object& root, std::string_view path) {
  engine::Object* o = root.find(path);
  return o ? o->get<goldviewer>() : nullptr;
}

void clearChildren(engine::Object& root, std::string_view path) {
  engine::Object* grid = root.find(path);
  if (!grid) return;
  // The loop walks its own copy of the list, so destroying a child cannot disturb the iteration.
  std::vector<engine::Object*> rows = grid->children();
  for (engine::Object* child : rows) child->destroy();
}

void sizeOf(engine::Object& root, std::string_view path, float w, float h) {
  engine::Object* o = root.find(path);
  if (auto* r = o ? o->get<engine::ui::RectTransform>() : nullptr) r->size = {w, h};
}

// Covers the screen with the connecting icon and, once it is up, hands the server client and
// the play controller, whose object runs the request, to `send`; without either, `failed` runs.
void whenCovered(engine::Scene& scene, std::function<void()> failed,
                 std::function<void(apiController&, gameController&)> send) {
  engine::Scene* at = &scene;
  connecting(scene, [at, failed = std::move(failed), send = std::move(send)] {
    apiController* client = api(*at);
    auto* play = component<gameController>(*at, "gameController");
    if (!client || !play) return failed();
    send(*client, *play);
  });
}

// Distinct dungeons cleared, from the play history opened for the count alone.
int clearsSoFar() {
  auto db = std::make_unique<connectDB>();
  int n = db->countClear();
  db->close();
  return n;
}

}  // namespace

void guildPanel::awake() {
  sceneID = screen::bank;
  engine::Object& o = object();
  bindClick(o, "tablist/btn1", [this] { setTab(0); });
  bindClick(o, "tablist/btn2", [this] { setTab(1); });
  bindClick(o, "infobox/okAt/btnOK", [this] { clickOK(); });
  bindClick(o, "infobox2/okAt/btnOK", [this] { clickRewardOKbtn(); });
  bindClick(o, "header/backAt/back", [this] { hideStart(); });
  o.setActive(false);
}

// Switched on by showStart and off by hideDone, so the title's flag stays set through both slides
// and not just while the panel stands still.
void guildPanel::setTopChildActive(bool on) {
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->topChildPanelActive = on;
}

void guildPanel::placeCursor() {
  if (auto* input = component<inputController>(scene(), "inputController")) input->moveCursor();
}

void guildPanel::showStart() {
  if (GM::transitLock) return;
  engine::Object& o = object();
  sceneID = screen::bank;
  o.setActive(true);
  if (auto* g = counter(o, "YOU/gold")) g->setMyGold();
  if (auto* g = counter(o, "GUILD/goldbank")) g->setGold(MyData.depositGold);
  setText(o, "header/title", GM::text(msg::bank));
  setText(o, "GUILD/tx", GM::text(msg::bank));
  setText(o, "YOU/tx", GM::text(msg::you));
  setText(o, "infobox/okAt/btnOK/Text", GM::text(msg::receive));
  setText(o, "infobox2/okAt/btnOK/Text", GM::text(msg::receive));
  setText(o, "tablist/btn1/Text", GM::text(msg::dungeonsTab) + GM::text(msg::rewardsTabSuffix));
  setText(o, "tablist/btn2/Text", GM::text(msg::clearRewardsTab) + GM::text(msg::rewardsTabSuffix));
  setText(o, "infobox/fukidashi/Text", "");
  setTopChildActive(true);
  // Both buttons start disabled. setFukidashi enables the first when the server reports a balance,
  // makeTab1 the second when at least one reward can be claimed.
  setInteractable(o, "infobox/okAt/btnOK", false);
  setInteractable(o, "infobox2/okAt/btnOK", false);
  show();
  // -1 matches no tab, so setTab(0) gets past its same-tab test and asks the server again even
  // when the panel was last closed on tab 0.
  nowTabid = -1;
  setTab(0);
  services::toScene(screen::animating);
}

void guildPanel::showDone() {
  services::toScene(screen::bank);
  startCursorOn(scene(), object().find("infobox/okAt/btnOK"), screen::bank);
  if (auto* speech = component<messageView>(scene(), "messageView"))
    speech->viewTutrial("bankwin", GM::text(msg::bankTutorial));
  // A character row built before this point gets no picture and shows its icon instead, since
  // heroView.picture gives null without a stage.
  heroView.create(scene(), engine::Vec3(0.f));
}

void guildPanel::onDestroy() { heroView.destroy(); }

void guildPanel::setTab(int tabid) {
  // A tap on the open tab stops here, so it neither sends another request nor rebuilds the rows.
  if (tabid == nowTabid) return;
  nowTabid = tabid;
  engine::Object& o = object();
  tint(o, "tablist/btn1", tabid == 0 ? tabOn : tabOff);
  tint(o, "tablist/btn2", tabid == 0 ? tabOff : tabOn);
  setActive(o, "infobox", tabid == 0);
  setActive(o, "infobox2", tabid != 0);
  if (tabid == 0)
    makeTab0();
  else
    makeTab1();
}

void guildPanel::setMidashi() {
  engine::Object* grid = object().find(salesGrid);
  engine::Object* row = grid ? scene().instantiate("account/salesListTitle", grid) : nullptr;
  if (!row) return;
  setText(*row, "dname", GM::text(msg::dungeonName));
  setText(*row, "clear", GM::text(msg::earnedByClears));
  setText(*row, "death", GM::text(msg::earnedByFalls));
  setText(*row, "copy", GM::text(msg::copy));
  setText(*row, "total", GM::text(msg::earnedTotal));
}

void guildPanel::makeTab0() {
  deleteList();
  setMidashi();
  engine::Handle<guildPanel> self(this);
  auto failed = [self] {
    if (auto* p = self.get()) {
      stopConnecting(p->scene());
      sayText(p->scene(), msg::serverError);
    }
  };
  whenCovered(scene(), failed, [self, failed](apiController& client, gameController& play) {
    auto listed = [self](const deposit& d) {
      guildPanel* p = self.get();
      if (!p) return;
      p->depositData = d;
      // The balance is kept in MyData too, because clickOK takes the amount to pay out from there
      // and not from depositData.
      MyData.depositGold = d.totalGold;
      stopConnecting(p->scene());
      p->setFukidashi();
      p->makeList();
    };
    play.start(client.getDepositList(listed, failed));
  });
}

void guildPanel::setFukidashi() {
  engine::Object& o = object();
  // This branch only sets the text; enabling the button is left to the path below, which needs
  // gold or tickets in the bank.
  if (depositData.totalGold <= 0 && depositData.totalPlayTicket <= 0) {
    setText(o, "infobox/fukidashi/Text", GM::text(msg::bankEmpty));
    return;
  }
  setText(o, "infobox/fukidashi/Text", replaceStars(GM::text(msg::bankBalance), std::to_string(depositData.totalGold)));
  setInteractable(o, "infobox/okAt/btnOK", true);
}

void guildPanel::makeList() {
  engine::Object* grid = object().find(salesGrid);
  if (!grid) return;
  int sum = 0;
  int n = 0;
  auto add = [&](glm::vec4 colour) -> engine::Object* {
    engine::Object* row = scene().instantiate("account/salesList", grid);
    if (row) tint(*row, "bg", colour);
    return row;
  };
  for (const depositInner& d : depositData.depositList) {
    float grey = n % 2 == 0 ? 0.85f : 0.71f;
    engine::Object* row = add({grey, grey, grey, 1.f});
    ++n;
    int total = d.clearTotalGold + d.deathTotalGold + d.forkTotalGold;
    sum += total;
    // The row number and the sum are already updated here, so a row that could not be made is
    // missing from the screen but not from the total.
    if (!row) continue;
    setText(*row, "dname", d.title);
    setText(*row, "clear", std::to_string(d.clearTotalGold));
    setText(*row, "death", std::to_string(d.deathTotalGold));
    setText(*row, "copy", std::to_string(d.forkTotalGold));
    setText(*row, "total", std::to_string(total));
  }
  if (engine::Object* row = add({1.f, 0.75f, 0.85f, 1.f})) {
    setText(*row, "dname", GM::text(msg::earnedTotal));
    setText(*row, "total", std::to_string(sum));
    tint(*row, "total", {1.f, 0.f, 0.f, 1.f});
  }
  // The height follows the number of dungeons: with 5 of them the grid is 120 + 60 * 5 = 420 high,
  // with none it is 120.
  sizeOf(object(), salesGrid, 800.f, 120.f + 60.f * static_cast<float>(n));
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->hideFukidashi();
}

void guildPanel::clickOK() {
  // With no gold known to be in the bank no request is sent; only the cursor is placed again.
  if (MyData.depositGold == 0) return placeCursor();
  engine::Handle<guildPanel> self(this);
  auto failed = [self] {
    if (auto* p = self.get()) {
      p->placeCursor();
      stopConnecting(p->scene());
      sayText(p->scene(), msg::serverError);
    }
  };
  whenCovered(scene(), failed, [self, failed](apiController& client, gameController& play) {
    auto withdrawn = [self] {
      guildPanel* p = self.get();
      // The amount is read when the server has answered, and the stored balance is zeroed before
      // it is paid out, so running this callback again would add 0.
      int amount = MyData.depositGold;
      MyData.depositGold = 0;
      // The server's bank is empty now: the gold must reach the disk at once, or a kill
      // right afterwards would lose it.
      if (p) {
        // The gold goes through the counter when there is one and straight into MyData otherwise.
        // Exactly one of the three calls runs, even when the panel is already gone.
        if (auto* g = counter(p->object(), "YOU/gold"))
          g->addMyGold(amount);
        else
          MyData.getGold(amount);
      } else {
        MyData.getGold(amount);
      }
      MyData.save(true);
      // What follows only updates the screen, so it is skipped without a panel. The gold has been
      // added and saved by now.
      if (!p) return;
      stopConnecting(p->scene());
      p->depositData.totalGold = 0;
      p->depositData.totalPlayTicket = 0;
      if (auto* g = counter(p->object(), "GUILD/goldbank")) g->setNewGold(0);
      services::se(se::coins);
      p->deleteList();
      p->setMidashi();
      // Both totals are 0 at this point, so this takes the empty branch and the text says that
      // nothing is left. Of the list only the heading row is put back.
      p->setFukidashi();
      setInteractable(p->object(), "infobox/okAt/btnOK", false);
      p->placeCursor();
    };
    // Sends the id that came with the latest listing, or 0 when the panel no longer exists.
    int64_t lastId = self.get() ? self->depositData.lastId : 0;
    play.start(client.withdrawAll(lastId, withdrawn, failed));
  });
}

void guildPanel::makeTab1() {
  clearRewards::restoreBodies(MyData);
  okNumber = 0;
  // Counted once for each build of the tab. The rows, clickReward and clickRewardOKbtn all judge
  // by this number until the tab is built again.
  clearCount = clearsSoFar();
  engine::Object& o = object();
  setText(o, "infobox2/clear/info", GM::zeroText(clearCount, 6));
  setText(o, "infobox2/clear/label", GM::text(msg::clearRewardsTab));
  clearChildren(o, rewardGrid);
  engine::Object* grid = o.find(rewardGrid);
  if (!grid) return;
  for (int r = 0; r < clearRewards::count; ++r) {
    // Claimed rewards get no row, so a row's place in the grid does not tell its reward number.
    if (clearRewards::claimed(MyData, r)) continue;
    const clearRewards::row& w = clearRewards::table[static_cast<size_t>(r)];
    engine::Object* row = scene().instantiate("account/diverReward", grid);
    if (!row) continue;
    // The name carries the reward number: clickReward looks up "reward3" to remove the row of
    // reward 3, wherever it stands in the grid.
    row->setName("reward" + std::to_string(r));
    setText(*row, "name", replaceStars(GM::text(msg::rewardClears), std::to_string(w.clears)));
    // The sign tells the kind of reward: 500 would be 500 gold, while -7 would be character body
    // 7.
    if (w.reward >= 0) {
      setText(*row, "gold", std::to_string(w.reward) + GM::text(msg::goldSuffix));
      setActive(*row, "Image", false);
    } else {
      setText(*row, "gold", GM::text(msg::character));
      setActive(*row, "Image", true);
      std::optional<bodyValues> body = bodyOf(scene(), -w.reward);
      engine::TexturePtr picture = body ? heroView.picture(*body) : nullptr;
      showTexture(*row, "Image/pic", picture);
      // The icon stands in when the body has no template or no picture could be taken.
      setActive(*row, "Image/icon", !picture);
    }
    if (clearCount < w.clears) {
      tint(*row, "bg", {0.2f, 0.2f, 0.2f, 1.f});
      setActive(*row, "btn", false);
    } else {
      tint(*row, "bg", {0.5f, 0.5f, 0.5f, 1.f});
      setText(*row, "btn/b/Text", GM::text(msg::receive));
      bindClick(*row, "btn/b", [this, r] { clickReward(r); });
      setInteractable(o, "infobox2/okAt/btnOK", true);
      // Rows are made in rising order, so the last claimable one stays: with rewards 0, 1 and 2
      // open this ends at 2. clickRewardOKbtn disables its button when it hands out that number.
      okNumber = r;
    }
  }
  // The height is that of the full table, however many claimed rewards were left out.
  sizeOf(o, rewardGrid, 800.f, 82.f * clearRewards::count);
}

void guildPanel::clickReward(int id) {
  engine::Object& o = object();
  // The kind is looked up with a range check because the id can also arrive through receive, not
  // just from a row's button. An id outside the table counts as no body here and is left to claim
  // to judge.
  bool body = id >= 0 && id < clearRewards::count && clearRewards::table[static_cast<size_t>(id)].reward < 0;
  goldviewer* g = counter(o, "YOU/gold");
  // claim is given a way to pay gold rather than paying itself, so that the counter on the screen
  // can take it. When it answers false nothing is saved and the row stays.
  bool done = clearRewards::claim(MyData, id, clearCount, [g](int gold) {
    if (g)
      g->addMyGold(gold);
    else
      MyData.getGold(gold);
  });
  if (!done) return;
  MyData.save(true);
  if (body) sayText(scene(), msg::characterReceived);
  if (engine::Object* row = o.find(std::string(rewardGrid) + "/reward" + std::to_string(id))) row->destroy();
}

void guildPanel::clickRewardOKbtn() {
  placeCursor();
  auto r = clearRewards::next(MyData, clearCount);
  if (!r) return;
  // Compared before the claim, while okNumber still names the last open reward found when the tab
  // was built.
  if (*r == okNumber) setInteractable(object(), "infobox2/okAt/btnOK", false);
  clickReward(*r);
}

void guildPanel::hideStart() {
  if (GM::transitLock) return;
  services::toScene(screen::animating);
  if (auto* title = component<topPanel>(scene(), "topPanel")) {
    // Gold may have been collected in the panel, so the title's own count is refreshed before the
    // title shows again.
    title->setMyGold();
    title->show();
  }
  hide();
}

void guildPanel::hideDone() {
  heroView.destroy();
  deleteList();
  setTopChildActive(false);
  services::toScene(screen::title);
}

void guildPanel::deleteList() {
  clearChildren(object(), salesGrid);
  clearChildren(object(), rewardGrid);
  // Comes after both grids are cleared, since whatever a row still uses does not count as unused.
  engine::releaseUnusedResources(scene());
}

bool guildPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<guildPanel> table{
      {"showStart", &guildPanel::showStart},
      {"clickReward", &guildPanel::clickReward},
  };
  // Names outside the table are passed on to the base class, and the answer says whether either of
  // them knew the message.
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
