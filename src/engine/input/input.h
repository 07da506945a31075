// Input as the game asks for it: touches (the left mouse button is touch 0), the other mouse
// parts, keys, pads with hot-plugging, text, and named actions in map categories.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/events.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Preferences;

using InputEvent = std::variant<TouchEvent, MouseEvent, KeyEvent, PadEvent, TextEvent>;

// One thing an action can be bound to:
// - a key by SDL's key name ("Space", "Left Shift");
// - a pad element by SDL's game-controller name ("a", "dpleft", "start"), an axis half as the
//   axis name and a sign ("leftx+", "lefty-", "righttrigger+"), a whole axis by its name alone;
// - a mouse part: "right", "middle", "wheel", or a turn of the wheel away from the user
//   ("wheel+") or towards ("wheel-"). The left button is no element: it is touch 0.
struct InputElement {
  enum class Device { keyboard, pad, mouse };
  Device device = Device::keyboard;
  std::string name;

  static InputElement key(std::string name) { return {Device::keyboard, std::move(name)}; }
  static InputElement pad(std::string name) { return {Device::pad, std::move(name)}; }
  static InputElement mouse(std::string name) { return {Device::mouse, std::move(name)}; }
  bool operator==(const InputElement&) const = default;

  // "key:Space", "pad:a", "mouse:right"; parse() gives nothing for a form or a name not known.
  std::string text() const;
  static std::optional<InputElement> parse(std::string_view text);
  bool valid() const;
  // The name a player reads: "Up Arrow", "Space", "A", "D-Pad Up", "Left Shoulder".
  std::string displayName() const;
};

// An action's bindings within one map category ("Default" for play, "MENU" for menus).
struct ActionMap {
  std::string category;
  std::string action;
  std::vector<InputElement> elements;
  bool assignable = true;  // the player may rebind it
};

enum class InputSource { none, keyboard, mouse, touch, pad };

// What a read-only binding view shows of one action: its keys and pad elements by the names a
// player reads, in binding order.
struct BindingRow {
  std::string action;
  std::vector<std::string> keys, pad, mouse;
};

class Input {
public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The frame: beginFrame(), then every SDL event through handle(). Touches that ended last
  // frame leave, the others become stationary, and this frame's edges and events start empty.
  void beginFrame();
  void handle(const SDL_Event& event);
  // Maps window points to content pixels: pixel = (point - origin) * scale.
  void setViewport(glm::vec2 origin, float scale, glm::vec2 windowPoints);

  // This frame's events as the UI takes them, in arrival order.
  const std::vector<InputEvent>& events() const { return events_; }
  // Touches down now, and those that ended this frame, with this frame's phase.
  const std::vector<TouchEvent>& touches() const { return touches_; }
  glm::vec2 pointer() const { return pointer_; }  // the mouse, in content pixels
  bool keyHeld(std::string_view key) const;
  bool keyPressed(std::string_view key) const;  // went down this frame (repeats do not count)
  bool keyReleased(std::string_view key) const;

  // Actions. The maps are the defaults; stored rebindings are laid over them.
  void setMaps(std::vector<ActionMap> maps);
  const std::vector<ActionMap>& maps() const { return maps_; }
  const ActionMap* map(std::string_view category, std::string_view action) const;
  void enableCategory(std::string_view category, bool on);
  bool categoryEnabled(std::string_view category) const;
  // Over every enabled category. Held is true also for a press released within the frame.
  bool pressed(std::string_view action) const;
  bool held(std::string_view action) const;
  bool released(std::string_view action) const;  // let go this frame, and no binding still held
  float value(std::string_view action) const;    // 0..1; an axis half gives its depth
  // -1..1: a whole axis gives its signed value, the wheel this frame's turn; keys, buttons and
  // halves give their value.
  float axis(std::string_view action) const;
  // The device that last worked the action, or any input at all.
  InputSource source(std::string_view action) const;
  InputSource lastSource() const { return lastSource_; }

  // Rebinding, kept under the key "inputBindings" of the store (written, not flushed).
  void usePreferences(Preferences* preferences);
  // False, changing nothing, for an unknown or fixed action or an invalid element.
  bool rebind(std::string_view category, std::string_view action, std::vector<InputElement> elements);
  void resetBindings();
  // The rebindable actions of a category, in map order.
  std::vector<BindingRow> bindingRows(std::string_view category) const;
  // A key or pad element that went down this frame, for a screen that asks for a new binding.
  std::optional<InputElement> firstPressed() const;

  // Pads, in the order they arrived; the pad number of a PadEvent indexes this list. A pad of
  // a known kind is named for it: "Sony DualShock 4", "Sony DualShock 3", "XInput …".
  std::vector<std::string> padNames() const;
  // Counts arrivals and departures, so a view can tell that it must rebuild.
  uint64_t padChanges() const { return padChanges_; }

  // While typing, letter, digit, space and Shift keys only type: they work no action.
  // The area (content pixels) is where the IME shows its candidates.
  void startTyping(glm::vec4 area);
  void stopTyping();
  bool typing() const { return typing_; }
  void showPointer(bool on);

private:
  struct Pad {
    int32_t instance = -1;
    _SDL_GameController* controller = nullptr;
    std::string name;
    std::vector<std::string> held;  // buttons and axis halves
    std::vector<std::pair<std::string, float>> axes;
  };
  struct Edges {
    std::vector<std::string> held, pressed, released;
  };

  glm::vec2 toContent(glm::vec2 windowPoint) const;
  int freeTouchId() const;
  TouchEvent* touch(int id);
  void touchBegan(int id, glm::vec2 p, InputSource source);
  void touchMoved(int id, glm::vec2 p);
  void touchEnded(int id, glm::vec2 p, bool canceled);
  void padAdded(int deviceIndex);
  void padRemoved(int32_t instance);
  void padElement(Pad& pad, int index, const std::string& name, bool down);
  void padAxis(Pad& pad, int index, const std::string& axis, float value);
  int padIndex(int32_t instance) const;
  void workedBy(const std::string& action, InputSource source);
  bool counts(const InputElement& e) const;
  bool elementHeld(const InputElement& e) const;
  bool elementPressed(const InputElement& e) const;
  bool elementReleased(const InputElement& e) const;
  float elementValue(const InputElement& e) const;
  float elementAxis(const InputElement& e) const;
  const Edges& edges(InputElement::Device device) const;
  void mouseElement(std::string name, bool down);
  template <class F>
  bool anyBound(std::string_view action, F&& test) const;
  void applyStored();
  void store() const;

  std::vector<InputEvent> events_;
  std::vector<TouchEvent> touches_;
  std::vector<std::pair<int64_t, int>> fingers_;  // SDL finger id -> touch id
  int mouseTouch_ = -1;
  int otherButtons_ = 0;  // SDL button mask of held right and middle buttons
  glm::vec2 pointer_{0.f};
  glm::vec2 origin_{0.f}, windowPoints_{1.f};
  float scale_ = 1.f;

  Edges keys_, pads_, mouse_;
  float wheel_ = 0.f;  // this frame's turn of the wheel
  std::vector<Pad> padList_;
  uint64_t padChanges_ = 0;

  std::vector<ActionMap> defaults_, maps_;
  std::vector<std::string> disabled_;
  std::vector<std::pair<std::string, InputSource>> sources_;
  InputSource lastSource_ = InputSource::none;
  Preferences* preferences_ = nullptr;
  bool typing_ = false;
};

}  // namespace engine
