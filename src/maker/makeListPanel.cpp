/*
 * Runs the maker's list of slot cards with its local and published tabs. Choosing a tab hides the
 * grid behind the connecting sheet while a routine builds the cards a few per frame, sizes the
 * grid and shows it. A tap opens the window for the slot in nowBoxNumber, or in select mode hands
 * the slot number to savedCallback. MyData holds the slots and drawSlot only shows them, so data
 * changes first and renewCard or reList follows. A test play deactivates the panel, and
 * returnFromTestPlay brings it back.
 */
#include "maker/makeListPanel.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/render/painter.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/desktop.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/blackScreen.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/sound.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "maker/dungeonCardBtn.h"
#include "maker/makeWinDetail.h"
#include "maker/makeWinNew.h"
#include "maker/makeWinPublished.h"
#include "maker/makeWinUser.h"
#include "maker/screenParts.h"
#include "browse/playWinTag.h"
#include "browse/title.h"

namespace zmk {
namespace {

using namespace makerUi;
using engine::Vec3;

// The loading routines give up the frame after this many cards, so that a large box does not hold
// up a single frame.
constexpr int cardsPerFrame = 8;
// Stands in until a loading routine has worked out the real height.
constexpr float firstGridHeight = 900.f;
constexpr float pickBarRise = 300.f, pickBarIn = 0.25f, pickBarOut = 0.15f;
constexpr glm::vec4 tabIdle{0.5f, 0.5f, 0.5f, 1.f};
constexpr glm::vec4 unreadableLook{0.2f, 0.2f, 0.2f, 0.63f};
constexpr glm::vec4 emptyLook{0.46f, 0.46f, 0.46f, 0.63f};
constexpr float alertAlpha = 0.88f, alertFade = 0.2f, alertStay = 1.8f;
constexpr float coverFade = 0.4f;

// Null when the object is gone or lacks the component, so each window is tested before use.
template <class T>
T* in(const engine::Handle<engine::Object>& o) {
  return o.get() ? o->get<T>() : nullptr;
}

void setLookColour(engine::Object& card, glm::vec4 colour) {
  if (auto* g = card.get<engine::ui::Graphic>()) g->setColor(colour);
}

}  // namespace

engine::TexturePtr loadThumbnail(engine::Scene& scene, const std::string& folderName) {
  // The name becomes part of a path, so one that is not plain is refused first. A failed read or
  // decode also gives null, which drawSlot shows as the placeholder.
  if (!engine::ui::Ui::of(scene) || !engine::files::isPlainName(folderName)) return nullptr;
  auto bytes = engine::files::read(GM::getPath() + folderName + "/thumb.png", 8u << 20);
  if (!bytes) return nullptr;
  auto image = engine::decodePng(bytes->data(), bytes->size());
  return image ? engine::uploadTexture(*image) : nullptr;
}

void backToList(engine::Object& window) {
  // The screen changes only while the list is active, so a window closing under a hidden list does
  // not take the keys from what is on show.
  if (engine::Object* list = window.parent(); list && list->activeInHierarchy()) services::toScene(screen::makerList);
}

// Finds the parts once, ties the buttons to their methods and gives the windows their references
// to the panel and to each other. The windows' own code relies on these being set before they
// open.
void makeListPanel::awake() {
  sceneID = screen::makerList;
  engine::Object& o = object();
  makePanel = o.parent();
  selectHeader = o.child("selectHeader");
  dragCard = o.child("dragCard");
  winDetail = o.child("winDetail");
  winNew = o.child("winNew");
  winPublished = o.child("winPublished");
  winUser = o.child("winUser");
  bindClick(o, "header/backAt/back", [this] { hideStart(); });
  bindSteadyClick(o, "tablist/GridGroup/at1/btn1", [this] { clickTab(boxTab::local); });
  bindSteadyClick(o, "tablist/GridGroup/at2/btn2", [this] { clickTab(boxTab::published); });
  bindSteadyClick(o, "tools/helpAt/help", [this] { clickHelp(); });
  bindSteadyClick(o, "tools/profileAt/profile", [this] { clickProfile(); });
  bindSteadyClick(o, "tools/sortAt/sort", [this] { clickSortCard(); });
  bindClick(o, "selectHeader/closeAt/close", [this] { clickSelectHeaderClose(); });
  if (engine::Object* box = part("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>())
      if (engine::Object* g = grid()) scroll->content = g->get<engine::ui::RectTransform>();
  // The windows know the list and each other.
  engine::Object* tags = o.child("winTag");
  if (auto* d = in<makeWinDetail>(winDetail)) d->makeListPanelRef = this, d->makeListPanel = &o, d->playWinTag = tags;
  if (auto* p = in<makeWinPublished>(winPublished)) {
    p->makeListPanelRef = this, p->makeListPanel = &o, p->playWinTag = tags, p->winUser = winUser;
  }
  if (auto* n = in<makeWinNew>(winNew)) n->makePanel = &o;
  if (auto* u = in<makeWinUser>(winUser)) u->makeListPanelRef = this;
  if (tags)
    if (auto* t = tags->get<zmk::playWinTag>()) t->makeWinDetailRef = winDetail, t->makeWinPublishedRef = winPublished;
}

// Makes cards outside the view transparent. They stay active and keep their places in the grid, so
// their rectangles still tell when they come back.
void makeListPanel::MyUpdate() {
  engine::Object* box = part("filebox");
  engine::Object* g = grid();
  auto* view = box ? box->get<engine::ui::RectTransform>() : nullptr;
  if (!view || !g || !g->activeSelf()) return;
  engine::ui::Box shown = view->canvasRect();
  // A row's margin above and below, for what the scroll brings in before the next layout.
  shown.min.y -= cardGrid::cellHeight, shown.max.y += cardGrid::cellHeight;
  for (engine::Object* card : g->children()) {
    auto* rect = card->get<engine::ui::RectTransform>();
    auto* fade = card->get<engine::ui::Group>();
    if (!rect || !fade) continue;
    engine::ui::Box at = rect->canvasRect();
    // Any overlap counts: with a view from 0 to 1000, a card from -50 to 150 is still shown.
    bool inView = at.max.y > shown.min.y && at.min.y < shown.max.y;
    fade->setAlpha(inView ? 1.f : 0.f);
  }
}

// At least one column, because the loading routines divide by this. A width of 1080 with cells of
// 250 gives 4.
int makeListPanel::columns() const { return std::max(1, static_cast<int>(GM::ScreenWidth / cardGrid::cellWidth)); }

float makeListPanel::scrollPosition() const {
  engine::Object* box = part("filebox");
  auto* scroll = box ? box->get<engine::ui::ScrollView>() : nullptr;
  return scroll ? scroll->scrollOffset() : 0.f;
}

void makeListPanel::setScrollPosition(float y) {
  if (engine::Object* box = part("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>()) scroll->setScrollOffset(y);
}

void makeListPanel::sizeGrid(float height) {
  if (engine::Object* g = grid())
    if (auto* r = g->get<engine::ui::RectTransform>())
      r->size = {columns() * cardGrid::cellWidth - cardGrid::gap, height};
}

// Opening and closing.

void makeListPanel::showStart(bool pad) {
  joystick = pad;
  if (auto* input = component<inputController>(scene(), "inputController")) input->hideCursor();
  // The screen stays on animating until showDone sets the maker's list.
  services::toScene(screen::animating);
  GM::deepLinkOK = false;
  setActive(object(), "alert", false);
  setText(object(), "header/title", GM::text(msg::titleMake));
  setText(object(), "tools/sortAt/sort/Text", GM::text(msg::sortBox));
  setText(object(), "tools/profileAt/profile/Text", GM::text(msg::profile));
  setText(object(), "alert/tx", GM::text(msg::padNotice));
  if (engine::Object* box = part("filebox"))
    if (auto* r = box->get<engine::ui::RectTransform>())
      r->size = {GM::ScreenWidth, GM::ScreenHeight - cardGrid::chrome};
  sizeGrid(firstGridHeight);
  setScrollPosition(0.f);
  if (engine::Object* root = makePanel.get()) root->setActive(true);
  show();
  // With no tab selected, clickTab neither returns early for the same tab nor stores a scroll
  // position for the old one.
  nowSelectedTab = boxTab::none;
  clickTab(boxTab::local, false);
  setMyInfo();
  nowDrag = false;
  selectMode = false;
  setText(object(), "selectHeader/closeAt/close/Text", GM::text(msg::close));
  tabScroll = {0.f, 0.f};
  setGold();
  setActive(object(), "tools/helpAt/help", !GM::CHINESE);
}

// Keys and the pad start on the first card when nothing of the list has the focus.
void makeListPanel::focusFirstCard() {
  auto* input = component<inputController>(scene(), "inputController");
  engine::Object* first = grid() ? grid()->child("card0") : nullptr;
  if (!input || !first) return;
  // Only an empty place is filled, so a focus the player already has is kept.
  if (!input->savedPoint[screen::makerList].get()) input->savedPoint[screen::makerList] = first;
  if (input->scene == screen::makerList && !input->nowSelectedBtn.get()) input->nowSelectedBtn = first;
}

void makeListPanel::showDone() {
  sceneID = screen::makerList;
  // The opening and the loading may end in either order, so both try to set the focus; before
  // card0 exists the call does nothing.
  focusFirstCard();
  services::toScene(screen::makerList);
  setTitleActive(false);
  if (auto* speech = component<messageView>(scene(), "messageView"))
    speech->viewTutrial("buildtut1", GM::splitMessage(GM::text(msg::boxTutorial)));
  if (joystick) showAlert();
}

void makeListPanel::showAlert() {
  engine::Object* alert = part("alert");
  if (!alert) return;
  alert->setActive(true);
  auto& tweens = scene().tweens();
  // A fade of no length, so that the notice starts from clear.
  tweens.alpha(*alert, 0.f, 0.f).realTime();
  tweens.alpha(*alert, alertAlpha, alertFade).realTime();
  engine::Handle<makeListPanel> self(this);
  // Starts after 0.2 + 1.8 = 2 seconds, when the fade in and the stay are over. The handle covers
  // a panel destroyed in the meantime.
  tweens.alpha(*alert, 0.f, alertFade).delay(alertFade + alertStay).realTime().onComplete([self] {
    if (auto* s = self.get()) {
      setActive(s->object(), "alert", false);
      s->joystick = false;
    }
  });
}

void makeListPanel::setTitleActive(bool on) {
  if (engine::Object* title = named(scene(), "topPanel")) title->setActive(on);
}

void makeListPanel::hideStart() {
  // The list cannot be left while a slot is being picked or a transition holds the lock.
  if (selectMode || GM::transitLock) return;
  if (auto* input = component<inputController>(scene(), "inputController")) input->hideCursor();
  services::toScene(screen::animating);
  setTitleActive(true);
  // The title is back and showing before the list starts to leave, so it is there behind the
  // closing panel.
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->show();
  hide();
}

void makeListPanel::hideDone() {
  deleteList();
  // Also tells a waiting tab load or sort question that its tab has been left, so that neither
  // goes on.
  nowSelectedTab = boxTab::none;
  if (auto* title = component<topPanel>(scene(), "topPanel"))
    if (title->host.nowTitle) *title->host.nowTitle = true;
  if (engine::Object* root = makePanel.get()) root->setActive(false);
}

void makeListPanel::setGold() {
  if (engine::Object* gold = part("header/goldAt/gold"))
    if (auto* g = gold->get<goldviewer>()) g->setMyGold();
}

// Writes the used and full slot counts on both tabs. renewCard calls it too, since a changed slot
// may change a count.
void makeListPanel::setMyInfo() {
  setText(object(), "tablist/GridGroup/at1/btn1/Text",
          GM::text(msg::boxLocal) + " " + std::to_string(MyData.myBoxCount()) + "/" +
              std::to_string(savedata::getBoxMax()));
  setText(object(), "tablist/GridGroup/at2/btn2/Text",
          GM::text(msg::boxPublished) + " " + std::to_string(MyData.getPublishedBoxCount()) + "/" +
              std::to_string(savedata::getPublishedBoxMax()));
}

void makeListPanel::clickHelp() {
  ask(scene(), GM::text(msg::helpPageQuestion), [](bool ok) {
    if (ok && !host.helpAddress.empty()) engine::desktop::openUrl(host.helpAddress);
  });
}

void makeListPanel::clickProfile() {
  if (auto* u = in<makeWinUser>(winUser)) u->showStart();
}

// Tabs.

void makeListPanel::clickTab(int id, bool se) {
  if (se) services::se(se::toggle);
  // The sound above plays even when the tap is ignored here. In select mode the tab is fixed,
  // which is why the picking code calls clickTab with selectMode off.
  if (selectMode || id == nowSelectedTab) return;
  tint(object(), "tablist/GridGroup/at1/btn1", tabIdle);
  tint(object(), "tablist/GridGroup/at2/btn2", tabIdle);
  glm::vec4 colour = GM::CARDCOLOR[id + 1];
  tint(object(), id == boxTab::local ? "tablist/GridGroup/at1/btn1" : "tablist/GridGroup/at2/btn2", colour);
  tint(object(), "bar", colour);
  // Must come before nowSelectedTab changes, or the offset would be stored under the new tab.
  if (nowSelectedTab != boxTab::none) tabScroll[static_cast<size_t>(nowSelectedTab)] = scrollPosition();
  nowSelectedTab = id;
  // Hidden until the loading routine has placed all the cards and shows it again.
  if (engine::Object* g = grid()) g->setActive(false);
  engine::Handle<makeListPanel> self(this);
  connecting(scene(), [self, id] {
    makeListPanel* s = self.get();
    if (!s) return;
    // The list was closed while the sheet came in: nothing is loaded, and the sheet goes.
    if (s->nowSelectedTab != id || !s->object().activeInHierarchy()) return stopConnecting(s->scene());
    id == boxTab::published ? s->loadListPublished() : s->loadList();
  });
  // The grid may still have the other tab's height here, so the loading routine sets the same
  // offset again after sizing it.
  setScrollPosition(tabScroll[static_cast<size_t>(id)]);
}

// Building the grid.

engine::Object* makeListPanel::makeCard(int slot) {
  engine::Object* g = grid();
  engine::Object* card = g ? scene().instantiate("maker/dungeonFileCard", g) : nullptr;
  if (!card) return nullptr;
  // renewCard, setDragCard and focusFirstCard find a card by this name, so the form must stay the
  // same in all of them.
  card->setName("card" + std::to_string(slot));
  card->local().scale = Vec3(1.f);
  return card;
}

// Shows a slot in one of three ways: empty, unreadable or with its card. It also redraws cards in
// place, so each way sets all the parts that another may have left on or off.
void makeListPanel::drawSlot(engine::Object& cardObject, int tab, int slot) {
  auto& slots = boxOf(tab);
  // A slot past the end of the stored list counts as empty.
  const std::string& name = slot < static_cast<int>(slots.size()) ? slots[slot] : std::string();
  auto shows = [&](bool white, bool base, bool image) {
    setActive(cardObject, "white", white);
    setActive(cardObject, "Imagebase", base);
    setActive(cardObject, "image", image);
  };
  setText(cardObject, "no", std::to_string(slot + 1));
  // Only local slots offer the plus, as a tap on an empty published slot starts nothing.
  setActive(cardObject, "plus", name.empty() && tab == boxTab::local);
  if (name.empty()) {
    setLookColour(cardObject, emptyLook);
    shows(false, false, false);
    setActive(cardObject, "name", false);
    setActive(cardObject, "unreadable", false);
    return;
  }
  setActive(cardObject, "name", true);
  auto card = loadLocalFile(name);
  if (!card) {
    setLookColour(cardObject, unreadableLook);
    shows(false, false, false);
    setActive(cardObject, "unreadable", true);
    setText(cardObject, "name", "");
    setActive(cardObject, "name", false);
    return;
  }
  setActive(cardObject, "unreadable", false);
  // A published card is yellow while active and grey otherwise. A local card's colour number is
  // held to 0 to 6 so that a damaged one cannot index outside the table.
  glm::vec4 colour = tab == boxTab::published ? (card->active ? GM::COL_YELLOW : GM::COL_GRAY)
                                              : GM::CARDCOLOR[std::clamp(card->cardColor, 0, 6)];
  setLookColour(cardObject, colour);
  setText(cardObject, "name", card->name);
  auto picture = loadThumbnail(scene(), card->getName());
  if (engine::Object* image = cardObject.child("image"))
    if (auto* im = image->get<engine::ui::Image>()) im->texture = picture;
  shows(true, picture == nullptr, picture != nullptr);
  // Gathers the ids that checkRejectedCard asks the server about.
  if (tab == boxTab::published && card->active) publisedCardID.push_back(card->id);
}

void makeListPanel::loadList() {
  // The old routine is stopped first; otherwise it would go on adding its cards to the grid just
  // emptied.
  listCoroutine.stop();
  deleteList();
  listCoroutine = start(loadAndSetFileList());
}

void makeListPanel::loadListPublished() {
  listCoroutine.stop();
  deleteList();
  listCoroutine = start(loadAndSetFileListPublic(true));
}

engine::Routine makeListPanel::loadAndSetFileList() {
  for (int i = 0; i < savedata::getBoxMax(); ++i) {
    if (engine::Object* card = makeCard(i)) {
      setText(*card, "Imagebase/tx", GM::text(msg::noPicture));
      drawSlot(*card, boxTab::local, i);
      if (auto* b = card->get<dungeonCardBtn>()) b->setFileId(i);
    }
    // True for i = 7, 15, 23 and so on, after every eighth card.
    if (i % cardsPerFrame == cardsPerFrame - 1) co_await engine::nextFrame();
  }
  // The division is done in floats so that a part-filled row counts: 50 slots in 4 columns give
  // 12.5, so 13 rows. Select mode adds one more. scrollPos uses the result as its lower limit.
  listBoxSize = (selectMode ? cardGrid::cellHeight : 0.f) +
                std::ceil(float(savedata::getBoxMax()) / float(columns())) * cardGrid::cellHeight;
  sizeGrid(listBoxSize);
  stopConnecting(scene());
  if (engine::Object* g = grid()) g->setActive(true);
  // Comes after sizeGrid, so that the stored offset meets the grid's real height.
  setScrollPosition(tabScroll[boxTab::local]);
  focusFirstCard();
}

// With checkReject the server is asked about the cards just built. The reload that follows a
// removal passes false, so it does not ask again.
engine::Routine makeListPanel::loadAndSetFileListPublic(bool checkReject) {
  // drawSlot fills this again, so it is emptied before the first card.
  publisedCardID.clear();
  for (int i = 0; i < savedata::getPublishedBoxMax(); ++i) {
    if (engine::Object* card = makeCard(i)) {
      drawSlot(*card, boxTab::published, i);
      if (auto* b = card->get<dungeonCardBtn>()) b->setPunblicedId(i);
    }
    if (i % cardsPerFrame == cardsPerFrame - 1) co_await engine::nextFrame();
  }
  sizeGrid((selectMode ? cardGrid::cellHeight : 0.f) +
           std::ceil(float(savedata::getPublishedBoxMax()) / float(columns())) * cardGrid::cellHeight);
  // Waits until the loop has drawn each slot, because only then are the ids complete.
  if (checkReject) checkRejectedCard();
  stopConnecting(scene());
  if (engine::Object* g = grid()) g->setActive(true);
  setScrollPosition(tabScroll[boxTab::published]);
  focusFirstCard();
}

void makeListPanel::reList() {
  deleteList();
  nowSelectedTab == boxTab::published ? loadListPublished() : loadList();
}

void makeListPanel::deleteList() {
  if (engine::Object* g = grid())
    for (engine::Object* card : g->children()) card->destroy();
  engine::releaseUnusedResources(scene());
}

// Redraws one card from the data of the tab on show, so number must be a slot of that tab. When
// the card is not there, the counts are still renewed.
void makeListPanel::renewCard(int number) {
  if (engine::Object* g = grid())
    if (engine::Object* card = g->child("card" + std::to_string(number))) drawSlot(*card, nowSelectedTab, number);
  setMyInfo();
}

// Changes only what the card shows, for the slot last tapped; it neither loads nor saves. A
// published card keeps its colour, which tells whether it is active.
void makeListPanel::changeCardDetail(const std::string& name, int c) {
  if (engine::Object* g = grid())
    if (engine::Object* card = g->child("card" + std::to_string(nowBoxNumber))) {
      setText(*card, "name", name);
      if (nowSelectedTab == boxTab::local) setLookColour(*card, GM::CARDCOLOR[std::clamp(c, 0, 6)]);
    }
}

void makeListPanel::changeCardDetail(const std::string& name) {
  if (engine::Object* g = grid())
    if (engine::Object* card = g->child("card" + std::to_string(nowBoxNumber))) setText(*card, "name", name);
}

// Taps.

void makeListPanel::clickCard(int id) {
  if (nowDrag || id < 0 || id >= savedata::getBoxMax()) return;
  if (selectMode) {
    // The slot the pick was started from cannot be its own target. Any other local slot is
    // accepted, filled or not.
    if (backupnowSelectedTab == boxTab::local && id == nowBoxNumber) return;
    selectHeaderEnd(id);
    return;
  }
  nowBoxNumber = id;
  const std::string& name = MyData.myBox[id];
  // An empty slot opens the window for a new card, a readable one its details. A name whose file
  // does not load leads to the offer to delete it.
  if (name.empty()) {
    if (auto* w = in<makeWinNew>(winNew)) w->showStart();
    return;
  }
  if (auto card = loadLocalFile(name)) {
    if (auto* w = in<makeWinDetail>(winDetail)) w->showStart(*card);
    return;
  }
  offerDeletion(boxTab::local, id);
}

void makeListPanel::clickCardPublished(int id) {
  if (nowDrag || id < 0 || id >= savedata::getPublishedBoxMax()) return;
  const std::string& name = MyData.publishedBox[id];
  if (selectMode) {
    // Only an empty published slot can be picked; a tap on a filled one leaves the picking going.
    if (name.empty()) selectHeaderEnd(id);
    return;
  }
  nowBoxNumber = id;
  if (name.empty()) return;
  if (auto card = loadLocalFile(name)) {
    if (auto* w = in<makeWinPublished>(winPublished)) w->showStart(*card);
    return;
  }
  offerDeletion(boxTab::published, id);
}

// An unreadable slot: OK deletes its folder and empties the slot, or keeps the slot when the
// folder stays.
void makeListPanel::offerDeletion(int tab, int slot) {
  engine::Handle<makeListPanel> self(this);
  ask(scene(), GM::text(msg::brokenDungeonQuestion), [self, tab, slot](bool ok) {
    makeListPanel* s = self.get();
    if (!s || !ok) return;
    auto& slots = boxOf(tab);
    std::string folder = GM::getPath() + slots[slot];
    // The order matters: a name that is not plain, or a folder that does not exist, counts as gone
    // without any deletion, and deleteFolder runs only for what is left.
    bool gone = !engine::files::isPlainName(slots[slot]) || !engine::files::exists(folder) || deleteFolder(folder);
    if (gone)
      slots[slot].clear();
    else
      sayText(s->scene(), msg::saveFailed);
    // Saved before renewCard, which draws the slot from the same data.
    MyData.save();
    s->renewCard(slot);
  });
}

// Slot picking.

void makeListPanel::selectHeaderStart(selectHeaderCallback Callback, const std::string& modetx, int tab) {
  if (engine::Object* bar = selectHeader.get()) {
    bar->local().position = Vec3(0.f, -pickBarRise, 0.f);
    bar->setActive(true);
    // Ends a slide still running on the bar, so that two do not move it at once.
    scene().tweens().cancel(*bar);
    scene().tweens().moveLocal(*bar, Vec3(0.f), pickBarIn).realTime();
    setText(*bar, "textbox/Text", modetx);
  }
  // Kept so that a cancelled pick can return to this tab, and so that clickCard can tell the
  // starting slot.
  backupnowSelectedTab = nowSelectedTab;
  // One more row while the bar is up; selectHeaderHide takes the same amount off again.
  listBoxSize += cardGrid::cellHeight;
  if (engine::Object* g = grid())
    if (auto* r = g->get<engine::ui::RectTransform>()) sizeGrid(r->size.y + cardGrid::cellHeight);
  if (tab != nowSelectedTab) clickTab(tab, true);
  // Set only after the tab change above, because clickTab does nothing in select mode.
  selectMode = true;
  savedCallback = std::move(Callback);
  services::toScene(screen::makerList);
}

void makeListPanel::selectHeaderEnd(int selectedNumber) {
  selectHeaderHide();
  selectCancel = false;
  // Moved out before the call, so that a callback which starts another pick can store its own
  // without replacing the one running.
  if (auto callback = std::move(savedCallback)) callback(selectedNumber);
}

void makeListPanel::clickSelectHeaderClose() {
  selectHeaderHide();
  selectCancel = true;
  // -1 tells the callback that no slot was chosen.
  if (auto callback = std::move(savedCallback)) callback(-1);
}

void makeListPanel::selectHeaderHide() {
  listBoxSize -= cardGrid::cellHeight;
  if (engine::Object* g = grid())
    if (auto* r = g->get<engine::ui::RectTransform>()) sizeGrid(r->size.y - cardGrid::cellHeight);
  engine::Object* bar = selectHeader.get();
  if (!bar) return selectHeaderEndHide();
  engine::Handle<makeListPanel> self(this);
  // Select mode lasts until the bar has slid out, 0.15 seconds later, so taps on a card in that
  // time are still treated as picks.
  scene().tweens().moveLocal(*bar, Vec3(0.f, -pickBarRise, 0.f), pickBarOut).realTime().onComplete([self] {
    if (auto* s = self.get()) s->selectHeaderEndHide();
  });
}

void makeListPanel::selectHeaderEndHide() {
  if (engine::Object* bar = selectHeader.get()) bar->setActive(false);
  // Cleared first, or the clickTab below would be ignored.
  selectMode = false;
  // Only a cancelled pick goes back to the tab it began on; after a choice the list stays on the
  // tab of the chosen slot.
  if (selectCancel && backupnowSelectedTab != nowSelectedTab && backupnowSelectedTab != boxTab::none)
    clickTab(backupnowSelectedTab, true);
}

// The server's removals.

void makeListPanel::checkRejectedCard() {
  if (publisedCardID.empty()) return;
  apiController* client = api(scene());
  if (!client) return;
  engine::Handle<makeListPanel> self(this);
  auto answered = [self](const List<int64_t>& removed) {
    makeListPanel* s = self.get();
    if (!s || removed.empty()) return;
    int reset = 0;
    auto& slots = MyData.publishedBox;
    // Stops at the smaller of the box's limit and the stored list, so a short list is not read
    // past its end.
    for (int i = 0; i < savedata::getPublishedBoxMax() && i < static_cast<int>(slots.size()); ++i) {
      if (slots[i].empty()) continue;
      auto card = loadLocalFile(slots[i]);
      // Unreadable and inactive cards are passed over, as drawSlot did not send their ids.
      if (!card || !card->active) continue;
      if (std::find(removed.begin(), removed.end(), card->id) == removed.end()) continue;
      clearCard(*card);
      ++reset;
    }
    // Without a cleared card there is nothing to tell and no reason to rebuild.
    if (reset == 0) return;
    sayText(s->scene(), msg::dungeonsRemoved, [self] {
      makeListPanel* p = self.get();
      // The player may have moved on while the message was open, so the rebuild needs the
      // published tab still on show and no transition under way.
      if (!p || !p->object().activeInHierarchy() || p->nowSelectedTab != boxTab::published || GM::transitLock) return;
      p->listCoroutine.stop();
      p->deleteList();
      p->listCoroutine = p->start(p->loadAndSetFileListPublic(false));
    });
  };
  start(client->getDeletedDungeon(publisedCardID, answered));
}

// The editor and the test play.

void makeListPanel::childShowEnd() {
  // The cards go while another screen is in front; childHideStart builds them again.
  deleteList();
  if (auto* w = in<makeWinNew>(winNew)) w->hideImmediate();
  if (auto* w = in<makeWinDetail>(winDetail)) w->hideImmediate();
  setTitleActive(false);
}

void makeListPanel::childHideStart() { loadList(); }

void makeListPanel::childHideEnd() { setTitleActive(true); }

void makeListPanel::setDetail(const dungeonCard& card) {
  if (auto* w = in<makeWinDetail>(winDetail)) w->showStartBackFromEdit(card);
}

void makeListPanel::handOverTestPlay(const dungeonCard& card, bool local, loadingPanel* loading) {
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->hideThis();
  auto* play = component<gameController>(scene(), "gameController");
  if (!play) {
    // Without a game controller nothing else would follow, so the loading panel is taken down
    // here.
    if (loading) loading->hide();
    return;
  }
  deleteList();
  playCaller caller;
  engine::Handle<makeListPanel> back(this);
  // Holds a handle because the play may end after the panel has been destroyed.
  caller.returnFromTestPlay = [back](bool clear) {
    if (auto* b = back.get()) b->returnFromTestPlay(clear);
  };
  dungeonCard played = card;  // NOLINT(performance-unnecessary-copy-initialization): closing may change card
  object().setActive(false);
  play->startDungeon(played, std::nullopt, local, true, false, caller);
}

// ready is called only once the loading panel covers the screen, so its work is not seen. When it
// returns no card, the play is called off and the panel hidden. Without a loading panel everything
// runs at once.
void makeListPanel::testPlayBehindLoading(std::function<std::optional<dungeonCard>()> ready, bool local) {
  auto* loading = component<loadingPanel>(scene(), "loadingPanel");
  engine::Handle<makeListPanel> self(this);
  auto covered = [self, loading, ready = std::move(ready), local] {
    makeListPanel* s = self.get();
    std::optional<dungeonCard> card = s ? ready() : std::nullopt;
    if (s && card)
      s->handOverTestPlay(*card, local, loading);
    else if (loading)
      loading->hide();
  };
  if (loading)
    loading->show(covered);
  else
    covered();
}

void makeListPanel::returnFromTestPlay(bool cleared) {
  engine::releaseUnusedResources(scene());
  if (auto* sound = component<gameController>(scene(), "gameController")) sound->playEditBGM();
  // Undoes the deactivation in handOverTestPlay, before any loading routine is started on this
  // panel.
  object().setActive(true);
  if (nowSelectedTab == boxTab::published) {
    // A clear gives the card its permit, and a card that has one keeps it even when a later play
    // fails.
    if (auto* w = in<makeWinPublished>(winPublished); w && !w->card.permit && cleared) {
      w->card.permit = true;
      if (!w->card.save()) sayText(scene(), msg::saveFailed);
    }
    if (auto* title = component<topPanel>(scene(), "topPanel")) title->showThis();
    listCoroutine.stop();
    deleteList();
    listCoroutine = start(loadAndSetFileListPublic(true));
  } else {
    if (auto* w = in<makeWinDetail>(winDetail); w && !w->card.permit) {
      // The card had no permit, so this gives one after a clear and leaves it without one
      // otherwise. checkPermit then brings the open window up to date.
      w->card.permit = cleared;
      if (!w->card.save()) sayText(scene(), msg::saveFailed);
      w->checkPermit();
    }
    if (auto* title = component<topPanel>(scene(), "topPanel")) title->showThis();
    // The cards were deleted before the play, so the tab is built anew in both branches.
    loadList();
  }
  // The play left the keys with its pause, game over or clear panel: they go back to the
  // window the play was started from, which stayed open behind it.
  _WINbase* window = nowSelectedTab == boxTab::published ? static_cast<_WINbase*>(in<makeWinPublished>(winPublished))
                                                         : in<makeWinDetail>(winDetail);
  // A window that is no longer open cannot take the keys, so the list gets them instead.
  services::toScene(window && window->object().activeSelf() ? window->sceneID : screen::makerList);
  // Lifted last, when the panel, the title and the keys are already in place.
  if (auto* cover = component<blackScreen>(scene(), "blackScreen")) cover->hide(coverFade);
}

bool makeListPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  // Lets messages reach these methods by name, such as those sendUp passes up from a button. The
  // table is built once, and a name it does not answer goes on to _UIbase.
  static const engine::Messages<makeListPanel> table{
      {"clickCard", &makeListPanel::clickCard},
      {"clickCardPublished", &makeListPanel::clickCardPublished},
      {"endDragCard", &makeListPanel::endDragCard},
      {"droppedCard", &makeListPanel::droppedCard},
      {"clickSortCard", &makeListPanel::clickSortCard},
      {"clickHelp", &makeListPanel::clickHelp},
      {"clickSelectHeaderClose", &makeListPanel::clickSelectHeaderClose},
      {"hideStart", &makeListPanel::hideStart},
  };
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
