// What the shared screens ask of the app around them: this frame's input, the sound service,
// the menu input context's screen numbers and the play's input gate. The launch points these
// at the real services; until then effects play nothing and no screen changes hands.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Input;
class Preferences;
class Scene;
}  // namespace engine

namespace zmk {

// Effect numbers the shared screens play.
namespace se {
constexpr int select = 1;     // a panel slides in, a window opens or closes, a button is taken
constexpr int typeChar = 65;  // one character typed in the speech window
constexpr int slideOut = 73;  // a panel slides out
}  // namespace se

// Screen numbers the shared screens claim.
namespace screen {
constexpr int animating = -1;  // a panel or window starts an animation
constexpr int dialog = 5;
constexpr int speech = 6;
}  // namespace screen

// The play's input gate. The play controller inherits it; while the modal dialog or the
// speech window is up they clear it, and they give it back when they close.
class playGate {
public:
  virtual ~playGate() = default;
  bool nowPlaying = false;
  bool dialogueON = false;
  // Runs when the dialog has closed (the delayed end of a sign's dialogue).
  virtual void dialogueEndDelay() {}
  // Clears the player character's attack and nowMoving, when there is one.
  virtual void clearPlayerMotion() {}
  // The cover or the loading screen now covers the screen: a play-field build that waits
  // for it (newdungeon with makeMapStop) goes on with preMakeMap.
  virtual void screenCovered() {}
};

// What the modal dialog and the speech window hold while they are up: the play's input gate,
// the time scale and the keys. Each is saved at the first opening of a showing only: a request
// while shown replaces the content, and saving the cleared gate, the frozen time or the
// overlay's own screen number again would never give the real ones back.
//
// The two may stand over each other (the speech window over the dialog, or a dialog asked for
// while the speech window is up) and close in either order. What they stand over is saved by
// the first to take it and given back by the last to let it go; one that closes while the
// other is still up gives the keys to the other and leaves the gate shut and the time as the
// other wants it.
class overlayHold {
public:
  overlayHold() = default;
  overlayHold(const overlayHold&) = delete;
  overlayHold& operator=(const overlayHold&) = delete;
  ~overlayHold();

  // Saves the gate (once), then clears it for the overlay.
  void takeGate(playGate* gate);
  // Saves the time scale (once) and sets it to frozen, or leaves it running.
  void takeTime(engine::Scene& scene, bool freeze);
  // Gives the keys to the overlay's screen, remembering the one it took them from.
  void takeScreen(int own);
  void giveTime(engine::Scene& scene);
  // The gate as it was, the delayed end of a sign's dialogue first when asked, and the
  // player's motion stopped; while another overlay holds the gate it stays shut, and the
  // delayed end waits for the last one.
  void giveGate(playGate* gate, bool endDelay);
  void giveScreen();
  // The showing is over: the next opening saves afresh.
  void release();

private:
  static std::vector<overlayHold*>& opened();  // the holds that have taken something

  void enlist();
  template <class Test>
  bool othersAre(Test test) const;

  bool gateHeld = false, timeHeld = false, screenHeld = false;
  bool freezes = false;
  int ownScreen = 0;
  unsigned screenStamp = 0;  // the order in which the holds took the keys
};

struct services {
  static inline engine::Input* input = nullptr;
  static inline engine::Preferences* preferences = nullptr;  // the preference store
  static inline std::function<void(int)> playSE;
  // The menu input context (inputController::serve sets these): the screen that owns keys
  // and pad now, a change of it, and the way back to the one before the last change.
  static inline std::function<int()> currentScene;
  static inline std::function<void(int)> moveScene;
  static inline std::function<void()> moveLastScene;

  // Through the hooks above; without a context the screen is 0 and does not change.
  static void se(int number);
  static int scene();
  static void toScene(int number);
  static void toLastScene();
  // The gate of the scene's object "gameController", or null when there is none.
  static playGate* gate(engine::Scene& scene);

  // Inputs released this frame. Letter and Shift keys count only while no field is typing.
  static bool keyReleased(std::string_view key);
  static bool actionReleased(std::string_view action);
  // Escape, Z, right and left Shift, the right mouse button, "DEFENCE" and "CANCEL".
  static bool backReleased();
  // Return, keypad Enter, X, "OK" and "ATTACK".
  static bool okReleased();
  // Escape, Z, "CANCEL" and "DEFENCE".
  static bool cancelReleased();

  // Dots per inch of the screen (96 when the system does not say); tests may set it.
  static inline float dotsPerInch = 0.f;
  static float dpi();
};

}  // namespace zmk
