// The game's side of the driver: its probes and the commands that know its screens.
#include "game.h"

#include <charconv>
#include <cmath>

#include "engine/input/input.h"
#include "engine/system/desktop.h"
#include "engine/system/preferences.h"
#include "engine/system/probes.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "data/timeUtil.h"
#include "account/config.h"
#include "app/launch/launch.h"
#include "app/launch/main.h"
#include "driver.h"
#include "overflow.h"

namespace drive {
namespace {

constexpr float titleSeconds = 30.f;

zmk::main* gameRoot(Driver& d) {
  engine::Object* o = d.app().scene().find("main");
  return o ? o->get<zmk::main>() : nullptr;
}

// The key bound to the action in an enabled map category. A name may hold spaces ("VIEW
// MODE"); a last word that is a number is the time the key is held.
AddCommand actionCommand("action", [](Driver& d, const Line& l) -> Outcome {
  const char* form = "action NAME [SECONDS]";
  if (l.words.empty()) return Failure{form, l.rest};
  std::vector<std::string> words = l.words;
  float hold = 1.f / 60.f;
  if (words.size() >= 2) {
    char* end = nullptr;
    float s = std::strtof(words.back().c_str(), &end);
    bool isNumber = end != words.back().c_str() && *end == '\0';
    if (isNumber) {
      if (!std::isfinite(s) || s < 0) return Failure{form, l.rest};
      hold = s;
      words.pop_back();
    } else if (std::isdigit(static_cast<unsigned char>(words.back()[0])) || words.back()[0] == '-') {
      return Failure{form, l.rest};
    }
  }
  std::string name = words[0];
  for (size_t i = 1; i < words.size(); ++i) name += " " + words[i];
  engine::Input& input = d.app().input();
  std::string key;
  for (const engine::ActionMap& m : input.maps()) {
    if (m.action != name || !input.categoryEnabled(m.category)) continue;
    for (const engine::InputElement& e : m.elements)
      if (e.device == engine::InputElement::Device::keyboard) {
        key = e.name;
        break;
      }
    if (!key.empty()) break;
  }
  if (key.empty()) return Failure{"a key bound to " + name, "none in the enabled maps"};
  d.keyEvent(key, true);
  d.seconds(hold);
  d.keyEvent(key, false);
  d.frames(1);
  return std::nullopt;
});

// The window loses ("off") or regains ("on") the focus, as when the player switches away.
AddCommand focusCommand("focus", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.size() != 1 || (l.words[0] != "on" && l.words[0] != "off")) return Failure{"focus on|off", l.rest};
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
  if (!window) return Failure{"a window", "none"};
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = l.words[0] == "on" ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  d.frames(1);
  return std::nullopt;
});

// Closes the game and starts it again on the same data folder, as a player's second launch.
AddCommand relaunchCommand("relaunch", [](Driver& d, const Line& l) -> Outcome {
  if (!l.words.empty()) return Failure{"relaunch", l.rest};
  if (!d.restart) return Failure{"the game", "a scene alone"};
  engine::App* app = d.restart();
  if (!app) return Failure{"the game started again", "it did not start"};
  d.setApp(*app);
  return std::nullopt;
});

// Waits for the title, reading through the speech windows it shows first.
AddCommand titleCommand("title", [](Driver& d, const Line& l) -> Outcome {
  int left = static_cast<int>(titleSeconds * 60);
  for (; left > 0; --left) {
    zmk::main* m = gameRoot(d);
    engine::Object* top = m ? m->topPanel.get() : nullptr;
    if (zmk::GM::windowLock) {
      OverflowRecord::shared().record(d.app(), "first window");
      d.keyEvent("Return", true);
      d.frames(1);
      d.keyEvent("Return", false);
      d.frames(20);
      continue;
    }
    if (m && top && top->activeInHierarchy() && m->nowTitle && m->IC->scene == zmk::screen::title &&
        !zmk::GM::blackScreenON && !zmk::GM::transitLock && m->startGame)
      return std::nullopt;
    d.frames(1);
  }
  zmk::main* m = gameRoot(d);
  std::string seen = !m ? "no game" : !m->topPanel.get() ? "no title screen" : "screen " + std::to_string(m->IC->scene);
  if (zmk::GM::blackScreenON) seen += ", the cover up";
  return Failure{"the title", seen};
});

}  // namespace

std::string pathOf(const engine::Object& o) {
  std::string path = o.name();
  for (const engine::Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

void collect(engine::Object& o, std::string_view end, std::vector<engine::Object*>& found) {
  std::string path = pathOf(o);
  if (path == end || (path.size() > end.size() && path.ends_with(end) && path[path.size() - end.size() - 1] == '/'))
    found.push_back(&o);
  for (engine::Object* c : o.children()) collect(*c, end, found);
}

// The one shown object whose path ends with end; a hidden one only when no shown one matches.
engine::Object* element(engine::Scene& scene, std::string_view end, std::string& problem) {
  std::vector<engine::Object*> found;
  for (engine::Object* r : scene.roots()) collect(*r, end, found);
  std::vector<engine::Object*> shown;
  for (engine::Object* o : found)
    if (o->activeInHierarchy()) shown.push_back(o);
  if (shown.size() == 1) return shown.front();
  if (shown.size() > 1) {
    problem = "several shown objects end with " + std::string(end);
    return nullptr;
  }
  problem = found.empty() ? "no object ends with " + std::string(end) : std::string(end) + " is hidden";
  return nullptr;
}

void addProbes(engine::Scene& scene) {
  addPlayProbes(scene);
  // The last address the game asked the web browser to open; no browser opens.
  static std::string opened;
  engine::desktop::urlOpener = [](const std::string& address) {
    opened = address;
    return true;
  };
  engine::probes::add("opened", [](std::string_view) -> std::optional<std::string> { return opened; });
  engine::probes::add("screen", [&scene](std::string_view) -> std::optional<std::string> {
    engine::Object* o = scene.find("main");
    auto* m = o ? o->get<zmk::main>() : nullptr;
    if (!m || !m->IC) return std::nullopt;
    return std::to_string(m->IC->scene);
  });
  engine::probes::add("gold",
                      [](std::string_view) -> std::optional<std::string> { return std::to_string(zmk::MyData.gold); });
  // The step track's figures in the save record: the steps walked, the step power earned in
  // plays and not walked off yet, and the step medal's level (0 for none).
  engine::probes::add("steps",
                      [](std::string_view) -> std::optional<std::string> { return std::to_string(zmk::MyData.step); });
  engine::probes::add("stepPower", [](std::string_view) -> std::optional<std::string> {
    return std::to_string(zmk::MyData.stepPower);
  });
  engine::probes::add("medal", [](std::string_view) -> std::optional<std::string> {
    if (zmk::MyData.counter.size() <= zmk::counterSlot::stepMedal) return std::nullopt;
    return std::to_string(zmk::MyData.counter[zmk::counterSlot::stepMedal]);
  });
  // The record has a user id from the server (1) or not yet (0); the launches it counted.
  engine::probes::add(
      "userid", [](std::string_view) -> std::optional<std::string> { return zmk::MyData.userId.empty() ? "0" : "1"; });
  // The record's user id itself, as the player would read it off a screen.
  engine::probes::add("user", [](std::string_view) -> std::optional<std::string> { return zmk::MyData.userId; });
  // The player's number: the user id without its first three characters.
  engine::probes::add("usernumber",
                      [](std::string_view) -> std::optional<std::string> { return zmk::MyData.getMyID(); });
  // The password the server gave for the last send of this device's data; empty before one.
  engine::probes::add("transfer.password", [&scene](std::string_view) -> std::optional<std::string> {
    engine::Object* o = scene.find("configPanel");
    auto* c = o ? o->get<zmk::config>() : nullptr;
    if (!c) return std::nullopt;
    return c->userPw;
  });
  // The game asked to end (1), as after a quit, or not (0).
  engine::probes::add("quit", [&scene](std::string_view) -> std::optional<std::string> {
    engine::Object* o = scene.find("main");
    auto* m = o ? o->get<zmk::main>() : nullptr;
    if (!m) return std::nullopt;
    return m->quitting ? "1" : "0";
  });
  // Today's play seconds and their day number, as the login edition counts them.
  engine::probes::add("playday", [](std::string_view) -> std::optional<std::string> {
    if (zmk::MyData.counter.size() <= zmk::counterSlot::playDay) return std::nullopt;
    return std::to_string(zmk::MyData.counter[zmk::counterSlot::playDay]);
  });
  engine::probes::add("today", [](std::string_view) -> std::optional<std::string> {
    return std::to_string(zmk::timeUtil::getDays(zmk::timeUtil::now()));
  });
  // The login edition's account: its folder name, and whether it is under age (1) or not (0).
  engine::probes::add("account", [](std::string_view) -> std::optional<std::string> { return zmk::GM::USERFOLDER; });
  engine::probes::add("underage",
                      [](std::string_view) -> std::optional<std::string> { return zmk::GM::UNDERAGE ? "1" : "0"; });
  engine::probes::add("launches", [](std::string_view) -> std::optional<std::string> {
    if (zmk::MyData.counter.size() <= zmk::counterSlot::appStarts) return std::nullopt;
    return std::to_string(zmk::MyData.counter[zmk::counterSlot::appStarts]);
  });
  // The launches counted by the record as it stands on disk, not in memory.
  engine::probes::add("stored.launches", [](std::string_view) -> std::optional<std::string> {
    engine::Preferences onDisk(zmk::game::preferencesPath());
    auto record = zmk::savedata::fromText(onDisk.getString(zmk::savedata::getSaveDataKey()));
    if (!record || record->counter.size() <= zmk::counterSlot::appStarts) return std::nullopt;
    return std::to_string(record->counter[zmk::counterSlot::appStarts]);
  });
  // The button the keyboard and pad focus is on ("btns/btn1"), or "none" while it is hidden.
  engine::probes::add("focus", [&scene](std::string_view) -> std::optional<std::string> {
    engine::Object* o = scene.find("main");
    auto* m = o ? o->get<zmk::main>() : nullptr;
    if (!m || !m->IC) return std::nullopt;
    engine::Object* b = m->IC->nowSelectedBtn.get();
    if (!m->IC->CursorActive || !b) return "none";
    return b->parent() ? b->parent()->name() + "/" + b->name() : b->name();
  });
  // Whether slot N of the local or the published box names a dungeon folder (1) or not (0).
  for (std::string_view box : {"myBox.", "publishedBox."})
    engine::probes::add(std::string(box), [box](std::string_view slot) -> std::optional<std::string> {
      const auto& slots = box == "myBox." ? zmk::MyData.myBox : zmk::MyData.publishedBox;
      size_t n = 0;
      auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), n);
      if (error != std::errc() || end != slot.data() + slot.size() || n >= slots.size()) return std::nullopt;
      return slots[n].empty() ? "0" : "1";
    });
  // Whether the save record owns part N, body N, sword N or shield N (1) or not (0), and
  // what it wears: "wears.body", "wears.sword", "wears.shield" (-1 for none).
  engine::probes::add("owns.", [](std::string_view what) -> std::optional<std::string> {
    auto dot = what.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view kind = what.substr(0, dot), rest = what.substr(dot + 1);
    int n = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    const zmk::savedata& r = zmk::MyData;
    auto flag = [n](const std::vector<bool>& list) { return n >= 0 && size_t(n) < list.size() && list[size_t(n)]; };
    if (kind == "part") return r.checkParts(n) ? "1" : "0";
    if (kind == "body") return r.checkBody(n) ? "1" : "0";
    if (kind == "sword") return flag(r.swordList) ? "1" : "0";
    if (kind == "shield") return flag(r.shieldList) ? "1" : "0";
    return std::nullopt;
  });
  engine::probes::add("wears.", [](std::string_view what) -> std::optional<std::string> {
    if (what == "body") return std::to_string(zmk::MyData.nowBody);
    if (what == "sword") return std::to_string(zmk::MyData.sword);
    if (what == "shield") return std::to_string(zmk::MyData.shield);
    return std::nullopt;
  });
  // Whether an object whose path ends with PATH is shown (1) or not, or missing (0).
  engine::probes::add("shown.", [&scene](std::string_view end) -> std::optional<std::string> {
    std::vector<engine::Object*> found;
    for (engine::Object* r : scene.roots()) collect(*r, end, found);
    for (engine::Object* o : found)
      if (o->activeInHierarchy()) return "1";
    return "0";
  });
  // The cover, the connecting sheet or the loading screen is up (1) or not (0).
  engine::probes::add(
      "cover", [](std::string_view) -> std::optional<std::string> { return zmk::GM::blackScreenON ? "1" : "0"; });
  addEditorProbes(scene);
  addDiskProbes();
}

}  // namespace drive
