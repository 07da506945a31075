/*
 * Shows one dungeon of the published box in one of two halves chosen by card.active: waiting to be
 * posted, with price and switches, or posted, with its play counts. The window works on its own
 * copy, card; changeCard marks edits not yet saved, and originalName and originalComment are the
 * texts that edits are compared with. Server calls return through handles to methods that take
 * down the connecting sheet, change and save the card, redraw with setCardInfo and renew the slot
 * in the list. While a posted dungeon is open, a ticker cycles through its grave messages until
 * cancelDying ends it.
 */
#include "maker/makeWinPublished.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/blackScreen.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/share.h"
#include "play/control/gameController.h"
#include "maker/cardFields.h"
#include "maker/makeListPanel.h"
#include "maker/makeWinDetail.h"
#include "maker/makeWinUser.h"
#include "maker/screenParts.h"
#include "browse/playWinTag.h"

namespace zmk {
namespace {

using namespace makerUi;
using engine::Vec3;

// The ticker slides between these two places, 108 units apart in height. It stays up for
// tickerStay seconds and waits tickerPause seconds out of sight before the next message.
constexpr Vec3 tickerHidden{-54.f, 347.f, 0.f}, tickerShown{-54.f, 455.f, 0.f};
constexpr float tickerMove = 0.8f, tickerStay = 3.2f, tickerPause = 0.8f;
constexpr float starBarWidth = 100.f, starBarHeight = 17.f;

// A text object's path below the window and the message number its text is fetched with.
struct label {
  std::string_view path;
  int message;
};
// Both halves are filled at each showStart, whichever is visible, because posting or withdrawing
// switches halves while the window stays open.
constexpr label labels[] = {
    {"infobox/InputName/placeholder", msg::dungeonName},
    {"infobox/InputComment/placeholder", msg::dungeonComment},
    {"infobox/Imagebase/tx", msg::noPicture},
    {"infobox/btnAddTag/btnAddTagTx", msg::addTag},
    {"infobox/active/btnCopy/tx", msg::copy},
    {"infobox/active/btnShare/tx", msg::share},
    {"infobox/active/play/tx", msg::testPlay},
    {"infobox/active/playCount", msg::plays},
    {"infobox/active/deathCount", msg::deaths},
    {"infobox/active/clearCount", msg::clears},
    {"infobox/active/clearAv", msg::deathRate},
    {"infobox/active/clearTime", msg::averageClearTime},
    {"infobox/active/fastestTime", msg::fastestClearTime},
    {"infobox/active/price", msg::price},
    {"infobox/nonactive/btnPublish/tx", msg::post},
    {"infobox/nonactive/play/tx", msg::testPlay},
    {"infobox/nonactive/btnRet/tx", msg::backToWorkshop},
    {"infobox/nonactive/Toggle1/Label", msg::allowGraveMessages},
    {"infobox/nonactive/Toggle2/Label", msg::allowCopies},
    {"infobox/nonactive/Text", msg::postHint},
    {"infobox/nonactive/btnPrice/tx", msg::price},
};

}  // namespace

// Rules and texts.

postRefusal makeWinPublished::checkPost(const dungeonCard& c, const std::string& name, const std::string& comment) {
  // The first failing test decides the message, so a dungeon with neither permission nor name
  // reports the permission first.
  if (!wordsPass(name, comment)) return postRefusal::forbiddenWord;
  if (!c.permit) return postRefusal::notPermitted;
  if (c.name.empty()) return postRefusal::noName;
  if (MyData.userName.empty()) return postRefusal::noPlayerName;
  return postRefusal::none;
}

// Steps to the next entry of prices and from the last back to the first. A price that is not in
// the table comes back unchanged.
int makeWinPublished::nextPrice(int price) {
  const int* at = std::find(std::begin(prices), std::end(prices), price);
  if (at == std::end(prices)) return price;
  return ++at == std::end(prices) ? prices[0] : *at;
}

// The share of plays that were not cleared, cut and not rounded to a tenth of a percent: 3 plays
// with 1 clear give 666 per mille, shown as 66.6%. The guard for no plays also avoids dividing by
// zero.
std::string makeWinPublished::failureRate(int plays, int clears) {
  if (plays < 1) return "-";
  double perMille = std::floor(double(plays - clears) / double(plays) * 1000.0);
  return fmt::format("{}%", perMille / 10.0);
}

// The time is counted in hundredths of a second, 6000 to the minute: 7543 gives 1 minute, 15
// seconds and 43 hundredths. Zero or less means there is no time to show.
std::string makeWinPublished::timeText(int t) {
  if (t < 1) return "-";
  return fmt::format("{}{}{:02}{}{:02}", t / 6000, GM::text(msg::timeMinutes), (t / 100) % 60,
                     GM::text(msg::timeSeconds), t % 100);
}

// Opening and drawing.

void makeWinPublished::awake() {
  sceneID = screen::publishedDungeon;
  engine::Object& o = object();
  bindClick(o, "close", [this] { hideStart(); });
  // Presses while the window or the screen around it is still moving are dropped, as in the
  // local dungeon's window: a request asked for while the window closes would be started by
  // a window that has gone, which starts nothing, and its connecting sheet would stay.
  bindSteadyClick(o, "infobox/btnAddTag", [this] { clickAddTag(); });
  bindSteadyClick(o, "infobox/nonactive/btnPublish", [this] { clickPost(); });
  // The price button keeps the plain binding, as it changes the card and its texts without a
  // request or a change of window.
  bindClick(o, "infobox/nonactive/btnPrice", [this] { clickPrice(); });
  bindSteadyClick(o, "infobox/nonactive/play", [this] { clickPlay(); });
  bindSteadyClick(o, "infobox/nonactive/btnRet", [this] { clickReturnMyBox(); });
  bindSteadyClick(o, "infobox/active/btnCopy", [this] { clickCopy(); });
  bindSteadyClick(o, "infobox/active/btnShare", [this] { clickShare(); });
  bindSteadyClick(o, "infobox/active/play", [this] { clickPlay(); });
  bindSteadyClick(o, "infobox/active/btnEnd", [this] { clickTerminatePublish(); });
  // Line breaks are dropped first, so the comparison with the original name sees the cleaned text.
  onFieldChange(o, "infobox/InputName", [this] {
    changeInput();
    changeTitleComment();
  });
  onFieldChange(o, "infobox/InputComment", [this] { changeTitleComment(); });
  onFieldEnd(o, "infobox/InputName", [this] { doneInputName(); });
  onFieldEnd(o, "infobox/InputComment", [this] { doneInputComment(); });
}

zmk::makeListPanel* makeWinPublished::list() const { return makeListPanelRef.get(); }

int makeWinPublished::slotNumber() const { return list() ? list()->nowBoxNumber : 0; }

// Sets up everything before show(). For a posted card loadCardInfo only begins a request, so the
// setCardInfo after it draws the stored counts until the server's answer replaces them.
void makeWinPublished::showStart(const dungeonCard& c) {
  card = c;
  showDying = {};
  graveMes = object().child("gravemessage");
  changeCard = false;
  for (const label& l : labels) setText(object(), l.path, GM::text(l.message));
  // The switches show the card's own options.
  setToggle(object(), "infobox/nonactive/Toggle1", card.graveMessage);
  setToggle(object(), "infobox/nonactive/Toggle2", card.editable);
  loadCardInfo();
  setCardInfo();
  setPrice();
  show();
  services::toScene(screen::animating);
}

void makeWinPublished::showDone() {
  _WINbase::showDone();
  services::toScene(screen::publishedDungeon);
  if (auto* speech = component<messageView>(scene(), "messageView"))
    speech->viewTutrial("pubtut", GM::splitMessage(GM::text(msg::postTutorial)));
  // An empty list means that messages are awaited, while no list at all means that the ticker is
  // off. Each step of the ticker tests this before going on.
  dyingMessages = std::vector<dyingMessageData>{};
  if (!card.graveMessage || !card.active) {
    dyingMessages.reset();
    return;
  }
  apiController* client = api(scene());
  if (!client) return;
  engine::Handle<makeWinPublished> self(this);
  // The handle is looked up when the answer arrives, because the window may be gone by then.
  auto got = [self](const List<dyingMessageData>& list) {
    makeWinPublished* s = self.get();
    if (!s) return;
    s->dyingMessages = list.items();
    if (!s->dyingMessages->empty()) s->startShowDying();
  };
  auto failed = [self] {
    if (auto* s = self.get()) s->dyingMessages.reset();
  };
  start(client->getDyingMessage(card.id, got, failed));
}

// A card that is not posted has no counts to fetch and is drawn at once. For a posted one the
// request runs on the gameController object and not on this window, which showStart has not yet
// shown at this point.
void makeWinPublished::loadCardInfo() {
  if (!card.active) return loadComp(card);
  apiController* client = api(scene());
  auto* play = named(scene(), "gameController");
  if (!client || !play) return loadCompError();
  engine::Handle<makeWinPublished> self(this);
  auto got = [self](const dungeonCard& c) {
    if (auto* s = self.get()) s->loadComp(c);
  };
  auto failed = [self] {
    if (auto* s = self.get()) s->loadCompError();
  };
  if (auto* c = play->get<gameController>()) c->start(client->loadCard(card.id, got, failed));
}

void makeWinPublished::loadComp(const dungeonCard& c) {
  // The unposted path passes card itself, which needs no copying. From a server answer only the
  // counts, times, stars and publishing date are taken; name, comment, price and switches stay as
  // stored here.
  if (&c != &card) {
    card.playCount = c.playCount;
    card.clearCount = c.clearCount;
    card.firstPlayTime = c.firstPlayTime;
    card.avaragePlayTime = c.avaragePlayTime;
    card.star = c.star;
    card.datePublished = c.datePublished;
    card.favoriteCount = c.favoriteCount;
  }
  setCardInfo();
}

// A failed request raises no message; the window keeps showing the stored counts.
void makeWinPublished::loadCompError() { setCardInfo(); }

// Redraws the whole window from card and makes the card's texts the new originals. Call it after a
// change of card.active, as it also switches the halves and the colour.
void makeWinPublished::setCardInfo() {
  engine::Object& o = object();
  originalName = card.name;
  originalComment = card.comment;
  cardFields::showThumbnail(o, scene(), card);
  setFieldText(o, "infobox/InputName", card.name);
  setFieldText(o, "infobox/InputComment", card.comment);
  setActive(o, "infobox/active", card.active);
  setActive(o, "infobox/nonactive", !card.active);
  if (card.active) {
    setText(o, "infobox/modify", dateText(card.datePublished));
    // Comes after the fields are filled, so an edit mark left from before, or raised by the
    // filling, does not leave the button on saving.
    setEndButton();
    setText(o, "infobox/active/playCount/tx", std::to_string(card.playCount));
    // Every play that did not end in a clear counts as a death: 10 plays with 3 clears show 7.
    setText(o, "infobox/active/deathCount/tx", std::to_string(card.playCount - card.clearCount));
    setText(o, "infobox/active/clearCount/tx", std::to_string(card.clearCount));
    setText(o, "infobox/active/clearAv/tx", failureRate(card.playCount, card.clearCount));
    setText(o, "infobox/active/clearTime/tx", timeText(card.avaragePlayTime));
    setText(o, "infobox/active/fastestTime/tx", timeText(card.firstPlayTime));
    setText(o, "infobox/active/originalUser",
            card.originalUserName.empty() ? "" : GM::text(msg::originalBy) + card.originalUserName);
    // The bar's width follows the rating out of 5: 3.5 stars give 70 of the 100 units. The clamp
    // keeps a rating outside 0 to 5 from running past the frame.
    if (engine::Object* bar = o.find("infobox/active/star/bar"))
      if (auto* r = bar->get<engine::ui::RectTransform>())
        r->size = {std::clamp(card.star, 0.f, 5.f) / 5.f * starBarWidth, starBarHeight};
  } else {
    setText(o, "infobox/modify", dateText(card.dateModify));
  }
  checkTagButton();
  glm::vec4 colour = card.active ? GM::COL_YELLOW : GM::COL_GRAY;
  tint(o, "infobox", colour);
  tint(o, "close", colour);
}

// Writes the price into both halves, so it is right whichever one is showing.
void makeWinPublished::setPrice() {
  std::string price = std::to_string(card.price);
  setText(object(), "infobox/active/price/tx", price);
  setText(object(), "infobox/nonactive/btnPrice/price", price);
}

// The end button has two jobs, and editTitle tells clickTerminatePublish which one applies. Flag,
// text and colour are set together here and in setEndButtonChange so that the button does what it
// says.
void makeWinPublished::setEndButton() {
  editTitle = false;
  setText(object(), "infobox/active/btnEnd/tx", GM::text(msg::withdraw));
  tint(object(), "infobox/active/btnEnd", GM::COL_GRAY);
}

void makeWinPublished::setEndButtonChange() {
  editTitle = true;
  setText(object(), "infobox/active/btnEnd/tx", GM::text(msg::saveChanges));
  tint(object(), "infobox/active/btnEnd", GM::CARDCOLOR[1]);
}

void makeWinPublished::checkTagButton() { cardFields::checkTagButton(object()); }

// Words and edits.

bool makeWinPublished::checkAllInput() { return cardFields::pass(object(), scene()); }

// A posted card does not take typed texts here. Its name and comment change only after the server
// has accepted them, in clickTerminatePublish.
void makeWinPublished::checkNameChange() {
  if (card.active) return;
  cardFields::takeEdits(object(), card, changeCard, originalName, originalComment);
}

void makeWinPublished::saveCardReported() { cardFields::save(scene(), card, changeCard); }

void makeWinPublished::doneInputName() {
  if (fieldPasses(object(), scene(), "infobox/InputName") && card.active &&
      fieldText(object(), "infobox/InputName") != originalName)
    setEndButtonChange();
}

void makeWinPublished::doneInputComment() {
  if (fieldPasses(object(), scene(), "infobox/InputComment") && card.active &&
      fieldText(object(), "infobox/InputComment") != originalComment)
    setEndButtonChange();
}

// Only ever turns the button to saving. Typing the old text back leaves it there until
// setEndButton runs.
void makeWinPublished::changeTitleComment() {
  if (!card.active) return;
  if (fieldText(object(), "infobox/InputName") != originalName ||
      fieldText(object(), "infobox/InputComment") != originalComment)
    setEndButtonChange();
}

void makeWinPublished::changeInput() { dropLineBreaks(object(), "infobox/InputName"); }

void makeWinPublished::clickAddTag() {
  if (!checkAllInput()) return;
  if (auto* tags = playWinTag.get() ? playWinTag->get<zmk::playWinTag>() : nullptr)
    tags->showStart(tagMode::publishedWindow);
}

bool makeWinPublished::covered() const { return playWinTag.get() && playWinTag->activeSelf(); }

// The tag goes to the end of the comment after a space, as if typed. On a posted card it therefore
// still has to be saved with the end button.
void makeWinPublished::addTag(const std::string& tagname) {
  if (tagname.empty()) return;
  setFieldText(object(), "infobox/InputComment", fieldText(object(), "infobox/InputComment") + " " + tagname);
  if (card.active) setEndButtonChange();
  checkTagButton();
}

void makeWinPublished::clickPrice() {
  if (!checkAllInput()) return;
  card.price = nextPrice(card.price);
  setPrice();
  // Nothing is written yet; the mark makes closing, test play or the return to the local box save
  // the new price.
  changeCard = true;
}

// Post.

void makeWinPublished::clickPost() {
  if (card.active) return;
  if (!checkAllInput()) return;
  // The typed texts are moved into the card first, since checkPost below is given the card's name
  // and comment.
  checkNameChange();
  switch (checkPost(card, card.name, card.comment)) {
    case postRefusal::forbiddenWord:
      return sayText(scene(), msg::forbiddenWord);
    case postRefusal::notPermitted:
      return sayText(scene(), msg::needClearedTestPlay);
    case postRefusal::noName:
      return sayText(scene(), msg::needDungeonName);
    // Once the message is done the player's own window opens, where the missing name can be
    // entered. The callback holds that window's handle and does not depend on this one.
    case postRefusal::noPlayerName: {
      engine::Handle<engine::Object> user = winUser;
      return sayText(scene(), msg::needPlayerName, [user] {
        if (auto* w = user.get() ? user->get<makeWinUser>() : nullptr) w->showStart();
      });
    }
    case postRefusal::none:
      break;
  }
  std::string question = GM::text(msg::postFeeQuestion);
  // Each asterisk in the question is replaced by the fee. The loop ends because the digits put in
  // contain no asterisk.
  for (size_t at; (at = question.find('*')) != std::string::npos;) question.replace(at, 1, std::to_string(fee));
  engine::Handle<makeWinPublished> self(this);
  ask(scene(), question, [self](bool ok) {
    makeWinPublished* s = self.get();
    if (!s || !ok) return;
    // The gold is compared when the player says yes, and it is not taken until the server has
    // accepted the dungeon.
    if (MyData.gold < fee) return sayText(s->scene(), msg::notEnoughGold);
    connecting(s->scene(), [self] {
      if (auto* w = self.get()) w->postConfirmed();
    });
  });
}

// The switches go into the card and the card to disk before anything is sent, because publishMap
// is handed only getName() and not the card. If saving fails the request is not made and the sheet
// comes down.
void makeWinPublished::postConfirmed() {
  card.graveMessage = toggleOn(object(), "infobox/nonactive/Toggle1");
  card.editable = toggleOn(object(), "infobox/nonactive/Toggle2");
  if (!card.save()) {
    stopConnecting(scene());
    return sayText(scene(), msg::saveFailed);
  }
  changeCard = false;
  apiController* client = api(scene());
  if (!client) return sendError();
  engine::Handle<makeWinPublished> self(this);
  // Each of the three outcomes ends in a method that takes the connecting sheet down; a new
  // outcome must do the same or the sheet stays.
  auto done = [self](int64_t id, int64_t date) {
    if (auto* s = self.get()) s->sendSucseed(id, date);
  };
  auto failed = [self] {
    if (auto* s = self.get()) s->sendError();
  };
  auto refused = [self] {
    if (auto* s = self.get()) s->sendNgWordError();
  };
  start(client->publishMap(card.getName(), done, failed, refused));
}

// Runs only after the server has accepted the dungeon, so a failed or refused post costs nothing.
// The id stored here is what later edits, withdrawal, sharing and grave messages are requested
// with.
void makeWinPublished::sendSucseed(int64_t id, int64_t datePublished) {
  MyData.reduceGold(fee);
  if (list()) list()->setGold();
  stopConnecting(scene());
  card.id = id;
  card.datePublished = datePublished;
  card.active = true;
  // A failed save is reported but not undone: the dungeon is already on the server, so the card
  // stays active and the fee stays paid.
  if (card.save())
    sayText(scene(), msg::posted);
  else
    sayText(scene(), msg::saveFailed);
  changeCard = false;
  // The dungeon is on the server now: its fee must reach the disk at once, or a kill right
  // afterwards would leave it published for free.
  MyData.save(true);
  // card.active is true by now, so this swaps the waiting half for the posted one.
  setCardInfo();
  if (list()) list()->renewCard(slotNumber());
}

// The card is left as it was, so the player can try the same action again.
void makeWinPublished::sendError() {
  stopConnecting(scene());
  sayText(scene(), msg::serverError);
}

void makeWinPublished::sendNgWordError() {
  stopConnecting(scene());
  sayText(scene(), msg::forbiddenWord);
}

// The end button.

void makeWinPublished::clickTerminatePublish() {
  // One button with two actions: with edited texts it sends them to the server, otherwise it
  // withdraws the dungeon. Both ask first, and the word check comes before either.
  if (!card.active || !checkAllInput()) return;
  engine::Handle<makeWinPublished> self(this);
  if (editTitle) {
    ask(scene(), GM::text(msg::saveChangesQuestion), [self](bool ok) {
      makeWinPublished* s = self.get();
      apiController* client = s ? api(s->scene()) : nullptr;
      if (!s || !ok || !client) return;
      // Read after the player's yes and captured by value, so the card later receives exactly the
      // texts that were sent, even if the fields have changed in the meantime.
      std::string name = fieldText(s->object(), "infobox/InputName");
      std::string comment = fieldText(s->object(), "infobox/InputComment");
      auto done = [self, name, comment] {
        makeWinPublished* w = self.get();
        if (!w) return;
        // The originals move along with the card; otherwise the saved texts would still count as
        // edits.
        w->card.name = name;
        w->card.comment = comment;
        w->originalName = name;
        w->originalComment = comment;
        w->saveCardReported();
        w->setEndButton();
        if (w->list()) w->list()->changeCardDetail(name);
      };
      auto failed = [self] {
        if (auto* w = self.get()) w->sendError();
      };
      auto refused = [self] {
        if (auto* w = self.get()) w->sendNgWordError();
      };
      s->start(client->modifyMap(s->card.id, name, comment, done, failed, refused));
    });
    return;
  }
  ask(scene(), GM::text(msg::withdrawQuestion), [self](bool ok) {
    makeWinPublished* s = self.get();
    if (!s || !ok) return;
    connecting(s->scene(), [self] {
      makeWinPublished* w = self.get();
      apiController* client = w ? api(w->scene()) : nullptr;
      if (!w) return;
      // The connecting sheet is already up here, so a missing client must go through sendError,
      // which removes it.
      if (!client) return w->sendError();
      auto done = [self] {
        if (auto* v = self.get()) v->terminateSuccseed();
      };
      auto failed = [self] {
        if (auto* v = self.get()) v->sendError();
      };
      w->start(client->terminateMap(w->card.id, done, failed));
    });
  });
}

// The ticker is stopped first, as grave messages are loaded for posted cards only. The window and
// the slot are redrawn even when clearCard reports a failure.
void makeWinPublished::terminateSuccseed() {
  stopConnecting(scene());
  cancelDying();
  if (!makeListPanel::clearCard(card)) sayText(scene(), msg::saveFailed);
  setCardInfo();
  if (list()) list()->renewCard(slotNumber());
}

// Test play, back to the local box, copy and share.

void makeWinPublished::clickPlay() {
  if (!checkAllInput()) return;
  // Edits enter the card before the question, but are written only in startTestPlay. After a no,
  // changeCard still holds and closing the window saves them.
  checkNameChange();
  engine::Handle<makeWinPublished> self(this);
  ask(scene(), GM::text(msg::testPlayQuestionPublished), [self](bool ok) {
    if (auto* s = self.get(); s && ok) s->startTestPlay();
  });
}

void makeWinPublished::startTestPlay() {
  if (changeCard) saveCardReported();
  cancelDying();
  zmk::makeListPanel* l = list();
  if (!l) return;
  engine::Handle<makeWinPublished> self(this);
  // The card is fetched through a callback, so the play gets it as it stands when asked for, or
  // nothing if the window has gone.
  l->testPlayBehindLoading(
      [self]() -> std::optional<dungeonCard> {
        if (makeWinPublished* s = self.get()) return s->card;
        return std::nullopt;
      },
      false);
}

// Brings the window back after a slot choice was cancelled. It draws the card it still holds and
// does not repeat the request for counts that showStart makes.
void makeWinPublished::reopen() {
  setCardInfo();
  show();
}

void makeWinPublished::clickReturnMyBox() {
  if (!checkAllInput()) return;
  checkNameChange();
  // The changed name and comment go with the dungeon.
  if (changeCard) saveCardReported();
  cancelDying();
  // The window steps aside while the list asks for a slot; pickForReturn gets the answer.
  hide();
  if (list())
    list()->selectHeaderFor(*this, &makeWinPublished::pickForReturn, GM::text(msg::pickReturnSlot), boxTab::local);
}

void makeWinPublished::pickForReturn(int picked) {
  // A negative number means that the choice was cancelled.
  if (picked < 0) return reopen();
  auto& local = MyData.myBox;
  // Only an empty local slot is taken; choosing a filled one moves nothing and overwrites nothing.
  if (!local[picked].empty()) return;
  // Read before nowBoxNumber is changed below, since slotNumber() returns that very value.
  int from = slotNumber();
  // The dungeon is moved by its box entry: copied to the local slot, then cleared from the
  // published one. The single save comes after both steps, so it does not record the dungeon in
  // two slots or in none.
  local[picked] = MyData.publishedBox[from];
  MyData.publishedBox[from].clear();
  MyData.save();
  if (zmk::makeListPanel* l = list()) {
    l->nowBoxNumber = picked;
    l->renewCard(picked);
  }
}

void makeWinPublished::clickCopy() {
  if (!checkAllInput()) return;
  checkNameChange();
  cancelDying();
  hide();
  if (list())
    list()->selectHeaderFor(*this, &makeWinPublished::pickForCopy, GM::text(msg::pickCopySlot), boxTab::local);
}

// The copying itself belongs to the local dungeon's window, reached through the list. An empty
// slot is filled at once, while a filled one is replaced only after the player agrees.
void makeWinPublished::pickForCopy(int picked) {
  if (picked < 0) return reopen();
  zmk::makeListPanel* l = list();
  auto* detail = l && l->winDetail.get() ? l->winDetail->get<makeWinDetail>() : nullptr;
  if (!detail) return;
  if (MyData.myBox[picked].empty()) return detail->copyCard(picked, card);
  engine::Handle<makeWinPublished> self(this);
  engine::Handle<makeWinDetail> local(detail);
  ask(scene(), GM::text(msg::replaceSlotQuestion), [self, local, picked](bool ok) {
    makeWinPublished* s = self.get();
    if (auto* d = local.get(); s && d && ok) d->copyCard(picked, s->card);
  });
}

void makeWinPublished::clickShare() {
  if (!checkAllInput()) return;
  share::openCardURL(card.id);
}

// Closing.

void makeWinPublished::hideStart() {
  // Forbidden words do not keep the window open; the last good texts are put back instead. A
  // posted card's own name and comment were not touched by typing, so only its fields need
  // restoring.
  if (!wordsPass(fieldText(object(), "infobox/InputName"), fieldText(object(), "infobox/InputComment"))) {
    if (!card.active) {
      card.name = originalName;
      card.comment = originalComment;
    }
    setFieldText(object(), "infobox/InputName", originalName);
    setFieldText(object(), "infobox/InputComment", originalComment);
  }
  // Must follow the restoring above, or the refused words would be taken into the card.
  checkNameChange();
  // Before posting, a changed grave-message switch is kept on closing; on a posted card it is
  // ignored.
  bool grave = toggleOn(object(), "infobox/nonactive/Toggle1");
  if (!card.active && grave != card.graveMessage) {
    card.graveMessage = grave;
    changeCard = true;
  }
  if (changeCard) saveCardReported();
  // The list gets the card's name and not the field's, so unsaved typing on a posted dungeon does
  // not show up there.
  if (list()) list()->changeCardDetail(card.name);
  cancelDying();
  hide();
}

// The grave-message ticker.

void makeWinPublished::startShowDying() {
  engine::Object* panel = graveMes.get();
  if (!panel || !dyingMessages || dyingMessages->empty()) return;
  panel->setActive(true);
  int pick = scene().random().range(0, static_cast<int>(dyingMessages->size()));
  setText(*panel, "tx", (*dyingMessages)[static_cast<size_t>(pick)].message);
  // Each round starts from the hidden place, wherever an interrupted move left the panel.
  panel->local().position = tickerHidden;
  engine::Handle<makeWinPublished> self(this);
  scene().tweens().moveLocal(*panel, tickerShown, tickerMove).ease(engine::Ease::outCubic).onComplete([self] {
    if (auto* s = self.get()) s->DyingShowEnd();
  });
}

// The cycle runs from startShowDying to here, through the wait and the move back to DyingHideEnd,
// and after a pause to startShowDying again. showDying holds the wait in progress so that
// cancelDying can stop it.
void makeWinPublished::DyingShowEnd() {
  if (dyingMessages) showDying = start(dyingWait(tickerStay, false));
}

void makeWinPublished::DyingHideEnd() {
  if (dyingMessages) showDying = start(dyingWait(tickerPause, true));
}

engine::Routine makeWinPublished::dyingWait(float seconds, bool thenShow) {
  co_await engine::seconds(seconds);
  // Tested after the wait, because the list may have been dropped in the meantime.
  if (!dyingMessages) co_return;
  if (thenShow) {
    startShowDying();
    co_return;
  }
  engine::Object* panel = graveMes.get();
  if (!panel) co_return;
  engine::Handle<makeWinPublished> self(this);
  scene().tweens().moveLocal(*panel, tickerHidden, tickerMove).ease(engine::Ease::outCubic).onComplete([self] {
    if (auto* s = self.get()) s->DyingHideEnd();
  });
}

void makeWinPublished::hideDone() {
  _WINbase::hideDone();
  // Cancelled again although hideStart has done so: an answer with messages that came during the
  // closing move would have started the ticker anew.
  cancelDying();
  backToList(object());
}

// Ends the move, the wait and the list, since the ticker may be in any of these stages. Without
// the list, later steps return at once. It may be called when nothing is running.
void makeWinPublished::cancelDying() {
  if (engine::Object* panel = graveMes.get()) {
    scene().tweens().cancel(*panel);
    panel->setActive(false);
  }
  showDying.stop();
  dyingMessages.reset();
}

bool makeWinPublished::receive(std::string_view name, const engine::MessageArg& arg) {
  // Maps message names to the same methods the buttons call. The table is built once, and names it
  // does not know go on to the base window.
  static const engine::Messages<makeWinPublished> table{
      {"hideStart", &makeWinPublished::hideStart},
      {"clickPost", &makeWinPublished::clickPost},
      {"clickPrice", &makeWinPublished::clickPrice},
      {"clickPlay", &makeWinPublished::clickPlay},
      {"clickReturnMyBox", &makeWinPublished::clickReturnMyBox},
      {"clickCopy", &makeWinPublished::clickCopy},
      {"clickShare", &makeWinPublished::clickShare},
      {"clickTerminatePublish", &makeWinPublished::clickTerminatePublish},
      {"clickAddTag", &makeWinPublished::clickAddTag},
  };
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
