/*
 * Shows the current key and pad bindings in an overlay opened from the pause menu, with one tab
 * for the keyboard and one for the pad. Opening it, or a change of pads while it is open, rereads
 * the bindings and rewrites both pictures, so a tab only switches which one is visible. Actions
 * without a message number are left out of both. The open flag falls as soon as hiding begins,
 * before the fade has ended, and from then on the overlay no longer reacts to the pad or the back
 * button.
 */
#include "account/keyPanel.h"

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "maker/screenParts.h"
#include "account/remap.h"

namespace zmk {
namespace {

using makerUi::setActive;
using makerUi::setText;

constexpr float fadeSeconds = 0.15f;
constexpr const char* category = "Default";
constexpr const char* rowsPath = "card/keyboard/rows";
constexpr const char* rowTemplate = "account/keyBindRow";
constexpr const char* capTemplate = "account/keybtn";

struct slotOf {
  std::string_view button, slot;
};
// Pads name the same position differently, so several names share a slot: "Cross" and "A" both
// lead to slot "a", "Share" and "Back" to "select".
constexpr slotOf padSlots[] = {
    {"D-Pad Up", "lpadUP"},
    {"D-Pad Down", "lpadDOWN"},
    {"D-Pad Right", "lpadRIGHT"},
    {"D-Pad Left", "lpadLEFT"},
    {"Cross", "a"},
    {"A", "a"},
    {"Circle", "b"},
    {"B", "b"},
    {"Triangle", "y"},
    {"Y", "y"},
    {"Square", "x"},
    {"X", "x"},
    {"Right Stick Button", "rstick2"},
    {"Left Stick Button", "lstick2"},
    {"L1", "lb"},
    {"Left Shoulder", "lb"},
    {"L", "lb"},
    {"R1", "rb"},
    {"Right Shoulder", "rb"},
    {"R", "rb"},
    {"Share", "select"},
    {"Back", "select"},
    {"Select", "select"},
    {"Options", "pause"},
    {"Start", "pause"},
};
constexpr std::string_view allSlots[] = {"lt",     "rt",      "lstick1", "rstick1",  "lstick2",   "lb",
                                         "rb",     "rstick2", "lpadUP",  "lpadDOWN", "lpadRIGHT", "lpadLEFT",
                                         "select", "pause",   "y",       "b",        "a",         "x"};
struct arrowOf {
  std::string_view slot, arrow;
};
constexpr arrowOf arrows[] = {{"lpadUP", "↑ "}, {"lpadDOWN", "↓ "}, {"lpadRIGHT", "→ "}, {"lpadLEFT", "← "}};
// The review edition writes the arrow keys as its own characters.
struct reviewName {
  std::string_view key, shown;
};
constexpr reviewName reviewArrows[] = {
    {"Up Arrow", "上"}, {"Down Arrow", "下"}, {"Left Arrow", "左"}, {"Right Arrow", "右"}};

// Only the four arrow keys are rewritten, and only in that edition; other key names pass through
// unchanged.
std::string capName(const std::string& key) {
  if (GM::CHINESEREVIEW)
    for (const reviewName& r : reviewArrows)
      if (r.key == key) return std::string(r.shown);
  return key;
}

std::string label(std::string_view action) {
  // A message number of 0 means the action has no text, which gives an empty label.
  int m = actionMessage(action);
  return m ? GM::text(m) : std::string();
}

void clearChildren(engine::Object& parent) {
  // Copied first, so that destroying the children cannot upset the loop over them.
  std::vector<engine::Object*> children = parent.children();
  for (engine::Object* c : children) c->destroy();
}

}  // namespace

std::optional<std::string_view> padSlot(std::string_view button) {
  for (const slotOf& s : padSlots)
    if (s.button == button) return s.slot;
  // A button without a slot gives no value, and showMapPad passes over it.
  return std::nullopt;
}

// Slot "lpadUP" with the action "Jump" gives "↑ Jump"; a slot outside the arrow table gives plain
// "Jump".
std::string padSlotLabel(std::string_view slot, const std::string& action) {
  for (const arrowOf& a : arrows)
    if (a.slot == slot) return std::string(a.arrow) + action;
  return action;
}

padTitle padTitleFor(const std::string& padName) {
  padTitle t;
  // A longer name that contains "XInput", such as "XInput Gamepad 1", is judged as "XInput", while
  // the title still shows the full name.
  std::string name = padName.find("XInput") != std::string::npos ? "XInput" : padName;
  if (name == "Sony DualShock 4" || name == "Sony DualShock 3" || name == "XInput") {
    t.shown = padName;
    t.supportedStick = true;
  } else {
    t.shown = padName + "\n(" + GM::text(msg::padNotSupported) + ")";
  }
  // Comes last so that it empties either form of the title; supportedStick keeps its value.
  if (GM::CHINESEREVIEW) t.shown.clear();
  return t;
}

void keyPanel::awake() {
  engine::Object& o = object();
  makerUi::bindClick(o, "card/close", [this] { hide(); });
  makerUi::bindClick(o, "card/tabs/keyboard", [this] { showKeyboard(); });
  makerUi::bindClick(o, "card/tabs/controller", [this] { showCotroller(); });
  o.setActive(false);
}

void keyPanel::setLabels() {
  engine::Object& o = object();
  setText(o, "card/title", GM::text(msg::settingKeys));
  setText(o, "card/tabs/keyboard/Text", GM::text(msg::keysKeyboard));
  setText(o, "card/tabs/controller/Text", GM::text(msg::keysPad));
  setText(o, "card/keyboard/mouse/l/tx", GM::text(msg::actionAttack));
  setText(o, "card/keyboard/mouse/r/tx", GM::text(msg::actionDefend));
  setText(o, "card/keyboard/mouse/wheel/tx",
          GM::text(msg::mouseWheel) + "\n" + GM::text(msg::mouseWheelClick) + GM::text(msg::actionUseItem));
}

void keyPanel::setView() {
  setLabels();
  engine::Input* in = services::input;
  engine::Object& o = object();
  // Remembered so that update can tell by comparison whether a pad came or went since this view
  // was made.
  if (in) padChanges_ = in->padChanges();
  // The slots are emptied first because showMapPad writes only those with a binding; the others
  // would keep the text of an earlier pad or binding.
  for (std::string_view slot : allSlots) setText(o, "card/controller/" + std::string(slot), "");
  setText(o, "card/controller/name", GM::text(msg::noPad));
  if (!in) return;
  showMapKeyboard(*in);
  engine::releaseUnusedResources(scene());
  std::vector<std::string> pads = in->padNames();
  connectedController = !pads.empty();
  if (!connectedController) return;
  // With several pads connected, the first one alone decides the title and whether the trigger and
  // stick texts appear.
  padTitle title = padTitleFor(pads.front());
  supportedStick = title.supportedStick;
  setText(o, "card/controller/name", title.shown);
  showMapPad(*in);
}

void keyPanel::showMapKeyboard(engine::Input& in) {
  engine::Object* rows = object().find(rowsPath);
  if (!rows) return;
  clearChildren(*rows);
  for (const engine::BindingRow& r : in.bindingRows(category)) {
    if (!actionMessage(r.action)) continue;
    engine::Object* row = scene().instantiate(rowTemplate, rows);
    if (!row) return;
    row->setName(r.action);
    setText(*row, "text", label(r.action));
    engine::Object* grid = row->find("grid");
    // A row without a grid keeps its label and simply gets no key caps.
    if (!grid) continue;
    for (size_t i = 0; i < r.keys.size(); ++i)
      if (engine::Object* cap = scene().instantiate(capTemplate, grid)) {
        cap->setName("key" + std::to_string(i));
        setText(*cap, "keytx", capName(r.keys[i]));
      }
  }
}

// Each button the picture has a slot for shows the action on it; of two actions on one slot
// the later one stays.
void keyPanel::showMapPad(engine::Input& in) {
  engine::Object& o = object();
  // These four texts are fixed and not read from the bindings, so they are written only for a pad
  // known to fit the picture.
  if (supportedStick) {
    setText(o, "card/controller/lt", GM::text(msg::padLeftTrigger) + GM::text(msg::actionPreviousItem));
    setText(o, "card/controller/rt", GM::text(msg::padRightTrigger) + GM::text(msg::actionNextItem));
    setText(o, "card/controller/lstick1", GM::text(msg::padLeftStick));
    setText(o, "card/controller/rstick1", GM::text(msg::padRightStick));
  }
  for (const engine::BindingRow& r : in.bindingRows(category)) {
    if (!actionMessage(r.action)) continue;
    for (const std::string& button : r.pad)
      if (auto slot = padSlot(button))
        setText(o, "card/controller/" + std::string(*slot), padSlotLabel(*slot, label(r.action)));
  }
}

void keyPanel::showPause() {
  // Has to run before the choice of tab, since it finds out whether a pad is connected. The pad
  // tab opens first only when the player is also in controller mode.
  setView();
  auto* ic = makerUi::component<inputController>(scene(), "inputController");
  if (ic && ic->cotrollerMode && connectedController)
    showCotroller();
  else
    showKeyboard();
  open_ = true;
  engine::Object& o = object();
  o.setActive(true);
  if (auto* group = o.get<engine::ui::Group>()) group->setAlpha(0.f);
  // A fade-out left over from hide must stop here, or its end would switch the overlay off again
  // just after it opened.
  scene().tweens().cancel(o);
  // Runs on real time, so a game clock halted by the pause does not hold up the fade.
  scene().tweens().alpha(o, 1.f, fadeSeconds).realTime();
  if (ic)
    if (engine::Object* close = o.find("card/close")) {
      // The selection is set before moveCursor is called, so that the cursor goes to the close
      // button.
      ic->nowSelectedBtn = close;
      ic->moveCursor();
    }
}

void keyPanel::click() {
  services::se(se::toggle);
  if (auto* ic = makerUi::component<inputController>(scene(), "inputController")) ic->moveCursor();
}

void keyPanel::colourTabs(bool keyboard) {
  makerUi::tint(object(), "card/tabs/keyboard", keyboard ? GM::COL_BLUE : GM::COL_GRAY);
  makerUi::tint(object(), "card/tabs/controller", keyboard ? GM::COL_GRAY : GM::COL_BLUE);
}

void keyPanel::showKeyboard() {
  click();
  setActive(object(), "card/controller", false);
  setActive(object(), "card/keyboard", true);
  colourTabs(true);
}

void keyPanel::showCotroller() {
  click();
  // The click comes before this test, so without a pad the tap still sounds but the picture and
  // the tab colours stay as they are.
  if (!connectedController) return;
  setActive(object(), "card/controller", true);
  setActive(object(), "card/keyboard", false);
  colourTabs(false);
}

void keyPanel::hide() {
  // A second call during the fade-out ends here, so the fade is not started over and the focus is
  // not moved twice.
  if (!open_) return;
  open_ = false;
  engine::Object& o = object();
  // Both pictures vanish at once, and only the rest of the overlay fades. The next showPause
  // switches the right one on again.
  setActive(o, "card/controller", false);
  setActive(o, "card/keyboard", false);
  // Tells at the end of the fade whether the object still exists; hideDone would otherwise run on
  // a panel that is gone.
  engine::Handle<engine::Object> self = &o;
  scene().tweens().cancel(o);
  scene().tweens().alpha(o, 0.f, fadeSeconds).realTime().onComplete([this, self] {
    if (self) hideDone();
  });
  // The focus goes back to the pause menu under the overlay.
  if (auto* ic = makerUi::component<inputController>(scene(), "inputController"))
    if (engine::Object* pause = scene().find("gameCanvas/pausePanel/keysButton")) {
      ic->nowSelectedBtn = pause;
      ic->moveCursor();
    }
}

// Switches the overlay off within the call, with no fade and without giving the focus back to the
// pause menu.
void keyPanel::hideImmidiate() {
  open_ = false;
  hideDone();
}

void keyPanel::hideDone() { object().setActive(false); }

void keyPanel::update() {
  // While closed or fading out, the overlay neither follows the pads nor asks for the back button.
  if (!open_) return;
  // A pad that comes or goes while the overlay shows changes both pictures at once; the one
  // shown stays, so a pad that left leaves its picture empty under "No pad connected".
  if (engine::Input* in = services::input; in && in->padChanges() != padChanges_) setView();
  if (services::backReleased()) hide();
}

bool keyPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<keyPanel> table{
      {"showPause", &keyPanel::showPause},
      {"hideKeyPanel", &keyPanel::hide},
      {"hideImmidiate", &keyPanel::hideImmidiate},
  };
  return table.call(*this, name, arg);
}

}  // namespace zmk
