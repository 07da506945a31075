/*
 * Turns SDL events into input state that the game can ask about by action name. beginFrame() drops
 * the last frame's edges; handle() then takes each new event, records it in events_ and updates
 * the touches and the held, pressed and released lists of keys, mouse and pads. Questions about an
 * action run through anyBound(), which walks the elements bound in maps_ and skips disabled
 * categories and keys a text field is using. maps_ is a working copy of defaults_ with stored
 * bindings laid over it, and the two keep the same length and order.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/system/preferences.h"

namespace engine {
namespace {

constexpr std::string_view bindingsKey = "inputBindings";
// The gap between the two stops a stick resting near the edge from flickering: once past 0.5, a
// wobble between 0.45 and 0.55 stays one press.
constexpr float axisDown = 0.5f, axisUp = 0.35f;  // an axis half presses past half, lets go below this

// element is the name used in bindings and saved text, display the one shown to the player.
struct Named {
  std::string_view element, display;
};
// A name with a sign is half an axis, entered by padAxis() as if it were a button; an axis name
// without one stands for the whole range. SDL's vertical stick axes grow downward, so "lefty+" is
// down.
constexpr Named padNames[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left Stick Button"},
    {"rightstick", "Right Stick Button"},
    {"leftshoulder", "Left Shoulder"},
    {"rightshoulder", "Right Shoulder"},
    {"dpup", "D-Pad Up"},
    {"dpdown", "D-Pad Down"},
    {"dpleft", "D-Pad Left"},
    {"dpright", "D-Pad Right"},
    {"misc1", "Share"},
    {"touchpad", "Touchpad"},
    {"leftx+", "Left Stick Right"},
    {"leftx-", "Left Stick Left"},
    {"lefty+", "Left Stick Down"},
    {"lefty-", "Left Stick Up"},
    {"rightx+", "Right Stick Right"},
    {"rightx-", "Right Stick Left"},
    {"righty+", "Right Stick Down"},
    {"righty-", "Right Stick Up"},
    {"leftx", "Left Stick X"},
    {"lefty", "Left Stick Y"},
    {"rightx", "Right Stick X"},
    {"righty", "Right Stick Y"},
    {"lefttrigger", "Left Trigger"},
    {"righttrigger", "Right Trigger"},
    {"lefttrigger+", "Left Trigger"},
    {"righttrigger+", "Right Trigger"},
};
constexpr Named mouseNames[] = {{"right", "Right Mouse Button"},
                                {"middle", "Middle Mouse Button"},
                                {"wheel", "Mouse Wheel"},
                                {"wheel+", "Wheel Up"},
                                {"wheel-", "Wheel Down"}};
// Holds only the keys shown under another name than SDL's; displayName() gives the rest as they
// are.
constexpr Named keyNames[] = {
    {"Up", "Up Arrow"}, {"Down", "Down Arrow"}, {"Left", "Left Arrow"}, {"Right", "Right Arrow"}};

template <class T, class X>
bool contains(const std::vector<T>& v, const X& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// Removes the first match only, which is enough because the lists it is used on hold no name
// twice.
void erase(std::vector<std::string>& v, std::string_view x) {
  if (auto it = std::find(v.begin(), v.end(), x); it != v.end()) v.erase(it);
}

void addOnce(std::vector<std::string>& v, std::string x) {
  if (!contains(v, x)) v.push_back(std::move(x));
}

// Keys a text field takes for itself while typing.
bool typesText(std::string_view key) {
  return key.size() == 1 || key == "Space" || key == "Left Shift" || key == "Right Shift";
}

// Pads are named by their kind where it is known, so a view can tell which picture of sticks
// and triggers fits; an Xbox pad's name carries "XInput".
std::string padName(SDL_GameController* controller) {
  // SDL gives null for a pad without a name.
  const char* sdlName = SDL_GameControllerName(controller);
  std::string name = sdlName ? sdlName : "Pad";
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_PS4:
      return "Sony DualShock 4";
    case SDL_CONTROLLER_TYPE_PS3:
      return "Sony DualShock 3";
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      // The marker is put in front only when the name lacks it, so it is not doubled.
      return name.find("XInput") == std::string::npos ? "XInput " + name : name;
    default:
      return name;
  }
}

}  // namespace

std::string InputElement::text() const {
  // Indexed by the number of the device, so the order must stay keyboard, pad, mouse as in the
  // Device enum; displayName() relies on the same order.
  static constexpr std::string_view prefixes[] = {"key:", "pad:", "mouse:"};
  return std::string(prefixes[int(device)]) + name;
}

// Reads back what text() writes: "pad:a" becomes the pad element "a". An unknown prefix or a name
// that fails valid() gives nothing, so "mouse:left" is refused, as the left button is a touch and
// has no entry in mouseNames.
std::optional<InputElement> InputElement::parse(std::string_view text) {
  InputElement e;
  if (text.starts_with("key:"))
    e = key(std::string(text.substr(4)));
  else if (text.starts_with("pad:"))
    e = pad(std::string(text.substr(4)));
  else if (text.starts_with("mouse:"))
    e = mouse(std::string(text.substr(6)));
  else
    return std::nullopt;
  if (!e.valid()) return std::nullopt;
  return e;
}

bool InputElement::valid() const {
  if (name.empty()) return false;
  if (device == Device::keyboard) return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
  if (device == Device::mouse)
    return std::any_of(std::begin(mouseNames), std::end(mouseNames), [&](const Named& n) { return n.element == name; });
  // The second test lets in buttons SDL knows but the table does not list; those are displayed by
  // their SDL name.
  return std::any_of(std::begin(padNames), std::end(padNames), [&](const Named& n) { return n.element == name; }) ||
         SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

std::string InputElement::displayName() const {
  const std::span<const Named> tables[] = {keyNames, padNames, mouseNames};
  const std::span<const Named> table = tables[int(device)];
  for (const Named& n : table)
    if (n.element == name) return std::string(n.display);
  return name;
}

Input::Input() = default;

Input::~Input() {
  for (Pad& pad : padList_) SDL_GameControllerClose(pad.controller);
}

// Has to run before the frame's events are handled, or it would wipe their edges. Held lists are
// left alone, since a key stays down across frames. Touches that ended last frame go only now, so
// they could be seen as ended for one frame.
void Input::beginFrame() {
  events_.clear();
  std::erase_if(touches_, [](const TouchEvent& t) {
    return t.phase == TouchEvent::Phase::ended || t.phase == TouchEvent::Phase::canceled;
  });
  // A touch with no event this frame stays stationary; touchMoved() and touchEnded() overwrite it.
  for (TouchEvent& t : touches_) t.phase = TouchEvent::Phase::stationary;
  keys_.pressed.clear();
  keys_.released.clear();
  pads_.pressed.clear();
  pads_.released.clear();
  mouse_.pressed.clear();
  mouse_.released.clear();
  wheel_ = 0.f;
}

void Input::setViewport(glm::vec2 origin, float scale, glm::vec2 windowPoints) {
  origin_ = origin;
  scale_ = scale;
  windowPoints_ = windowPoints;
}

// From window points to content pixels. With origin (0, 50) and scale 2, the point (100, 150)
// becomes (200, 200). startTyping() does the reverse, so the two must change together.
glm::vec2 Input::toContent(glm::vec2 p) const { return (p - origin_) * scale_; }

// Touch ids are the lowest free numbers, so the first finger, or the mouse, is touch 0.
int Input::freeTouchId() const {
  // With 0 and 2 taken this gives 1. An ended touch keeps its number until the next beginFrame(),
  // so a finger landing in the same frame gets another one.
  for (int id = 0;; ++id)
    if (std::none_of(touches_.begin(), touches_.end(), [&](const TouchEvent& t) { return t.id == id; })) return id;
}

// The pointer goes into touches_ and is good only until a touch is added or removed.
TouchEvent* Input::touch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchEvent& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::touchBegan(int id, glm::vec2 p, InputSource source) {
  TouchEvent t{id, TouchEvent::Phase::began, p};
  touches_.push_back(t);
  // Kept in order of id, so touch 0 comes first whenever it is there.
  std::sort(touches_.begin(), touches_.end(), [](const TouchEvent& a, const TouchEvent& b) { return a.id < b.id; });
  events_.push_back(t);
  lastSource_ = source;
}

void Input::touchMoved(int id, glm::vec2 p) {
  TouchEvent* t = touch(id);
  if (!t || t->position == p) return;
  t->position = p;
  // A touch that began this frame stays began in touches_, so code that looks only at the state
  // does not miss the start. The event list still gets the move.
  if (t->phase != TouchEvent::Phase::began) t->phase = TouchEvent::Phase::moved;
  events_.push_back(TouchEvent{id, TouchEvent::Phase::moved, p});
}

// Marks the touch but leaves it in touches_ for beginFrame() to remove. A touch that begins and
// ends within one frame shows as ended there, while events_ holds both steps.
void Input::touchEnded(int id, glm::vec2 p, bool canceled) {
  TouchEvent* t = touch(id);
  if (!t) return;
  t->position = p;
  t->phase = canceled ? TouchEvent::Phase::canceled : TouchEvent::Phase::ended;
  events_.push_back(*t);
}

void Input::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as fingers
      glm::vec2 p = toContent({float(e.button.x), float(e.button.y)});
      // Kept for events handled without a position of their own: the wheel, and buttons ended by a
      // loss of focus.
      pointer_ = p;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        // mouseTouch_ is the touch the left button drives, or -1 when it is up, so a second down
        // and an up without a down do nothing. With a finger already on the screen the mouse
        // becomes touch 1.
        if (down && mouseTouch_ < 0)
          touchBegan(mouseTouch_ = freeTouchId(), p, InputSource::mouse);
        else if (!down && mouseTouch_ >= 0)
          touchEnded(std::exchange(mouseTouch_, -1), p, false);
      } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
        int button = e.button.button == SDL_BUTTON_RIGHT ? 3 : 2;
        int mask = SDL_BUTTON(e.button.button);
        // Drops a press of a button already down and a release of one already up, such as a
        // release that arrives after focus was lost. The toggle below relies on that.
        if (down == bool(otherButtons_ & mask)) break;
        otherButtons_ ^= mask;
        events_.push_back(MouseEvent{down ? MouseEvent::Kind::otherDown : MouseEvent::Kind::otherUp, button, p, 0.f});
        mouseElement(button == 3 ? "right" : "middle", down);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      glm::vec2 p = toContent({float(e.motion.x), float(e.motion.y)});
      pointer_ = p;
      if (mouseTouch_ >= 0) touchMoved(mouseTouch_, p);
      for (int button : {3, 2})
        if (otherButtons_ & SDL_BUTTON(button == 3 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE))
          events_.push_back(MouseEvent{MouseEvent::Kind::otherMove, button, p, 0.f});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Undoes the flipped direction some systems report, so that positive stays away from the
      // user.
      float amount = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
      // A purely sideways turn has no vertical amount and is ignored.
      if (amount == 0.f) break;
      events_.push_back(MouseEvent{MouseEvent::Kind::wheel, 0, pointer_, amount});
      wheel_ += amount;
      // A turn of the wheel is a press and a release of its direction within the frame.
      mouseElement(amount > 0.f ? "wheel+" : "wheel-", true);
      mouseElement(amount > 0.f ? "wheel+" : "wheel-", false);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as 0..1 of the window. In a window of 400 by 800 points, (0.5,
      // 0.5) is the point (200, 400), which toContent() then maps like a mouse position.
      glm::vec2 p = toContent(glm::vec2(e.tfinger.x, e.tfinger.y) * windowPoints_);
      auto it =
          std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == e.tfinger.fingerId; });
      if (e.type == SDL_FINGERDOWN) {
        // A finger that is already known is not begun twice.
        if (it != fingers_.end()) break;
        int id = freeTouchId();
        fingers_.emplace_back(e.tfinger.fingerId, id);
        touchBegan(id, p, InputSource::touch);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION)
          touchMoved(it->second, p);
        else {
          // Uses the touch id in the entry, so it has to come before the erase.
          touchEnded(it->second, p, false);
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      // SDL has an empty name for keys it cannot name; these could not be bound.
      if (name.empty()) break;
      bool down = e.type == SDL_KEYDOWN;
      events_.push_back(KeyEvent{name, down, e.key.repeat != 0});
      // Repeats go to events_ but make no new press, so pressed holds for one frame however long
      // the key is down.
      if (down && !e.key.repeat) {
        addOnce(keys_.held, name);
        keys_.pressed.push_back(name);
        lastSource_ = InputSource::keyboard;
        for (const ActionMap& m : maps_)
          if (contains(m.elements, InputElement::key(name))) workedBy(m.action, InputSource::keyboard);
      } else if (!down && contains(keys_.held, name)) {
        erase(keys_.held, name);
        keys_.released.push_back(name);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      // A button let go in another window never comes back: what was held ends as canceled.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // touchEnded() changes entries but neither adds nor removes any, so the loop may call it.
        // Touches that have already ended keep their phase.
        for (TouchEvent& t : touches_)
          if (t.phase != TouchEvent::Phase::ended && t.phase != TouchEvent::Phase::canceled)
            touchEnded(t.id, t.position, true);
        // With these forgotten, a late release of the button or a finger finds nothing to end.
        mouseTouch_ = -1;
        fingers_.clear();
        for (int button : {3, 2})
          if (otherButtons_ & SDL_BUTTON(button == 3 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE)) {
            events_.push_back(MouseEvent{MouseEvent::Kind::otherUp, button, pointer_, 0.f});
            mouseElement(button == 3 ? "right" : "middle", false);
          }
        // Cleared after the loop, which still reads which buttons were down.
        otherButtons_ = 0;
      }
      break;
    case SDL_TEXTINPUT:
      events_.push_back(TextEvent{TextEvent::Kind::commit, e.text.text, 0});
      break;
    case SDL_TEXTEDITING:
      events_.push_back(TextEvent{TextEvent::Kind::composition, e.edit.text, e.edit.start});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int index = padIndex(e.cbutton.which);
      const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
      if (index >= 0 && name) padElement(padList_[index], index, name, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int index = padIndex(e.caxis.which);
      const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
      // The lowest raw value, -32768, would give slightly less than -1, hence the limit.
      if (index >= 0 && name) padAxis(padList_[index], index, name, std::max(-1.f, e.caxis.value / 32767.f));
      break;
    }
    default:
      break;
  }
}

// Takes the right and middle buttons and the wheel's two directions; the left button goes the way
// of touches. A wheel direction is never entered as held, as its release comes straight after, so
// it shows only in pressed and released.
void Input::mouseElement(std::string name, bool down) {
  lastSource_ = InputSource::mouse;
  if (down) {
    for (const ActionMap& m : maps_)
      if (contains(m.elements, InputElement::mouse(name))) workedBy(m.action, InputSource::mouse);
    mouse_.pressed.push_back(name);
    if (!name.starts_with("wheel")) addOnce(mouse_.held, std::move(name));
  } else {
    erase(mouse_.held, name);
    mouse_.released.push_back(std::move(name));
  }
}

// SDL's instance id stays with a pad while it is connected, but the index is its place in padList_
// and moves down when an earlier pad is removed. Gives -1 for a pad that is not open.
int Input::padIndex(int32_t instance) const {
  for (size_t i = 0; i < padList_.size(); ++i)
    if (padList_[i].instance == instance) return int(i);
  return -1;
}

void Input::padAdded(int deviceIndex) {
  // An added event carries a device index, unlike the other pad events handled here, which carry
  // the instance id, so it is translated first.
  if (padIndex(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;  // opened before its event came
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  padList_.push_back(Pad{instance, controller, padName(controller), {}, {}});
  ++padChanges_;
}

void Input::padRemoved(int32_t instance) {
  int index = padIndex(instance);
  if (index < 0) return;
  Pad& pad = padList_[index];
  // Lets go of everything the pad held, so no action stays down after it is unplugged. The loop
  // runs over a copy because padElement() erases from pad.held.
  for (const std::string& held : std::vector<std::string>(pad.held)) padElement(pad, index, held, false);
  SDL_GameControllerClose(pad.controller);
  padList_.erase(padList_.begin() + index);
  ++padChanges_;
}

void Input::padElement(Pad& pad, int index, const std::string& name, bool down) {
  if (down == contains(pad.held, name)) return;
  events_.push_back(PadEvent{name, down, index});
  if (down) {
    pad.held.push_back(name);
    pads_.pressed.push_back(name);
    lastSource_ = InputSource::pad;
    for (const ActionMap& m : maps_)
      if (contains(m.elements, InputElement::pad(name))) workedBy(m.action, InputSource::pad);
  } else {
    erase(pad.held, name);
    pads_.released.push_back(name);
  }
}

// Stores the exact value for value() and axis(), then works the two halves as buttons. When leftx
// jumps from 0.8 to -0.8, "leftx+" has depth -0.8 and is let go, and "leftx-" has depth 0.8 and is
// pressed. A depth between 0.35 and 0.5 leaves a half as it was.
void Input::padAxis(Pad& pad, int index, const std::string& axis, float value) {
  auto it = std::find_if(pad.axes.begin(), pad.axes.end(), [&](const auto& a) { return a.first == axis; });
  if (it == pad.axes.end()) it = pad.axes.insert(pad.axes.end(), {axis, 0.f});
  it->second = value;
  for (float sign : {1.f, -1.f}) {
    std::string half = axis + (sign > 0 ? "+" : "-");
    bool wasDown = contains(pad.held, half);
    float depth = value * sign;
    if (!wasDown && depth > axisDown)
      padElement(pad, index, half, true);
    else if (wasDown && depth < axisUp)
      padElement(pad, index, half, false);
  }
}

std::vector<std::string> Input::padNames() const {
  std::vector<std::string> names;
  for (const Pad& pad : padList_) names.push_back(pad.name);
  return names;
}

// The three key questions look at the raw key: neither disabled categories nor typing hold them
// back.
bool Input::keyHeld(std::string_view key) const { return contains(keys_.held, key); }
bool Input::keyPressed(std::string_view key) const { return contains(keys_.pressed, key); }
bool Input::keyReleased(std::string_view key) const { return contains(keys_.released, key); }

// While typing, "X" or "Space" does not work an action, but "Escape" still does.
bool Input::counts(const InputElement& e) const {
  return !(typing_ && e.device == InputElement::Device::keyboard && typesText(e.name));
}

const Input::Edges& Input::edges(InputElement::Device device) const {
  switch (device) {
    case InputElement::Device::keyboard:
      return keys_;
    case InputElement::Device::mouse:
      return mouse_;
    default:
      return pads_;
  }
}

bool Input::elementHeld(const InputElement& e) const {
  if (e.device == InputElement::Device::keyboard) return keyHeld(e.name);
  if (e.device == InputElement::Device::mouse) return contains(mouse_.held, e.name);
  // Held on one pad is enough.
  return std::any_of(padList_.begin(), padList_.end(), [&](const Pad& p) { return contains(p.held, e.name); });
}

bool Input::elementPressed(const InputElement& e) const { return contains(edges(e.device).pressed, e.name); }

bool Input::elementReleased(const InputElement& e) const { return contains(edges(e.device).released, e.name); }

// A whole axis, signed, from the pad that leans it furthest; any other element as value gives it.
float Input::elementAxis(const InputElement& e) const {
  // Several turns in one frame add up in wheel_, so three notches up would be 3; the clamp keeps
  // the answer in the range of a stick.
  if (e.device == InputElement::Device::mouse && e.name == "wheel") return std::clamp(wheel_, -1.f, 1.f);
  if (e.device != InputElement::Device::pad || e.name.ends_with('+') || e.name.ends_with('-')) return elementValue(e);
  float best = 0.f;
  // The comparison is by size, so with two pads at 0.3 and -0.7 the answer is -0.7.
  for (const Pad& p : padList_)
    for (const auto& [name, value] : p.axes)
      if (name == e.name && std::abs(value) > std::abs(best)) best = value;
  return best;
}

float Input::elementValue(const InputElement& e) const {
  // For the wheel and for whole axes the size comes from elementAxis(), which answers both without
  // calling back here.
  if (e.device == InputElement::Device::mouse && e.name == "wheel") return std::abs(elementAxis(e));
  if (e.device == InputElement::Device::pad &&
      SDL_GameControllerGetAxisFromString(e.name.c_str()) != SDL_CONTROLLER_AXIS_INVALID)
    return std::abs(elementAxis(e));
  if (e.device == InputElement::Device::pad && (e.name.ends_with('+') || e.name.ends_with('-'))) {
    std::string_view axis(e.name.data(), e.name.size() - 1);
    // Starts at 0, so the half that is not leaned gives 0: with leftx at -0.6, "leftx-" gives 0.6
    // and "leftx+" gives 0. No threshold applies, so a light lean counts here before it counts as
    // a press.
    float sign = e.name.back() == '+' ? 1.f : -1.f, best = 0.f;
    for (const Pad& p : padList_)
      for (const auto& [name, value] : p.axes)
        if (name == axis) best = std::max(best, value * sign);
    return best;
  }
  // Pressed is asked as well, so a tap that began and ended within the frame still gives 1.
  return elementHeld(e) || elementPressed(e) ? 1.f : 0.f;
}

// Runs test on the elements bound to the action until one returns true. An action name may appear
// in several categories, and those that are enabled all take part. A test that keeps returning
// false sees every element, which value() and axis() use to find the largest.
template <class F>
bool Input::anyBound(std::string_view action, F&& test) const {
  for (const ActionMap& m : maps_)
    if (m.action == action && categoryEnabled(m.category))
      for (const InputElement& e : m.elements)
        if (counts(e) && test(e)) return true;
  return false;
}

bool Input::pressed(std::string_view action) const {
  return anyBound(action, [&](const InputElement& e) { return elementPressed(e); });
}

bool Input::held(std::string_view action) const {
  // A tap shorter than a frame is no longer in the held list, but its press still makes the action
  // held for that frame.
  return anyBound(action, [&](const InputElement& e) { return elementHeld(e) || elementPressed(e); });
}

bool Input::released(std::string_view action) const {
  // An action ends only when the last element working it is let go: with "X" and the pad's "a"
  // both down, releasing "X" alone is not a release.
  return anyBound(action, [&](const InputElement& e) { return elementReleased(e); }) &&
         !anyBound(action, [&](const InputElement& e) { return elementHeld(e); });
}

float Input::value(std::string_view action) const {
  float best = 0.f;
  anyBound(action, [&](const InputElement& e) {
    best = std::max(best, elementValue(e));
    return false;
  });
  return best;
}

float Input::axis(std::string_view action) const {
  float best = 0.f;
  anyBound(action, [&](const InputElement& e) {
    float v = elementAxis(e);
    // Keeps the sign of the furthest lean; on a tie the element bound first wins.
    if (std::abs(v) > std::abs(best)) best = v;
    return false;
  });
  return best;
}

// The device that last pressed an element of the action, or none if nothing has since setMaps().
// Disabled categories are recorded too, as handle() does not look at them.
InputSource Input::source(std::string_view action) const {
  for (const auto& [name, source] : sources_)
    if (name == action) return source;
  return InputSource::none;
}

void Input::workedBy(const std::string& action, InputSource source) {
  for (auto& [name, last] : sources_)
    if (name == action) {
      last = source;
      return;
    }
  sources_.emplace_back(action, source);
}

// Replaces the defaults and starts the working maps from them. Sources are forgotten, since they
// belong to the old actions.
void Input::setMaps(std::vector<ActionMap> maps) {
  defaults_ = std::move(maps);
  maps_ = defaults_;
  sources_.clear();
  applyStored();
}

// The pointer goes into maps_ and is lost when the maps are replaced, as setMaps(),
// usePreferences() and resetBindings() do.
const ActionMap* Input::map(std::string_view category, std::string_view action) const {
  for (const ActionMap& m : maps_)
    if (m.category == category && m.action == action) return &m;
  return nullptr;
}

// The list names the categories that are off, so one never mentioned here is enabled.
void Input::enableCategory(std::string_view category, bool on) {
  if (on)
    erase(disabled_, category);
  else
    addOnce(disabled_, std::string(category));
}

bool Input::categoryEnabled(std::string_view category) const { return !contains(disabled_, category); }

// Goes back to the defaults first, so bindings from an earlier store do not stay behind. The
// pointer is kept and not owned, so the preferences must outlive their use here; null leaves the
// defaults and turns saving off.
void Input::usePreferences(Preferences* preferences) {
  preferences_ = preferences;
  maps_ = defaults_;
  applyStored();
}

// The store holds only what differs from the defaults, as one JSON object from
// "category/action" to a list of elements. What no longer names a rebindable action, or names
// an element SDL does not know, is passed over.
void Input::applyStored() {
  if (!preferences_) return;
  // Exceptions are turned off, so broken text comes back as a discarded value, which the next
  // check turns away and the defaults stay.
  auto json = nlohmann::json::parse(preferences_->getString(bindingsKey, "{}"), nullptr, false);
  if (!json.is_object()) return;
  for (ActionMap& m : maps_) {
    auto it = json.find(m.category + "/" + m.action);
    if (!m.assignable || it == json.end() || !it->is_array()) continue;
    std::vector<InputElement> elements;
    for (const auto& item : *it)
      if (item.is_string())
        if (auto e = InputElement::parse(item.get<std::string>())) elements.push_back(*e);
    // The stored list replaces the default one as a whole. An entry such as "game/jump": ["key:X",
    // "pad:a"] leaves just those two, and an empty list leaves the action unbound.
    m.elements = std::move(elements);
  }
}

void Input::store() const {
  if (!preferences_) return;
  nlohmann::json json = nlohmann::json::object();
  for (size_t i = 0; i < maps_.size(); ++i) {
    // Compares by index, which works because maps_ and defaults_ keep the same order. The text is
    // built anew each time, so a stored entry for an action the maps lack is dropped at the next
    // save.
    if (maps_[i].elements == defaults_[i].elements) continue;
    auto& list = json[maps_[i].category + "/" + maps_[i].action] = nlohmann::json::array();
    for (const InputElement& e : maps_[i].elements) list.push_back(e.text());
  }
  // With nothing changed the key is removed, so later changes to the defaults reach the player.
  if (json.empty())
    preferences_->remove(bindingsKey);
  else
    preferences_->setString(bindingsKey, json.dump());
}

// Replaces the whole list of one action and saves at once. A single invalid element refuses the
// call and changes nothing; an empty list is allowed and unbinds the action.
bool Input::rebind(std::string_view category, std::string_view action, std::vector<InputElement> elements) {
  auto it = std::find_if(maps_.begin(), maps_.end(),
                         [&](const ActionMap& m) { return m.category == category && m.action == action; });
  if (it == maps_.end() || !it->assignable) return false;
  if (!std::all_of(elements.begin(), elements.end(), [](const InputElement& e) { return e.valid(); })) return false;
  it->elements = std::move(elements);
  store();
  return true;
}

void Input::resetBindings() {
  maps_ = defaults_;
  // The maps now equal the defaults, so this removes the saved text.
  store();
}

// One row for each rebindable action of the category, in the order of the maps, with its elements
// sorted by device and given by their display names.
std::vector<BindingRow> Input::bindingRows(std::string_view category) const {
  std::vector<BindingRow> rows;
  for (const ActionMap& m : maps_) {
    if (m.category != category || !m.assignable) continue;
    BindingRow& row = rows.emplace_back(BindingRow{m.action, {}, {}});
    for (const InputElement& e : m.elements)
      (e.device == InputElement::Device::keyboard ? row.keys
       : e.device == InputElement::Device::pad    ? row.pad
                                                  : row.mouse)
          .push_back(e.displayName());
  }
  return rows;
}

// The earliest key or pad press of this frame. Key repeats do not count and the mouse is not
// looked at. Axis halves come as pad events, so pushing a stick can give "leftx+".
std::optional<InputElement> Input::firstPressed() const {
  for (const InputEvent& event : events_) {
    if (auto* k = std::get_if<KeyEvent>(&event); k && k->down && !k->repeat) return InputElement::key(k->key);
    if (auto* p = std::get_if<PadEvent>(&event); p && p->down) return InputElement::pad(p->button);
  }
  return std::nullopt;
}

void Input::startTyping(glm::vec4 area) {
  typing_ = true;
  // Takes x, y, width and height in content pixels and turns them back into window points for SDL.
  // With origin (0, 50) and scale 2, (200, 200, 100, 40) becomes (100, 150, 50, 20); the origin
  // moves the corner but not the size.
  SDL_Rect r{int(area.x / scale_ + origin_.x), int(area.y / scale_ + origin_.y), int(area.z / scale_),
             int(area.w / scale_)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void Input::stopTyping() {
  typing_ = false;
  SDL_StopTextInput();
}

void Input::showPointer(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine
