// The window of one dungeon of the local box: its thumbnail, name, comment, colour, original
// author and last change; rename, recolour, add tags, edit, test-play, copy, move, delete,
// and the first step of publishing (permission, thumbnail check, a published slot, compile).
#pragma once
#include <optional>
#include <string>

#include "data/dungeon.h"
#include "app/common/uiBase.h"

namespace zmk {

class makeListPanel;

// Why publishing cannot begin; none when it can.
enum class publishRefusal { none, notPermitted, noThumbnail, thumbnailChanged };

class makeWinDetail : public _WINbase {
public:
  engine::Handle<zmk::makeListPanel> makeListPanelRef;
  engine::Handle<engine::Object> makeListPanel, playWinTag;
  dungeonCard card;
  bool changeCard = false;
  std::string originalName, originalComment;

  static constexpr size_t copyNameKeep = 35;

  void showStart(const dungeonCard& card);
  void showStartBackFromEdit(const dungeonCard& card);
  void checkPermit();
  void copyCard(int selectID, const dungeonCard& card);
  void addTag(const std::string& tagname);

  void hideStart();
  void clickModify();
  void clickPlay();
  void clickCopy();
  void clickMove();
  void clickDelete();
  void clickPublic();
  void clickOfficialUP();
  void clickAddTag();
  void changeCardColor(int c);
  void doneInputName();
  void doneInputComment();
  void changeInput();

  // The file side of the window's operations, on MyData and the user dungeon folder.
  // A copy of the source's dungeon in a new folder: its name, or nothing (and no folder
  // left behind) when the card or the map could not be written or the source map read.
  static std::optional<std::string> makeCopy(const dungeonCard& source, const std::string& copyName);
  // The copy's name: the prefix, "_" and the source name cut to 35 characters.
  static std::string copyNameOf(const std::string& prefix, const std::string& sourceName);
  // Puts the copy into local slot selectID, deleting the dungeon the slot held only once the
  // copy is made. False, with the slot as it was, when the copy failed.
  static bool copyIntoSlot(int selectID, const dungeonCard& source, const std::string& copyName);
  // Empties a slot's dungeon for a replacement: its folder is deleted when its card can be
  // read. False when that deletion failed.
  static bool clearSlotForReplace(int tab, int slot);
  // Deletes the dungeon of a slot; false, with the slot kept, when its folder stays.
  static bool deleteSlot(int tab, int slot, const dungeonCard& card);
  static publishRefusal checkPublishable(const dungeonCard& card);
  // Compiles the card's play map; false when it could not be made.
  static bool compile(const dungeonCard& card);

  void showDone() override;
  // While the tag picker is up.
  bool covered() const override;
  // The list takes the keys and the pad back.
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  zmk::makeListPanel* list() const;
  void setCardInfo();
  void changeThumb();
  void checkTagButton();
  void tintAll();
  bool checkAllInput();
  void checkNameChange();
  void saveCardReported();
  void pickSlot(int message, void (makeWinDetail::*picked)(int), int tab);
  void pickLocalSlot(int message, void (makeWinDetail::*picked)(int));
  void pickForCopy(int slot);
  void pickForMove(int slot);
  void movePublic();
  void pickPublished(int slot);
  void startTestPlay();
  void reopen();
  int slotNumber() const;
};

}  // namespace zmk
