// The default bindings of the game's named actions, in the two map categories.
#include "engine/input/input.h"
#include "app/common/input.h"

namespace zmk {
namespace {

using engine::InputElement;

engine::ActionMap action(std::string category, std::string name, std::vector<std::string> keys,
                         std::vector<std::string> pad) {
  engine::ActionMap m{std::move(category), std::move(name), {}, true};
  for (auto& k : keys) m.elements.push_back(InputElement::key(std::move(k)));
  for (auto& p : pad) m.elements.push_back(InputElement::pad(std::move(p)));
  return m;
}

}  // namespace

std::vector<engine::ActionMap> defaultInputMaps() {
  const std::string play = "Default", menu = "MENU";
  return {
      action(play, "UP", {"Up", "W"}, {"dpup", "lefty-"}),
      action(play, "DOWN", {"Down", "S"}, {"dpdown", "lefty+"}),
      action(play, "LEFT", {"Left", "A"}, {"dpleft", "leftx-"}),
      action(play, "RIGHT", {"Right", "D"}, {"dpright", "leftx+"}),
      // The left stick as whole axes; the vertical one keeps the pad's sign (down is positive).
      action(play, "LHORIZON", {}, {"leftx"}),
      action(play, "LVIRTICAL", {}, {"lefty"}),
      action(play, "ATTACK", {"X", "Space"}, {"a"}),
      action(play, "DEFENCE", {"Z"}, {"b"}),
      action(play, "DASH", {"Left Shift", "Right Shift"}, {"rightshoulder"}),
      action(play, "ARROW", {"C"}, {"x"}),
      action(play, "BOM", {"V"}, {}),
      action(play, "BOX", {"B"}, {}),
      action(play, "WAND", {"N"}, {}),
      action(play, "USE ITEM", {"E"}, {"y"}),
      action(play, "NEXT ITEM", {"R"}, {}),
      action(play, "PREV ITEM", {"Q"}, {"leftshoulder"}),
      action(play, "BIRDVIEW", {"Tab"}, {"back"}),
      action(play, "3DMODE", {"F"}, {"rightstick"}),
      action(play, "VIEW MODE", {"G"}, {"leftstick"}),
      action(play, "PAUSE", {"Escape", "P"}, {"start"}),
      // Item choice by the triggers or the wheel, as the pad picture labels them (the left
      // shoulder chooses too; the right one dashes), and the view's look-ahead on the right stick.
      action(play, "RTRIGER", {}, {"righttrigger+"}),
      action(play, "LTRIGER", {}, {"lefttrigger+"}),
      {play, "MOUSEWHEEL", {engine::InputElement::mouse("wheel")}, false},
      action(play, "RHORIZON", {}, {"rightx"}),
      action(play, "RVIRTICAL", {}, {"righty"}),

      action(menu, "UP", {"Up"}, {"dpup", "lefty-"}),
      action(menu, "DOWN", {"Down"}, {"dpdown", "lefty+"}),
      action(menu, "LEFT", {"Left"}, {"dpleft", "leftx-"}),
      action(menu, "RIGHT", {"Right"}, {"dpright", "leftx+"}),
      action(menu, "OK", {"Return", "Keypad Enter"}, {"a"}),
      action(menu, "ATTACK", {"X"}, {"a"}),
      action(menu, "CANCEL", {"Escape"}, {"b"}),
      action(menu, "DEFENCE", {"Z"}, {}),
      action(menu, "DASH", {}, {"y"}),
      action(menu, "pagenext", {"PageDown"}, {"rightshoulder"}),
      action(menu, "pageprev", {"PageUp"}, {"leftshoulder"}),
  };
}

}  // namespace zmk
