// The menu input context: which screen owns the keys and the pad now, by its screen number,
// and which of the two map categories is on: "Default" while playing, "MENU" on the menus.
// It also keeps, per screen, the button that keyboard and pad focus starts from.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "app/common/services.h"  // animating, dialog and speech, which the shared screens name

namespace engine {
class Input;
struct ActionMap;
namespace content {
class Kinds;
}
}  // namespace engine

namespace zmk {

namespace screen {
enum : int {
  title = 0,
  playHub = 1,
  dungeonList = 2,
  cardDetail = 3,
  pause = 4,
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
  transferSent = 26,  // the view over the cover after this device's data was sent
  playing = 99,
};
constexpr int menuScreens = 27;
}  // namespace screen

// A menu button that keyboard and pad focus may land on. The links name the button that a
// direction leads to; without one the nearest button that way is taken.
class controllerButton : public engine::Component {
public:
  bool active = true;
  engine::Handle<engine::Object> up, down, left, right;
};

// Watches, once a second, whether a pad is connected, and keeps the display awake while one is.
class gamePadChecker : public engine::Component {
public:
  explicit gamePadChecker(engine::Input* input = nullptr) : input_(input) {}
  bool connected = false;
  void start() override;

private:
  engine::Routine poll();
  engine::Input* input_;
};

// The input context's components in the content notation: <controllerButton/>.
void registerInputKinds(engine::content::Kinds& kinds);

// The bindings the game starts from: play in "Default", the menus in "MENU".
std::vector<engine::ActionMap> defaultInputMaps();

// The keyboard and pad focus: a ring on one menu button at a time, shown at the first
// direction input on a menu screen. It steps along the button's links, or else to the
// nearest shown button that way, scrolls it into view, presses it on OK and hides at a touch.
class inputController : public engine::Component {
public:
  // Fills the remembered buttons and turns the cursor off.
  void init(engine::Input* input);
  // Becomes the menu input context that the shared screens reach through services, for as
  // long as it lives; once it is gone their screen is 0 and does not change.
  void serve();
  void moveScene(int number);
  void moveLastScene() { moveScene(lastScene); }
  void hideCursor();
  void moveCursor();
  void moveCursor(controllerButton* button);
  // A play action came through the pad or keys (on) or by touch (off).
  void playingInput(bool on, std::string_view action);

  // A back input was let go this frame: Escape, Z, either Shift, the right mouse button, or
  // the actions "DEFENCE" and "CANCEL". Z and the Shift keys only type while a field has
  // the focus.
  bool backReleased() const;
  // The same keys for a screen whose own list of back keys differs.
  bool keyReleased(std::string_view key) const;

  void update() override;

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
  engine::Object* selected() const;
  bool shown(engine::Object& button) const;
  std::vector<engine::Object*> candidates() const;
  engine::Object* nearest(engine::Object* from, glm::vec2 direction) const;
  void step(glm::vec2 direction);
  void showCursor();
  void placeCursor();
  bool typing() const;

  engine::Input* input_ = nullptr;
  bool locked_ = false;                // a panel or window is animating
  int underOverlays_ = screen::title;  // the newest screen that is neither the dialog nor the speech window
  float repeatIn_ = 0.f;
};

}  // namespace zmk
