/*
 * Shows one dungeon card and acts on its buttons. Opening stores the card, drops what the previous
 * one left behind, fills the labels from the card and the local databases, and then starts the
 * show animation. Play runs through a version and gold check, the loading screen, a cache check or
 * download, and then payment and start. The author, original-author and tag links just raise a
 * flag and hide the window; the search itself runs once hiding has finished. Callbacks that may
 * come late hold a handle to the window's object and do nothing when it is gone.
 */
#include "browse/playWinCardDetail.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/system/desktop.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "app/common/services.h"
#include "app/common/share.h"
#include "browse/browse_parts.h"
#include "browse/browse_rules.h"
#include "browse/playDungeonList.h"
#include "browse/playWinSetStar.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr int kindAuthor = 0, kindDungeon = 1;
// A stored star value from 16 up means the report button is off: a value of 5 leaves it usable, 16
// does not.
constexpr int reportMark = 0x10;
constexpr size_t shownTags = 3;
constexpr float tagWidth = 156.f;
// The pane's x offset runs between 640 (hidden) and 0 (shown); the first two values are the slide
// times in and out.
constexpr float rankingIn = 0.35f, rankingOut = 0.2f, rankingHidden = 640.f, rankingShown = 0.f;
constexpr float rankRowHeight = 46.f;
constexpr int rankRows = 10;
constexpr float commentStep = 100.f, commentAxisStep = 8.f, axisDead = 0.35f;

// A card's user id as a number (cards carry the bare digits); -1 when it is not one.
int64_t numberOf(const std::string& userID) {
  // Fifteen digits at most keep the sum below 10^15, so the int64_t can't overflow. The empty
  // string needs its own test, since the loop would turn it into 0, which callers accept as a
  // valid id.
  if (userID.empty() || userID.size() > 15) return -1;
  int64_t v = 0;
  for (char c : userID) {
    if (c < '0' || c > '9') return -1;
    // For "407" v goes 4, 40, 407. Leading zeros vanish, so "0042" gives 42.
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string time(int64_t hundredths) {
  return timeText(hundredths, GM::text(msg::timeMinutes), GM::text(msg::timeSeconds));
}

}  // namespace

void playWinCardDetail::awake() {
  sceneID = screen::cardDetail;
  engine::Object* b = box();
  if (!b) return;
  // The gate is tested at the moment of the press, not when binding, so one binding serves the
  // window through every opening and closing.
  auto bind = [this, b](std::string_view path, void (playWinCardDetail::*click)()) {
    bindClick(*b, path, [this, click] {
      if (takesPresses()) (this->*click)();
    });
  };
  bind("btnPlay", &playWinCardDetail::clickPlay);
  bind("starBtn", &playWinCardDetail::clickStarBtn);
  bind("sendBtn", &playWinCardDetail::clickSendBtn);
  bind("favd", &playWinCardDetail::clickFavDungeon);
  bind("favb", &playWinCardDetail::clickFavBulder);
  bind("btnShare", &playWinCardDetail::clickShare);
  bind("id", &playWinCardDetail::clickID);
  bind("creator", &playWinCardDetail::clickUserName);
  bind("original", &playWinCardDetail::clickUserOriginalName);
  bind("rankClick", &playWinCardDetail::clickRankingList);
  bind("ranking/rankbase/close", &playWinCardDetail::clickCloseRankingList);
  bind("close", &playWinCardDetail::hideStart);
}

bool playWinCardDetail::takesPresses() const { return nowshow && !GM::transitLock && !GM::blackScreenON; }

void playWinCardDetail::showStart(const dungeonCard& c, const extendCard& e, const engine::TexturePtr& thumb) {
  // A link flag left standing would make the next plain close run a search, because hideDone
  // decides by these flags alone.
  favlock = userNameLink = originalLink = tagLink = false;
  linkString.clear();
  card = c;
  extcard = e;
  // This must come before the new card is shown: it stops a ranking request still running for the
  // previous dungeon and removes its rows.
  clearRanking();
  if (engine::Object* b = box()) {
    bool picture = showPicture(*b, "image", thumb);
    setActive(*b, "image", picture);
    setActive(*b, "Imagebase", !picture);
  }
  setInformation();
  show();
  // The scene stays on animating until showDone sets cardDetail; MyUpdate ignores the pad until
  // then.
  services::toScene(screen::animating);
}

void playWinCardDetail::showDone() {
  _WINbase::showDone();
  sceneID = screen::cardDetail;
  services::toScene(screen::cardDetail);
  placeCursor("btnPlay");
}

void playWinCardDetail::placeCursor(std::string_view path) {
  if (engine::Object* b = box()) select(scene(), b->find(path));
}

void playWinCardDetail::setInformation() {
  engine::Object* b = box();
  if (!b) return;
  int64_t author = numberOf(card.userID);
  connectFavDB fav;
  favDungeon = fav.isFavorit(card.id, kindDungeon);
  // A user id that isn't a number gives -1 and is never looked up; the author then counts as not a
  // favourite.
  favBuilder = author >= 0 && fav.isFavorit(author, kindAuthor);
  fav.close();
  drawFavourites();

  connectDB played;
  // Rating needs at least one play recorded on this device.
  starUsable_ = played.getPlay(card.id) > 0;
  reportUsable_ = played.getStar(card.id) < reportMark;
  played.close();
  setInteractable(*b, "starBtn", starUsable_);
  setAlpha(*b, "starBtn", starUsable_ ? 1.f : 0.4f);
  setInteractable(*b, "sendBtn", reportUsable_);
  setAlpha(*b, "sendBtn", reportUsable_ ? 1.f : 0.4f);
  // Play and share name each other as neighbours on opposite sides, so the cursor can go there and
  // back.
  link(b->child("btnPlay"), nullptr, nullptr, b->child("btnShare"), nullptr);
  link(b->child("btnShare"), nullptr, nullptr, nullptr, b->child("btnPlay"));

  setText(*b, "id/tx", std::to_string(card.id));
  setText(*b, "firstTime/name", "");
  setActive(*b, "firstTime/name", false);
  setActive(*b, "rankClick", false);
  // The size test covers both reads below: element 0 is the name shown, element 1 the id compared
  // with the player's own. An empty id counts as no first clear, which shows "-" and keeps the
  // ranking button hidden.
  bool hasFirst = extcard.stringData.size() > 1 && !extcard.stringData[1].empty();
  if (hasFirst) {
    setText(*b, "firstTime/name", extcard.stringData[0]);
    setActive(*b, "firstTime/name", true);
    setActive(*b, "rankClick", !GM::CHINESEREVIEW);
  }
  setText(*b, "firstTime/tx", "-");
  setActive(*b, "firstTime/tx", !hasFirst);
  bool original = !card.originalUserName.empty();
  setActive(*b, "original", original);
  if (original) setText(*b, "original", GM::text(msg::originalBy) + card.originalUserName);
  setText(*b, "name", card.name);
  setText(*b, "combox/comment", card.comment);
  if (engine::Object* c = b->find("combox"))
    if (auto* scroll = c->get<engine::ui::ScrollView>()) {
      if (engine::Object* comment = c->child("comment")) scroll->content = comment->get<engine::ui::RectTransform>();
      // The scroll position would otherwise carry over from the previous card's comment.
      scroll->setScrollOffset(0.f);
    }

  // Tags: the first three of the comment.
  tagList = apiClient::getTagListFromString(card.comment);
  if (engine::Object* row = b->find("tagList/tagGroup")) {
    // The tag buttons are built anew for each card, so those of the last one have to go first.
    for (engine::Object* old : row->children()) old->destroy();
    place(*b, "tagList/tagGroup", {0.f, 0.f});
    setSize(*b, "tagList/tagGroup", {tagList.size() * tagWidth, 50.f});
    for (size_t i = 0; i < tagList.size() && i < shownTags; ++i)
      if (engine::Object* tag = scene().instantiate("UIparts/tagmini", row)) {
        tag->local().scale = engine::Vec3(1.f);
        tag->setName("tag" + std::to_string(i));
        setText(*tag, "tx", tagList[i]);
        place(*tag, "", {i * tagWidth, 0.f});
        // The button keeps an index and clickTag looks the text up in tagList, so the buttons and
        // that list must be filled together, as here.
        int n = static_cast<int>(i);
        bindClick(*tag, "", [this, n] {
          if (takesPresses()) clickTag(n);
        });
      }
  }

  setText(*b, "creator/label", GM::text(msg::author));
  setText(*b, "playCount/label", GM::text(msg::plays));
  setText(*b, "deathCount/label", GM::text(msg::deaths));
  setText(*b, "clearCount/label", GM::text(msg::clears));
  setText(*b, "deathRate/label", GM::text(msg::deathRate));
  setText(*b, "clearAv/label", GM::text(msg::averageClearTime));
  setText(*b, "mapsize/label", GM::text(msg::mapSize));
  setText(*b, "myBest/label", GM::text(msg::myBestTime));
  setText(*b, "clearTime/label", GM::text(msg::firstClearTime));
  setText(*b, "firstTime/label", GM::text(msg::firstClearBy));
  setText(*b, "id/label", "ID");
  setText(*b, "starBtn/Text", GM::text(msg::rate));
  setText(*b, "btnPlay/Text", GM::text(msg::playDungeon));
  setText(*b, "ranking/rankbase/title", GM::text(msg::rankingFirstClears));

  int level = static_cast<int>(MyData.counter[counterSlot::stepMedal]);
  std::string price;
  // Three cases: free, reduced by the step medal, or plain. If playPrice gives 90 at a discount of
  // 10, the label reads 90 followed by a smaller "(10%" and the discount word.
  if (card.price <= 0)
    price = GM::text(msg::priceFree);
  else if (medalDiscount(level) > 0)
    price = std::to_string(playPrice(card.price, level)) + "<size=30>(" + std::to_string(medalDiscount(level)) + "%" +
            GM::text(msg::discountOff) + ")</size>";
  else
    price = std::to_string(card.price);
  setText(*b, "btnPlay/price/tx", price);

  setText(*b, "creator/tx", card.userName.value_or(""));
  setText(*b, "playCount/tx", std::to_string(card.playCount));
  // Deaths are plays minus clears: 50 plays and 12 clears give 38. The subtraction is done in 64
  // bits, and counts that disagree, such as 3 plays and 5 clears, show 0 and not a negative
  // number.
  setText(*b, "deathCount/tx", std::to_string(std::max<int64_t>(0, int64_t(card.playCount) - card.clearCount)));
  setText(*b, "clearCount/tx", "(" + std::to_string(card.clearCount) + ")");
  std::string rate = deathRateText(card.playCount, card.clearCount);
  // A rate of "-" stands for no value and gets no percent sign.
  setText(*b, "deathRate/tx", rate == "-" ? rate : rate + "%");
  setText(*b, "clearAv/tx", time(card.avaragePlayTime));
  setText(*b, "clearTime/tx", time(card.firstPlayTime));
  setText(*b, "mapsize/tx", std::to_string(card.mapSizeX) + "x" + std::to_string(card.mapSizeY));
  // std::clamp would let a NaN through, so a value that isn't finite becomes 0 first. The bar is
  // 200 wide at five stars: 3.5 stars give 140.
  float stars = std::clamp(std::isfinite(card.star) ? card.star : 0.f, 0.f, 5.f);
  setSize(*b, "starRow/star", {stars / 5.f * 200.f, 24.f});

  connectRecordDB records;
  int best = records.getFastest(card.id);
  auto me = MyData.getMyID();
  // With no local record, a player who is the dungeon's first clearer gets the card's first-clear
  // time as best, and it is stored for later openings. hasFirst has to be tested before
  // stringData[1] is read, and me before it is dereferenced.
  if (best < 0 && hasFirst && me && extcard.stringData[1] == *me && card.firstPlayTime > 0) {
    best = card.firstPlayTime;
    records.setFastest(card.id, best);
  }
  records.close();
  setText(*b, "myBest/tx", best < 0 ? "-" : time(best));
}

void playWinCardDetail::drawFavourites() {
  engine::Object* b = box();
  if (!b) return;
  setActive(*b, "favd/on", favDungeon);
  setActive(*b, "favb/on", favBuilder);
}

// The play.

void playWinCardDetail::clickPlay() {
  // The version test comes first, so a dungeon this program can't play never gets as far as the
  // gold check.
  if (card.version > GM::VERSION) {
    say(scene(), GM::text(msg::needNewerVersion));
    return;
  }
  int level = static_cast<int>(MyData.counter[counterSlot::stepMedal]);
  // Here the gold is merely compared; takePriceAndStart takes it later, so stopping before that
  // point costs nothing.
  if (MyData.gold < playPrice(card.price, level)) {
    say(scene(), GM::text(msg::notEnoughGold));
    return;
  }
  GM::deepLinkOK = false;
  auto* loading = component<loadingPanel>(scene(), "loadingPanel");
  engine::Handle<engine::Object> self(&object());
  // Runs when the loading screen has covered the view, or at once when there is no loading panel.
  // A cached dungeon skips the download.
  auto covered = [this, self] {
    if (!self.get() || !list) return;
    if (list->checkCache()) {
      takePriceAndStart();
      return;
    }
    list->manageCacheFolder();
    apiController* client = api(scene());
    // The loading screen stays up behind the message and goes when the message is dismissed, which
    // brings the player back to this window. No gold has been taken on this path.
    auto failedDownload = [this, self] {
      if (!self.get()) return;
      say(scene(), GM::text(msg::serverError), [this, self] {
        if (!self.get()) return;
        if (auto* l = component<loadingPanel>(scene(), "loadingPanel")) l->hide();
      });
    };
    if (!client) {
      failedDownload();
      return;
    }
    auto done = [this, self] {
      if (self.get()) takePriceAndStart();
    };
    start(client->getDungeon(card.id, card.editable, done, failedDownload));
  };
  // The list's checkCache and startDungeon take no card argument, so the list must hold this card
  // before covered runs, and that can be immediately.
  list->card = card;
  if (loading)
    loading->show(covered);
  else
    covered();
}

// The price is taken once, just before the play starts.
void playWinCardDetail::takePriceAndStart() {
  // Both the cached and the downloaded route end here. The price is worked out again with the same
  // formula as the label and the gold check.
  int level = static_cast<int>(MyData.counter[counterSlot::stepMedal]);
  int price = playPrice(card.price, level);
  if (price > 0) MyData.reduceGold(price);
  // The save comes before startDungeon, so the payment is already stored when the play begins.
  MyData.save(true);
  list->setGold();
  list->startDungeon();
}

// Stars, report, favourites, share and id.

void playWinCardDetail::clickStarBtn() {
  if (!starUsable_) {
    placeCursor("starBtn");
    return;
  }
  if (engine::Object* w = object().child("starWin"))
    if (auto* stars = w->get<playWinSetStar>()) stars->showStart(card.id);
}

void playWinCardDetail::clickSendBtn() {
  if (!reportUsable_) {
    placeCursor("sendBtn");
    return;
  }
  // Leaving the cardDetail scene keeps the pad from scrolling the comment behind the question.
  // Both answers set it back.
  services::toScene(screen::animating);
  engine::Handle<engine::Object> self(&object());
  ask(scene(), GM::text(msg::reportQuestion), [this, self](bool ok) {
    if (!self.get()) return;
    services::toScene(screen::cardDetail);
    if (!ok) {
      placeCursor("sendBtn");
      return;
    }
    connectDB played;
    // The report is noted locally and the button switched off without waiting for the server, so a
    // second report can't be sent in the meantime.
    played.setSend(card.id);
    played.close();
    reportUsable_ = false;
    if (engine::Object* b = box()) {
      setInteractable(*b, "sendBtn", false);
      setAlpha(*b, "sendBtn", 0.4f);
    }
    if (apiController* client = api(scene())) start(client->sendReport(card.id));
    say(scene(), GM::text(msg::reportThanks), [this, self] {
      if (self.get()) placeCursor("sendBtn");
    });
  });
}

void playWinCardDetail::clickFavDungeon() { toggleFavourite(kindDungeon, card.id, card.name, favDungeon, "favd"); }

void playWinCardDetail::clickFavBulder() {
  int64_t author = numberOf(card.userID);
  // Authors are stored with an empty dungeon name; toggleFavourite adds the user name for both
  // kinds.
  if (author >= 0) toggleFavourite(kindAuthor, author, "", favBuilder, "favb");
}

// A favourite of a kind (0 author, 1 dungeon) is taken away, or kept while the kind has room;
// a full kind says so and keeps nothing. Presses while a change runs are dropped.
void playWinCardDetail::toggleFavourite(int kind, int64_t id, const std::string& name, bool& flag,
                                        std::string_view button) {
  if (favlock) return;
  favlock = true;
  connectFavDB fav;
  // flag refers to favDungeon or favBuilder itself, so drawFavourites below sees the change.
  // Removing works even when the kind is full. The room test is strict: with a maximum of 20, the
  // 20th is kept and the 21st refused.
  if (flag) {
    fav.removeFavorit(id, kind);
    flag = false;
  } else if (fav.countFavorit(kind) < savedata::getFavoritMax()) {
    fav.setFavorit(id, card.userName.value_or(""), name, kind);
    flag = true;
  } else {
    say(scene(), GM::text(msg::favouritesFull));
  }
  fav.close();
  drawFavourites();
  favlock = false;
  placeCursor(button);
}

void playWinCardDetail::clickShare() {
  share::openCardURL(card.id);
  placeCursor("btnShare");
}

void playWinCardDetail::clickID() {
  // The id goes out with a leading asterisk: dungeon 123 sends "*123".
  if (engine::Object* root = scene().find("main")) root->send("copyClipBoard", "*" + std::to_string(card.id));
}

// Links.

void playWinCardDetail::clickUserName() {
  // Without a numeric id, hideDone would search for a bare "@", so the press is ignored and the
  // window stays open.
  if (numberOf(card.userID) < 0) return;
  userNameLink = true;
  hideStart();
}

void playWinCardDetail::clickUserOriginalName() {
  if (numberOf(card.originalUserID) < 0) return;
  originalLink = true;
  hideStart();
}

void playWinCardDetail::clickTag(int id) {
  // The index can also come in by message through receive, so it is checked against the current
  // list.
  if (id < 0 || static_cast<size_t>(id) >= tagList.size()) return;
  tagLink = true;
  linkString = tagList[static_cast<size_t>(id)];
  hideStart();
}

// Links and the close button share this path; what follows is settled in hideDone by the link
// flags.
void playWinCardDetail::hideStart() {
  services::toScene(screen::animating);
  hide();
}

void playWinCardDetail::hideDone() {
  _WINbase::hideDone();
  if (engine::Object* row = box() ? box()->find("tagList/tagGroup") : nullptr)
    for (engine::Object* old : row->children()) old->destroy();
  clearRanking();
  if (!list) return;
  // The id is rebuilt from its number, so "0042" searches for "@42".
  auto idOf = [](const std::string& userID) {
    int64_t n = numberOf(userID);
    return n < 0 ? std::string() : std::to_string(n);
  };
  // One outcome per close, the author link winning over the original author and that over a tag.
  // With no flag set, the list is told that the window has closed.
  if (userNameLink)
    list->reSearch("@" + idOf(card.userID), card.userName.value_or(""));
  else if (originalLink)
    list->reSearch("@" + idOf(card.originalUserID), card.originalUserName);
  else if (tagLink)
    list->reSearch("#" + linkString);
  else
    list->closeDetailWin();
  // The flags are cleared after use, so the next close starts as a plain one.
  userNameLink = originalLink = tagLink = false;
  linkString.clear();
}

// The comment scrolls by pad.

void playWinCardDetail::MyUpdate() {
  if (dialogueShown(scene()) || GM::blackScreenON || services::scene() != screen::cardDetail) return;
  engine::Object* c = box() ? box()->find("combox") : nullptr;
  auto* scroll = c ? c->get<engine::ui::ScrollView>() : nullptr;
  if (!scroll || !services::input) return;
  float y = scroll->scrollOffset();
  // Page buttons move 100 units per release, while the stick moves 8 units in every update it is
  // held beyond 0.35. A negative axis value raises the offset.
  if (services::actionReleased("pagenext")) y += commentStep;
  if (services::actionReleased("pageprev")) y -= commentStep;
  float axis = services::input->axis("RVIRTICAL1");
  if (axis < -axisDead) y += commentAxisStep;
  if (axis > axisDead) y -= commentAxisStep;
  // Writing just on a change leaves the scroll view alone in idle updates.
  if (y != scroll->scrollOffset()) scroll->setScrollOffset(y);
}

// The first-clear top ten.

void playWinCardDetail::clearRanking() {
  // The request is stopped before the rows are destroyed, so a late answer can't fill the emptied
  // pane.
  firsts_.stop();
  nowShowRanking = false;
  engine::Object* b = box();
  if (!b) return;
  setActive(*b, "ranking", false);
  place(*b, "ranking/rankbase", {rankingHidden, 0.f});
  if (engine::Object* rows = b->find("ranking/rankbase/ranklist"))
    for (engine::Object* r : rows->children()) r->destroy();
}

void playWinCardDetail::clickRankingList() {
  engine::Object* b = box();
  // The flag stays set until clearRanking, so further presses while the pane is open or sliding
  // out don't start another request.
  if (nowShowRanking || !b) return;
  nowShowRanking = true;
  setActive(*b, "ranking/rankbase/connect", true);
  setActive(*b, "ranking", true);
  engine::Object* base = b->find("ranking/rankbase");
  if (base) {
    place(*b, "ranking/rankbase", {rankingHidden, 0.f});
    scene().tweens().moveLocal(*base, engine::Vec3(rankingShown, 0.f, 0.f), rankingIn).ease(engine::Ease::outQuad);
  }
  apiController* client = api(scene());
  if (!client) return;
  engine::Handle<engine::Object> self(&object());
  auto got = [this, self](const List<firster>& firsts) {
    // The answer may arrive after the window's object is gone, so the box is fetched afresh and
    // not captured.
    engine::Object* b = self.get() ? box() : nullptr;
    if (!b) return;
    setActive(*b, "ranking/rankbase/connect", false);
    engine::Object* rows = b->find("ranking/rankbase/ranklist");
    if (!rows) return;
    std::vector<int32_t> times;
    for (const firster& f : firsts) times.push_back(f.playTime);
    std::vector<int> ranks = firstClearRanks(times);
    // Ten rows are built whatever the answer holds: with four clearers, rows 4 to 9 stay unfilled
    // and faded.
    for (int i = 0; i < rankRows; ++i) {
      engine::Object* row = scene().instantiate("UIparts/rankfast", rows);
      if (!row) break;
      row->local().scale = engine::Vec3(1.f);
      // Rows are 46 high and placed by their middle: row 0 sits at -23, row 3 at -161.
      place(*row, "", {240.f, -23.f - rankRowHeight * i});
      if (static_cast<size_t>(i) >= firsts.size()) {
        setAlpha(*row, "", 0.4f);
        continue;
      }
      const firster& f = firsts[static_cast<size_t>(i)];
      int rank = ranks[static_cast<size_t>(i)];
      setText(*row, "rankno", std::to_string(rank));
      setText(*row, "name", f.name.empty() ? "No Name" : f.name);
      setText(*row, "time", time(f.playTime));
      // The mark follows the rank and not the row, so rows with equal rank get the same one.
      if (rank >= 1 && rank <= 3) setActive(*row, "i" + std::to_string(rank), true);
    }
  };
  // Serves both remaining callbacks of the request: the connecting sign goes and the pane stays
  // open without rows.
  auto none = [this, self] {
    if (engine::Object* b = self.get() ? box() : nullptr) setActive(*b, "ranking/rankbase/connect", false);
  };
  firsts_.stop();
  firsts_ = start(client->getFirsterList(card.id, got, none, none));
}

void playWinCardDetail::clickCloseRankingList() {
  engine::Object* b = box();
  engine::Object* base = b ? b->find("ranking/rankbase") : nullptr;
  if (!nowShowRanking || !base) return;
  setActive(*b, "ranking/rankbase/connect", true);
  engine::Handle<engine::Object> self(&object());
  scene()
      .tweens()
      .moveLocal(*base, engine::Vec3(rankingHidden, 0.f, 0.f), rankingOut)
      .ease(engine::Ease::inQuad)
      .onComplete([this, self] {
        // Clearing waits for the slide to end, so the rows stay visible while the pane moves out.
        if (self.get()) clearRanking();
      });
}

bool playWinCardDetail::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<playWinCardDetail> table{
      {"clickTag", &playWinCardDetail::clickTag},
      {"hideStart", &playWinCardDetail::hideStart},
  };
  // Names missing from the table go on to the base window.
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
