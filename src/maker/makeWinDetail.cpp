/*
 * Runs the window of one unpublished dungeon: it shows the card, takes edits of name, comment and
 * colour, and starts editing, test play, copying, moving, deleting and the first publishing step.
 * The static functions near the top work on folders and slot arrays without touching the window;
 * the click handlers below them add checks, questions and redrawing. Edits gather in `card`, with
 * `changeCard` marking that a save is due, and are written on closing or before the card is handed
 * on. The window keeps no slot number of its own but reads the list's `nowBoxNumber`. Operations
 * that need a target close the window first and continue in a `pick...` method, where a negative
 * slot means cancelled.
 */
#include "maker/makeWinDetail.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/compiler.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "maker/cardFields.h"
#include "maker/makeListPanel.h"
#include "maker/makeWinPublished.h"
#include "maker/screenParts.h"
#include "browse/playWinTag.h"

namespace zmk {
namespace {

using namespace makerUi;

// Valid colours are 0 to 6. Raising this needs a matching entry in GM::CARDCOLOR and a matching
// button node under "infobox/colors".
constexpr int colours = 7;

// Pairs a text node, by its path below the window, with the message shown in it.
struct label {
  std::string_view path;
  int message;
};
// Written again each time the card is shown. The publish button and the lock share one message
// because checkPermit shows just one of the two.
constexpr label labels[] = {
    {"infobox/InputName/placeholder", msg::dungeonName},
    {"infobox/InputComment/placeholder", msg::dungeonComment},
    {"infobox/Imagebase/tx", msg::noPicture},
    {"infobox/btnAddTag/btnAddTagTx", msg::addTag},
    {"infobox/btnDelete/tx", msg::deleteDungeon},
    {"infobox/btnCopy/tx", msg::copy},
    {"infobox/btnpublic/tx", msg::moveToPublished},
    {"infobox/lock/tx", msg::moveToPublished},
    {"infobox/btnModify/tx", msg::edit},
    {"infobox/btnMove/tx", msg::moveDungeon},
    {"infobox/play/tx", msg::testPlay},
};

// A stored colour outside the table is drawn with the nearest valid one, so 9 looks like 6 and -1
// like 0; the card itself keeps its value.
glm::vec4 cardColour(int c) { return GM::CARDCOLOR[std::clamp(c, 0, colours - 1)]; }

// The first n code points of a UTF-8 text.
std::string firstCharacters(const std::string& text, size_t n) {
  // Each round steps over one lead byte and then its continuation bytes (10xxxxxx), so a character
  // is never cut in half. For "éa" (C3 A9 61) and n = 1, `at` goes to 1, then past A9 to 2, and
  // the result is the two bytes of "é". A shorter text comes back whole.
  size_t at = 0, count = 0;
  while (at < text.size() && count < n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    ++count;
  }
  return text.substr(0, at);
}

// No separator is added here, so the path from GM::getPath has to end with one.
std::string folderOf(const dungeonCard& c) { return GM::getPath() + c.getName(); }

}  // namespace

// The file side.

std::string makeWinDetail::copyNameOf(const std::string& prefix, const std::string& sourceName) {
  // Only the start of the source's name is kept, so copying a copy again and again does not make
  // the name grow without end.
  return prefix + "_" + firstCharacters(sourceName, copyNameKeep);
}

// Writes a complete second dungeon folder and returns its name, or nothing on failure. No slot is
// touched; that is left to the caller.
std::optional<std::string> makeWinDetail::makeCopy(const dungeonCard& source, const std::string& copyName) {
  // The original author's name and ID travel with the copy, so the credit survives any number of
  // copies.
  dungeonCard copy = dungeonCard::make(copyName, source.comment, source.mapSizeX, source.mapSizeY, source.permit,
                                       source.originalUserName, source.originalUserID);
  // A second copy in the same second with the same prefix would share a folder: draw again.
  while (engine::files::exists(folderOf(copy))) copy.setPrefix();
  // Taken only after the loop, because drawing a new prefix changes the folder name.
  std::string folder = folderOf(copy);
  // Removes a half-written copy. The directory check covers a failure that came before the folder
  // existed.
  auto fail = [&]() -> std::optional<std::string> {
    if (engine::files::isDirectory(folder)) makeListPanel::deleteFolder(folder);
    return std::nullopt;
  };
  if (!copy.save()) return fail();
  auto map = loadRecord<mapDataLocal>(mapDataLocal::make(source), GM::getPath());
  if (!map) return fail();
  // The map was loaded with the source's identity, and its save is given only the root path. It
  // must take over the copy's dates and prefix first, or it would be written to the source's
  // folder instead of the copy's.
  map->dateMake = copy.dateMake;
  map->dateModify = copy.dateModify;
  map->prefix = copy.prefix;
  if (!map->save(GM::getPath())) return fail();
  // The picture is optional: failing to copy it is only logged, and the copy still counts as made.
  std::string thumb = folderOf(source) + "/thumb.png";
  if (engine::files::exists(thumb)) {
    auto bytes = engine::files::read(thumb);
    if (!bytes || !engine::files::replace(folder + "/thumb.png", *bytes)) std::fprintf(stderr, "zmk: err\n");
  }
  return copy.getName();
}

// Makes the copy first and changes the slot only when that worked, so on false the slot still
// holds its old dungeon. This order also lets a dungeon be copied onto its own slot, since the
// source is read before its folder is deleted.
bool makeWinDetail::copyIntoSlot(int selectID, const dungeonCard& source, const std::string& copyName) {
  auto& slots = MyData.myBox;
  if (selectID < 0 || selectID >= savedata::getBoxMax()) return false;
  auto made = makeCopy(source, copyName);
  if (!made) return false;
  // Copied by value, because the next line overwrites the slot and the old name is still needed
  // for the deletion.
  std::string replaced = slots[selectID];
  slots[selectID] = *made;
  // The dungeon the slot held goes once its replacement is in place; a folder that stays is
  // listed again by the next start-up scan.
  if (!replaced.empty() && makeListPanel::loadLocalFile(replaced))
    makeListPanel::deleteFolder(GM::getPath() + replaced);
  MyData.save();
  return true;
}

// False means only that the deletion failed, with the name still in the slot. True does not
// promise an empty slot: an entry whose card cannot be read keeps both its name and its folder.
// MyData is not saved here, so the caller has to do it.
bool makeWinDetail::clearSlotForReplace(int tab, int slot) {
  auto& slots = makeListPanel::boxOf(tab);
  if (slot < 0 || slot >= static_cast<int>(slots.size()) || slots[slot].empty()) return true;
  if (!makeListPanel::loadLocalFile(slots[slot])) return true;
  if (!makeListPanel::deleteFolder(GM::getPath() + slots[slot])) return false;
  slots[slot].clear();
  return true;
}

// The folder goes before the slot is cleared, so a failed deletion leaves the dungeon listed. A
// folder that is already gone counts as deleted, which lets a stale slot be emptied.
bool makeWinDetail::deleteSlot(int tab, int slot, const dungeonCard& card) {
  std::string folder = folderOf(card);
  if (engine::files::isDirectory(folder) && !makeListPanel::deleteFolder(folder)) return false;
  auto& slots = makeListPanel::boxOf(tab);
  if (slot >= 0 && slot < static_cast<int>(slots.size())) slots[slot].clear();
  MyData.save();
  return true;
}

// The checks run in order and the first refusal wins. A card without a recorded fingerprint passes
// on the mere presence of a picture; otherwise the picture on disk must still give the recorded
// value.
publishRefusal makeWinDetail::checkPublishable(const dungeonCard& card) {
  if (!card.permit) return publishRefusal::notPermitted;
  std::string thumb = folderOf(card) + "/thumb.png";
  if (!engine::files::exists(thumb)) return publishRefusal::noThumbnail;
  if (!card.thumbKey || card.thumbKey->empty()) return publishRefusal::none;
  auto bytes = engine::files::read(thumb);
  auto& fingerprint = makeListPanel::host.makeThumbKey;
  // A picture that cannot be read, or a host without the fingerprint service, counts as changed.
  if (!bytes || !fingerprint || fingerprint(*bytes) != *card.thumbKey) return publishRefusal::thumbnailChanged;
  return publishRefusal::none;
}

bool makeWinDetail::compile(const dungeonCard& card) { return ZMKcompiler(card).compileAndSave(); }

// Opening and drawing.

void makeWinDetail::awake() {
  sceneID = screen::localDungeon;
  engine::Object& o = object();
  bindClick(o, "close", [this] { hideStart(); });
  // A press while the window or the screen around it is still moving is dropped: the window's
  // own close would be dropped with it, and slot picking or a test play would start from a
  // window that stays open over the list (as after a test play, while the loading screen opens).
  bindSteadyClick(o, "infobox/btnModify", [this] { clickModify(); });
  bindSteadyClick(o, "infobox/play", [this] { clickPlay(); });
  bindSteadyClick(o, "infobox/btnCopy", [this] { clickCopy(); });
  bindSteadyClick(o, "infobox/btnMove", [this] { clickMove(); });
  bindSteadyClick(o, "infobox/btnDelete", [this] { clickDelete(); });
  bindSteadyClick(o, "infobox/btnpublic", [this] { clickPublic(); });
  bindSteadyClick(o, "infobox/btnAddTag", [this] { clickAddTag(); });
  // `c` is captured by value, so each button keeps its own colour number after the loop has moved
  // on.
  for (int c = 0; c < colours; ++c)
    bindClick(o, "infobox/colors/c" + std::to_string(c), [this, c] { changeCardColor(c); });
  onFieldChange(o, "infobox/InputName", [this] { changeInput(); });
  onFieldEnd(o, "infobox/InputName", [this] { doneInputName(); });
  onFieldEnd(o, "infobox/InputComment", [this] { doneInputComment(); });
}

zmk::makeListPanel* makeWinDetail::list() const { return makeListPanelRef.get(); }

// Follows the list, so code that changes `nowBoxNumber` must read the old slot first.
int makeWinDetail::slotNumber() const { return list() ? list()->nowBoxNumber : 0; }

// Input stays in the animating scene until showDone switches it to this window. The pending-save
// mark is cleared here because a newly opened card has no edits yet.
void makeWinDetail::showStart(const dungeonCard& c) {
  services::toScene(screen::animating);
  card = c;
  setCardInfo();
  tintAll();
  show();
  changeCard = false;
  checkPermit();
}

// Appears at once, without the opening movement, and leaves `changeCard` as it was, unlike
// showStart.
void makeWinDetail::showStartBackFromEdit(const dungeonCard& c) {
  card = c;
  setCardInfo();
  tintAll();
  showImmediate();
  checkPermit();
}

void makeWinDetail::showDone() {
  _WINbase::showDone();
  services::toScene(screen::localDungeon);
}

void makeWinDetail::setCardInfo() {
  engine::Object& o = object();
  // The texts hideStart falls back to when the words in the fields are refused. They are taken
  // anew each time the card is shown, so an accepted edit becomes the new baseline after a reopen.
  originalName = card.name;
  originalComment = card.comment;
  for (const label& l : labels) setText(o, l.path, GM::text(l.message));
  changeThumb();
  bool original = !card.originalUserName.empty();
  // Set even when there is no original author, or the line of the card shown before would stay.
  setText(o, "infobox/originalUser", original ? GM::text(msg::originalBy) + card.originalUserName : "");
  setFieldText(o, "infobox/InputName", card.name);
  setFieldText(o, "infobox/InputComment", card.comment);
  setText(o, "infobox/modify", dateText(card.dateModify));
  checkTagButton();
}

void makeWinDetail::changeThumb() { cardFields::showThumbnail(object(), scene(), card); }

void makeWinDetail::checkTagButton() { cardFields::checkTagButton(object()); }

void makeWinDetail::tintAll() {
  tint(object(), "infobox", cardColour(card.cardColor));
  tint(object(), "close", cardColour(card.cardColor));
}

void makeWinDetail::checkPermit() {
  setActive(object(), "infobox/btnpublic", card.permit);
  setActive(object(), "infobox/lock", !card.permit);
}

// Words and edits.

bool makeWinDetail::checkAllInput() { return cardFields::pass(object(), scene()); }

void makeWinDetail::doneInputName() { fieldPasses(object(), scene(), "infobox/InputName"); }

void makeWinDetail::doneInputComment() { fieldPasses(object(), scene(), "infobox/InputComment"); }

void makeWinDetail::changeInput() { dropLineBreaks(object(), "infobox/InputName"); }

void makeWinDetail::checkNameChange() {
  cardFields::takeEdits(object(), card, changeCard, originalName, originalComment);
}

void makeWinDetail::saveCardReported() { cardFields::save(scene(), card, changeCard); }

// Refused words do not keep the window open. Both fields return to their originals before the
// edits are taken, so a refused comment also discards a new name typed in the same visit.
void makeWinDetail::hideStart() {
  if (!wordsPass(fieldText(object(), "infobox/InputName"), fieldText(object(), "infobox/InputComment"))) {
    card.name = originalName;
    card.comment = originalComment;
    setFieldText(object(), "infobox/InputName", originalName);
    setFieldText(object(), "infobox/InputComment", originalComment);
  }
  checkNameChange();
  if (changeCard) saveCardReported();
  if (list()) list()->changeCardDetail(card.name, card.cardColor);
  hide();
}

// Used when picking is cancelled or publishing fails to compile. The card is still in memory, so
// nothing is read from disk, and a pending save stays pending.
void makeWinDetail::reopen() {
  setCardInfo();
  tintAll();
  checkPermit();
  show();
}

void makeWinDetail::changeCardColor(int c) {
  // The number can also arrive through receive, not just from the bound buttons, so its range is
  // checked here.
  if (!checkAllInput() || c < 0 || c >= colours) return;
  card.cardColor = c;
  tintAll();
  changeCard = true;
}

void makeWinDetail::clickAddTag() {
  if (!checkAllInput()) return;
  if (auto* tags = playWinTag.get() ? playWinTag->get<zmk::playWinTag>() : nullptr)
    tags->showStart(tagMode::localWindow);
}

bool makeWinDetail::covered() const { return playWinTag.get() && playWinTag->activeSelf(); }

void makeWinDetail::addTag(const std::string& tagname) {
  // Changes only the field; the card takes the text over at the next checkNameChange. The space
  // keeps tags apart: "maze" and "#hard" give "maze #hard".
  std::string comment = fieldText(object(), "infobox/InputComment") + " " + tagname;
  setFieldText(object(), "infobox/InputComment", comment);
  checkTagButton();
}

// Editing and playing.

void makeWinDetail::clickModify() {
  if (!checkAllInput()) return;
  checkNameChange();
  // The changes are saved before the editor is given the card.
  if (changeCard) saveCardReported();
  if (makeListPanel::host.loadAndInit) makeListPanel::host.loadAndInit(card);
}

void makeWinDetail::clickPlay() {
  if (!checkAllInput()) return;
  // The edits go into the card before the question but are saved only after a yes. After a no the
  // window stays open and its closing saves them.
  checkNameChange();
  engine::Handle<makeWinDetail> self(this);
  ask(scene(), GM::text(msg::testPlayLocalQuestion), [self](bool ok) {
    if (auto* s = self.get(); s && ok) s->startTestPlay();
  });
}

void makeWinDetail::startTestPlay() {
  if (changeCard) saveCardReported();
  zmk::makeListPanel* l = list();
  if (!l) return;
  engine::Handle<makeWinDetail> self(this);
  // The compile runs under the loading cover. Returning no card, because the window has gone or
  // the compile failed, lifts the cover and leaves the list.
  l->testPlayBehindLoading(
      [self]() -> std::optional<dungeonCard> {
        makeWinDetail* s = self.get();
        if (!s) return std::nullopt;
        if (compile(s->card)) return s->card;
        sayText(s->scene(), msg::saveFailed);
        return std::nullopt;
      },
      true);
}

// Copy, move and delete.

// The window closes for the player to pick a slot of the tab, and `picked` is handed that slot
// (below 0 when none is picked).
void makeWinDetail::pickSlot(int message, void (makeWinDetail::*picked)(int), int tab) {
  // Closing comes first and saves pending edits. The `card` member outlives the closing, and the
  // pick method goes on working with it.
  hideStart();
  if (list()) list()->selectHeaderFor(*this, picked, GM::text(message), tab);
}

// The same for a slot of the box, once the edits are checked and kept.
void makeWinDetail::pickLocalSlot(int message, void (makeWinDetail::*picked)(int)) {
  if (!checkAllInput()) return;
  checkNameChange();
  pickSlot(message, picked, boxTab::local);
}

void makeWinDetail::clickCopy() { pickLocalSlot(msg::pickCopySlot, &makeWinDetail::pickForCopy); }

void makeWinDetail::pickForCopy(int picked) {
  // An empty slot is filled at once; a filled one needs a yes. A no changes nothing and leaves the
  // window closed.
  if (picked < 0) return reopen();
  if (MyData.myBox[picked].empty()) return copyCard(picked, card);
  engine::Handle<makeWinDetail> self(this);
  ask(scene(), GM::text(msg::replaceSlotQuestion), [self, picked](bool ok) {
    if (auto* s = self.get(); s && ok) s->copyCard(picked, s->card);
  });
}

void makeWinDetail::copyCard(int selectID, const dungeonCard& source) {
  if (!copyIntoSlot(selectID, source, copyNameOf(GM::text(msg::copy), source.name))) {
    sayText(scene(), msg::saveFailed);
    return;
  }
  // Redrawn only while the local tab is shown, since the slot number means a different card on the
  // other tab.
  if (zmk::makeListPanel* l = list(); l && l->nowSelectedTab == boxTab::local) l->renewCard(selectID);
}

void makeWinDetail::clickMove() { pickLocalSlot(msg::pickReturnSlot, &makeWinDetail::pickForMove); }

void makeWinDetail::pickForMove(int picked) {
  if (picked < 0) return reopen();
  // Fixed before the question, because the move itself points `nowBoxNumber` at the target.
  int from = slotNumber();
  engine::Handle<makeWinDetail> self(this);
  // Shared by both ways in: run directly for an empty target, or after a yes for a filled one.
  auto move = [self, from, picked] {
    makeWinDetail* s = self.get();
    if (!s) return;
    if (!clearSlotForReplace(boxTab::local, picked)) {
      sayText(s->scene(), msg::saveFailed);
      return;
    }
    auto& slots = MyData.myBox;
    if (!slots[picked].empty()) slots[picked].clear();  // an unreadable entry is replaced, its folder kept
    makeListPanel::moveSlot(boxTab::local, from, picked);
    MyData.save();
    if (zmk::makeListPanel* l = s->list()) {
      // The selection follows the dungeon, so slotNumber stays right for whatever is done next.
      l->nowBoxNumber = picked;
      l->renewCard(from);
      l->renewCard(picked);
    }
  };
  if (MyData.myBox[picked].empty()) return move();
  ask(scene(), GM::text(msg::replaceSlotQuestion), [move](bool ok) {
    if (ok) move();
  });
}

void makeWinDetail::clickDelete() {
  engine::Handle<makeWinDetail> self(this);
  ask(scene(), GM::text(msg::deleteDungeonQuestion), [self](bool ok) {
    makeWinDetail* s = self.get();
    if (!s || !ok) return;
    // The slot is read once, so the same one is cleared and redrawn.
    int at = s->slotNumber();
    if (!deleteSlot(boxTab::local, at, s->card)) {
      sayText(s->scene(), msg::saveFailed);
      return;
    }
    if (zmk::makeListPanel* l = s->list()) l->renewCard(at);
    // Uses hide and not hideStart, which could save the card again after its folder has been
    // deleted.
    s->hide();
  });
}

// Publishing, first step.

void makeWinDetail::clickPublic() {
  if (!checkAllInput()) return;
  switch (checkPublishable(card)) {
    case publishRefusal::notPermitted:
      // Needs no message: checkPermit already shows the lock in place of the button for such a
      // card.
      return;
    case publishRefusal::noThumbnail:
    case publishRefusal::thumbnailChanged:
      sayText(scene(), msg::thumbnailNeeded);
      return;
    case publishRefusal::none:
      movePublic();
      return;
  }
}

void makeWinDetail::movePublic() { pickSlot(msg::pickPublishedSlot, &makeWinDetail::pickPublished, boxTab::published); }

// Publishing moves only the folder name from one box to the other; the folder stays where it is.
// The compile comes before any slot changes, so its failure leaves both boxes untouched. A filled
// target is left alone.
void makeWinDetail::pickPublished(int picked) {
  if (picked < 0) return reopen();
  auto& published = MyData.publishedBox;
  if (!published[picked].empty()) return;
  if (!compile(card)) {
    sayText(scene(), msg::saveFailed);
    return reopen();  // the dungeon stays in its local slot, with its window
  }
  int from = slotNumber();
  // Both arrays are changed before the one save, so the record is written with the name in just
  // one of the two boxes.
  published[picked] = MyData.myBox[from];
  MyData.myBox[from].clear();
  MyData.save();
  zmk::makeListPanel* l = list();
  if (!l) return;
  // From here the number means a slot of the published box, which is what the window opened below
  // works on.
  l->nowBoxNumber = picked;
  l->renewCard(picked);
  if (auto* pub = l->winPublished.get() ? l->winPublished->get<makeWinPublished>() : nullptr) pub->showStart(card);
}

void makeWinDetail::clickOfficialUP() {
  engine::Handle<makeWinDetail> self(this);
  connecting(scene(), [self] {
    makeWinDetail* s = self.get();
    apiController* client = s ? api(s->scene()) : nullptr;
    if (!client) return;
    compile(s->card);
    // The answer may come after the window has gone, so both callbacks look it up again through
    // the handle before ending the connecting display.
    auto done = [self](int64_t id, int64_t) {
      if (auto* w = self.get()) {
        stopConnecting(w->scene());
        say(w->scene(), "upload成功 id=" + std::to_string(id));
      }
    };
    auto failed = [self] {
      if (auto* w = self.get()) {
        stopConnecting(w->scene());
        sayText(w->scene(), msg::serverError);
      }
    };
    s->start(client->publishMapOfficial(s->card.getName(), done, failed));
  });
}

bool makeWinDetail::receive(std::string_view name, const engine::MessageArg& arg) {
  // Built once and shared by all windows of this type. Names it does not hold go on to the base
  // class.
  static const engine::Messages<makeWinDetail> table{
      {"hideStart", &makeWinDetail::hideStart},
      {"clickModify", &makeWinDetail::clickModify},
      {"clickPlay", &makeWinDetail::clickPlay},
      {"clickCopy", &makeWinDetail::clickCopy},
      {"clickMove", &makeWinDetail::clickMove},
      {"clickDelete", &makeWinDetail::clickDelete},
      {"clickPublic", &makeWinDetail::clickPublic},
      {"clickAddTag", &makeWinDetail::clickAddTag},
      {"changeCardColor", &makeWinDetail::changeCardColor},
  };
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

void makeWinDetail::hideDone() {
  _WINbase::hideDone();
  // Runs only when the closing movement is over, so the list does not take keys while the window
  // is still leaving.
  backToList(object());
}

}  // namespace zmk
