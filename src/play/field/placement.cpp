// Placement: what each event needs on its cell when the build or the play places it.
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"
#include "play/field/fieldEvents.h"
#include "play/objects/balls/ball.h"
#include "play/objects/bombs/bombs.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/floors/floors.h"
#include "play/objects/traps/condencer.h"
#include "play/objects/traps/needles.h"
#include "play/objects/weapons/arrow.h"
#include "play/objects/weapons/shooter.h"

namespace zmk {
namespace {

// Food lies turned and grown the same way whatever the cell's rotation.
constexpr float foodTurn = 152.f, foodScale = 1.9f;
// A ball rolls with its centre this high.
constexpr float ballHeight = 0.9f;
// The portal decoration floats this high over its cell.
constexpr float portalHeight = 1.3f;
// A crumbling floor that is not raised lies this far down.
constexpr float sunkFloor = -0.2f;

}  // namespace

// Reads what the tile drawn at the cell allows: walking, falling, and whether it is a hard wall.
// It does not look at map.walkable or map.pitfall, which placed objects change. The cell must lie
// on the grid; checkEvent makes sure of that first.
dungeonController::ground dungeonController::groundAt(int x, int y) const {
  uint16_t t = map.mapchip[static_cast<size_t>(cellOf(x, y))];
  // No tile at all counts as walkable and as a pit: things may be put there, but only those that
  // can hang over a hole.
  if (t == terrain::none) return {true, true, false};
  // Tile numbers start at 1, so number 1 is row 0, and with ten rows number 11 is the first
  // outside. A number without a usable row is treated as plain floor.
  if (t > mapTableData.size() || mapTableData[t - 1u].chip.empty()) return {true, false, false};
  const mapTable& row = mapTableData[t - 1u];
  return {row.walkable[0], row.pitfall[0], terrain::isHardWall(t)};
}

// Makes a template on a cell, turned by angle degrees about the vertical axis, and enters it in
// placed_. A template that cannot be made gives an empty reference, which is why callers test it
// before they touch the object.
objectRef dungeonController::place(const std::string& path, int x, int y, float angle) {
  engine::Quat turn = glm::angleAxis(glm::radians(angle), engine::Vec3(0.f, 1.f, 0.f));
  engine::Object* obj = scene().instantiate(path, cellPosition(x, y), turn);
  if (!obj) return {};
  placed_.emplace_back(obj);
  return objectRef(obj);
}

// Shows or hides a part at any depth below the object. An empty reference or a part the template
// lacks is passed over silently.
void dungeonController::setShown(objectRef obj, std::string_view child, bool shown) {
  if (engine::Object* o = obj.get())
    if (engine::Object* c = o->findDeep(child)) c->setActive(shown);
}

// Places the second event that an event names in its linked slot, on the same cell. It overwrites
// the cell's event number, so a caller that still needs its own number there must put it back.
void dungeonController::linked(eventAction& ev, int x, int y) {
  int n = ev.opt(slot::linkedTable);
  if (n == 0) return;
  // Option lists shorter than eight entries have no rotation for the linked event, which then
  // stands at 0.
  int r = ev.option.size() >= 8 ? ev.opt(slot::linkedRotation) : 0;
  map.events[static_cast<size_t>(cellOf(x, y))] = static_cast<uint16_t>(n);
  checkEvent(n, x, y, r);
}

// Places one event on one cell, and calls itself through linked, decorations, black boxes and
// rafts when an event brings another. Table numbers start at 1; 0, a number past the table or a
// cell off the grid does nothing. Each case decides whether the number stays on the map or is
// cleared.
void dungeonController::checkEvent(int evnum, int x, int y, int rotate) {
  if (evnum == 0 || static_cast<size_t>(evnum) > eventTables.size() || !inside(x, y)) return;
  auto cell = static_cast<size_t>(cellOf(x, y));
  // The cell's number as it was on entry. Nested placements write their own number into the cell,
  // and several cases use this to restore the first.
  uint16_t starting = map.events[cell];
  // What comes back may be changed freely by the cases below, which write into its options, state
  // and object.
  eventAction* found = DoINeedCopy(evnum, x, y);
  if (!found) return;
  eventAction& ev = *found;
  ev.x = x, ev.y = y;
  // The ground as drawn, used to decide whether an event may stand here. Cases that care about
  // what earlier placements did to the cell read the map instead.
  ground g = groundAt(x, y);
  float angle = 90.f * static_cast<float>(rotate);
  auto clear = [&] { map.events[cell] = 0; };
  // Only raises a flag for that kind of misplacement and does not stop the case, so each case must
  // return or go on by itself.
  auto error = [&](int k) { placeErr[static_cast<size_t>(k)] = true; };
  auto opt = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  auto variant = [&](const char* stem, int i) { return std::string("event/") + stem + std::to_string(opt(i)); };

  switch (ev.action) {
    case action::start:
      placeStart(x, y, rotate);
      clear();
      return;
    case action::monster:
      // On ground it cannot stand on the monster waits, hidden, until what covers the cell goes.
      if (!g.walk && opt(slot::monster::hidden) != slot::monster::waits) {
        while (ev.option.size() <= static_cast<size_t>(slot::monster::hidden)) ev.addOtion(0);
        // The event stays on the cell with this mark, and the mark also opens the way later: when
        // checkEvent comes again, the test above fails and the monster is placed, whatever the
        // ground.
        ev.option[slot::monster::hidden] = slot::monster::waits;
        return;
      }
      placeMonster(ev, x, y, rotate);
      return clear();
    case action::npc:
      placeNPC(ev, x, y, rotate);
      return clear();
    case action::raft:
      // The raft takes only the pit state, and clears the cell's number itself on every path.
      return placeRaft(ev, x, y, rotate, g.pit);
    case action::ball: {
      // The event joins activeEvents only after this test, so a ball inside a wall leaves no entry
      // there.
      if (!g.walk) return error(3), clear();
      activeEvents.push_back(&ev);
      ev.eventObj.value = place(variant("ball", slot::ball::look), x, y, angle);
      if (engine::Object* o = ev.eventObj.value.get()) {
        o->local().position.y = ballHeight;
        if (auto* b = o->getInChildren<ball>()) b->initialize(x, y, rotate, opt(slot::ball::look));
      }
      clear();
      // A ball over a pit rolls at once; otherwise its flag, if it has one, lets it go.
      if (opt(slot::ball::releaseFlag) == 0) {
        ev.active = true;
      } else if (map.pitfall[cell]) {
        // The live map is asked here, not the drawn ground, so a pit that an earlier placement has
        // closed counts as floor. Zeroing the flag keeps it from holding the ball back.
        ev.active = true;
        ev.option[slot::ball::releaseFlag] = 0;
      } else {
        ev.active = false;
      }
      return;
    }
    case action::barrel:
      // A barrel needs ground that can be walked on, but a pit is allowed and is passed on to
      // placeBarrel.
      if (!g.walk) return error(1), clear();
      return placeBarrel(ev, x, y, angle, g.pit);
    case action::needleTrap:
      // Needles come out of a floor, so a pit is refused here, while a barrel accepts one.
      if (g.pit) return error(7), clear();
      return placeNeedleTrap(ev, x, y, angle);
    case action::meteorPoint:
      return placeMeteorPoint(ev, x, y, angle);
    case action::candle:
      return placeCandle(ev, x, y, rotate, g.hard);
    case action::sign:
    case action::sign2:
    case action::shortMessage:
      // Only the two kinds of sign need a floor. A short message may be placed over a pit.
      if (ev.action != action::shortMessage && g.pit) return error(7), clear();
      // The English text, where the maker wrote one, stands in for the first in English.
      if (ev.message.size() >= 2) {
        if (GM::LANGUAGE == "English" && !ev.message[1].empty()) ev.message[0] = ev.message[1];
        // Cleared in every language. On another pass the second text is then empty and the first
        // stays as chosen: in English, A and B become B and nothing, and remain so.
        ev.message[1].clear();
      }
      ev.active = true;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = ev.action == action::shortMessage
                              ? place(GM::CHINESE ? std::string("event/messageSObj0")
                                                  : variant("messageSObj", slot::shortMessage::look),
                                      x, y, angle)
                              : place(variant("messageObj", slot::sign::look), x, y, angle);
      // A sign blocks its cell, while a short message leaves it as it was.
      if (ev.action != action::shortMessage) map.walkable[cell] = false;
      return;
    case action::sparkle:
      ev.xy = static_cast<int32_t>(cell);
      // Over open floor the twinkle stands square; on a blocked cell it turns with the event.
      ev.eventObj.value =
          map.walkable[cell] ? place("treasure/kirakira", x, y, 0.f) : place("treasure/kirakira_yoko", x, y, angle);
      ev.active = false;
      return;
    case action::flagPreset:
      // Flags outside the range are ignored. The value is assigned outright, whereas step switches
      // and lamps add one to a flag, so the order in which they are placed on the same flag
      // matters.
      if (int f = opt(slot::flagPreset::flag); f >= 0 && f < dungeonFlags::count)
        dungeonFlag.value[static_cast<size_t>(f)] = opt(slot::flagPreset::value);
      return;
    case action::doorClosed:
    case action::doorOpen: {
      if (!g.walk) return error(0), clear();
      ev.xy = static_cast<int32_t>(cell);
      // The list grows by one zero before the door writes its pit state into its options below.
      ev.addOtion(0);
      activeEvents.push_back(&ev);
      ev.eventObj.value = place(opt(slot::door::style) == slot::door::china ? std::string("event/doorChina")
                                                                            : variant("door", slot::door::style),
                                x, y, angle);
      // A closed door blocks its cell and an open one frees it, whatever the cell held before.
      map.walkable[cell] = ev.action == action::doorOpen;
      ev.active = false;
      // Single doors remember whether a pit lies under them, because the next step may take the
      // pit off the map.
      if (opt(slot::door::style) < slot::door::twoLeaves) ev.option[slot::door::pitWhileClosed] = g.pit ? 1 : 0;
      // An open door over a pit makes the cell passable, so nothing falls there while it stands
      // open.
      if (ev.action == action::doorOpen && g.pit) map.pitfall[cell] = false;
      // A door open at the start stands open at once: its one leaf, or both.
      if (ev.action == action::doorOpen)
        if (engine::Object* o = ev.eventObj.value.get()) {
          bool twoLeaves = opt(slot::door::style) >= slot::door::twoLeaves;
          // Gives door1 and door2 for two leaves, or door and an empty name for one. The empty
          // name is skipped by the test inside the loop.
          for (const char* name : {twoLeaves ? "door1" : "door", twoLeaves ? "door2" : ""})
            if (engine::Object* leaf = *name ? o->findDeep(name) : nullptr)
              if (auto* a = leaf->get<engine::Animator>()) a->setBool("open", true);
        }
      return;
    }
    case action::keyDoor:
      // Unlike the doors above, one with a key must have solid floor under it, so a pit is refused
      // as well.
      if (!g.walk || g.pit) return error(0), clear();
      map.walkable[cell] = false;
      ev.active = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place("event/doorkey", x, y, angle);
      return;
    case action::pitRises:
    case action::floorDrops: {
      // Such a floor only makes sense over a pit. Elsewhere the misplacement is flagged and no
      // floor is made, but the linked event below is still placed.
      if (!g.pit) {
        error(4), clear();
      } else {
        // A live copy, because one table entry may serve many cells and each floor needs its own
        // object and state.
        eventAction* copy = liveCopy(ev);
        copy->xy = static_cast<int32_t>(cell);
        copy->active = false;
        copy->eventObj.value = place(variant("fallFloor", slot::floor::look), x, y, angle);
        activeEvents.push_back(copy);
        if (engine::Object* o = copy->eventObj.value.get()) {
          // The message picks the starting position. Its argument is a vector whose x is the cell
          // index; the other two are unused here.
          std::string message = ev.action == action::pitRises ? "initialize_down" : "initialize";
          o->broadcast(message, engine::Vec3(static_cast<float>(cell), 0.f, 0.f));
          if (opt(slot::floor::look) == slot::floor::blocksCell) o->broadcast("setWalkable", false);
        }
        map.monserWalkable[cell] = true;
      }
      linked(ev, x, y);
      // linked has written its own number into the cell, or the linked event has cleared it. The
      // floor's number goes back so the cell still leads to the floor.
      map.events[cell] = starting;
      return;
    }
    case action::fallFloor3:
    case action::stepFloor: {
      bool stepped = ev.action == action::stepFloor;
      // The two kinds keep their look in different slots, so the same slot number must serve both
      // the template's name and the test for blocksCell below.
      int variantSlot = stepped ? slot::floor::steppedLook : slot::floor::look;
      if (!g.pit) {
        error(4), clear();
      } else {
        ev.eventObj.value = place(variant(stepped ? "fallFloorCrumble" : "fallFloorBob", variantSlot), x, y, angle);
        ev.xy = static_cast<int32_t>(cell);
        if (engine::Object* o = ev.eventObj.value.get()) {
          if (stepped && opt(slot::crumblingFloor::raised) == 0) o->local().position.y = sunkFloor;
          // The same two slots hold the times of either kind.
          engine::Vec3 times(static_cast<float>(cell), static_cast<float>(opt(slot::movingFloor::interval)),
                             static_cast<float>(opt(slot::movingFloor::regeneration)));
          // Only the bobbing floor can start down. With startsDown 1 it gets initialize_down and
          // then StartUpDown with 1; a crumbling floor gets initialize alone, whatever that slot
          // holds.
          o->broadcast(!stepped && opt(slot::movingFloor::startsDown) != 0 ? "initialize_down" : "initialize", times);
          if (!stepped) o->broadcast("StartUpDown", opt(slot::movingFloor::startsDown));
          if (opt(variantSlot) == slot::floor::blocksCell) o->broadcast("setWalkable", false);
        }
        // Monsters are kept off a floor that moves by itself. The crumbling kind leaves their map
        // as it was.
        if (!stepped) map.monserWalkable[cell] = false;
      }
      linked(ev, x, y);
      map.events[cell] = starting;
      return;
    }
    case action::decoration: {
      if (!g.walk) return error(5), clear();
      ev.active = false;
      if (opt(slot::decoration::look) == slot::decoration::portal) {
        ev.eventObj.value = place("effects/superDimension", x, y, angle);
        if (engine::Object* o = ev.eventObj.value.get()) o->local().position.y = portalHeight;
      } else {
        ev.eventObj.value = place(variant("obj", slot::decoration::look), x, y, angle);
      }
      // One look can be walked over and leaves the pit state alone. The others, the portal
      // included, close the cell both for walking and for falling.
      if (opt(slot::decoration::look) == slot::decoration::walkable)
        map.walkable[cell] = true;
      else
        map.walkable[cell] = map.pitfall[cell] = false;
      clear();
      if (int under = opt(slot::decoration::under); under != 0) {
        // Comes after the map has been set for the decoration, so the event under it finds the
        // cell in that state and may change it again.
        map.events[cell] = static_cast<uint16_t>(under);
        checkEvent(under, x, y, rotate);
      }
      return;
    }
    case action::blackBox:
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place("event/blackBox", x, y, angle);
      // The covered event is placed together with the box, not when the box goes. The cell then
      // holds the covered number, or 0 if that event clears itself, as a ball does.
      if (int covered = opt(slot::blackBox::covered); covered != 0) {
        map.events[cell] = static_cast<uint16_t>(covered);
        checkEvent(covered, x, y, rotate);
      }
      return;
    case action::food:
      ev.eventObj.value = place("event/niku", x, y, foodTurn);
      if (engine::Object* o = ev.eventObj.value.get()) o->local().scale = engine::Vec3(foodScale);
      ev.xy = static_cast<int32_t>(cell);
      ev.active = true;
      // The number is taken off the cell right after this, so the event is kept as a pointer in
      // dropItems, with its cell in xy.
      dropItems.push_back(&ev);
      return clear();
    case action::shooter: {
      eventAction* copy = liveCopy(ev);
      copy->xy = static_cast<int32_t>(cell);
      copy->active = false;
      copy->eventObj.value = place(variant("shooter", slot::shooter::look), x, y, angle);
      // Must come before the name is built, and must stay the last entry until checkEvent returns,
      // since placeRaft takes the gun from the end of this list.
      activeEvents.push_back(copy);
      if (engine::Object* o = copy->eventObj.value.get()) {
        // The number in the name is the copy's index in activeEvents: the fifth entry gets 4.
        o->setName(std::string(objectName::shooterPrefix) + std::to_string(activeEvents.size() - 1));
        if (auto* s = o->getInChildren<shooter>()) s->initialize(*copy);
      }
      // The cell is closed under a gun. For one on a raft, placeRaft opens it again.
      map.walkable[cell] = map.pitfall[cell] = false;
      return;
    }
    case action::block: {
      if (!g.walk) return error(1), clear();
      int kind = opt(slot::block::kind);
      // Iron boxes and chests have templates of their own; for the other kinds the kind number
      // ends the template's name.
      std::string path = kind == boxKind::iron    ? "event/box2"
                         : kind == boxKind::chest ? "event/treasure0"
                                                  : variant("box", slot::block::kind);
      // From here the block lives in boxes and not on the event map, so the number goes even if
      // the template cannot be made.
      clear();
      objectRef obj = place(path, x, y, angle);
      box* b = obj ? obj->get<box>() : nullptr;
      if (!b) return;
      boxes.emplace_back(b);
      b->initialize(x, y, kind, opt(slot::block::item), 1, opt(slot::block::dungeonID));
      // A block over an open pit is told so at once. One that rides a raft carries the mark set by
      // placeRaft and must not be, or it would be treated as if nothing were under it.
      if (map.pitfall[cell] && opt(slot::blockOnRaft) != slot::block::onRaft) b->deckGo();
      return;
    }
    case action::stepSwitch:
      if (g.pit) {
        // What stood on the switch is placed all the same; the switch is not.
        error(7), clear();
        if (opt(slot::linkedTable) != 0) linked(ev, x, y), clear();
        return;
      }
      ev.active = false;
      ev.xy = static_cast<int32_t>(cell);
      // The sound slot chooses the model too: from 1 upwards it is the key switch, and the look
      // slot is then ignored.
      ev.eventObj.value = place(
          opt(slot::stepSwitch::sound) < 1 ? variant("switch", slot::stepSwitch::look) : std::string("event/switchKey"),
          x, y, angle);
      if (opt(slot::linkedTable) != 0) {
        uint16_t remembered = map.events[cell];
        // Looked up before linked runs, because the table entry tells whether a block starts out
        // on the switch.
        eventAction* under = tableAction(opt(slot::linkedTable));
        linked(ev, x, y);
        if (under && under->action == action::block) {
          // A placed block is added at the end of boxes, which is why the last entry is the one
          // marked.
          if (!boxes.empty())
            if (box* b = boxes.back().get()) b->setOnMark(true);
          int f = opt(slot::stepSwitch::flag);
          // Flag 0 stands for no flag. The value counts pressed switches: two switches on the same
          // flag, both starting under a block, bring it to 2.
          if (f > 0 && f < dungeonFlags::count) dungeonFlag.value[static_cast<size_t>(f)] += 1;
          ev.active = true;
        }
        // A linked block clears the cell's number. It is restored because the switch stays on the
        // floor after the block has moved off.
        map.events[cell] = remembered;
      }
      return;
    case action::lever:
      // The event keeps the number it had on the map, so it can still be traced when the map entry
      // changes.
      ev.originalEventID = starting;
      map.walkable[cell] = map.pitfall[cell] = false;
      ev.active = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.eventObj.value = place(variant("lever", slot::lever::look), x, y, angle);
      // Works only after the lever's object is stored in the event, since the helper switches off
      // that object's colliders.
      if (g.hard) placeLeverWall(ev, static_cast<int>(cell));
      if (engine::Object* o = ev.eventObj.value.get())
        if (auto* target = o->getInChildren<arrowTarget>()) target->initialize(ev);
      return;
    case action::bombItem:
    case action::arrowItem:
    case action::wandItem:
    case action::keyItem:
    case action::itemBox:
    case action::heart: {
      struct item {
        int32_t code;
        const char* path;
        float height, turn;
      };
      static const item items[] = {{action::bombItem, "event/itemBom", 0.3f, 0.f},
                                   {action::arrowItem, "event/itemArrow", 0.3f, 45.f},
                                   {action::wandItem, "event/itemwand", 0.f, 0.f},
                                   {action::keyItem, "event/key", 0.f, 0.f},
                                   {action::itemBox, "event/itembox", 0.f, 0.f}};
      // The heart is the fallback. Its template depends on its size, so it has no row above, and
      // the loop replaces path, height and turn for the other five.
      std::string path = variant("heart", slot::heart::size);
      float height = 0.f, turn = 0.f;
      for (const item& i : items)
        if (i.code == ev.action) path = i.path, height = i.height, turn = i.turn;
      // The item's own turn adds to the cell's: an arrow on a cell with rotation 1 stands at 135
      // degrees.
      ev.eventObj.value = place(path, x, y, angle + turn);
      if (engine::Object* o = ev.eventObj.value.get()) o->local().position.y = height;
      ev.xy = static_cast<int32_t>(cell);
      ev.active = true;
      dropItems.push_back(&ev);
      // Hearts leave here, so the steps on the count slot below never touch a heart's options.
      if (ev.action == action::heart) return clear();
      if (engine::Object* o = ev.eventObj.value.get(); o && ev.action == action::bombItem)
        if (auto* bomb = o->getInChildren<itemBomStart>()) bomb->init(false, nullptr);
      // A bomb inside a wall goes off with the wall.
      if (ev.action == action::bombItem && !g.walk && mapMeshGroup)
        if (engine::Object* tile = mapMeshGroup->child("mp" + std::to_string(cell)))
          if (engine::Object* wall = tile->child("wall"))
            if (brokable* b = wall->get<brokable>(); b && ev.eventObj.value) b->setInitBomb(*ev.eventObj.value);
      // Has to come before the count is overwritten with 1 on the next line, or the value that
      // keeps the item in its cell would be lost.
      if (opt(slot::item::count) != slot::item::staysInCell) clear();
      if (!ev.option.empty()) ev.option[slot::item::count] = 1;
      return;
    }
    case action::stairsUp: {
      int kind = opt(slot::stairs::kind);
      ev.eventObj.value = place(variant("stairsUP", slot::stairs::kind), x, y, angle);
      ev.xy = static_cast<int32_t>(cell);
      // The goal of the level is kept as a cell index; if several stairs up are placed, the last
      // one counts.
      goalXY = static_cast<int32_t>(cell);
      if (kind == slot::stairs::bumped) {
        // The event changes its action for good, so a later checkEvent on it no longer reaches
        // this case.
        ev.action = action::goalBumped;
        ev.active = map.walkable[cell];  // stairs under a breakable wall wait for it to break
        // The balloon over the goal, on the play's world canvas.
        if (engine::Object* canvas = scene().find(objectName::ui3DCanvas))
          if (engine::Object* b = scene().instantiate("UIparts/baloon3", engine::Vec3(0.f, 0.1f, 0.f),
                                                      engine::Quat{1, 0, 0, 0}, canvas)) {
            placed_.emplace_back(b);
            b->broadcast("initializeObj", ev.eventObj.value);
          }
        // Only now may the cell be closed: ev.active has already read from the map whether the
        // stairs were free or under a wall.
        map.walkable[cell] = map.pitfall[cell] = false;
      } else if (kind == slot::stairs::replacesTile) {
        // The stairs close the pit whatever the tile. The tile itself is removed only where the
        // cell is walkable, so a wall over the stairs stays.
        map.pitfall[cell] = false;
        // The stairs stand in for the tile under them.
        if (map.walkable[cell] && mapMeshGroup)
          if (engine::Object* tile = mapMeshGroup->child("mp" + std::to_string(cell))) tile->destroy();
      }
      return;
    }
    case action::warp: {
      if (g.pit) return error(7), clear();
      int look = opt(slot::warp::look);
      if (look == slot::warp::stairs) {
        // Stairs stand in for the tile under them.
        ev.eventObj.value = place("event/stairsUP", x, y, angle);
        if (mapMeshGroup)
          if (engine::Object* tile = mapMeshGroup->child("mp" + std::to_string(cell))) tile->destroy();
      } else if (look != slot::warp::invisible)
        ev.eventObj.value = place(variant("warp", slot::warp::look), x, y, angle);
      if (ev.option.size() >= 2 && ev.option[slot::warp::targetX] != slot::warp::ownCell) {
        // Targets are written counting from 1 and the grid counts from 0: 5 and 3 become 4 and 2.
        // A 0 becomes -1, falls off the grid and turns into the warp's own cell.
        ev.option[slot::warp::targetX] -= 1, ev.option[slot::warp::targetY] -= 1;
        // A warp the maker gave no target leads to its own cell.
        if (!inside(ev.option[slot::warp::targetX], ev.option[slot::warp::targetY]))
          ev.option[slot::warp::targetX] = slot::warp::ownCell;
      }
      ev.xy = static_cast<int32_t>(cell);
      // Monsters may not step on a warp.
      map.monserWalkable[cell] = false;
      return;
    }
    case action::heartDrop:
      ev.eventObj.value = place("event/heart", x, y, angle);
      ev.xy = static_cast<int32_t>(cell);
      return;
    case action::gold: {
      // A heap of at most 15 coins, one size for the heap, dropping to the floor.
      engine::Object& heap = scene().create("gold");
      // Only the heap is entered in placed_. The coins hang from it as children and go with it.
      placed_.emplace_back(&heap);
      ev.eventObj.value = objectRef(&heap);
      ev.xy = static_cast<int32_t>(cell);
      float size = scene().random().range(1.2f, 1.8f);
      // An amount of 40 gives 15 coins. Zero or less runs no round of the loop and leaves an empty
      // heap.
      int coins = std::min(opt(slot::gold::amount), maxCoins);
      for (int i = 0; i < coins; ++i) {
        float dx = scene().random().range(-0.7f, 0.7f), dz = scene().random().range(-0.7f, 0.7f);
        float h = scene().random().range(2.0f, 2.8f);
        engine::Vec3 at = cellPosition(x, y) + engine::Vec3(dx, h, dz);
        float quarter = 90.f * static_cast<float>(random(0, 4));
        engine::Object* coin = scene().instantiate(
            "event/gold", at, glm::angleAxis(glm::radians(quarter), engine::Vec3(0.f, 1.f, 0.f)), nullptr);
        if (!coin) continue;
        coin->local().scale = engine::Vec3(size);
        coin->setParent(&heap, true);
        // Read after the coin has joined the heap, because the tween moves it in the heap's space.
        // Only the height changes, so each coin drops straight down.
        engine::Vec3 floor = coin->local().position;
        floor.y = 0.f;
        scene().tweens().moveLocal(*coin, floor, 0.15f).ease(engine::Ease::outQuad);
      }
      return;
    }
    case action::stopPanel:
    case action::skipPanel:
    case action::confusePanel: {
      static const char* panels[] = {"event/panel_stop", "event/panel_skip", "event/panel_confuse"};
      if (g.pit) {
        error(7);
        // What the panel carried is placed even though the panel is not. The clear that follows
        // removes the number in either case.
        if (opt(slot::linkedTable) != 0) linked(ev, x, y), map.events[cell] = starting;
        return clear();
      }
      // Relies on the three action codes following each other in the order stop, skip, confuse. A
      // new panel code has to keep that order and add its template to the list.
      ev.eventObj.value = place(panels[ev.action - action::stopPanel], x, y, angle);
      if (engine::Object* o = ev.eventObj.value.get()) o->setLayer(layer::event, true);
      ev.xy = static_cast<int32_t>(cell);
      // The linked event has overwritten the cell, so the panel's number is put back for it to be
      // found when stepped on.
      if (opt(slot::linkedTable) != 0) linked(ev, x, y), map.events[cell] = starting;
      return;
    }
    case action::needleBar: {
      // The bar's post stands in the cell, over a pit as well, so the cell is closed for both.
      map.walkable[cell] = map.pitfall[cell] = false;
      eventAction* copy = liveCopy(ev);
      copy->xy = static_cast<int32_t>(cell);
      // Live from the start, unlike the copies made for shooters and floors, which begin inactive.
      copy->active = true;
      copy->eventObj.value = place(variant("rot", slot::needleBar::look), x, y, angle);
      activeEvents.push_back(copy);
      if (engine::Object* o = copy->eventObj.value.get())
        if (auto* bar = o->getInChildren<rotneedle>()) bar->initialize(opt(slot::needleBar::turn));
      return;
    }
    case action::jumpPanel:
      // A panel with no landing cell throws onto its own.
      if (opt(slot::jump::targetX) == slot::warp::ownCell ||
          !inside(opt(slot::jump::targetX), opt(slot::jump::targetY)))
        ev.option[slot::jump::targetX] = x, ev.option[slot::jump::targetY] = y;
      // The panel covers the hole, so whoever steps on it does not fall.
      map.pitfall[cell] = false;
      ev.xy = static_cast<int32_t>(cell);
      ev.active = false;
      activeEvents.push_back(&ev);
      ev.eventObj.value = place("event/jump", x, y, angle);
      if (engine::Object* o = ev.eventObj.value.get())
        if (auto* panel = o->getInChildren<jumpPanel>())
          panel->initialize(opt(slot::jump::targetX), opt(slot::jump::targetY), static_cast<int>(cell), x, y, g.walk);
      return;
    case action::lamp:
    case action::colourLamp:
    case action::parity:
    case action::any:
    case action::condenser: {
      // These parts share one set-up: a place in activeEvents, a closed cell and an inactive
      // start. The inner switch then adds the template and what is particular to each.
      activeEvents.push_back(&ev);
      ev.xy = static_cast<int32_t>(cell);
      map.walkable[cell] = map.pitfall[cell] = false;
      ev.active = false;
      std::string path;
      switch (ev.action) {
        case action::lamp:
          path = variant("led", slot::lamp::look);
          // An inverted lamp starts lit, so its output must count from the start: with inverted 1
          // and output 4, flag 4 goes up by one and the led is shown. Output 0 means none.
          ev.nowLock = opt(slot::lamp::inverted) == 1;
          if (int out = opt(slot::lamp::output); ev.nowLock && out > 0 && out < dungeonFlags::count)
            dungeonFlag.value[static_cast<size_t>(out)] += 1;
          break;
        case action::colourLamp:
          path = "event/ledcolor";
          break;
        case action::parity:
          path = "event/logicalParity";
          break;
        case action::any:
          path = "event/logicalAny";
          ev.nowLock = opt(slot::anyPart::inverted) == 1;
          break;
        default:
          path = "event/logicalCondencer";
      }
      // Stands at angle 0 whatever the event's rotation.
      ev.eventObj.value = place(path, x, y, 0.f);
      if (engine::Object* o = ev.eventObj.value.get(); o && ev.action == action::condenser)
        if (auto* c = o->getInChildren<condencer>())
          c->initialize(opt(slot::condenser::chargeTime), findBlockField(scene()), opt(slot::condenser::dungeonID));
      if (ev.action == action::lamp) setShown(ev.eventObj.value, "led", ev.nowLock);
      // Without the glow effect the lamps' glass is lit like everything else.
      if (!GM::GLOWEFFECT && (ev.action == action::lamp || ev.action == action::colourLamp))
        if (engine::Object* o = ev.eventObj.value.get())
          for (int i = -1; i < (ev.action == action::lamp ? 0 : 8); ++i)
            if (engine::Object* glass = o->findDeep(i < 0 ? std::string("led") : "led" + std::to_string(i)))
              for (auto* m : glass->getAllInChildren<engine::Model>(true)) m->emission = 0.f;
      if (ev.action == action::parity || ev.action == action::any) setShown(ev.eventObj.value, "on", false);
      return;
    }
    case action::drawbridge:
      // A bridge needs a pit to span, and is refused before it enters activeEvents.
      if (!g.pit) return error(8), clear();
      activeEvents.push_back(&ev);
      ev.xy = static_cast<int32_t>(cell);
      map.monserWalkable[cell] = false;
      // The rotation is kept in the options, so code that gets only the event can tell which way
      // the bridge lies.
      ev.option[slot::drawbridge::rotation] = rotate;
      ev.eventObj.value = place("event/drawbridge", x, y, angle);
      // Both states start equal. A raised bridge leaves the pit open and monsters kept off, while
      // a lowered one reverses both below.
      ev.active = ev.nowLock = opt(slot::drawbridge::loweredAtStart) == 1;
      if (ev.active) {
        map.pitfall[cell] = false, map.monserWalkable[cell] = true;
        // Called after the object has been placed and stored, because the event is all that it is
        // given to move the bridge by.
        fieldEvents::moveBridge(ev, true);
      }
      return;
    case action::gong:
    case action::bonfire:
      // A pit raises the flag, while a hard wall ends the case silently. In both cases the cell
      // keeps its event number.
      if (g.pit) return error(7);
      if (g.hard) return;
      ev.originalEventID = starting;
      ev.xy = static_cast<int32_t>(cell);
      if (ev.action == action::gong) {
        // A gong blocks its cell, whereas a bonfire keeps the walking state of the drawn tile and
        // only bars monsters and closes the pit.
        map.walkable[cell] = map.pitfall[cell] = false;
        ev.active = false;
        ev.option[slot::gong::rotation] = rotate;
        ev.eventObj.value = place("event/switchdora", x, y, angle);
      } else {
        map.walkable[cell] = g.walk;
        map.monserWalkable[cell] = map.pitfall[cell] = false;
        ev.eventObj.value = place("event/bonfire", x, y, angle);
        ev.active = opt(slot::bonfire::litAtStart) == 1;
        // The fire is shown or hidden to match the active state, so what is seen agrees with the
        // event from the start.
        setShown(ev.eventObj.value, "fire", ev.active);
      }
      // Shared by both kinds and last on purpose: the target receives the event once its cell,
      // state and object are filled in.
      if (engine::Object* o = ev.eventObj.value.get())
        if (auto* target = o->getInChildren<arrowTarget>()) target->initialize(ev);
      return;
    default:
      // Monsters, blocks, balls, rafts, traps and the other objects are set up by their
      // own components once they are placed.
      return;
  }
}

}  // namespace zmk
