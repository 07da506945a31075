/*
 * Shows pages of dungeon cards in a scrolling grid and handles their opening, paging, searching
 * and closing. showStart prepares the header and history; showDone then calls checkAndLoad, which
 * takes a page from the disk cache or the server and passes it through showPage to makeList, after
 * which setController links the cards for the cursor. A load or the close raises request_, so late
 * answers to an older request can be told apart and dropped. sceneID is set to animating during a
 * load, and input handlers compare it with services::scene() before they act.
 */
#include "browse/playDungeonList.h"

#include <cmath>

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/cipher.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/share.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "browse/browse_parts.h"
#include "browse/playWinCardDetail.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr float cellWidth = 228.f, cellHeight = 348.f, gridGap = 18.f;
// This height only serves until the first page arrives, when makeList sets the grid to the rows it
// really has.
constexpr float firstGridHeight = 900.f;
// These are the heights kept free of the scroll area: before a page is there, with the page
// buttons, and without them.
constexpr float chromeOpening = 230.f, chromeWithPages = 340.f, chromePlain = 220.f;
constexpr float coverFade = 0.3f;
constexpr float linkWait = 0.01f;
constexpr const char* cardTemplate = "maker/dungeonFileWorld";
constexpr glm::vec4 white{1.f, 1.f, 1.f, 1.f};
constexpr int clearedColour = 6;

// A page as the page cache keeps it: the page and when it was written (local seconds).
struct cachedPage {
  int64_t written = 0;
  searchList page;
  static constexpr auto fields() {
    return std::tuple{field("written", &cachedPage::written), field("page", &cachedPage::page)};
  }
};

int64_t nowSeconds() { return timeUtil::getUnixTime(timeUtil::now()); }

struct kindTitle {
  std::string_view name;
  int message;
};
// A list name without an entry here gets an empty title from setTitleName. "search" has none on
// purpose of its callers: they build that title from the search words.
constexpr kindTitle kindTitles[] = {
    {"new", msg::listNew},
    {"rank", msg::listPopular},
    {"random", msg::listRandom},
    {"honer", msg::listHallOfFame},
    {"history", msg::listPlayed},
    {"official", msg::listOfficial},
    {"recommend", msg::listRecommended},
    {"death", msg::listToughest},
    {"rank-new", msg::listRising},
};

}  // namespace

void playDungeonListScr::onEndDrag(const engine::ui::PointerEvent& e) {
  // The pull is measured before the base class gets the event, so the test sees the offset at
  // which the finger let go. Offsets below zero lie above the top of the list.
  bool pulled = scrollOffset() < -pullToRefresh;
  ScrollView::onEndDrag(e);
  if (!pulled) return;
  if (engine::Object* box = object().parent())
    if (auto* list = box->get<playDungeonList>()) list->reloadTopSwipe();
}

void playDungeonList::awake() {
  sceneID = screen::dungeonList;
  engine::Object& o = object();
  // A press while the list or a window slides, or while the cover is up, is dropped: a page
  // asked for while the list slides out would be loaded for a list that has gone.
  auto bind = [&o](std::string_view path, std::function<void()> click) { bindSteadyClick(o, path, std::move(click)); };
  bind("header/closeAt/close", [this] {
    if (sceneID == services::scene()) hideStart();
  });
  bind("tools/back", [this] { clickBackButton(); });
  bind("tools/world", [this] { clickWorld(); });
  bind("tools/share", [this] { clickShare(); });
  bind("tools/chaceclear", [this] { deleteAllCacheFolder(); });
  bind("pagebtn/prev", [this] { clickPrev(); });
  bind("pagebtn/next", [this] { clickNext(); });
  if (engine::Object* box = o.child("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>())
      if (engine::Object* g = grid()) scroll->content = g->get<engine::ui::RectTransform>();
  // The detail window gets a pointer back to this list.
  if (auto* d = detail()) d->list = this;
}

playWinCardDetail* playDungeonList::detail() const {
  engine::Object* w = object().child("winCardDetail");
  return w ? w->get<playWinCardDetail>() : nullptr;
}

// A width of 960 gives 960 / 228 = 4 columns. At least one is kept on a narrower screen, because
// makeList and setController divide by this number.
int playDungeonList::columns() const { return std::max(1, static_cast<int>(GM::ScreenWidth / cellWidth)); }

void playDungeonList::sizeScrollArea(float chrome) {
  setSize(object(), "filebox", {GM::ScreenWidth, GM::ScreenHeight - chrome});
}

std::string playDungeonList::setTitleName(const std::string& name) {
  for (const kindTitle& k : kindTitles)
    if (k.name == name) return GM::text(k.message);
  return {};
}

// Opening.

void playDungeonList::showStart(const std::string& name, const std::string& searchValue, bool fromFav) {
  fromFavorit = fromFav;
  // The history starts again with this list as its single entry, so the back button is drawn dim:
  // the last entry stands for what is on show, not for a place to return to.
  wordHistory.clear();
  setWordHistory({name, searchValue, "", 0});
  firstView = true;
  setActive(object(), "pagebtn", false);
  setActive(object(), "empty", false);
  listName = name;
  listSearchValue = searchValue;
  colourWorld();
  sizeScrollArea(chromeOpening);
  titleName = name == "search" ? searchValue : setTitleName(name);
  setText(object(), "header/title", titleName);
  setActive(object(), "tools/share", name == "search");
  if (auto* scroll = object().child("filebox") ? object().child("filebox")->get<engine::ui::ScrollView>() : nullptr)
    scroll->setScrollOffset(0.f);
  // The cell width includes the gap, and the last column needs none after it: 4 columns take 4 *
  // 228 - 18 = 894.
  setSize(object(), "filebox/GridGroup", {columns() * cellWidth - gridGap, firstGridHeight});
  bool history = name == "history";
  if (history) {
    manageCacheFolder();
    setText(object(), "tools/chaceclear/Text", GM::text(msg::clearDownloads));
  }
  setActive(object(), "tools/chaceclear", history);
  setActive(object(), "tools/world", !history && !GM::CHINESEREVIEW);
  setLanguageMark();
  setGold();
  screenlock = false;
  show();
}

void playDungeonList::colourWorld() {
  tint(object(), "tools/world", GM::worlddata ? GM::CARDCOLOR[clearedColour] : GM::COL_GRAY);
}

// The order of the tests matters: the official list shows GM::LANGUAGE even while the world switch
// is on, and GM::CHINESE blanks the mark for every list.
void playDungeonList::setLanguageMark() {
  std::string mark;
  if (GM::CHINESE)
    mark.clear();
  else if (listName == "official")
    mark = "[" + GM::LANGUAGE + "]";
  else if (GM::worlddata)
    mark = "[WORLD]";
  else
    mark = "[" + apiClient::getSystemLanguage() + "]";
  setText(object(), "tools/language", mark);
}

void playDungeonList::setGold() {
  if (engine::Object* g = object().find("header/goldAt/gold"))
    if (auto* viewer = g->get<goldviewer>()) viewer->setMyGold();
  setText(object(), "tools/niku/info", GM::zeroText(static_cast<int>(MyData.stepPower), 4));
}

void playDungeonList::showDone() { checkAndLoad(1); }

// Loading a page.

std::string playDungeonList::pageCachePath(int page) const {
  return GM::temporaryFolder + "/search/" +
         pageCacheName(listName, listSearchValue, GM::worlddata, GM::spData, GM::VERSION, page);
}

std::optional<searchList> playDungeonList::readCachedPage(int pageNo) const {
  std::string path = pageCachePath(pageNo);
  std::string file = path.substr(path.rfind('/') + 1);
  // A stored random page would bring back the same draw, so that list is never read from the
  // cache.
  if (listName == "random" || !apiClient::isValidFileName(file) || !engine::files::exists(path)) return std::nullopt;
  // A file that is unreadable, does not decrypt or does not unpack ends as an empty optional, and
  // checkAndLoad then asks the server as if there were no file.
  auto bytes = engine::files::read(path, _localIO::maxFileBytes);
  auto plain = bytes ? Crypt::AES::DecryptAESLocal(*bytes) : std::nullopt;
  auto cached = plain ? unpack<cachedPage>(*plain) : std::nullopt;
  if (!cached) return std::nullopt;
  // A page past its age is deleted here, so the next visit does not read and decrypt it again.
  if (!pageCacheFresh(cached->written, nowSeconds())) {
    engine::files::remove(path);
    return std::nullopt;
  }
  return std::move(cached->page);
}

void playDungeonList::storePage(const searchList& page, int pageNo) const {
  std::string path = pageCachePath(pageNo);
  std::string file = path.substr(path.rfind('/') + 1);
  if (!apiClient::isValidFileName(file)) return;
  engine::files::makeDirectories(GM::temporaryFolder + "/search");
  cachedPage record{nowSeconds(), page};
  // If sealing fails nothing is written, and the page on show is not affected.
  if (auto sealed = Crypt::AES::EncryptAESLocal(pack(record))) engine::files::replace(path, *sealed);
}

void playDungeonList::checkAndLoad(int page) {
  // The history list takes a path of its own that ignores the page number and leaves request_ as
  // it is.
  if (listName == "history") {
    checkAndLoadCache();
    return;
  }
  sceneID = screen::animating;
  // The callbacks below keep this number. When request_ has moved on by the time they run, another
  // load has begun or the list has closed, and their result no longer belongs on the screen.
  int ask = ++request_;
  engine::Handle<engine::Object> self(&object());
  connecting(scene(), [this, self, ask, page] {
    if (!self.get()) return;
    // The list was closed while the cover came in: nothing is loaded, and the cover goes.
    if (ask != request_) {
      stopConnecting(scene());
      return;
    }
    // A fresh cached page needs no server, so it is shown at once and the cover taken away.
    if (auto cached = readCachedPage(page)) {
      showPage(std::move(*cached), true);
      stopConnecting(scene());
      return;
    }
    apiController* client = api(scene());
    if (!client) {
      failed(msg::serverError);
      return;
    }
    auto received = [this, self, ask, page](const searchList& list) {
      if (!self.get() || ask != request_) return;
      showPage(list, true);
      stopConnecting(scene());
      // The page is stored after it is shown, and only when the request is still the current one.
      storePage(list, page);
    };
    auto error = [this, self, ask] {
      if (self.get() && ask == request_) failed(msg::serverError);
    };
    // An empty result differs from an error only in its message; failed closes the list after
    // either.
    auto none = [this, self, ask] {
      if (self.get() && ask == request_) failed(msg::noDungeonsFound);
    };
    start(client->getDungeonList(listName, listSearchValue, page, received, error, none));
  });
}

void playDungeonList::showPage(searchList page, bool scroolReset) {
  dungeonSearchList = std::move(page);
  makeList(scroolReset);
}

// The cover is removed first so that the message can be seen, and the list closes from the
// message's callback. The handle guards against the list having been destroyed by then.
void playDungeonList::failed(int message) {
  engine::Handle<engine::Object> self(&object());
  uncover(scene(), coverFade);
  say(scene(), GM::text(message), [this, self] {
    if (self.get()) hideStart();
  });
}

// The grid.

void playDungeonList::deleteList() {
  if (engine::Object* g = grid())
    for (engine::Object* c : g->children()) c->destroy();
}

void playDungeonList::makeList(bool scroolReset) {
  // firstView is set by showStart alone in this code, so the hint appears once per opening and not
  // again on paging.
  if (firstView) {
    if (listName == "history") toast(scene(), GM::text(msg::playedListHint));
    if (listName == "official") toast(scene(), GM::text(msg::officialListHint));
  }
  firstView = false;
  deleteList();
  if (scroolReset)
    if (auto* scroll = object().child("filebox") ? object().child("filebox")->get<engine::ui::ScrollView>() : nullptr)
      scroll->setScrollOffset(0.f);
  if (!dungeonSearchList) return;
  // extCards is filled up to the length of cards because fillCard reads both at the same index.
  // page is a reference, so the added entries stay in dungeonSearchList.
  searchList& page = *dungeonSearchList;
  while (page.extCards.size() < page.cards.size()) page.extCards.add(extendCard::make(0));

  // A search for "@" words is titled with a user name before the words. It comes from the first
  // card, or, when the words end in "-f", from the first string of the first extended card; with
  // no name found the title stays as it was.
  if (listName == "search" && listSearchValue.starts_with('@') && !page.cards.empty()) {
    std::string name;
    if (!listSearchValue.ends_with("-f"))
      name = page.cards[0].userName.value_or("");
    else if (!page.extCards[0].stringData.empty())
      name = page.extCards[0].stringData[0];
    if (!name.empty()) {
      titleName = name + " " + listSearchValue;
      setText(object(), "header/title", titleName);
    }
  }

  // One database connection serves all the cards of the page and is closed after the last.
  connectDB played;
  engine::Object* g = grid();
  for (size_t i = 0; g && i < page.cards.size(); ++i)
    if (engine::Object* button = scene().instantiate(cardTemplate, g)) {
      button->local().scale = engine::Vec3(1.f);
      // The name carries the card's index; setController, clickCard and closeDetailWin find the
      // buttons by it.
      button->setName("dc" + std::to_string(i));
      fillCard(*button, i, played);
    }
  played.close();
  if (listName == "official")
    if (engine::Object* root = scene().find("main")) root->send("checkOfficialClear");
  setActive(object(), "empty", page.cards.empty());
  if (page.cards.empty()) setText(object(), "empty", GM::text(msg::noDungeonsFound));

  int cols = columns();
  // The division rounds up: 10 cards in 4 columns give 13 / 4 = 3 rows, 1044 high. An empty page
  // still keeps the height of one row.
  int rows = static_cast<int>((page.cards.size() + cols - 1) / cols);
  setSize(object(), "filebox/GridGroup", {cols * cellWidth - gridGap, std::max(1, rows) * cellHeight});
  bool pages = page.maxPage > 1;
  setActive(object(), "pagebtn", pages);
  // The first page hides the previous button and the last page the next one; update also relies on
  // this when the page keys are released.
  setActive(object(), "pagebtn/next", pages && page.currentPage < page.maxPage);
  setActive(object(), "pagebtn/prev", pages && page.currentPage > 1);
  sizeScrollArea(pages ? chromeWithPages : chromePlain);
  start(setController(false));
}

void playDungeonList::fillCard(engine::Object& button, size_t index, connectDB& played) {
  const dungeonCard& c = dungeonSearchList->cards[index];
  const extendCard& e = dungeonSearchList->extCards[index];
  setText(button, "name", c.name);
  setText(button, "creator", c.userName.value_or(""));
  // The finite test has to come before the clamp, which would let a NaN through. Five stars fill
  // 100 units, so 3.5 stars give a width of 70.
  float stars = std::clamp(std::isfinite(c.star) ? c.star : 0.f, 0.f, 5.f);
  setSize(button, "stars/star", {stars / 5.f * 100.f, 17.f});
  // A full death rate has its own object, shown in place of the text.
  bool full = deathRateFull(c.playCount, c.clearCount);
  setText(button, "death/tx", deathRateText(c.playCount, c.clearCount));
  setActive(button, "death/tx", !full);
  setActive(button, "death/100", full);
  setText(button, "price/Text", c.price <= 0 ? GM::text(msg::priceFree) : std::to_string(c.price));
  if (listName == "rank" || listName == "rank-new")
    setText(button, "rank/Text", std::to_string(rankNumber(*dungeonSearchList, index)));
  else if (engine::Object* rank = button.child("rank"))
    rank->destroy();

  // Below zero the card turns grey, above zero it takes the cleared colour and its mark, and
  // exactly zero leaves the template's colours.
  int clears = played.getClear(c.id);
  if (clears < 0) {
    tint(button, "", GM::COL_GRAY);
    tint(button, "death", GM::COL_GRAY);
    tint(button, "death/tx", white);
  } else if (clears > 0) {
    tint(button, "", GM::CARDCOLOR[clearedColour]);
    tint(button, "death", GM::CARDCOLOR[clearedColour]);
    tint(button, "death/tx", white);
    setActive(button, "cleaed", true);
    auto me = MyData.getMyID();
    // The second string of the extended card is compared with the player's own id; without an id,
    // or with fewer than two strings, the extra mark stays off.
    bool first = e.stringData.size() > 1 && me && e.stringData[1] == *me;
    setActive(button, "cleaed/fs", first);
  }

  // The thumbnail: from the download cache, else from the server.
  engine::Handle<engine::Object> hold(&button);
  // A thumbnail may arrive after the page was replaced and its buttons destroyed, hence the
  // handle. The placeholder goes only when the picture could be shown.
  auto showFile = [this, hold](const std::string& path) {
    engine::Object* b = hold.get();
    if (!b) return;
    if (showPicture(*b, "image", loadPicture(scene(), path))) {
      setActive(*b, "Imagebase", false);
      setActive(*b, "image", true);
    }
  };
  std::string folder = std::to_string(c.id);
  std::string cached = GM::getCashPath() + folder + "/thumb.png";
  if (c.id > 0 && engine::files::exists(cached)) {
    showFile(cached);
  } else if (apiController* client = api(scene()); client && c.id > 0) {
    auto got = [showFile](const std::optional<std::string>& path, engine::Handle<engine::Object>) {
      if (path) showFile(*path);
    };
    start(client->getThumbnail(c.id, hold, got));
  }
  if (auto* b = button.get<engine::ui::Button>()) {
    // The button keeps the index, not the card, and clickCard looks the entry up when pressed.
    int id = static_cast<int>(index);
    b->onClick = [this, id] { clickCard(id); };
  }
}

engine::Routine playDungeonList::setController(bool returnWin) {
  // After a load sceneID remains animating until the second wait is over, so although the global
  // scene is set between the waits, handlers that compare the two let nothing through until the
  // links are in place.
  co_await engine::seconds(linkWait);
  services::toScene(screen::dungeonList);
  engine::Object* g = grid();
  size_t count = dungeonSearchList ? dungeonSearchList->cards.size() : 0;
  if (g && count > 0) {
    int w = columns();
    int lastRow = static_cast<int>((count + w - 1) / w) - 1;
    auto card = [g](int i) { return g->child("dc" + std::to_string(i)); };
    for (int i = 0; i < static_cast<int>(count); ++i) {
      int row = i / w, col = i % w;
      // With 10 cards in 4 columns, card 9 links up to 5 and left to 8; it has nothing below,
      // being in the last row, and nothing to the right, being the last card.
      link(card(i), row > 0 ? card(i - w) : nullptr, row < lastRow ? card(i + w) : nullptr,
           col > 0 ? card(i - 1) : nullptr, col < w - 1 && i + 1 < static_cast<int>(count) ? card(i + 1) : nullptr);
    }
    // On the way back from the detail window closeDetailWin has already selected the card the
    // player came from, so the first card must not take its place.
    if (!returnWin) select(scene(), card(0));
  }
  co_await engine::seconds(linkWait);
  sceneID = screen::dungeonList;
  auto* input = component<inputController>(scene(), "inputController");
  if (input && !input->nowSelectedBtn.get() && g) input->nowSelectedBtn = g->child("dc0");
  if (input) input->moveCursor();
}

void playDungeonList::clickCard(int id) {
  if (sceneID != services::scene() || GM::transitLock) return;
  dungeonCard c;
  extendCard e;
  // chosen fills local copies, so a refused index leaves card, extCard and nowid unchanged.
  if (!chosen(id, c, e)) return;
  nowid = id;
  card = c;
  extCard = e;
  engine::TexturePtr picture;
  // The picture is passed on only while the card's image is active; otherwise the detail window
  // starts with an empty picture.
  if (engine::Object* button = grid() ? grid()->child("dc" + std::to_string(id)) : nullptr)
    if (engine::Object* image = button->child("image"); image && image->activeSelf())
      if (auto* i = image->get<engine::ui::Image>()) picture = i->texture;
  if (auto* d = detail()) d->showStart(card, extCard, picture);
}

bool playDungeonList::chosen(int i, dungeonCard& c, extendCard& e) const {
  // The test for a negative index comes before the cast, which would turn it into a huge unsigned
  // number.
  if (!dungeonSearchList || i < 0 || static_cast<size_t>(i) >= dungeonSearchList->cards.size()) return false;
  c = dungeonSearchList->cards[static_cast<size_t>(i)];
  e = static_cast<size_t>(i) < dungeonSearchList->extCards.size() ? dungeonSearchList->extCards[static_cast<size_t>(i)]
                                                                  : extendCard::make(c.dateLastPlay);
  return true;
}

void playDungeonList::closeDetailWin() {
  if (engine::Object* g = grid()) select(scene(), g->child("dc" + std::to_string(nowid)));
  start(setController(true));
}

// Paging and the back history.

void playDungeonList::setWordHistory(wordHistoryData entry) {
  pushWordHistory(wordHistory, std::move(entry));
  drawBackButton();
}

void playDungeonList::drawBackButton() { setAlpha(object(), "tools/back", wordHistory.size() < 2 ? 0.3f : 1.f); }

void playDungeonList::clickNext() {
  if (!dungeonSearchList || dungeonSearchList->currentPage >= dungeonSearchList->maxPage) return;
  // The new page is entered in the history with its number, so on page 2 this adds an entry for
  // page 3 and the back button finds page 2 beneath it.
  int next = dungeonSearchList->currentPage + 1;
  sceneID = screen::animating;
  hideCursor(scene());
  checkAndLoad(next);
  setWordHistory({listName, listSearchValue, "", next});
}

// Going back a page means going back in the history: with entries for pages 2 and 3, page 3 is
// dropped and page 2 loaded. The page test above only refuses the first page.
void playDungeonList::clickPrev() {
  if (!dungeonSearchList || dungeonSearchList->currentPage <= 1) return;
  sceneID = screen::animating;
  hideCursor(scene());
  clickBackButton();
}

void playDungeonList::clickBackButton() {
  if (wordHistory.empty()) {
    closeDetailWin();
    return;
  }
  if (wordHistory.size() == 1) {
    // clickPrev may have set sceneID to animating before it came here. With nothing to go back to
    // no load will restore it, so it is done by hand.
    sceneID = screen::dungeonList;
    return;
  }
  // The last entry is the page on show, so the target is the one before it. It is copied, the last
  // entry is dropped, and reSearch is told not to push, as the target already stands in the
  // history.
  wordHistoryData entry = wordHistory[wordHistory.size() - 2];
  wordHistory.pop_back();
  reSearch(entry.listName, entry.searchString, entry.userName, false, entry.page);
  drawBackButton();
}

void playDungeonList::reSearch(const std::string& name, const std::string& searchString, const std::string& userName,
                               bool push, int page) {
  // A pushed entry is a search whatever name was given, so push suits calls that start a search.
  if (push) setWordHistory({"search", searchString, userName, 0});
  setActive(object(), "tools/chaceclear", false);
  setActive(object(), "tools/world", !GM::CHINESEREVIEW);
  listName = name;
  listSearchValue = searchString;
  titleName = searchString;
  std::string shown =
      name == "search" ? (userName.empty() ? searchString : userName + " " + searchString) : setTitleName(name);
  setText(object(), "header/title", shown);
  setActive(object(), "tools/share", true);
  // A new result may be shared again, after clickShare had locked itself.
  screenlock = false;
  checkAndLoad(page);
}

void playDungeonList::clickWorld() {
  if (sceneID != services::scene()) return;
  sceneID = screen::animating;
  auto* input = component<inputController>(scene(), "inputController");
  // The question takes the cursor, so the selected button is remembered and selected again when
  // the answer is no.
  engine::Handle<engine::Object> remembered = input ? input->nowSelectedBtn : engine::Handle<engine::Object>();
  std::string question;
  if (GM::worlddata) {
    question = GM::text(msg::ownLanguageQuestion);
    if (!GM::CHINESE) question += "\n[ " + apiClient::getSystemLanguage() + " ]";
  } else {
    question = GM::text(msg::worldWideQuestion);
  }
  engine::Handle<engine::Object> self(&object());
  int asked = request_;
  // An answer that comes after the list closed switches nothing and loads nothing.
  ask(scene(), question, [this, self, remembered, asked](bool ok) {
    if (!self.get() || asked != request_) return;
    sceneID = screen::dungeonList;
    if (!ok) {
      select(scene(), remembered.get());
      return;
    }
    services::se(se::toggle);  // the settings' world switch, as its own button sounds
    // The flag changes before the colour, the mark and the reload, since all three read it.
    GM::worlddata = !GM::worlddata;
    if (storeWorld) storeWorld(GM::worlddata);
    colourWorld();
    setLanguageMark();
    reloadCardList();
  });
}

void playDungeonList::reloadCardList() {
  setActive(object(), "pagebtn", false);
  deleteList();
  // The old cards go at once because they belong to the other setting, and the history restarts
  // because its page numbers do too.
  dungeonSearchList.reset();
  wordHistory.clear();
  checkAndLoad(0);
  setWordHistory({listName, listSearchValue, "", 0});
}

void playDungeonList::reloadTopSwipe() {
  if (sceneID != services::scene() || GM::transitLock) return;
  if (dungeonSearchList) {
    // The old buttons stay visible until the new page comes. With the entries gone, chosen refuses
    // their indices, so a press on one opens nothing.
    dungeonSearchList->cards.clear();
    dungeonSearchList->extCards.clear();
  }
  // The cached first page must be removed before the load, or checkAndLoad would show it again
  // without asking the server.
  engine::files::remove(pageCachePath(1));
  refreshWordHistory(wordHistory, listName, listSearchValue);
  drawBackButton();
  checkAndLoad(1);
}

void playDungeonList::clickShare() {
  if (screenlock || !dungeonSearchList || dungeonSearchList->cards.empty()) return;
  // The lock drops further presses until showStart or reSearch opens it again.
  screenlock = true;
  // The old picture goes and the screen as it stands is taken; the share names the file.
  if (auto* play = component<gameController>(scene(), "gameController")) play->setScreenShot();
  share::openSearchURL(titleName, GM::screenShotPath);
}

// Closing.

void playDungeonList::update() {
  // While a slide runs the list's own slide-out would be dropped, and the list left waiting.
  bool free = !GM::transitLock && !GM::winbaseON && !dialogueShown(scene()) && !GM::blackScreenON &&
              sceneID == services::scene();
  if (free) {
    bool back = services::keyReleased("Escape") || services::actionReleased("DASH") ||
                services::actionReleased("CANCEL") || services::keyReleased("Z") ||
                services::keyReleased("Right Shift") || services::keyReleased("Left Shift") ||
                services::keyReleased("Mouse Right");
    // Closing returns at once, so a page key released in the same frame cannot start a load for a
    // list that is leaving.
    if (back) {
      sceneID = screen::animating;
      hideStart();
      return;
    }
    engine::Object* next = object().find("pagebtn/next");
    // The buttons' visibility stands for whether there is such a page, so the key works only where
    // the button could be pressed.
    if (services::actionReleased("pagenext") && next && next->activeInHierarchy()) clickNext();
    engine::Object* prev = object().find("pagebtn/prev");
    if (services::actionReleased("pageprev") && prev && prev->activeInHierarchy()) clickPrev();
  }
  checkSwipe();
}

void playDungeonList::hideStart() {
  hide();
  services::toScene(screen::animating);
}

void playDungeonList::hideDone() {
  historyRoutine_.stop();
  // Raising the number makes loads still under way, and an open world question, see that they are
  // out of date.
  ++request_;
  deleteList();
  dungeonSearchList.reset();
  wordHistory.clear();
  // The cards and the page are let go first, so that what only they held can count as unused here.
  engine::releaseUnusedResources(scene());
  // A list opened from the favourites goes back there and tells its parent to reload; otherwise
  // the play hub follows.
  if (fromFavorit) {
    services::toScene(screen::favourites);
    if (engine::Object* p = parentObj.get()) p->send("reload", true);
  } else {
    services::toScene(screen::playHub);
  }
}

// This empties the list without closing it. request_ is not raised, so a load under way can still
// fill it.
void playDungeonList::deleteAll() {
  deleteList();
  dungeonSearchList.reset();
  wordHistory.clear();
  drawBackButton();
}

bool playDungeonList::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<playDungeonList> table{
      {"clickCard", &playDungeonList::clickCard},
      {"clickNext", &playDungeonList::clickNext},
      {"clickPrev", &playDungeonList::clickPrev},
      {"reloadTopSwipe", &playDungeonList::reloadTopSwipe},
  };
  // Names missing from the table fall through to the base class, whose answer is returned.
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
