/*
 * Each row's number is the one key that ties the view together: it is the position in actions_,
 * the number in the child's name "row0", "row1" and so on, and the argument of the row's button.
 * setView rebuilds actions_ from the input's bindings, clickRow stores a number in waitRow_, and
 * update watches for the press and hands the new list to the input. Nothing is cached beyond the
 * names, so after a change of bindings setView has to run again before the rows show it.
 */
#include "account/remap.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "maker/screenParts.h"
#include "account/keyPanel.h"

namespace zmk {
namespace {

using makerUi::setActive;

constexpr const char* rowTemplate = "screens/account/keyRow";
constexpr const char* listPath = "list/content";

struct actionLabel {
  std::string_view action;
  int message;
};
// Names are compared exactly, capitals and spaces included. An action missing here gets no row, so
// this table also decides what a player can rebind on this screen.
constexpr actionLabel btnNames[] = {
    {"ATTACK", msg::actionAttack},
    {"DEFENCE", msg::actionDefend},
    {"NEXT ITEM", msg::actionNextItem},
    {"PREV ITEM", msg::actionPreviousItem},
    {"USE ITEM", msg::actionUseItem},
    {"VIEW MODE", msg::actionViewMode},
    {"BIRDVIEW", msg::actionBirdView},
    {"ARROW", msg::partArrow},
    {"BOM", msg::partBomb},
    {"BOX", msg::partItemBox},
    {"WAND", msg::partWand},
    {"PAUSE", msg::actionPause},
    {"DASH", msg::actionDash},
    {"3DMODE", msg::action3dView},
    {"UP", msg::actionUp},
    {"DOWN", msg::actionDown},
    {"RIGHT", msg::actionRight},
    {"LEFT", msg::actionLeft},
};

// The first bindings by their names, as many as the cap has room for.
std::string joined(const std::vector<std::string>& names, size_t most) {
  // With most at 2, three names A, B and C give "A  B"; an action without bindings gives "-".
  std::string out;
  for (size_t i = 0; i < names.size() && i < most; ++i) out += (out.empty() ? "" : "  ") + names[i];
  return out.empty() ? "-" : out;
}

}  // namespace

int actionMessage(std::string_view action) {
  for (const actionLabel& l : btnNames)
    if (l.action == action) return l.message;
  return 0;
}

std::vector<engine::InputElement> reboundElements(const engine::Input& input, std::string_view action,
                                                  const engine::InputElement& pressed) {
  // A mouse press is refused as well as an invalid one. The empty result tells update to leave the
  // binding as it stands.
  const engine::ActionMap* map = input.map(remap::category, action);
  if (!map || !map->assignable || !pressed.valid() || pressed.device == engine::InputElement::Device::mouse) return {};
  std::vector<engine::InputElement> out;
  // Elements of other devices stay in their order. With keys Z and X and one pad button bound,
  // pressing C leaves C and the pad button: both old keys go, and the new element stands first.
  for (const engine::InputElement& e : map->elements)
    if (e.device != pressed.device) out.push_back(e);
  out.insert(out.begin(), pressed);
  return out;
}

engine::Input* remap::input() const { return services::input; }

void remap::showStart(std::function<void()> closed) {
  closed_ = std::move(closed);
  waitRow_ = -1;
  open_ = true;
  object().setActive(true);
  makerUi::bindClick(object(), "foot/reset", [this] { clickResetKeys(); });
  makerUi::bindClick(object(), "foot/close", [this] { hideStart(); });
  // Before the first setView actions_ is empty, so setText names no rows then; setView writes the
  // row names itself.
  setText();
  setView();
  // Row 0 can be looked up only after setView has created it; with no row the cursor stays where
  // it was.
  if (engine::Object* grid = object().find(listPath))
    if (engine::Object* first = grid->child("row0"))
      if (auto* ic = makerUi::component<inputController>(scene(), "inputController")) {
        ic->nowSelectedBtn = first;
        ic->moveCursor();
      }
}

void remap::hideStart() {
  // A second call does nothing, so the callback runs once for each opening.
  if (!open_) return;
  open_ = false;
  waitRow_ = -1;
  object().setActive(false);
  // Runs last, when the view is already hidden and counts as closed.
  if (closed_) closed_();
}

void remap::setText() {
  makerUi::setText(object(), "header/title", GM::text(msg::settingKeys));
  makerUi::setText(object(), "hint", GM::text(msg::keysHint));
  makerUi::setText(object(), "foot/reset/Text", GM::text(msg::keysReset));
  makerUi::setText(object(), "foot/close/Text", GM::text(msg::close));
  makerUi::setText(object(), "heads/keys", GM::text(msg::keysKeyboard));
  makerUi::setText(object(), "heads/pad", GM::text(msg::keysPad));
  // Renews the text of a prompt that is standing, so that it matches the other texts just set.
  if (waiting()) showPrompt();
  if (engine::Object* grid = object().find(listPath))
    for (size_t i = 0; i < actions_.size(); ++i)
      if (engine::Object* row = grid->child("row" + std::to_string(i))) {
        int m = actionMessage(actions_[i]);
        makerUi::setText(*row, "name", m ? GM::text(m) : actions_[i]);
      }
}

// The rows, rebuilt from the input's bindings; the pad's name over them.
void remap::setView() {
  engine::Input* in = input();
  engine::Object* grid = object().find(listPath);
  if (!in || !grid) return;
  // Taken before the rows are rebuilt; update compares against this count and calls setView again
  // when a pad comes or goes.
  padChanges_ = in->padChanges();
  std::vector<engine::BindingRow> rows = in->bindingRows(category);
  actions_.clear();
  size_t n = 0;
  for (const engine::BindingRow& r : rows) {
    // Skipped actions do not advance n, so the numbers have no gaps: when the second of three
    // bindings has no label, the third becomes row1.
    if (!actionMessage(r.action)) continue;
    std::string name = "row" + std::to_string(n);
    engine::Object* row = grid->child(name);
    // Rows from an earlier call are reused by name, and only their texts change.
    if (!row) {
      row = scene().instantiate(rowTemplate, grid);
      if (!row) return;
      row->setName(name);
      if (auto* button = row->get<engine::ui::Button>()) button->argument = static_cast<int>(n);
    }
    makerUi::setText(*row, "name", GM::text(actionMessage(r.action)));
    // The columns have room for two keys and one pad button; further bindings still work but are
    // not listed.
    makerUi::setText(*row, "keys", joined(r.keys, 2));
    makerUi::setText(*row, "pad", joined(r.pad, 1));
    actions_.push_back(r.action);
    ++n;
  }
  std::vector<std::string> pads = in->padNames();
  connectedController = !pads.empty();
  // The pad's name as the key overlay shows it: a pad of an unknown kind says so, and the
  // review edition shows none.
  makerUi::setText(object(), "controllerTx",
                   connectedController ? padTitleFor(pads.front()).shown : GM::text(msg::noPad));
}

void remap::showPrompt() {
  if (waitRow_ < 0 || waitRow_ >= static_cast<int>(actions_.size())) return;
  int m = actionMessage(actions_[static_cast<size_t>(waitRow_)]);
  makerUi::setText(object(), "prompt/tx", GM::text(msg::keysPress) + "\n<color=#106af1>" + GM::text(m) + "</color>");
}

void remap::clickRow(int row) {
  // While a wait is on, other rows cannot be chosen, so waitRow_ keeps the action the prompt
  // names.
  if (row < 0 || row >= static_cast<int>(actions_.size()) || waiting()) return;
  services::se(se::toggle);
  waitRow_ = row;
  armed_ = false;
  setActive(object(), "prompt", true);
  showPrompt();
}

void remap::clickResetKeys() {
  if (engine::Input* in = input()) in->resetBindings();
  services::se(se::toggle);
  // The rows hold plain text, so they show the reset bindings only once rebuilt.
  setView();
}

void remap::update() {
  if (!open_) return;
  engine::Input* in = input();
  if (!in) return;
  if (in->padChanges() != padChanges_) setView();
  if (waiting()) {
    // The press that chose the row is not the new binding.
    if (!armed_) {
      // clickRow clears armed_, the next update only sets it, and the update after that is the
      // first to read a press.
      armed_ = true;
      return;
    }
    std::optional<engine::InputElement> pressed = in->firstPressed();
    if (!pressed) return;
    const std::string action = actions_[static_cast<size_t>(waitRow_)];
    // Checked before any rebinding, so the Escape key itself cannot be bound here.
    bool giveUp = pressed->device == engine::InputElement::Device::keyboard && pressed->name == "Escape";
    if (!giveUp) {
      std::vector<engine::InputElement> elements = reboundElements(*in, action, *pressed);
      // When reboundElements returns nothing or the input refuses the list, no sound plays, yet
      // the wait still ends and the player has to choose the row again.
      if (!elements.empty() && in->rebind(category, action, elements)) services::se(se::toggle);
    }
    waitRow_ = -1;
    setActive(object(), "prompt", false);
    setView();
    return;
  }
  if (in->keyReleased("Escape") || in->released("CANCEL")) hideStart();
}

bool remap::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<remap> table{
      {"clickRow", &remap::clickRow},
      {"clickResetKeys", &remap::clickResetKeys},
      {"closeKeys", &remap::hideStart},
  };
  return table.call(*this, name, arg);
}

}  // namespace zmk
