// Placement: what each event needs on its cell when the build or the play places it.
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"

namespace zmk {

dungeonController::ground dungeonController::groundAt(int x, int y) const {
  uint16_t t = map.mapchip[static_cast<size_t>(cellOf(x, y))];
  if (t == terrain::none) return {true, true, false};
  if (t > mapTableData.size() || mapTableData[t - 1u].chip.empty()) return {true, false, false};
  const mapTable& row = mapTableData[t - 1u];
  return {row.walkable[0], row.pitfall[0], terrain::isHardWall(t)};
}

objectRef dungeonController::place(const std::string& path, int x, int y, float angle) {
  engine::Quat turn = glm::angleAxis(glm::radians(angle), engine::Vec3(0.f, 1.f, 0.f));
  engine::Object* obj = scene().instantiate(path, cellPosition(x, y), turn);
  if (!obj) return {};
  placed_.emplace_back(obj);
  return objectRef(obj);
}

void dungeonController::setShown(objectRef obj, std::string_view child, bool shown) {
  if (engine::Object* o = obj.get())
    if (engine::Object* c = o->findDeep(child)) c->setActive(shown);
}

void dungeonController::linked(eventAction& ev, int x, int y) {
  int n = ev.opt(slot::linkedTable);
  if (n == 0) return;
  int r = ev.option.size() >= 8 ? ev.opt(slot::linkedRotation) : 0;
  map.events[static_cast<size_t>(cellOf(x, y))] = static_cast<uint16_t>(n);
  checkEvent(n, x, y, r);
}

void dungeonController::checkEvent(int evnum, int x, int y, int rotate) {
  if (evnum == 0 || static_cast<size_t>(evnum) > eventTables.size() || !inside(x, y)) return;
  auto cell = static_cast<size_t>(cellOf(x, y));
  uint16_t starting = map.events[cell];
  eventAction* found = DoINeedCopy(evnum, x, y);
  if (!found) return;
  eventAction& ev = *found;
  ev.x = x, ev.y = y;
  ground g = groundAt(x, y);
  float angle = 90.f * static_cast<float>(rotate);
  auto clear = [&] { map.events[cell] = 0; };
  auto error = [&](int k) { placeErr[static_cast<size_t>(k)] = true; };
  auto opt = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  auto variant = [&](const char* stem, int i) { return std::string("event/") + stem + std::to_string(opt(i)); };

  switch (ev.action) {
    case action::start:
      clear();
      return;
    case action::sign:
    case action::sign2:
    case action::shortMessage:
      if (ev.action != action::shortMessage && g.pit) return error(7), clear();
      ev.active = true;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = ev.action == action::shortMessage ? place(variant("messageSObj", 2), x, y, angle)
                                                            : place(variant("messageObj", 5), x, y, angle);
      if (ev.action != action::shortMessage) map.walkable[cell] = false;
      return;
    case action::sparkle:
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place(map.walkable[cell] ? "treasure/kirakira" : "treasure/kirakira_yoko", x, y, angle);
      ev.active = false;
      return;
    case action::flagPreset:
      if (opt(0) > 0 && opt(0) < dungeonFlags::count) dungeonFlag.value[static_cast<size_t>(opt(0))] = opt(1);
      return;
    case action::doorClosed:
    case action::doorOpen: {
      if (!g.walk) return error(0), clear();
      ev.xy = static_cast<int32_t>(cell);
      ev.addOtion(0);
      activeEvents.push_back(&ev);
      ev.eventObj.value = place(opt(3) == 1000 ? std::string("event/doorChina") : variant("door", 3), x, y, angle);
      map.walkable[cell] = ev.action == action::doorOpen;
      ev.active = false;
      if (opt(3) <= 4) ev.option[slot::door::pitWhileClosed] = g.pit ? 1 : 0;
      if (ev.action == action::doorOpen && g.pit) map.pitfall[cell] = false;
      return;
    }
    case action::keyDoor:
      if (!g.walk || g.pit) return error(0), clear();
      map.walkable[cell] = false;
      ev.active = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place("event/doorkey", x, y, angle);
      return;
    case action::pitRises:
    case action::floorDrops: {
      if (!g.pit) {
        error(4), clear();
      } else {
        auto* copy = new eventAction(ev.Clone());
        liveCopies_.emplace_back(copy);
        copy->xy = static_cast<int32_t>(cell);
        copy->active = false;
        copy->eventObj.value = place(variant("fallFloor", 3), x, y, angle);
        activeEvents.push_back(copy);
        if (engine::Object* o = copy->eventObj.value.get()) {
          std::string message = ev.action == action::pitRises ? "initialize_down" : "initialize";
          o->broadcast(message, engine::Vec3(static_cast<float>(cell), 0.f, 0.f));
          if (opt(3) == 16) o->broadcast("setWalkable", false);
        }
        map.monserWalkable[cell] = true;
      }
      linked(ev, x, y);
      map.events[cell] = starting;
      return;
    }
    case action::shooter: {
      auto* copy = new eventAction(ev.Clone());
      liveCopies_.emplace_back(copy);
      copy->xy = static_cast<int32_t>(cell);
      copy->active = false;
      copy->eventObj.value = place(variant("shooter", 5), x, y, angle);
      activeEvents.push_back(copy);
      map.walkable[cell] = map.pitfall[cell] = false;
      return;
    }
    case action::stepSwitch:
      if (g.pit) return error(7), clear();
      ev.active = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place(opt(1) < 1 ? variant("switch", 5) : std::string("event/switchKey"), x, y, angle);
      if (opt(slot::linkedTable) != 0) {
        uint16_t remembered = map.events[cell];
        eventAction* under = tableAction(opt(slot::linkedTable));
        linked(ev, x, y);
        if (under && under->action == action::block) {
          int f = opt(slot::stepSwitch::flag);
          if (f > 0 && f < dungeonFlags::count) dungeonFlag.value[static_cast<size_t>(f)] += 1;
          ev.active = true;
        }
        map.events[cell] = remembered;
      }
      return;
    case action::lever:
      if (g.pit) return error(7), clear();
      ev.active = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place(variant("lever", 5), x, y, angle);
      if (engine::Object* o = ev.eventObj.value.get()) o->broadcast("initialize");
      map.walkable[cell] = false;
      return;
    case action::bombItem:
    case action::arrowItem:
    case action::wandItem:
    case action::keyItem:
    case action::itemBox:
    case action::heart: {
      static const std::pair<int32_t, const char*> items[] = {{action::bombItem, "event/itemBom"},
                                                              {action::arrowItem, "event/itemArrow"},
                                                              {action::wandItem, "event/itemWand"},
                                                              {action::keyItem, "event/key"},
                                                              {action::itemBox, "event/itembox"}};
      std::string path = ev.action == action::heart ? variant("heart", 0) : std::string();
      for (const auto& [code, p] : items)
        if (code == ev.action) path = p;
      ev.eventObj.value = place(path, x, y, angle);
      ev.xy = static_cast<int32_t>(cell);
      ev.active = true;
      dropItems.push_back(&ev);
      if (ev.action != action::heart && opt(0) == -1) {
        ev.option[0] = 1;
        return;
      }
      if (!ev.option.empty() && ev.action != action::heart) ev.option[0] = 1;
      clear();
      return;
    }
    case action::stairsUp:
      goalXY = static_cast<int32_t>(cell);
      ev.xy = static_cast<int32_t>(cell);
      ev.active = true;
      ev.eventObj.value = place("event/stairsUP", x, y, angle);
      if (opt(0) == 2) {
        ev.action = action::goalBumped;
        map.walkable[cell] = false;
      }
      map.pitfall[cell] = false;
      return;
    case action::warp: {
      if (g.pit) return error(7), clear();
      int look = opt(slot::warp::look);
      if (look == 2)
        ev.eventObj.value = place("event/stairsUP", x, y, angle);
      else if (look != 0)
        ev.eventObj.value = place(variant("warp", slot::warp::look), x, y, angle);
      if (ev.option.size() >= 2 && ev.option[0] != slot::warp::ownCell) {
        ev.option[0] -= 1, ev.option[1] -= 1;
        // A warp the maker gave no target leads to its own cell.
        if (!inside(ev.option[0], ev.option[1])) ev.option[0] = slot::warp::ownCell;
      }
      ev.xy = static_cast<int32_t>(cell);
      map.monserWalkable[cell] = false;
      return;
    }
    case action::heartDrop:
      ev.eventObj.value = place("event/heart", x, y, angle);
      ev.xy = static_cast<int32_t>(cell);
      return;
    case action::gold:
      ev.eventObj.value = place("event/gold", x, y, 0.f);
      ev.xy = static_cast<int32_t>(cell);
      return;
    case action::stopPanel:
    case action::skipPanel:
    case action::confusePanel: {
      static const char* panels[] = {"event/panel_stop", "event/panel_skip", "event/panel_confuse"};
      if (g.pit) {
        error(7);
        if (ev.option.size() > 6 && opt(6) != 0) linked(ev, x, y), map.events[cell] = starting;
        return clear();
      }
      ev.eventObj.value = place(panels[ev.action - action::stopPanel], x, y, angle);
      ev.xy = static_cast<int32_t>(cell);
      if (ev.option.size() >= 7 && opt(6) != 0) linked(ev, x, y), map.events[cell] = starting;
      return;
    }
    case action::needleBar: {
      map.walkable[cell] = map.pitfall[cell] = false;
      auto* copy = new eventAction(ev.Clone());
      liveCopies_.emplace_back(copy);
      copy->xy = static_cast<int32_t>(cell);
      copy->active = true;
      copy->eventObj.value = place(variant("rot", 5), x, y, angle);
      activeEvents.push_back(copy);
      return;
    }
    case action::jumpPanel:
      // A panel with no landing cell throws onto its own.
      if (opt(3) == slot::warp::ownCell || !inside(opt(3), opt(4))) ev.option[3] = x, ev.option[4] = y;
      map.pitfall[cell] = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.active = false;
      activeEvents.push_back(&ev);
      ev.eventObj.value = place("event/jump", x, y, angle);
      return;
    case action::lamp:
    case action::colourLamp:
    case action::parity:
    case action::any:
    case action::condenser: {
      activeEvents.push_back(&ev);
      ev.xy = static_cast<int32_t>(cell);
      map.walkable[cell] = map.pitfall[cell] = false;
      ev.active = false;
      std::string path;
      switch (ev.action) {
        case action::lamp:
          path = variant("led", 3);
          ev.nowLock = opt(4) == 1;
          if (ev.nowLock && opt(5) > 0 && opt(5) < dungeonFlags::count)
            dungeonFlag.value[static_cast<size_t>(opt(5))] += 1;
          break;
        case action::colourLamp:
          path = "event/ledcolor";
          break;
        case action::parity:
          path = "event/logicalParity";
          break;
        case action::any:
          path = "event/logicalAny";
          ev.nowLock = opt(4) == 1;
          break;
        default:
          path = "event/logicalCondencer";
      }
      ev.eventObj.value = place(path, x, y, 0.f);
      if (ev.action == action::lamp) setShown(ev.eventObj.value, "led", ev.nowLock);
      if (ev.action == action::parity || ev.action == action::any) setShown(ev.eventObj.value, "on", false);
      return;
    }
    case action::drawbridge:
      if (!g.pit) return error(8), clear();
      activeEvents.push_back(&ev);
      ev.xy = static_cast<int32_t>(cell);
      map.monserWalkable[cell] = false;
      ev.option[6] = rotate;
      ev.eventObj.value = place("event/drawbridge", x, y, angle);
      ev.active = ev.nowLock = opt(3) == 1;
      if (ev.active) {
        map.pitfall[cell] = false, map.monserWalkable[cell] = true;
        if (engine::Object* bridge = ev.eventObj.value ? ev.eventObj.value->findDeep("bridge") : nullptr) {
          scene().tweens().rotate(*bridge, engine::Vec3(90.f, 0.f, 0.f), 0.3f);
          if (auto* box = bridge->get<engine::Collider>()) box->setEnabled(false);
        }
      }
      return;
    case action::gong:
    case action::bonfire:
      if (g.pit) return error(7);
      if (g.hard) return;
      ev.originalEventID = starting;
      ev.xy = static_cast<int32_t>(cell);
      if (ev.action == action::gong) {
        map.walkable[cell] = map.pitfall[cell] = false;
        ev.active = false;
        ev.option[3] = rotate;
        ev.eventObj.value = place("event/switchdora", x, y, angle);
      } else {
        map.walkable[cell] = g.walk;
        map.monserWalkable[cell] = map.pitfall[cell] = false;
        ev.eventObj.value = place("event/bonfire", x, y, angle);
        ev.active = opt(0) == 1;
        setShown(ev.eventObj.value, "fire", ev.active);
      }
      return;
    default:
      // Monsters, blocks, balls, rafts, traps and the other objects are set up by their
      // own components once they are placed.
      return;
  }
}

}  // namespace zmk
