/*
 * Fills a grid with one card for each part or body on sale and takes the gold when one is bought.
 * A tab change goes from setTab, which hides the grid behind the connecting sheet, to switchTab,
 * which starts a list builder; the builder ends in setController, which links the cards for the
 * pad and uncovers the grid. Cards are found by their names "p0", "p1" and so on, and that number
 * also travels with a purchase so that sell can mark the right card. The builders depend on
 * mapParts and heroView, which live only while the shop is open.
 */
#include "account/shopPanel.h"

#include <cmath>
#include <string>

#include "engine/content/library.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/catalogue.h"
#include "data/savedata.h"
#include "app/common/dialog.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/jobLibrary.h"
#include "editor/partPictures.h"
#include "maker/screenParts.h"
#include "browse/title.h"
#include "account/shopRules.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* gridPath = "filebox/GridGroup";
constexpr const char* tabPath = "tablist/GridGroup/btn";
constexpr const char* goldPath = "header/goldAt/gold";
constexpr float headerHeight = 340.f;          // header, gold counter and tabs above the grid
constexpr float controllerWait = 0.01f;        // the grid has laid its cards out by then (real time)
constexpr int cardsPerFrame = 8;               // a list builder rests a frame after each 8 cards
constexpr int eventPictureColour = 0;          // event parts show their first colour
constexpr glm::vec4 tabOn = GM::CARDCOLOR[2];  // the bank's tabs are coloured alike
constexpr glm::vec4 tabOff{0.f, 0.f, 0.f, 1.f};
constexpr const char* cardParts = "account/shopParts";
constexpr const char* cardBody = "account/shopPartsBody";

inputController* input(engine::Scene& scene) { return component<inputController>(scene, "inputController"); }

}  // namespace

// ---- shopBtn

void shopBtn::initialize(int id, int price, int number) {
  // The list builders call this only for cards the player does not own yet; the number is the
  // card's place in the grid, not the item's id.
  active = true;
  myid = id;
  myPrice = price;
  no = number;
  // The handle turns empty when the card is destroyed, so a late click does nothing.
  engine::Handle<shopBtn> self(this);
  bindClick(object(), "", [self] {
    if (shopBtn* b = self.get()) b->clickBuy();
  });
}

// The card sits in the grid, in the scroll view, in the panel.
void shopBtn::clickBuy() {
  if (!active) return;
  // The parent is the grid, and two more steps lead through the scroll view to the panel. This
  // depth has to match gridPath: with another layer in the layout the panel would not be found and
  // clicks would do nothing.
  engine::Object* p = object().parent();
  for (int up = 0; up < 2 && p; ++up) p = p->parent();
  if (auto* shop = p ? p->get<shopPanel>() : nullptr) shop->clickBuy(myid, myPrice, no);
}

bool shopBtn::receive(std::string_view name, const engine::MessageArg&) {
  // sell sends this message to the card it has just sold.
  if (name != "offButton") return false;
  offButton();
  return true;
}

// ---- opening and closing

void shopPanel::awake() {
  sceneID = screen::shop;
  engine::Object& o = object();
  for (int t = 0; t < shop::tabs; ++t) bindSteadyClick(o, tabPath + std::to_string(t), [this, t] { setTab(t); });
  bindClick(o, "header/backAt/back", [this] { hideStart(); });
  if (engine::Object* box = o.find("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>())
      if (engine::Object* g = grid()) scroll->content = g->get<engine::ui::RectTransform>();
  o.setActive(false);
}

engine::Object* shopPanel::grid() const { return object().find(gridPath); }

engine::Object* shopPanel::card(int no) const {
  engine::Object* g = grid();
  return g ? g->child("p" + std::to_string(no)) : nullptr;
}

void shopPanel::showStart() {
  // No opening or closing starts while another transition holds the lock.
  if (GM::transitLock) return;
  engine::Object& o = object();
  // The scene stays at animating until showDone, which keeps MyUpdate from changing tabs during
  // the opening.
  services::toScene(screen::animating);
  sceneID = screen::shop;
  nowTab = shop::terrain;
  o.setActive(true);
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->topChildPanelActive = true;
  if (engine::Object* g = o.find(goldPath))
    if (auto* counter = g->get<goldviewer>()) counter->setMyGold();
  setText(o, "tablist/GridGroup/btn0/Text", GM::text(msg::shopTerrain));
  setText(o, "tablist/GridGroup/btn1/Text", GM::text(msg::shopEvents));
  setText(o, "tablist/GridGroup/btn2/Text", GM::text(msg::shopCharacters));
  setText(o, "header/title", GM::text(msg::shop));
  if (engine::Object* box = o.find("filebox"))
    if (auto* r = box->get<engine::ui::RectTransform>()) r->size = {GM::ScreenWidth, GM::ScreenHeight - headerHeight};
  // Made anew for each opening and dropped in hideDone; makeList gives up when it is absent.
  mapParts = std::make_unique<mapparts>();
  for (int t = 0; t < shop::tabs; ++t) tint(o, tabPath + std::to_string(t), t == 0 ? tabOn : tabOff);
  show();
}

void shopPanel::showDone() {
  // The first list is no choice of the player's, so it comes without the toggle sound.
  setTab(shop::terrain, false);
  if (engine::Object* box = object().find("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>()) scroll->vertical = true;
  toast(scene(), GM::text(msg::shopHint));
  // Needed before the bodies tab is opened, since makeBodyList asks it for each picture.
  heroView.create(scene(), engine::Vec3(0.f));
  services::toScene(screen::shop);
}

void shopPanel::hideStart() {
  if (GM::transitLock) return;
  // Scrolling is stopped for the closing and allowed again by showDone.
  if (engine::Object* box = object().find("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>()) scroll->vertical = false;
  services::toScene(screen::animating);
  hide();
  if (auto* title = component<topPanel>(scene(), "topPanel")) {
    title->setMyGold();
    title->show();
  }
}

void shopPanel::hideDone() {
  // The builder has to stop before mapParts goes: makeList rests between frames in the middle of a
  // loop over mapParts->partsList, and resuming it afterwards would read freed memory.
  listCoroutine.stop();
  mapParts.reset();
  deleteList();
  heroView.destroy();
  if (auto* title = component<topPanel>(scene(), "topPanel")) {
    title->topChildPanelActive = false;
    title->topPanelStart();
  }
}

// Covers a panel that is destroyed without passing through hideDone.
void shopPanel::onDestroy() { heroView.destroy(); }

// ---- tabs and lists

void shopPanel::MyUpdate() {
  hideCursor();
  // Scrolls only when the pad's choice has changed since the last look, so a player can drag the
  // grid away from the chosen card without being pulled back each frame.
  if (auto* in = input(scene()); in && in->CursorActive && in->nowSelectedBtn.get() != lastSelected_.get()) {
    lastSelected_ = in->nowSelectedBtn;
    checkScroll();
  }
  if (GM::winbaseON || GM::blackScreenON || dialogueShown(scene()) || services::scene() != screen::shop) return;
  if (!services::input) return;
  // Relies on terrain, events and bodies having consecutive numbers in that order. There is no
  // wrap: the next key does nothing on bodies, nor the previous key on terrain.
  if (services::input->pressed("pagenext") && (nowTab == shop::terrain || nowTab == shop::events))
    setTab(nowTab + 1, true);
  else if (services::input->pressed("pageprev") && (nowTab == shop::events || nowTab == shop::bodies))
    setTab(nowTab - 1, true);
}

void shopPanel::setTab(int tab, bool se) {
  if (tab < 0 || tab >= shop::tabs) return;
  if (se) services::se(se::toggle);
  if (auto* in = input(scene())) in->hideCursor();
  // Hidden here and shown again by hideLoading, so the player does not see cards appear in
  // batches.
  setActive(object(), "filebox", false);
  engine::Handle<shopPanel> self(this);
  connecting(scene(), [self, tab] {
    shopPanel* s = self.get();
    if (!s) return;
    // The shop was closed while the sheet came in: no list is made, and the sheet goes.
    if (!s->object().activeInHierarchy()) return stopConnecting(s->scene());
    s->switchTab(tab);
  });
}

void shopPanel::switchTab(int tab) {
  if (auto* in = input(scene())) {
    in->hideCursor();
    // The chosen card is about to be destroyed. Clearing the choice also lets setController or
    // lateShowFunc pick the first card of the new list.
    in->nowSelectedBtn = {};
  }
  deleteList();
  // A builder left running would go on adding the old tab's cards to the new list.
  listCoroutine.stop();
  engine::Object& o = object();
  for (int t = 0; t < shop::tabs; ++t) tint(o, tabPath + std::to_string(t), t == tab ? tabOn : tabOff);
  nowTab = tab;
  listCoroutine = start(tab == shop::bodies ? makeBodyList() : makeList(tab));
  // The old tab may have been scrolled down; the new one starts at its top.
  if (engine::Object* g = grid())
    if (auto* r = g->get<engine::ui::RectTransform>()) r->setAnchoredPosition({0.f, 0.f});
}

void shopPanel::sizeGrid(int count, float rowPitch) {
  engine::Object* g = grid();
  auto* r = g ? g->get<engine::ui::RectTransform>() : nullptr;
  if (!r) return;
  int c = shop::columns(GM::ScreenWidth);
  float rows = std::ceil(static_cast<float>(count) / static_cast<float>(c));
  // The last column needs no gap after it: 3 columns take 3 card widths and 2 gaps. The height
  // counts begun rows, so 7 cards in 3 columns take 3 rows.
  r->size = {c * shop::columnPitch - (shop::columnPitch - shop::cardWidth), rows * rowPitch};
  if (auto* layout = g->get<engine::ui::Grid>()) layout->columns = c;
}

engine::Routine shopPanel::makeList(int tab) {
  engine::Object* g = grid();
  if (auto* layout = g ? g->get<engine::ui::Grid>() : nullptr)
    layout->cellSize = {shop::cardWidth, shop::partCellHeight};
  co_await engine::nextFrame();
  // Looked up again because the panel may have changed during the frame's rest.
  g = grid();
  if (!g || !mapParts) co_return;
  // Counts the cards actually made, so parts that are filtered out leave no gap in the names that
  // setController walks through.
  int i = 0;
  for (const parts& p : mapParts->partsList) {
    if (!shop::listed(p, tab)) continue;
    engine::Object* c = scene().instantiate(cardParts, g);
    if (!c) continue;
    c->local().position = engine::Vec3(0.f);
    c->local().scale = engine::Vec3(1.f);
    c->setName("p" + std::to_string(i));
    partPictures::show(c->child("image"), scene(), p.id, tab == shop::events ? eventPictureColour : 0);
    setText(*c, "name", p.getTitle());
    setText(*c, "Desc", p.getDescription());
    // An owned part still gets a card, but with the sold look, no click handler and its
    // controllerButton inactive.
    if (MyData.checkParts(p.id)) {
      setGet(*c);
      if (auto* b = c->get<controllerButton>()) b->active = false;
    } else {
      setText(*c, "price/Text", std::to_string(p.getPrice()));
      tint(*c, "", GM::CARDCOLOR[0]);
      if (auto* b = c->get<shopBtn>()) b->initialize(p.id, p.getPrice(), i);
    }
    ++i;
    // A list of 20 cards rests after the 8th and the 16th.
    if (i % cardsPerFrame == 0) co_await engine::nextFrame();
  }
  // The size can be set only now, when the number of cards is known.
  sizeGrid(i, shop::partRowPitch);
  start(setController(i));
}

// Works as makeList does, but walks the body numbers from 1 and draws each picture with heroView
// instead of taking a stored one.
engine::Routine shopPanel::makeBodyList() {
  engine::Object* g = grid();
  if (auto* layout = g ? g->get<engine::ui::Grid>() : nullptr)
    layout->cellSize = {shop::cardWidth, shop::bodyCellHeight};
  co_await engine::nextFrame();
  int k = 0;
  for (int n = 1; n <= shop::lastBody; ++n) {
    g = grid();
    if (!g) co_return;
    std::optional<bodyValues> found = bodyOf(scene(), n);
    // Numbers without a body and bodies that are not visible are passed over without using up a
    // card number.
    if (!found || !found->visible) continue;
    const bodyValues& body = *found;
    engine::Object* c = scene().instantiate(cardBody, g);
    if (!c) continue;
    c->local().position = engine::Vec3(0.f);
    c->local().scale = engine::Vec3(1.f);
    showTexture(*c, "image", heroView.picture(body));
    c->setName("p" + std::to_string(k));
    setText(*c, "name", GM::text(body.nameId));
    if (MyData.checkBody(body.ID)) {
      setGet(*c);
      if (auto* b = c->get<controllerButton>()) b->active = false;
    } else {
      setText(*c, "price/Text", std::to_string(body.price));
      tint(*c, "", GM::CARDCOLOR[0]);
      if (auto* b = c->get<shopBtn>()) b->initialize(body.ID, body.price, k);
    }
    ++k;
    if (k % cardsPerFrame == 0) co_await engine::nextFrame();
  }
  sizeGrid(k, shop::bodyRowPitch);
  start(setController(k));
}

// Waits in real time: the shop can open over a play whose clock stands still (its capture
// view freezes it), and the connecting sheet must still go.
engine::Routine shopPanel::setController(int count) {
  co_await engine::realSeconds(controllerWait);
  int c = shop::columns(GM::ScreenWidth);
  auto* in = input(scene());
  for (int i = 0; i < count; ++i) {
    engine::Object* me = card(i);
    auto* links = me ? me->get<controllerButton>() : nullptr;
    if (!links) continue;
    // Only card 0 is made the starting choice, and only if it carries a controllerButton.
    if (i == 0 && in) in->nowSelectedBtn = me;
    shop::links l = shop::padLinks(i, count, c);
    // A negative index means there is no neighbour on that side, and the empty link keeps the
    // cursor from leaving that way.
    links->up = l.up >= 0 ? card(l.up) : nullptr;
    links->down = l.down >= 0 ? card(l.down) : nullptr;
    links->left = l.left >= 0 ? card(l.left) : nullptr;
    links->right = l.right >= 0 ? card(l.right) : nullptr;
  }
  // lateShowFunc begins with a wait of its own, so the grid is visible again by the time it moves
  // the cursor.
  start(lateShowFunc());
  hideLoading();
}

engine::Routine shopPanel::lateShowFunc() {
  co_await engine::realSeconds(controllerWait);
  auto* in = input(scene());
  if (!in) co_return;
  // Steps in when setController could choose nothing; an empty list leaves the choice empty.
  if (!in->nowSelectedBtn.get())
    if (engine::Object* first = card(0)) in->nowSelectedBtn = first;
  // Remembers the card as the shop's cursor position, kept by screen number.
  if (engine::Object* b = in->nowSelectedBtn.get()) in->savedPoint[screen::shop] = b;
  in->moveCursor();
}

void shopPanel::hideLoading() {
  stopConnecting(scene());
  setActive(object(), "filebox", true);
}

void shopPanel::deleteList() {
  engine::Object* g = grid();
  if (!g) return;
  // A copy of the list, so that destroying cards cannot disturb the loop.
  std::vector<engine::Object*> cards = g->children();
  for (engine::Object* c : cards) c->destroy();
  // Comes after the cards are destroyed, so that what only they used can be released.
  engine::releaseUnusedResources(scene());
}

// ---- the pad's cursor and the scroll

float shopPanel::scrollPosition() const {
  engine::Object* g = grid();
  auto* r = g ? g->get<engine::ui::RectTransform>() : nullptr;
  return r ? r->anchoredPosition().y : 0.f;
}

void shopPanel::checkScroll() {
  auto* in = input(scene());
  engine::Object* chosen = in ? in->nowSelectedBtn.get() : nullptr;
  engine::Object* g = grid();
  engine::Object* box = object().find("filebox");
  // The chosen button may be a tab or the back button; only direct children of the grid have a
  // place to scroll to.
  if (!chosen || !g || chosen->parent() != g || !box) return;
  auto* cardRect = chosen->get<engine::ui::RectTransform>();
  auto* view = box->get<engine::ui::RectTransform>();
  auto* scroll = box->get<engine::ui::ScrollView>();
  if (!cardRect || !view || !scroll) return;
  bool bodies = nowTab == shop::bodies;
  // Part and body cards differ in height, so the pitch and height have to follow the tab.
  float pitch = bodies ? shop::bodyRowPitch : shop::partRowPitch;
  float height = bodies ? shop::bodyCellHeight : shop::partCellHeight;
  float at = scrollPosition();
  float to = shop::scrollFor(cardRect->anchoredPosition().y, at, view->rect().size().y, pitch, height);
  if (to == at) return;
  scroll->setScrollOffset(to);
  // Tells the next hideCursor that this movement came from the pad.
  in->dontHideOneTime = true;
}

// A finger moving the grid hides the pad's cursor; the pad's own scrolling does not.
void shopPanel::hideCursor() {
  // Compared in whole units, so a drift from 12.2 to 12.9 does not count as movement.
  int y = static_cast<int>(scrollPosition());
  if (y == lasty) return;
  lasty = y;
  auto* in = input(scene());
  engine::Object* box = object().find("filebox");
  auto* scroll = box ? box->get<engine::ui::ScrollView>() : nullptr;
  if (!in || !scroll) return;
  // The mark is used up by one movement. A jump made while the scroll view is not moving, such as
  // the return to the top in switchTab, leaves the cursor alone too.
  if (in->dontHideOneTime || !scroll->moving()) {
    in->dontHideOneTime = false;
    return;
  }
  in->hideCursor();
}

// ---- buying

void shopPanel::clickBuy(int id, int price, int no) {
  engine::Handle<shopPanel> self(this);
  // Kept from the moment of the click, because nowTab may be different when the answer arrives,
  // and the id means a part or a body depending on the tab.
  int tab = nowTab;
  ask(scene(), GM::text(msg::buyQuestion), [self, id, price, no, tab](bool ok) {
    shopPanel* s = self.get();
    if (!ok || !s) return;
    if (tab == shop::bodies)
      s->buyBody(id, price, no);
    else
      s->buyParts(id, no);
  });
}

void shopPanel::buyParts(int id, int no) {
  // The price is read from the catalogue again, so the card's price does not count for parts; an
  // unknown id sells nothing.
  const parts* p = mapParts ? mapParts->getPartsByID(id) : nullptr;
  if (p) sell(p->getPrice(), no, [id] { MyData.getParts(id); });
}

void shopPanel::buyBody(int id, int price, int no) {
  sell(price, no, [id] { MyData.getBody(id); });
}

// Takes the price through the gold counter and gives the card the sold look; with too little
// gold the speech window says so and nothing changes.
void shopPanel::sell(int price, int no, const std::function<void()>& own) {
  engine::Object* g = object().find(goldPath);
  auto* counter = g ? g->get<goldviewer>() : nullptr;
  // Payment goes through the gold counter when there is one, otherwise straight to the save
  // record.
  auto pay = [counter](int amount) {
    if (counter)
      counter->reduceGold(amount);
    else
      MyData.reduceGold(amount);
  };
  if (!shop::buy(MyData, price, pay, own)) return sayText(scene(), msg::notEnoughGold);
  services::se(se::pay);
  // The card may be gone by now; the purchase stands all the same.
  if (engine::Object* c = card(no)) {
    setGet(*c);
    c->send("offButton");
  }
}

// Shared by the list builders and sell, so that a card just bought looks like one owned before.
void shopPanel::setGet(engine::Object& c) {
  setText(c, "price/Text", GM::text(msg::sold));
  setActive(c, "price/c", false);
  tint(c, "", GM::COL_GRAY);
}

bool shopPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<shopPanel> table{
      {"showStart", &shopPanel::showStart},
  };
  // Names this table does not know are passed on to the base class.
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
