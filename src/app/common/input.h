// The menu input context: which screen owns the keys and the pad now, by its screen number,
// and which of the two map categories is on: "Default" while playing, "MENU" on the menus.
// It also keeps, per screen, the button that keyboard and pad focus starts from.
#pragma once
#include <array>
#include <string_view>

#include "engine/scene/object.h"

namespace engine {
class Input;
}

namespace zmk {

namespace screen {
enum : int {
  animating = -1,  // a panel or window starts an animation
  title = 0,
  playHub = 1,
  dungeonList = 2,
  cardDetail = 3,
  pause = 4,
  dialog = 5,
  speech = 6,
  gameOver = 7,
  clear = 8,
  shop = 9,
  bank = 10,
  ranking = 11,
  makerProfile = 12,
  settings = 13,
  makerList = 14,
  localDungeon = 15,
  newDungeon = 16,
  publishedDungeon = 17,
  credits = 18,
  starRating = 19,
  equipment = 20,
  searchHistory = 21,
  favourites = 22,
  graveMessage = 23,
  contentLanguage = 24,
  presents = 25,
  playing = 99,
};
constexpr int menuScreens = 26;
}  // namespace screen

// A menu button that keyboard and pad focus may land on. The links name the button that a
// direction leads to; without one the nearest button that way is taken.
class controllerButton : public engine::Component {
public:
  bool active = true;
  engine::Handle<engine::Object> up, down, left, right;
};

class inputController : public engine::Component {
public:
  // Fills the remembered buttons and turns the cursor off.
  void init(engine::Input* input);
  void moveScene(int number);
  void moveLastScene() { moveScene(lastScene); }
  void hideCursor();
  void moveCursor();
  void moveCursor(controllerButton* button);
  // A play action came through the pad or keys (on) or by touch (off).
  void playingInput(bool on, std::string_view action);

  int scene = screen::title;
  int lastScene = screen::title;
  bool gameMode = false;
  std::array<engine::Handle<engine::Object>, screen::menuScreens> savedPoint;
  engine::Handle<engine::Object> nowSelectedBtn;
  engine::Handle<engine::Object> CursorObj;
  bool cotrollerMode = false;
  bool CursorActive = false;
  bool contollerGaming = false;
  // The press that leaving the title forgets.
  bool bowBtnon = false;
  float btntim = 0.f;
  bool dontHideOneTime = false;

  // The button remembered for a screen when it has none: the play hub's fifth list button,
  // and the title's make button.
  static constexpr std::string_view hubStart = "play/playListPanel/btngroup/scroll/Panel/btn5";
  static constexpr std::string_view titleStart = "topPanel/btns/btn2";

private:
  engine::Object* frontCanvas() const;
  engine::Input* input_ = nullptr;
};

}  // namespace zmk
