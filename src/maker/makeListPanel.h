// The maker side's home screen: the player's own dungeons as numbered slots in two boxes, the
// local box (tab 0) and the published box (tab 1). A tap on a slot opens its window; the same
// grid is the slot picker those windows choose a target with. The panel also keeps the save
// record's slot arrays in step with the dungeon folders on disk (slots.cpp), moves and sorts
// cards (drag.cpp), and takes the player back after a test play and after the editor.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/render/painter.h"
#include "data/dungeon.h"
#include "app/common/uiBase.h"

namespace zmk {

class loadingPanel;

class makeWinDetail;
class makeWinNew;
class makeWinPublished;
class makeWinUser;

// What the maker's screens ask of the editor, which the launch hands in. A service left empty
// does nothing (the fingerprint: no thumbnail passes against a recorded one).
struct makerHost {
  std::function<void(const std::string& name, const std::string& comment, int sizex, int sizey)> newFile;
  std::function<void(const dungeonCard& card)> loadAndInit;
  std::function<std::string(const bytes& thumb)> makeThumbKey;
  std::string helpAddress;
};

// The two boxes.
namespace boxTab {
constexpr int local = 0, published = 1, none = -1;
}

// Grid geometry, canvas units.
namespace cardGrid {
constexpr float cellWidth = 228.f, cellHeight = 268.f, gap = 18.f;
constexpr float chrome = 360.f;  // header, tool row and tabs above the grid
}  // namespace cardGrid

class makeListPanel : public _UIbase {
public:
  using selectHeaderCallback = std::function<void(int)>;
  static inline makerHost host;

  // Scene parts and windows.
  engine::Handle<engine::Object> makePanel, selectHeader, dragCard;
  engine::Handle<engine::Object> winDetail, winNew, winPublished, winUser;

  // State.
  int nowBoxNumber = 0;
  bool selectMode = false;
  int nowSelectedTab = boxTab::none;
  std::array<float, 2> tabScroll{0.f, 0.f};
  bool joystick = false;
  engine::RoutineHandle listCoroutine;
  std::vector<int64_t> publisedCardID;
  selectHeaderCallback savedCallback;
  int backupnowSelectedTab = boxTab::local;
  bool selectCancel = false;

  // Drag state (drag.cpp).
  int dragStartId = -1;
  bool nowDrag = false, nowDrag2 = false;
  float ny = 0.f, yper = 0.f, listBoxSize = 0.f;

  // Opening, tabs and closing.
  void showStart(bool joystick);
  void hideStart() override;
  void clickTab(int id) { clickTab(id, true); }
  void clickTab(int id, bool se);
  void clickCard(int id);
  void clickCardPublished(int id);
  void clickHelp();
  void clickProfile();
  void setGold();
  void setMyInfo();

  // Slot picking.
  void selectHeaderStart(selectHeaderCallback Callback, const std::string& modetx, int tab);
  // The same for a window's operation: `picked` is called on the window, if it still lives.
  template <class Window>
  void selectHeaderFor(Window& window, void (Window::*picked)(int), const std::string& modetx, int tab) {
    engine::Handle<Window> self(&window);
    selectHeaderStart(
        [self, picked](int slot) {
          if (auto* s = self.get()) (s->*picked)(slot);
        },
        modetx, tab);
  }
  void clickSelectHeaderClose();
  void selectHeaderEnd(int selectedNumber);

  // The grid.
  void loadList();
  void loadListPublished();
  void reList();
  void deleteList();
  void renewCard(int number);
  void changeCardDetail(const std::string& name, int c);
  void changeCardDetail(const std::string& name);

  // After the editor and a test play.
  void setDetail(const dungeonCard& card);
  void returnFromTestPlay(bool cleared);
  // Leaves the list for a test play of the card (an own or a published one), which comes back
  // through returnFromTestPlay. Without a play to hand over to, only the loading screen goes.
  void handOverTestPlay(const dungeonCard& card, bool local, loadingPanel* loading);
  // Covers the screen with the loading screen, then hands the card that `ready` gives over to
  // a test play. `ready` runs under the cover; when it gives no card (its window has gone, or
  // the card could not be made ready) the cover goes and the list stays.
  void testPlayBehindLoading(std::function<std::optional<dungeonCard>()> ready, bool local);

  // Drag and sort (drag.cpp).
  void setDragCard(int id, glm::vec2 xy);
  void setDragMove(glm::vec2 xy);
  void scrollPos(glm::vec2 xy);
  void endDragCard(int id);
  void droppedCard(int id);
  void clickSortCard();

  // The slots and folders (slots.cpp); these work on MyData and the user dungeon folder and
  // show nothing.
  static std::optional<dungeonCard> loadLocalFile(const std::string& fn);
  // Deletes a folder's files and the folder; false, leaving what remains, on any failure.
  static bool deleteFolder(const std::string& path);
  // Turns a card back to unpublished and saves it; false when the save failed.
  static bool clearCard(dungeonCard& card);
  static std::vector<std::string>& boxOf(int tab);
  static int boxMax(int tab);
  // Puts a folder name into the first empty slot of a box; false when none is empty.
  static bool setCardEmptyArea(const std::string& dname);
  static bool setCardEmptyAreapublishedBox(const std::string& dname);
  static bool checkExsistCard(const std::string& dname);
  // The start-up scan and repair. A folder whose files cannot be deciphered or read as their
  // records, and that no slot names, is moved aside into the folder below (a folder without
  // "map.bin" holds no work and is deleted); input/output errors leave everything in place.
  static void checkLocalFolderAndAdd();
  static std::string asideFolder();
  // Moves the folder name of slot from into the empty slot to of the same box; false, and
  // nothing changed, when either slot is not what the move needs.
  static bool moveSlot(int tab, int from, int to);
  // Sorts a box by last change, newest first, packed to the front; false, and nothing
  // changed, when a filled slot's card cannot be read.
  static bool sortBox(int tab);

  // Panel base. The per-frame step leaves the cards far outside the grid's view undrawn.
  void MyUpdate() override;
  void showDone() override;
  void childShowEnd() override;
  void childHideStart() override;
  void childHideEnd() override;
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

  engine::Object* part(std::string_view path) const { return object().find(path); }
  engine::Object* grid() const { return part("filebox/GridGroup"); }
  int columns() const;
  float scrollPosition() const;
  void setScrollPosition(float y);

private:
  engine::Routine loadAndSetFileList();
  engine::Routine loadAndSetFileListPublic(bool checkReject);
  void drawSlot(engine::Object& cardObject, int tab, int slot);
  void sizeGrid(float height);
  void checkRejectedCard();
  void selectHeaderHide();
  void selectHeaderEndHide();
  void offerDeletion(int tab, int slot);
  void showAlert();
  void focusFirstCard();
  void setTitleActive(bool on);
  engine::Object* makeCard(int slot);
};

// A window of the list has closed: keys and the pad go back to the list, when it is shown.
void backToList(engine::Object& window);

// The picture of a dungeon folder's "thumb.png" for the UI, or null when there is none or
// no screen to draw on.
engine::TexturePtr loadThumbnail(engine::Scene& scene, const std::string& folderName);

}  // namespace zmk
