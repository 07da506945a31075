/*
 * Removes walls, barrels and burnables from the dungeon and settles what their cell becomes. A hit
 * or a flame ends in broke() or burn(), which scores, plays a sound, leaves an effect and destroys
 * the object. In between, freeCell reads the first action of the event under the cell and sets
 * walkability from it, except for a burnable in double mode. Both kinds share the play field, and
 * their broken flag lets the removal run once.
 */
#include "play/objects/breakables/breakables.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"

namespace zmk {
namespace {

// An event code that a freed cell treats as a lever, beside action::lever; no part of the
// catalogue carries it.
constexpr int oldLever = 14;

// A terrain tile's cell, from the tile's world position.
int tileCell(const engine::Object& o, int xsize) {
  glm::vec3 p = o.parent() ? o.parent()->position() : o.position();
  // The 0.02 nudges keep rounding errors from truncating to the cell before. With xsize 20, a tile
  // at x 4.8, z -3.2 gives 3.0125 + 40.25 = 43.2625, so cell 43, which is column 3 of row 2.
  return static_cast<int>(std::trunc((p.x + 0.02f) / 1.6f - ((p.z - 0.02f) / 1.6f) * xsize));
}

void burst(engine::Object& at, const std::string& path, float up) {
  glm::quat turn(glm::radians(glm::vec3(-90.f, 0.f, 0.f)));
  if (engine::Object* fx = at.scene().instantiate(path, at.position() + glm::vec3(0, up, 0), turn)) fx->destroy(2.f);
}

}  // namespace

// Only the first action of the event counts. Some cases leave walkable as it was, so a cell that
// was closed stays closed there.
void freeCell(blockField& field, engine::Object& freed, int xy, bool burnt) {
  mapData& m = field.map();
  auto& walkable = m.walkable;
  eventTable* table = field.cellEvent(xy);
  if (!table || table->eventActions.empty()) {
    walkable[xy] = true;
    return;
  }
  eventAction& first = table->eventActions[0];
  auto clearEvent = [&] {
    if (engine::Object* o = first.eventObj.value.get()) o->destroy();
    m.events[xy] = 0;
  };
  switch (first.action) {
    case action::monster:
      field.checkEvent(m.events[xy], xy % m.xsize, xy / m.xsize, 0);
      walkable[xy] = true;
      break;
    case action::sign: {
      int o5 = first.opt(5);
      // Option 5 says what opens the cell: 2 and 3 open it either way, 0 and 1 never, and any
      // other value, such as 4, only when broken.
      bool clears = burnt ? (o5 == 2 || o5 == 3) : (o5 != 0 && o5 != 1);
      if (clears) clearEvent();
      walkable[xy] = clears;
      break;
    }
    case oldLever:
    case action::lever:
    case action::candle:
    case action::needleBar:
      if (burnt) field.checkActiveEvents();
      break;
    case action::shooter:
      if (burnt)
        field.checkActiveEvents();
      else
        walkable[xy] = false;
      break;
    case action::keyDoor:
      break;
    case action::stairsUp:
    case action::goalBumped: {
      int o0 = first.opt(0);
      // Option 0 decides: 0 opens the cell and removes the parent tile too, 1 just opens it, 2
      // keeps it closed but activates the event.
      walkable[xy] = o0 == 0 || o0 == 1;
      if (o0 == 0 && freed.parent()) freed.parent()->destroy();
      if (o0 == 2) first.active = true;
      break;
    }
    case action::jumpPanel:
      if (engine::Object* o = first.eventObj.value.get())
        if (wallPanel* p = componentOf<wallPanel>(*o)) p->brokeWall();
      walkable[xy] = true;
      if (burnt) field.checkActiveEvents();
      break;
    default:
      if (first.action >= action::lamp && first.action <= action::condenser)
        walkable[xy] = false;
      else
        walkable[xy] = true;
  }
}

// Breakable walls and barrels ---------------------------------------------------------------

void brokable::start() {
  GC = findBlockField(scene());
  broken = false;
}

bool brokable::receive(std::string_view n, const engine::MessageArg&) {
  if (n != message::broke) return false;
  broke();
  return true;
}

// Clearing mapCombine makes the given cell count; otherwise broke() works it out from the tile's
// position.
void brokable::initialize(int cell, int held, int num) {
  broken = false;
  xy = cell, item = held, itemnum = num;
  mapCombine = false;
  kind = rockWall;
  py = 0;
}

void brokable::initializeBarrel(int cell, int held, int num, eventAction event) {
  kind = barrel;
  ea = event;
  broken = false;
  xy = cell, item = held, itemnum = num;
  mapCombine = false;
  py = 1.2f;
}

void brokable::broke() {
  if (broken) return;
  if (!GC) GC = findBlockField(scene());
  if (!GC) return;
  // Durability counts the hits survived: with 2, two hits show the "burnt" child and the third
  // breaks it; with 0 the first hit does.
  if (--durability >= 0) {
    if (engine::Object* burnt = object().child("burnt")) burnt->setActive(true);
    return;
  }
  // Set before the bomb below goes off, so that a blast coming back here finds it already broken.
  broken = true;
  collaps = kind == barrel ? "effects/barrelBomb" : "effects/stoneCollapse" + std::to_string(CollapsType);
  if (mapCombine) xy = tileCell(object(), GC->map().xsize);
  GC->addScore(10);
  GC->playSE(se::crumble);
  burst(object(), collaps, py);
  // Must run before makeItem, which may put a pick-up event on the same cell.
  freeCell(*GC, object(), xy, false);
  if (engine::Object* bomb = initBomBall.get())
    if (hiddenBomb* b = componentOf<hiddenBomb>(*bomb)) b->ignition(false);
  makeItem();
  GC->checkActiveEvents();
  object().destroy();
}

void brokable::makeItem() {
  // Codes 1 to 5 all have an entry in the drops table, so the optional is never empty here; bombs
  // (2) leave action 37. Hearts leave nothing.
  if (item >= heldItem::arrows && item <= heldItem::key)
    GC->addEventTable(*heldItem::dropAction(item), xy, itemnum);
  else if (item == 0 && ea)
    GC->map().events[ea->xy] = 0;
}

// Burnables -------------------------------------------------------------------------------

void burnable::start() {
  GC = findBlockField(scene());
  if (!doublePath.empty() && !doubleObj) doubleObj = object().find(doublePath);
  broken = false;
}

void burnable::initialize(int cell, int held, int num) {
  xy = cell, item = held, itemnum = num;
  mapCombine = false;
  broken = false;
}

void burnable::onParticleHit(engine::Object& source) {
  if (source.name() == objectName::fireframe) burn();
}

void burnable::burn() {
  if (broken) return;
  if (!GC) GC = findBlockField(scene());
  if (!GC) return;
  broken = true;
  if (mapCombine) xy = tileCell(object(), GC->map().xsize);
  GC->addScore(30);
  GC->playSE(se::fire);
  burst(object(), ice ? "effects/steamEffects" : "effects/burnEffects", 0.3f);
  // In double mode the other half slides to local height 0 in 0.3 s and the cell's walkability is
  // not touched here.
  if (doubleMode) {
    if (engine::Object* other = doubleObj.get()) {
      glm::vec3 to = other->local().position;
      to.y = 0.f;
      scene().tweens().moveLocal(*other, to, 0.3f).ease(engine::Ease::inQuad);
    }
  } else {
    freeCell(*GC, object(), xy, true);
  }
  GC->checkActiveEvents();
  object().destroy();
}

}  // namespace zmk
