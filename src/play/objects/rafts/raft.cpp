// The raft's motion, its riders, sinking and rising.
#include "play/objects/rafts/raft.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/common/sound_numbers.h"
#include "play/field/codes.h"
#include "play/objects/blocks/box.h"

namespace zmk {
namespace {

// An item goes by three codes: its place in the table, the stored value objectid holds once it is
// made, and the kind passed to makeGetItem. Item 6 is thus stored as 146 and collected as kind 13.
struct pickUp {
  const char* path;
  int stored;
  int kind;
};
// By item code 1 to 7.
const pickUp pickUps[8]{{},
                        {"event/itemArrow", 38, 1},
                        {"event/itemBom", 37, 2},
                        {"event/itemwand", 39, 3},
                        {"event/itembox", 88, 4},
                        {"event/key", 40, 5},
                        {"event/heart0", 146, 13},
                        {"event/heart1", 147, 14}};

int kindOfStored(int stored) {
  for (int i = 1; i < 8; ++i)
    if (pickUps[i].stored == stored) return pickUps[i].kind;
  return 0;
}

// Indexed by dir: 0 heads for higher rows, 1 for lower columns, 2 for lower rows, 3 for higher
// columns. The ray points along the travel, a and b start it 0.4 behind the centre at either side,
// and reverse is the opposite dir.
struct motion {
  glm::vec2 velocity;  // x, z per unit of speed
  glm::vec3 ray, a, b;
  int reverse;
};
const motion motions[4]{
    {{0, -1}, {0, -0.02f, -1}, {-0.4f, -0.1f, 0.4f}, {0.4f, -0.1f, 0.4f}, 2},
    {{-1, 0}, {-1, -0.02f, 0}, {0.4f, -0.1f, 0.4f}, {0.4f, -0.1f, -0.4f}, 3},
    {{0, 1}, {0, -0.02f, 1}, {-0.4f, -0.1f, -0.4f}, {0.4f, -0.1f, -0.4f}, 0},
    {{1, 0}, {1, -0.02f, 0}, {-0.4f, -0.1f, 0.4f}, {-0.4f, -0.1f, -0.4f}, 1},
};

float fmod16(float v) {
  float r = std::fmod(v, 1.6f);
  return r < 0 ? r + 1.6f : r;
}

}  // namespace

void raft::initialize(int cx, int cy, int speedA, int speedB, int d, bool sw, int item) {
  rideMonster = nowSink = nextFall = rideBoxOn_ = onShooter_ = false;
  playerNotMask = layerMask::raftHigh;
  GC = nullptr;
  if (engine::Object* gc = scene().find(objectName::gameController))
    for (auto& c : gc->components())
      if (auto* f = dynamic_cast<raftField*>(c.get()); f && c->alive()) GC = f;
  dir = d;
  speedX = speedY = 0;
  boxRideTiming = true;
  // Drawn before changeDir, which scales the velocity by it. A speedB of 0 means a fixed speed;
  // otherwise both ends can be drawn.
  mySpeed = speedB != 0 ? scene().random().range(speedA, speedB + 1) : speedA;
  objectid = item;
  setItem();
  changeDir(d);
  // -2 is no cell of the map, so the first move does not take advance's early return and checks
  // the cell ahead at once.
  lastX = lastY = -2;
  x = cx;
  y = cy;
  posX = 1.6f * cx;
  posY = -1.6f * cy;
  nowStable = 0;
  stableCheckTime = 0;
  stableX = posX;
  stableY = posY;
  if (!sw) {
    active = true;
  } else {
    active = false;
    object().local().position = {posX, -4.f, posY};
    engine::Handle<raft> self(this);
    scene().tweens().moveLocal(object(), {posX, 0.f, posY}, 0.4f).ease(engine::Ease::outQuad).onComplete([self] {
      if (raft* r = self.get()) r->floatOK();
    });
  }
}

// Adding 0.79, just under half a cell, makes the cast round to the nearest cell: x = 3.2 gives
// 3.99 / 1.6 = 2.49, so column 2.
glm::ivec2 raft::myCell() const {
  glm::vec3 p = object().local().position;
  return {static_cast<int>((p.x + 0.79f) / 1.6f), static_cast<int>((p.z - 0.79f) / -1.6f)};
}

void raft::changeDir(int d) {
  speedX = speedY = 0;
  int old = dir;
  dir = d;
  yoko = d == 1 || d == 3;
  if (d >= 0 && d < 4) {
    // mySpeed counts tenths of a world unit a second, so 16 crosses one cell of 1.6 units each
    // second.
    speedX = motions[d].velocity.x * mySpeed / 10.f;
    speedY = motions[d].velocity.y * mySpeed / 10.f;
  }
  changeNext = false;
  // An about-turn leaves the raft's rotation and the player's facing as they were. For quarter
  // turns the wrap matters: 3 to 0 gives -3 and counts as a right turn, like 0 to 1.
  if (d - old == 2 || d - old == -2) return;
  scene().tweens().rotate(object(), {0.f, d * 90.f, 0.f}, 0.1f);
  if (d != old && playerOn()) {
    if (d - old == 1 || d - old == -3)
      GC->playerRotateRight();
    else if (d - old == -1 || d - old == 3)
      GC->playerRotateLeft();
  }
}

bool raft::playerOn() const { return GC && GC->playerRaft() == &object(); }

void raft::reverse() {
  speedX = -speedX;
  speedY = -speedY;
  dir = nxdir;
  changeNext = false;
}

bool raft::obstacleAhead() {
  if (dir < 0 || dir > 3) return false;
  const motion& mv = motions[dir];
  glm::vec3 at(posX, 0.f, posY);
  glm::vec3 ray = glm::normalize(mv.ray);
  auto counts = [&](const std::optional<engine::RayHit>& h) {
    if (!h) return false;
    const engine::Object& o = *h->object;
    if (o.tags().empty() || o.hasTag(tag::bomitem)) return false;
    if (rideBoxOn_ && box && h->object == &box->object()) return false;
    return true;
  };
  engine::Physics& ph = scene().physics();
  // Two low rays, one along each side, reach about 0.45 past the centre; the third starts 0.8
  // higher, reaches farther and uses playerNotMask. The first hit alone is judged, and untagged
  // things, bomb items and the raft's own box do not count.
  auto hit = ph.raycast(at + mv.a, ray, 0.85f);
  if (!hit) hit = ph.raycast(at + mv.b, ray, 0.85f);
  if (!hit) hit = ph.raycast(at + mv.a + glm::vec3(0, 0.8f, 0), ray, 1.95f, playerNotMask);
  return counts(hit);
}

void raft::fixedUpdate() {
  if (!GC || !active) return;
  if (!GC->playing()) return;
  float dt = engine::Time::fixedSeconds;
  stableCheckTime += dt;
  if (stableCheckTime > 0.01f) {
    stableCheckTime = 0;
    // Three checks in a row without movement mean the raft is stuck. If its offset lies between
    // cells, such as 0.8 along x, it sinks; otherwise the count goes back to 1 and the watch goes
    // on.
    if (posX != stableX || posY != stableY) {
      nowStable = 0;
    } else if (++nowStable >= 3) {
      float ox = fmod16(posX), oz = fmod16(-posY);
      if ((ox > 0.3f && ox < 1.3f) || (oz > 0.7f && oz < 0.9f)) {
        sink();
        active = false;
        return;
      }
      nowStable = 1;
    }
    stableX = posX;
    stableY = posY;
  }
  object().local().position = {posX, 0.f, posY};
  nxdir = dir >= 0 && dir < 4 ? motions[dir].reverse : dir;
  if (obstacleAhead()) reverse();
  advance(dt);
}

// Moves along one axis and looks at the grids only when the cell ahead changes. Rounding toward
// the travel names that cell as soon as the raft leaves a centre: going right from column 2, posX
// = 3.21 gives ceil(2.006) = 3.
void raft::advance(float dt) {
  mapData& m = map();
  if (yoko) {
    tempX = posX;
    posX += speedX * dt;
    if (dir == 1) nextX = static_cast<int>(std::floor(posX * 1000.f / 1600.f));
    if (dir == 3) nextX = static_cast<int>(std::ceil(posX * 1000.f / 1600.f));
    if (nextX == lastX) return;
    bool knocked = checkNextFallrideItem();
    bool inBounds = nextX >= 0 && nextX < m.xsize;
    if (knocked && !inBounds) {
      // A rider knocked off at the edge does not carry the raft off the map.
      speedX = -speedX, dir = (dir + 2) % 4, posX = tempX, nextX = lastX;
    } else if (!knocked) {
      // The turn was booked when the arrow's cell came ahead, and lastX is that cell. A new cell
      // ahead now means the raft has just passed the arrow's centre, so posX goes back one step
      // and the turn starts there.
      if (changeNext) {
        checkUpdoor(lastX, y);
        changeDir(m.rotateEv[cell(lastX, y)]);
        posX = tempX;
      } else if (checkUpdoor(nextX, y) && inBounds && m.pitfall[cell(nextX, y)] && !checkFlyingMon(cell(nextX, y))) {
        eventAction* ev = GC->cellAction(cell(nextX, y));
        if (ev && ev->action == action::turningRaft && checkArrowNext(nextX, y)) {
          checkUpdoor(lastX, y);
          changeNext = true;
          lastX = x = nextX;
          lastY = y;
          return;
        }
      } else {
        speedX = -speedX, dir = (dir + 2) % 4, posX = tempX, nextX = lastX;
      }
    }
    x = lastX;
    lastX = nextX;
    lastY = y;
  } else {
    // The same steps along the rows. posY is the world z and falls as the row grows, hence the
    // minus signs and the ceil for dir 0.
    tempY = posY;
    posY += speedY * dt;
    if (dir == 0) nextY = static_cast<int>(std::ceil(-posY * 1000.f / 1600.f));
    if (dir == 2) nextY = static_cast<int>(std::floor(-posY * 1000.f / 1600.f));
    if (nextY == lastY) return;
    bool knocked = checkNextFallrideItem();
    bool inBounds = nextY >= 0 && nextY < m.ysize;
    if (knocked && !inBounds) {
      speedY = -speedY, dir = (dir + 2) % 4, posY = tempY, nextY = lastY;
    } else if (!knocked) {
      if (changeNext) {
        checkUpdoor(x, lastY);
        changeDir(m.rotateEv[cell(x, lastY)]);
        posY = tempY;
      } else if (checkUpdoor(x, nextY) && inBounds && m.pitfall[cell(x, nextY)] && !checkFlyingMon(cell(x, nextY))) {
        eventAction* ev = GC->cellAction(cell(x, nextY));
        if (ev && ev->action == action::turningRaft && checkArrowNext(x, nextY)) {
          checkUpdoor(x, lastY);
          changeNext = true;
          lastY = y = nextY;
          lastX = x;
          return;
        }
      } else {
        speedY = -speedY, dir = (dir + 2) % 4, posY = tempY, nextY = lastY;
      }
    }
    y = lastY;
    lastY = nextY;
    lastX = x;
  }
}

// Tells whether the raft may enter the cell, and drops a box that a door would bar; the raft
// itself still passes, unless onShooter_ is set. At such a door boxRideTiming turns false and
// rideBox refuses until a later call resets it. Off the map the answer is true, so advance tests
// inBounds before it indexes pitfall.
bool raft::checkUpdoor(int cx, int cy) {
  boxRideTiming = true;
  if (!inside(cx, cy)) return true;
  int c = cell(cx, cy);
  if (!map().pitfall[c]) return false;
  if (!isDoor(c) || !getDoorState(c)) return true;
  boxRideTiming = false;
  if (onShooter_) return false;
  if (rideBoxOn_ && box) {
    box->downRaftGo();
    rideBoxOn_ = false;
    box.reset();
  }
  return true;
}

bool raft::isDoor(int xy) {
  eventAction* ev = GC->cellAction(xy);
  return ev && (ev->action == action::doorClosed || ev->action == action::doorOpen || ev->action == action::drawbridge);
}

// True when the door bars what rides the raft. For an open two-leaved door the lowest bit of each
// direction gives its axis: rotateEv 1 against dir 0 differs and bars, 2 against 0 agrees and does
// not.
bool raft::getDoorState(int xy) {
  eventAction* ev = GC->cellAction(xy);
  eventid = map().events[xy];
  if (!ev) return false;
  if (ev->action == action::doorClosed || ev->action == action::doorOpen) {
    if (ev->opt(slot::door::style) < slot::door::twoLeaves) return true;
    bool closed = (ev->action == action::doorClosed && !ev->active) || (ev->action == action::doorOpen && ev->active);
    if (closed) return true;
    return ((map().rotateEv[xy] ^ dir) & 1) != 0;
  }
  if (ev->action == action::drawbridge && !ev->active) {
    int side = ev->opt(slot::drawbridge::rotation);
    if ((side ^ dir) & 1) return false;
    int back = dir >= 0 && dir < 4 ? motions[dir].reverse : dir;
    if (side != back) return true;
    // Nothing is knocked off yet; advance does that through checkNextFallrideItem when the cell
    // ahead next changes.
    nextFall = true;
    return false;
  }
  return false;
}

// An arrow counts only when it differs from the present dir and points to a pit cell on the map;
// otherwise the raft goes straight on.
bool raft::checkArrowNext(int cx, int cy) {
  int r = map().rotateEv[cell(cx, cy)];
  if (r == dir || !inside(cx, cy)) return false;
  constexpr int dx[4]{0, -1, 0, 1}, dy[4]{1, 0, -1, 0};
  if (r < 0 || r > 3) return false;
  int nx = cx + dx[r], ny = cy + dy[r];
  return inside(nx, ny) && map().pitfall[cell(nx, ny)];
}

bool raft::checkFlyingMon(int xy) {
  int mon = map().monsterXY[xy];
  return mon != -1 && GC->monsterFlying(mon);
}

// Clears nextFall first, so one drawbridge acts once. True tells advance to skip its checks of the
// cell ahead; with nothing aboard it is false and they run as usual.
bool raft::checkNextFallrideItem() {
  if (!nextFall) return false;
  nextFall = false;
  if (rideBoxOn_ && box) {
    box->downRaftGo();
    rideBoxOn_ = false;
    box.reset();
  } else if (playerOn()) {
    GC->playerHitBarrierOnraft();
  } else if (!onShooter_) {
    if (!rideMonster) return false;
    GC->monsterPitafallDead(rideMonObj);
  } else {
    reverse();
  }
  return true;
}

// Tells whether the player may step on; a riding monster turns the step into an attack. The item
// comes before the box, so it can be collected even when the box then refuses.
bool raft::rideon(int facing) {
  if (rideMonster) {
    GC->playerAttack(rideMonObj);
    return false;
  }
  if (onShooter_) return false;
  if (int kind = kindOfStored(objectid); kind != 0)
    if (GC->makeGetItem(1, kind)) getitem();
  if (!rideBoxOn_ || !box) return true;
  if (box->iron) return false;
  glm::ivec2 c = myCell();
  return box->moveCheck(c.x, c.y, facing);
}

// Item codes 1 to 7 become stored values here, so a second call finds a value above 7 and makes
// nothing new.
void raft::setItem() {
  if (objectid < 1 || objectid > 7) return;
  const pickUp& p = pickUps[objectid];
  engine::Object* o = scene().instantiate(p.path, &object());
  if (o) {
    o->local().position = glm::vec3(0.f);
    onObject = o;
    if (objectid == 2 && GC) GC->bombItemOnRaft(*o, object());
  }
  objectid = p.stored;
}

void raft::getitem() {
  GC->addScore(50);
  if (engine::Object* o = onObject.get()) o->destroy();
  GC->playSE(se::collect);
  objectid = 0;
}

void raft::setBomIgnitioned() {
  if (engine::Object* o = onObject.get()) o->destroy();
  objectid = 0;
}

void raft::setRideMon(int monster) {
  rideMonObj = monster;
  rideMonster = true;
}

void raft::dropMon() {
  rideMonObj = -1;
  rideMonster = false;
}

void raft::offMon(int monitem) {
  dropMon();
  if (monitem != 0) {
    objectid = monitem;
    setItem();
  }
}

bool raft::rideBox(zmk::box& b) {
  if (rideBoxOn_ || onShooter_ || !boxRideTiming) return false;
  box = &b;
  rideBoxOn_ = true;
  return true;
}

void raft::offBox() {
  rideBoxOn_ = false;
  box.reset();
}

void raft::iceBoxItemSet(int item) {
  if (objectid != 0)
    if (engine::Object* o = onObject.get()) o->destroy();
  rideBoxOn_ = false;
  box.reset();
  onObject.reset();
  objectid = item;
  setItem();
}

void raft::setColliderOn(bool on) {
  if (auto* c = object().get<engine::Collider>()) c->setEnabled(on);
}

bool raft::sink() {
  if (!active) return false;
  nowSink = true;
  active = false;
  glm::vec3 to = object().local().position;
  to.y = -1.7f;
  scene().tweens().moveLocal(object(), to, 0.5f).ease(engine::Ease::inQuad);
  setColliderOn(false);
  if (rideMonster) GC->monsterPitafallDead(rideMonObj);
  return true;
}

void raft::reup() {
  glm::ivec2 c = myCell();
  if (GC->ballStandsAt(c.x, c.y, object())) return;
  boxi.reset();
  zmk::box::eachBox(*GC, [&](zmk::box& b) {
    if (b.x != c.x || b.y != c.y) return;
    // The box waits 0.2 s and rises for 0.6 s, so it is in place at about 0.8 s, before reup3 runs
    // at about 0.95 s and reupbox lets it be pushed again.
    boxi = &b;
    b.canpush = false;
    start(boxup(&b));
  });
  setColliderOn(true);
  glm::vec3 to = object().local().position;
  to.y = 0.1f;
  engine::Handle<raft> self(this);
  scene().tweens().moveLocal(object(), to, 0.8f).ease(engine::Ease::outQuad).onComplete([self] {
    if (raft* r = self.get()) r->reup2();
  });
}

void raft::reup2() {
  glm::vec3 to = object().local().position;
  to.y = 0.f;
  engine::Handle<raft> self(this);
  scene().tweens().moveLocal(object(), to, 0.15f).onComplete([self] {
    if (raft* r = self.get()) r->reup3();
  });
}

void raft::reup3() {
  nowSink = false;
  // Set only after both tweens, since fixedUpdate puts an active raft at height 0 and would cut
  // the rise short.
  active = true;
  if (boxi) reupbox();
}

engine::Routine raft::boxup(engine::Handle<zmk::box> b) {
  co_await engine::seconds(0.2f);
  if (zmk::box* lifted = b.get()) {
    glm::vec3 to = lifted->object().local().position;
    to.y = 0.f;
    scene().tweens().moveLocal(lifted->object(), to, 0.6f).ease(engine::Ease::outQuad);
  }
}

void raft::reupbox() {
  zmk::box* b = boxi.get();
  if (!b) return;  // the block went while the raft rose
  b->active = true;
  b->nowFall = false;
  b->rideDone = true;
  glm::ivec2 c = myCell();
  map().walkable[cell(c.x, c.y)] = true;
  map().pitfall[cell(c.x, c.y)] = true;
  // These are rideBox's own conditions; when they fail, the box still gets its flags below but is
  // not taken as the rider.
  if (!rideBoxOn_ && !onShooter_ && boxRideTiming) {
    box = b;
    rideBoxOn_ = true;
  }
  b->onRaft = true;
  b->raftObj = &object();
  b->canpush = true;
}

void raft::fall() {
  active = false;
  if (auto* c = object().get<engine::Collider>()) object().removeComponent(*c);
  glm::vec3 to = object().local().position;
  to.y = -4.f;
  engine::Handle<raft> self(this);
  scene().tweens().moveLocal(object(), to, 0.5f).ease(engine::Ease::inQuad).onComplete([self] {
    if (raft* r = self.get()) r->Destroy();
  });
  GC->playerRaftFall(object());
}

void raft::Destroy() {
  object().destroy();
  // With GC null, fixedUpdate returns at once and playerOn is false, should either still be
  // called.
  GC = nullptr;
}

}  // namespace zmk
