// A block's set-up, its life on pits, switches and rafts, breaking and the chest.
#include "play/objects/blocks/box.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"

namespace zmk {
namespace {

// The model frozen into an ice block for each held item.
struct frozenItem {
  const char* path;
  const char* child;  // the child whose animator goes (or stops, for `stopChild`)
  glm::vec3 offset;   // from the block's cell position
  float scale;
  bool ownAnimatorGoes;  // the model's own animator is removed
  bool stopChild;        // the child's animator is held at speed 0 rather than removed
  glm::vec3 euler{0.f};
};
// The held item's number is the index, so the order is fixed; slot 0 stands for no item.
const std::array<frozenItem, 6> frozenItems{{
    {},
    {"event/itemArrow", "itemArrow", {0, 0.6f, 0}, 0.9f, false, false},
    {"event/itemBom", "itemBom", {0, 0.5f, 0}, 1.f, false, false},
    {"event/itemwand", "itemwand", {0, 0, 0}, 0.6f, true, true},
    {"event/itembox", "itembox", {0, 0, 0}, 0.6f, true, true},
    {"event/key", nullptr, {0.3f, 0.3f, -0.7f}, 2.4f, true, false, {60.f, 330.f, 1.7f}},
}};

// Cells are 1.6 units apart and rows run towards negative z, so cell (2, 3) at height 0 lies at
// (3.2, 0, -4.8).
glm::vec3 cellPosition(int x, int y, float height = 0.f) { return {x * 1.6f, height, -y * 1.6f}; }

}  // namespace

blockField* findBlockField(engine::Scene& scene) {
  engine::Object* gc = scene.find(objectName::gameController);
  if (!gc) return nullptr;
  for (auto& c : gc->components())
    if (auto* f = dynamic_cast<blockField*>(c.get()); f && c->alive()) return f;
  return nullptr;
}

int box::xsize() const { return GC->map().xsize; }

bool box::inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < GC->map().xsize && cy < GC->map().ysize; }

// The inverse of cellPosition. Adding 0.81, a little over half a cell, before truncating picks the
// nearest cell centre: x = 3.2 gives 4.01 / 1.6 = 2.5, so column 2, and z = -4.8 gives -5.61 /
// -1.6 = 3.5, so row 3.
glm::ivec2 box::cellUnder() const {
  glm::vec3 p = object().position();
  return {static_cast<int>(std::trunc((p.x + 0.81f) / 1.6f)), static_cast<int>(std::trunc((p.z - 0.81f) / -1.6f))};
}

boxCarrier* box::carrier() const {
  engine::Object* r = raftObj.get();
  if (!r) return nullptr;
  for (auto& c : r->components())
    if (auto* k = dynamic_cast<boxCarrier*>(c.get()); k && c->alive()) return k;
  return nullptr;
}

// Takes the cell and presses the switch that may lie there. checkSwitch comes last because it
// needs GC, and setOnMark behind it reads the kind flags set above.
void box::initialize(int cx, int cy, int type, int heldItem, int heldNum, int flag) {
  onRaft = broked = RetryDownFromRaft = brokeLock = rideDone = pushNow = autoMove = treasureOpen = lockPush = false;
  dungeonID = flag;
  item = heldItem;
  itemnum = heldNum;
  stopCount = 0;
  if (type == boxKind::ice && item >= 1 && item <= 5) {
    const frozenItem& f = frozenItems[item];
    glm::quat turn(glm::radians(f.euler));
    if (engine::Object* m = scene().instantiate(f.path, cellPosition(cx, cy) + f.offset, turn, &object())) {
      m->local().scale = glm::vec3(f.scale);
      if (f.ownAnimatorGoes)
        if (auto* a = m->get<engine::Animator>()) m->removeComponent(*a);
      if (engine::Object* c = f.child ? m->findDeep(f.child) : nullptr)
        if (auto* a = c->get<engine::Animator>()) {
          if (f.stopChild)
            a->speed = 0.f;
          else
            c->removeComponent(*a);
        }
    }
  }
  iceBox = type == boxKind::ice;
  ice = iceBox;
  treasureBox = type == boxKind::chest;
  bom = type == boxKind::bomb;
  iron = type == boxKind::iron;
  GC = findBlockField(scene());
  mapData& m = GC->map();
  // Read before the cell is blocked, otherwise it would be false for every block. moveCheck
  // refuses to move a block whose cell was not walkable at placement, and bomExplosion gives this
  // value back to the map.
  mapWalkabale = m.walkable[cell(cx, cy)];
  m.walkable[cell(cx, cy)] = false;
  active = true;
  x = fx = cx;
  y = fy = cy;
  nowFall = nowMove = onIce = nowBomPush = false;
  canpush = true;
  checkSwitch(cell(cx, cy));
}

// For a block already set up by initialize, which blocked the cell. The cell is handed back here
// as a walkable pit, since a riding block holds none. raftObj is set first because carrier reads
// it.
void box::initOnRaft(engine::Object& raft) {
  raftObj = &raft;
  if (boxCarrier* c = carrier()) c->rideBox(*this);
  ice = iceBox;
  onRaft = true;
  object().local().position = raft.local().position;
  rideDone = active = true;
  nowFall = autoMove = nowBomPush = false;
  mapWalkabale = true;
  stopCount = 0;
  mapData& m = GC->map();
  m.walkable[myCell()] = true;
  m.pitfall[myCell()] = true;
}

bool box::fuseBurning() const {
  for (auto& c : object().components())
    if (auto* f = dynamic_cast<const bombFuse*>(c.get()); f && c->alive()) return f->fuseActive();
  return false;
}

void box::setOnMark(bool sw) {
  if (treasureBox || bom || iceBox) return;
  if (engine::Object* on = object().child("on")) on->setActive(sw);
}

void box::checkSwitch(int nxy) {
  setOnMark(false);
  if (eventAction* ev = GC->cellAction(nxy); ev && ev->action == action::stepSwitch) {
    setOnMark(true);
    GC->actionEvent(*ev);
  }
}

void box::checkAfterSwitch(int nxy) {
  eventAction* ev = GC->cellAction(nxy);
  if (ev && (ev->action == action::doorClosed || ev->action == action::doorOpen || ev->action == action::stepSwitch))
    GC->checkAfterEvents(*ev);
}

void box::deckGo() {
  // A lift started by reUP is cancelled first; if it ran on, reupDone would mark the sunk block as
  // standing and block the cell again.
  if (levelTweenID) scene().tweens().cancel(levelTweenID);
  levelTweenID = 0;
  nowMove = false;
  ice = iceBox;
  mapData& m = GC->map();
  int c = myCell();
  if (m.pitfall[c]) {
    glm::vec3 to = object().local().position;
    to.y = -1.4f;
    engine::Handle<box> self(this);
    scene().tweens().moveLocal(object(), to, 0.3f).ease(engine::Ease::inQuad).onComplete([self] {
      if (box* b = self.get()) b->deckDownEnd();
    });
    // The sunk block becomes floor: the cell can be walked on and is no longer a pit. A bomb does
    // not fill it, so there the pit flag stays.
    m.walkable[c] = true;
    if (!bom) m.pitfall[c] = false;
    active = false;
    nowFall = true;
    start(lavaCheck());
  } else {
    // Only a raft puts a block down on solid ground; there it stands, and blocks its cell.
    m.pitfall[c] = false;
    m.walkable[c] = false;
    active = true;
  }
}

// Runs when the fall has ended. An ice block turns the floor it makes into ice, another kind
// clears that flag, and a broken block leaves it alone. Other bombs in the same cell are removed
// unless their fuse burns; those stay to explode in their own time.
void box::deckDownEnd() {
  if (!broked) GC->map().ice[myCell()] = iceBox;
  int c = myCell();
  eachBox(*GC, [&](box& other) {
    if (&other == this || other.myCell() != c || !other.bom) return;
    if (!other.fuseBurning()) other.DestroyMe();
  });
}

// Waits twice as long as the 0.3 second fall, so the ice is down before it melts. Since nowFall is
// set, broke opens the pit again, and blocks standing on the cell then fall into it through
// checkPitfall.
engine::Routine box::lavaCheck() {
  co_await engine::seconds(0.6f);
  mapData& m = GC->map();
  int c = myCell();
  if (!iceBox || onRaft || m.water[c] != water::lava) co_return;
  m.ice[c] = false;
  broke(c, false, true);
  eachBox(*GC, [&](box& other) {
    if (&other != this && other.myCell() == c && !other.nowFall) other.checkPitfall();
  });
}

void box::checkPitfall() {
  // deckGo also puts blocks down on solid ground, so callers that only want a fall come through
  // this test.
  if (GC->map().pitfall[myCell()] && !onRaft) deckGo();
}

void box::pitfallGo() {
  glm::vec3 to = object().local().position;
  to.y = -10.f;
  engine::Handle<box> self(this);
  scene().tweens().moveLocal(object(), to, 0.5f).ease(engine::Ease::inQuad).onComplete([self] {
    if (box* b = self.get()) b->DestroyMe();
  });
}

// Lifts a sunk block back to floor level. The cell is blocked at once, but canpush stays false
// until reupDone. A bomb left its pit open when it sank, so only a bomb has to close it here.
void box::reUP() {
  if (nowMove || onRaft) return;
  canpush = false;
  glm::vec3 to = object().local().position;
  to.y = 0.f;
  engine::Handle<box> self(this);
  levelTweenID = scene()
                     .tweens()
                     .moveLocal(object(), to, 0.4f)
                     .onComplete([self] {
                       if (box* b = self.get()) b->reupDone();
                     })
                     .id();
  active = true;
  nowFall = false;
  mapData& m = GC->map();
  m.walkable[myCell()] = false;
  if (bom) m.pitfall[myCell()] = false;
}

void box::reupDone() {
  mapData& m = GC->map();
  m.ice[myCell()] = false;
  levelTweenID = 0;
  m.walkable[myCell()] = false;
  active = true;
  nowFall = false;
  canpush = true;
}

void box::downRaftGo() {
  if (!rideDone) {
    // While the boarding move still runs, the request is only noted; rideDonefunc carries it out
    // when the move ends.
    RetryDownFromRaft = true;
    return;
  }
  dropFromRaft();
}

void box::dropFromRaft() {
  onRaft = false;
  raftObj.reset();
  // The raft has carried the block since x and y were last set, so the cell is worked out from the
  // position before deckGo uses it.
  glm::ivec2 c = cellUnder();
  x = c.x;
  y = c.y;
  deckGo();
}

void box::resetPosition() {
  mapData& m = GC->map();
  // The old cell is freed before the start cell is blocked; if they are the same cell, the other
  // order would leave it walkable under the block.
  m.walkable[myCell()] = true;
  lastxy = myCell();
  x = fx;
  y = fy;
  autoMove = nowFall = nowMove = onIce = false;
  canpush = true;
  m.walkable[myCell()] = false;
  object().local().position = cellPosition(fx, fy);
  checkAfterSwitch(lastxy);
}

void box::update() {
  // Until rideDone the boarding tween moves the block, and copying the raft's position earlier
  // would fight it.
  if (onRaft && rideDone)
    if (engine::Object* r = raftObj.get()) object().local().position = r->local().position;
}

void box::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.hasTag(tag::monster)) {
    o.send(message::attackedFromPlayer, 100);
    broke(-1, true, false);
  } else if (o.hasTag(tag::boss)) {
    // A boss is hurt only while pushNow is set, but the block breaks either way.
    if (pushNow) o.send(message::attackedFromPlayer, 100);
    broke(-1, true, false);
  }
}

// Breaking ---------------------------------------------------------------------------------

void box::broke(int xy) { broke(xy, true, false); }

void box::burn() { broke(-1, true, true); }

void box::makeEffect(const char* path) {
  glm::quat turn(glm::radians(glm::vec3(-90.f, 0.f, 0.f)));
  if (engine::Object* fx = scene().instantiate(path, object().position(), turn)) fx->destroy(2.f);
}

// Passing -1 means the block's own cell. checkActive decides whether switches and doors are looked
// at again, and burning picks steam over rubble. brokeLock is set before the field is called, so a
// call back into here ends at once.
void box::broke(int xy, bool checkActive, bool burning) {
  if (treasureBox || brokeLock || removed_) return;
  if (xy == -1) xy = myCell();
  brokeLock = true;
  if (burning) {
    GC->playSE(se::fire);
    makeEffect("effects/steamEffects");
  } else {
    GC->playSE(se::crumble);
    makeEffect(iceBox ? "effects/iceboxCollapse" : "effects/stoneCollapse2");
  }
  broked = true;
  // A riding block holds no cell, so its item goes to the raft and the map stays untouched.
  if (onRaft) {
    if (boxCarrier* c = carrier()) c->iceBoxItemSet(item);
  } else {
    mapData& m = GC->map();
    m.walkable[xy] = true;
    // A sunk block was the floor of its pit, so the pit opens again.
    if (nowFall) m.pitfall[xy] = true;
    setDropItem();
    if (checkActive) {
      active = false;
      checkAfterSwitch(xy);
      GC->checkActiveEvents();
    }
    if (iceBox && m.monsterXY[xy] != -1) GC->monsterPitaFallCheck(m.monsterXY[xy]);
  }
  DestroyMe();
}

bool box::checkIceBreakFromBall(int bx, int by) {
  if (!iceBox || bx != x || by != y) return false;
  broke(cell(bx, by), false, false);
  return true;
}

void box::bomExplosion() {
  if (onRaft) {
    if (boxCarrier* c = carrier()) c->offBox(*this);
    DestroyMe();
    return;
  }
  mapData& m = GC->map();
  int c = myCell();
  m.walkable[c] = mapWalkabale;
  if (nowFall) {
    const std::vector<int>& balls = GC->ballXY();
    // The pit opens again unless a ball or another sunk block still fills the cell; sunk bombs do
    // not count as filling.
    bool filled = std::find(balls.begin(), balls.end(), c) != balls.end();
    eachBox(*GC, [&](box& other) {
      if (&other != this && other.myCell() == c && other.nowFall && !other.bom) filled = true;
    });
    m.pitfall[c] = !filled;
  }
  active = false;
  // While the player stands on the cell it is still occupied, so its switch is not treated as
  // left.
  if (GC->playerCell() != glm::ivec2(x, y)) checkAfterSwitch(c);
  GC->checkActiveEvents();
  DestroyMe();
}

void box::DestroyMe() {
  if (removed_) return;
  // Set before the field is called, so a nested call returns at once and eachBox passes over this
  // block. eachBox walks a copy of the list, which is why a block may leave it during a walk.
  removed_ = true;
  GC->playerPitaFallCheck();
  auto& list = GC->boxes();
  engine::Handle<box> self(this);
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  object().destroy();
}

// The chest and drops ---------------------------------------------------------------------

void box::checkTreasure() {
  if (nowFall || treasureOpen) return;
  GC->playSE(se::open);
  if (engine::Object* cap = object().child("cap"))
    if (auto* a = cap->get<engine::Animator>()) a->setBool("open", true);
  treasureOpen = true;
  GC->shakeCamera({0.15f, 0.15f, 0.25f});
  if (item != 0) {
    GC->addScore(100);
    // When makeGetItem returns false, the item is put on the field as a drop instead.
    if (!GC->makeGetItem(1, item)) setDropItem();
  }
  if (dungeonID != 0) {
    GC->dungeonFlag(dungeonID) += 1;
    GC->checkActiveEvents();
  }
}

void box::setDropItem() {
  if (item >= heldItem::arrows && item <= heldItem::key)
    GC->addEventTableDropItem(*heldItem::dropAction(item), myCell(), itemnum);
}

// Tries the block's own cell first, then the offsets in table order: from (3, 4) it starts with
// (3, 4), (3, 3), (3, 5). The first cell with no event, walkable and not a pit wins; -1 means none
// was found.
int box::checkDropXY() {
  mapData& m = GC->map();
  for (size_t i = 0; i < dropX.size(); ++i) {
    int cx = x + dropX[i], cy = y + dropY[i];
    if (!inside(cx, cy)) continue;
    int c = cell(cx, cy);
    if (m.events[c] == 0 && m.walkable[c] && !m.pitfall[c]) return c;
  }
  return -1;
}

}  // namespace zmk
