// Placement of the things that live on the grid: the player's start, monsters and talking
// characters, rafts and what they carry, barrels, spike traps, meteor points and candles.
// Each gets its template and the set-up call its own component names.
#include "engine/scene/scene.h"
#include "play/control/direction.h"
#include "play/control/player.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/meteors.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/monsters/projectiles.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/traps/candle.h"
#include "play/objects/traps/needles.h"
#include "play/objects/weapons/shooter.h"

namespace zmk {
namespace {

// A monster's model stands this far above its cell.
constexpr float monsterLift = 0.1f;
// A raft's template stands a little off its cell's centre.
constexpr float raftOffset = 0.02f;
// Upper bound for the random number in a raft's name. Two rafts may draw the same one, so code
// that needs a certain raft should hold its object, not look for its name.
constexpr int raftNames = 500;

// Talking characters: the template by option 6.
constexpr int npcLast = 100, playerLookLast = 199, monsterLookFirst = 200;

// What a raft carries, by the code of the event on it.
namespace raftLoad {
// Compared with the raft's load slot only. Item codes are not listed here because carriedItem
// turns them into a held item, and the switch in placeRaft then has nothing to do for them.
constexpr int player = 1, block = 11, monster = 2, npc = 28, shooter = 26;
}

// Turns the load code of a raft into the item shown on it. The player, blocks, monsters and
// shooters come out as none, since placeRaft sets those up as real objects.
int carriedItem(int code, const eventAction* heartEvent) {
  switch (code) {
    case action::bombItem:
      return heldItem::bombs;
    case action::arrowItem:
      return heldItem::arrows;
    case action::wandItem:
      return heldItem::wand;
    case action::keyItem:
      return heldItem::key;
    case action::itemBox:
      return heldItem::itemBox;
    case action::heart:
      // A heart without its event, or with size 0, is the heart0 item. Any other size gives
      // heart1, so size 2 does too.
      return heartEvent && heartEvent->opt(slot::heart::size) != 0 ? heldItem::heart1 : heldItem::heart0;
    default:
      return heldItem::none;
  }
}

}  // namespace

// The scene is searched by name on each call and no pointer is kept. Callers must cope with null,
// as placeStart does.
playerController* dungeonController::player() const {
  engine::Object* p = scene().find(objectName::playerController);
  return p ? p->get<playerController>() : nullptr;
}

// The start cell is recorded before the player is looked for, so playerStart holds it even when
// the scene has no player yet. A null raft means the player starts on foot.
void dungeonController::placeStart(int x, int y, int rotate, engine::Object* raft) {
  playerStart = startCell{x, y, rotate, objectRef(raft)};
  playerController* p = player();
  if (!p) return;
  p->initPosition(x, y, rotate, raft != nullptr);
  if (raft) p->initRaft(*raft);
}

// Builds a monster as two objects: a tagged holder that stands on the cell, and the template's
// body hanging from it, raised by the lift. placed_ takes the holder and monster takes the body,
// so an index into monster leads to the object with the controller.
monsterController* dungeonController::placeMonsterObject(const std::string& path, int x, int y) {
  engine::Object& holder = scene().create(std::string(objectName::monster));
  holder.addTag(std::string(tag::monster));
  engine::Object* body =
      scene().instantiate(path, engine::Vec3(0.f, monsterLift, 0.f), engine::Quat{1, 0, 0, 0}, &holder);
  if (!body) {
    // Without a body the holder goes too, and neither list has grown yet. That keeps the ids,
    // which are indices into monster, free of gaps.
    holder.destroy();
    return nullptr;
  }
  holder.local().position = cellPosition(x, y);
  placed_.emplace_back(&holder);
  monster.emplace_back(body);
  return &monsterController::on(*body);
}

// Sets up a fighting monster from its row in the library. A missing play or a kind outside the
// library ends the call before any object is made.
void dungeonController::placeMonster(eventAction& ev, int x, int y, int rotate) {
  monsterHost* host = findPlay(scene());
  int kind = ev.opt(slot::monster::kind);
  if (!host || kind < 0 || static_cast<size_t>(kind) >= monsterLibraryData.size()) return;
  const monsterLibrary& ml = monsterLibraryData[static_cast<size_t>(kind)];
  // Must be read before placeMonsterObject adds the body: with three monsters in the list the id
  // is 3, and the new body then lands at index 3.
  int id = static_cast<int>(monster.size());
  monsterController* m = placeMonsterObject("monsters/mon" + std::to_string(ml.objectID), x, y);
  if (!m) return;
  m->initialize(*host, ml, x, y, ev.opt(slot::monster::defeatFlag), ev.opt(slot::monster::defeatEvents),
                ev.opt(slot::monster::dropItem), ev.opt(slot::monster::itemCount), rotate,
                ev.message.empty() ? std::string() : ev.message[0], ev.opt(slot::monster::hidden), id);
  // An event whose options stop short of this slot leaves the controller's own setting alone
  // instead of passing a filler value.
  if (ev.option.size() > static_cast<size_t>(slot::monster::angel)) m->setAngel(ev.opt(slot::monster::angel));
}

// Talking characters share the list, the ids and the holder of monsters, and differ in template
// and in the initialize call. Their looks fall in three ranges with separate numbering.
void dungeonController::placeNPC(eventAction& ev, int x, int y, int rotate) {
  monsterHost* host = findPlay(scene());
  if (!host) return;
  int look = ev.opt(slot::npc::look);
  // Look 100 gives event/npc100, look 150 gives event/player50 and look 203 gives monsters/mon3.
  // The player range starts at 1 and the monster range at 0.
  std::string path = look <= npcLast          ? "event/npc" + std::to_string(look)
                     : look <= playerLookLast ? "event/player" + std::to_string(look - npcLast)
                                              : "monsters/mon" + std::to_string(look - monsterLookFirst);
  int id = static_cast<int>(monster.size());
  monsterController* m = placeMonsterObject(path, x, y);
  if (!m) return;
  // Only the player templates need their body child turned; the other two ranges stand as they are
  // made.
  if (look > npcLast && look <= playerLookLast)
    if (engine::Object* body = m->object().child("body")) body->setEuler({270.f, 180.f, 0.f});
  std::array<int, slot::npc::settings> op{};
  for (size_t i = 0; i < op.size(); ++i) op[i] = ev.opt(i);
  m->initializeNPC(*host, x, y, id, rotate, op, !ev.message.empty() ? ev.message[0] : std::string(),
                   ev.message.size() > 1 ? ev.message[1] : std::string());
}

// Makes the raft, then places its load by writing the load's table number into the cell and
// running checkEvent there. The load is afterwards fetched from the end of the list it was added
// to and tied to the raft.
void dungeonController::placeRaft(eventAction& ev, int x, int y, int rotate, bool pit) {
  auto cell = static_cast<size_t>(cellOf(x, y));
  int load = ev.opt(slot::raftLoadCode), loadTable = ev.opt(slot::raftLoadTable);
  int loadRotation = ev.opt(slot::raftLoadRotation);
  // Cleared before the early returns, so a raft that cannot be made leaves no event behind on the
  // cell.
  map.events[cell] = 0;
  if (!pit) {
    // The player still starts here, on foot.
    if (load == raftLoad::player) placeStart(x, y, loadRotation);
    placeErr[2] = true;
    return;
  }
  engine::Vec3 at = cellPosition(x, y) + engine::Vec3(-raftOffset, 0.f, -raftOffset);
  // rotate counts quarter turns about the vertical axis: 1 is 90 degrees and 3 is 270.
  engine::Quat turn = glm::angleAxis(glm::radians(90.f * static_cast<float>(rotate)), engine::Vec3(0.f, 1.f, 0.f));
  engine::Object* obj = scene().instantiate("event/raft" + std::to_string(ev.opt(slot::raft::look)), at, turn);
  raft* r = obj ? obj->getInChildren<raft>() : nullptr;
  if (!r) return;
  placed_.emplace_back(obj);
  obj->setName("raft" + std::to_string(random(0, raftNames)));
  // The heart is the one item whose look depends on its own event, so the table is read for that
  // load alone.
  eventAction* loaded = load == action::heart ? tableAction(loadTable) : nullptr;
  r->initialize(x, y, ev.opt(slot::raft::speedLo), ev.opt(slot::raft::speedHi), rotate, false,
                carriedItem(load, loaded));

  switch (load) {
    case raftLoad::player:
      placeStart(x, y, loadRotation, obj);
      break;
    case raftLoad::block: {
      // The load code says block, but the table entry decides: if it is missing or holds another
      // action, the raft stays empty.
      eventAction* block = tableAction(loadTable);
      if (!block || block->action != action::block) break;
      while (block->option.size() <= static_cast<size_t>(slot::blockOnRaft)) block->addOtion(0);
      // Has to be set before checkEvent runs. Its block case reads this mark and skips deckGo,
      // which it would otherwise call because the raft floats over a pit.
      block->option[slot::blockOnRaft] = slot::block::onRaft;
      size_t before = boxes.size();
      map.events[cell] = static_cast<uint16_t>(loadTable);
      checkEvent(loadTable, x, y, rotate);
      // checkEvent may place nothing. Without comparing the sizes, back() could be a box from some
      // other cell, and that one would be tied to the raft.
      if (boxes.size() > before)
        if (box* b = boxes.back().get()) {
          b->initOnRaft(*obj);
          r->rideBox(*b);
        }
      break;
    }
    case raftLoad::monster:
    case raftLoad::npc: {
      size_t before = monster.size();
      map.events[cell] = static_cast<uint16_t>(loadTable);
      checkEvent(loadTable, x, y, loadRotation);
      // A monster can be turned away or left waiting by checkEvent, so the list is checked for
      // growth before its last entry is taken as the rider.
      if (monster.size() > before)
        if (auto* m = monster.back() ? monster.back()->get<monsterController>() : nullptr) {
          m->initOnRaft(*obj);
          // The last index equals the id the rider was given when it was placed.
          r->setRideMon(static_cast<int>(monster.size()) - 1);
        }
      break;
    }
    case raftLoad::shooter: {
      size_t before = activeEvents.size();
      map.events[cell] = static_cast<uint16_t>(loadTable);
      // Keeps the rotation within 0 to 3, so 5 is stored as 1.
      map.rotateEv[cell] = static_cast<uint8_t>(loadRotation & 3);
      checkEvent(loadTable, x, y, loadRotation);
      if (activeEvents.size() > before) {
        r->setShooter();
        // The shooter case adds its live copy at the end of activeEvents, which is how the gun is
        // found here.
        if (engine::Object* gun = activeEvents.back()->eventObj.value.get()) {
          if (auto* s = gun->getInChildren<shooter>()) s->onRaft = true;
          gun->setParent(obj, false);
          // Set after the change of parent, so that zero means the raft's own origin and the gun
          // travels with it.
          gun->local().position = engine::Vec3(0.f);
        }
      }
      // The shooter case has just closed the cell for both walking and falling. Under a raft it
      // must stay an open pit, so both are set back.
      map.walkable[cell] = map.pitfall[cell] = true;
      break;
    }
    default:
      break;
  }
  // Some loads leave their number on the cell, as the shooter does. It is wiped because the load
  // now belongs to the raft and not to the cell.
  map.events[cell] = 0;
}

// The cell is blocked for as long as the barrel stands on it. The event keeps both the object and
// the cell index, and the barrel's component gets a reference to the event.
void dungeonController::placeBarrel(eventAction& ev, int x, int y, float angle, bool pit) {
  auto cell = static_cast<size_t>(cellOf(x, y));
  ev.eventObj.value = place("event/barrel" + std::to_string(ev.opt(slot::barrel::look)), x, y, angle);
  ev.xy = static_cast<int32_t>(cell);
  map.walkable[cell] = false;
  if (engine::Object* o = ev.eventObj.value.get())
    if (brokable* b = o->getInChildren<brokable>())
      b->initializeBarrel(static_cast<int>(cell), ev.opt(slot::barrel::item), 1, ev);
  // Over a pit the event also joins startTimerEvent. The list holds a pointer to the event itself,
  // so the event must outlive its entry.
  if (pit) startTimerEvent.push_back(&ev);
}

void dungeonController::placeNeedleTrap(eventAction& ev, int x, int y, float angle) {
  auto cell = static_cast<size_t>(cellOf(x, y));
  ev.active = false;
  ev.eventObj.value = place("event/needletrap" + std::to_string(ev.opt(slot::needleTrap::look)), x, y, angle);
  if (engine::Object* o = ev.eventObj.value.get())
    if (engine::Object* needle = o->findDeep("needle"))
      needle->broadcast("initialize",
                        engine::Vec3(static_cast<float>(cell), static_cast<float>(ev.opt(slot::needleTrap::interval)),
                                     static_cast<float>(ev.opt(slot::needleTrap::startUp))));
}

// Without a flag the point works on the table's event and is on from the start. With a flag it
// gets a live copy in activeEvents, so that each cell has its own state.
void dungeonController::placeMeteorPoint(eventAction& ev, int x, int y, float angle) {
  auto cell = static_cast<int>(cellOf(x, y));
  ev.active = false;
  eventAction* target = &ev;
  bool on = true;
  if (ev.opt(slot::meteor::flag) != 0) {
    target = liveCopy(ev);
    target->xy = cell;
    // A flag-driven point starts in the state opposite to what its flag will bring: inverted 1
    // gives nowLock true and the point is on, any other value leaves it off.
    target->nowLock = ev.opt(slot::meteor::inverted) == 1;
    target->active = false;
    activeEvents.push_back(target);
    on = target->nowLock;
  }
  target->eventObj.value = place("event/meteoPoint", x, y, angle);
  if (engine::Object* o = target->eventObj.value.get())
    if (meteoPoint* m = o->getInChildren<meteoPoint>())
      m->initialize(cell, ev.opt(slot::meteor::intervalLo), ev.opt(slot::meteor::intervalHi),
                    ev.opt(slot::meteor::damage), on);
}

// In a hard wall no candle is placed and only the event number is removed. Elsewhere the cell is
// closed both for walking and for falling.
void dungeonController::placeCandle(eventAction& ev, int x, int y, int rotate, bool hard) {
  auto cell = static_cast<size_t>(cellOf(x, y));
  if (hard) {
    map.events[cell] = 0;
    return;
  }
  map.walkable[cell] = map.pitfall[cell] = false;
  ev.active = false;
  // The whole object stands diagonally: rotations 0 to 3 give 45, 135, 225 and 315 degrees.
  ev.eventObj.value = place("event/candle", x, y, 90.f * static_cast<float>(rotate) + 45.f);
  engine::Object* o = ev.eventObj.value.get();
  if (!o) return;
  if (engine::Object* inner = o->child("candle")) inner->setEuler({0.f, -45.f, 0.f});
  // The cell index ends the name, so a candle can be found in the scene from its cell alone.
  o->setName(std::string(objectName::candlePrefix) + std::to_string(cell));
  o->setLayer(layer::event, true);
  if (candle* c = o->getInChildren<candle>())
    c->initialize(ev.opt(0), ev.opt(1), ev.opt(2), ev.opt(3), ev.opt(4), ev.opt(5));
}

// Ties a lever to the wall tile it sits in. The tile is found by its name, mp and the cell index,
// and without a tile group or such a tile nothing happens.
void dungeonController::placeLeverWall(eventAction& lever, int cell) {
  engine::Object* tile = mapMeshGroup ? mapMeshGroup->child("mp" + std::to_string(cell)) : nullptr;
  if (!tile) return;
  hardwall* wall = tile->getInChildren<hardwall>();
  // A tile that already has the component keeps it, so no second one is added.
  if (!wall) wall = &tile->add<hardwall>();
  wall->initialize(lever, findBlockField(scene()));
  // Reads the lever's object, so the lever must be placed before this call. Its own colliders are
  // switched off, which leaves the wall to take the contact.
  if (engine::Object* o = lever.eventObj.value.get())
    for (engine::Collider* c : o->getAllInChildren<engine::Collider>(true)) c->setEnabled(false);
}

// Gives an event of the table a separate instance, so that several cells can use the same entry
// with their own object and state. Callers fill in the cell, the active state and the object
// themselves.
eventAction* dungeonController::liveCopy(const eventAction& ev) {
  auto* copy = new eventAction(ev.Clone());
  liveCopies_.emplace_back(copy);
  return copy;
}

}  // namespace zmk
