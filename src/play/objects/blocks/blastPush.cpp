// Blast pushes: a blast beside a block sends it one cell away, and it slides on unless it is
// iron; a blast on its cell makes it jump; a blast down in a pit moves a sunk block along the
// pit floor, carrying the player who stands on it.
#include <cmath>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "play/field/codes.h"
#include "play/objects/blocks/box.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/weapons/flight.h"

namespace zmk {
namespace {

constexpr float undirectedReach = 2.1f, directedReach = 1.7f;
constexpr float pitBlast = -0.45f;  // a blast below this height is down in a pit
constexpr float jumpHeight = 1.2f, sunkJumpHeight = -0.2f, sunkHeight = -1.4f;
constexpr float jumpUpSeconds = 0.3f, jumpDownSeconds = 0.4f, underSeconds = 0.12f;

// The facing a blast at angle d (degrees, -180 to 180, from the blast to the block) pushes
// along; none on the diagonals. The down window is 50° wide, the others 40°.
std::optional<int> pushFacing(float d) {
  if (d > 70.f && d < 110.f) return static_cast<int>(angle::towardUp);
  // This window lies across the jump from 180 to -180, so it needs either bound rather than both:
  // 170 and -170 both push left.
  if (d > 160.f || d < -160.f) return static_cast<int>(angle::towardLeft);
  if (d > -120.f && d < -70.f) return static_cast<int>(angle::towardDown);
  if (d > -20.f && d < 20.f) return static_cast<int>(angle::towardRight);
  return std::nullopt;
}

// The direction code of a facing angle along an axis.
std::optional<int> codeOf(int facing) {
  if (std::optional<gridFlight> f = flightFacing(facing)) return f->dircode;
  return std::nullopt;
}

// Cell centres lie at cx * cellSize in x and -cy * cellSize in z. The shift of 0.81 before
// truncating lets a point short of the centre by less than that still count as the same cell.
glm::ivec2 cellOf(glm::vec3 p) {
  return {static_cast<int>(std::trunc((p.x + 0.81f) / cellSize)),
          static_cast<int>(std::trunc((p.z - 0.81f) / -cellSize))};
}

}  // namespace

// Measured in the ground plane, in degrees: a block towards +x of the blast gives 0, one towards
// +z gives 90. Height plays no part.
float box::GetAngle(glm::vec3 p1, glm::vec3 p2) { return std::atan2(p2.z - p1.z, p2.x - p1.x) * 57.29578f; }

void box::push(const engine::Object& blast, int direction) {
  // A block with bom set moves only while lockPush is up, as when the sunk block beneath it has
  // just moved.
  if (treasureBox || !canpush || (bom && !lockPush) || !GC) return;
  if (direction != undirected) {
    std::optional<int> code = codeOf(direction);
    if (code && !GC->checkDoor2side(x, y, *code)) return;
  }
  glm::vec3 from = blast.position(), at = object().position();
  float reach = direction == undirected ? undirectedReach : directedReach;
  if (glm::distance(from, at) >= reach && from.y >= pitBlast) return;
  // A moving block takes a new push only while it slides.
  if (nowMove && !ice) return;
  glm::ivec2 under = cellUnder();
  // Notes the cell the push began on, to be freed once the block has gone. The flag stays up when
  // a jump starts, so another blast meanwhile keeps the first cell.
  if (!nowBomPush) {
    tempMoveXY = cell(under.x, under.y);
    nowBomPush = true;
  }
  x = under.x;
  y = under.y;
  float d = GetAngle(from, at);

  // A blast on the block's own cell gives no direction, so the block goes up and jumpHigh brings
  // it back to 0, or to the pit floor if it is sunk.
  if (direction == undirected && cellOf(from) == glm::ivec2(x, y)) {
    glm::vec3 up = object().local().position;
    up.y = nowFall ? sunkJumpHeight : jumpHeight;
    engine::Handle<box> self(this);
    scene().tweens().moveLocal(object(), up, jumpUpSeconds).ease(engine::Ease::outQuad).onComplete([self] {
      if (box* b = self.get()) b->jumpHigh();
    });
    return;
  }
  // A levelling tween still running would pull against the coming move.
  if (levelTweenID) scene().tweens().cancel(levelTweenID);
  levelTweenID = 0;

  if (nowFall) {
    // A sunk block ignores blasts above the pit.
    if (from.y >= pitBlast) {
      nowBomPush = false;
      return;
    }
    if (std::optional<int> facing = pushFacing(d))
      moveCheckUnder(x, y, *facing);
    else
      nowBomPush = false;
    lockPush = false;
    return;
  }

  autoMove = true;
  // Setting ice makes an ordinary block slide on. Iron and a block with lockPush set do not gain
  // it, and a refused push puts back the block's own nature from iceBox.
  if (!lockPush && !iron) ice = true;
  pushNow = true;
  std::optional<int> facing = pushFacing(d);
  // A directed blast counts only when the block also lies on that side of it.
  if (facing && direction != undirected && *facing != direction) facing.reset();
  if (!facing) {
    autoMove = false;
    ice = iceBox;
    pushNow = false;
    nowBomPush = false;
    if (direction != undirected) lastdir = direction;
    lockPush = false;
    return;
  }
  checkAfterSwitch(myCell());
  if (moveCheck(x, y, *facing) && !removed_) GC->map().walkable[tempMoveXY] = true;
  nowBomPush = false;
  if (direction != undirected) lastdir = direction;
  lockPush = false;
}

void box::jumpHigh() {
  glm::vec3 down = object().local().position;
  down.y = nowFall ? sunkHeight : 0.f;
  engine::Handle<box> self(this);
  scene().tweens().moveLocal(object(), down, jumpDownSeconds).ease(engine::Ease::outQuad).onComplete([self] {
    if (box* b = self.get()) b->jumpEnd();
  });
}

bool box::moveCheckUnder(int cx, int cy, int facing) {
  if (nowMove) return false;
  // nextUnderAreaCheck needs the starting cell after x and y have changed, to reopen the pit there
  // and find who stood on the block.
  lastxy = myCell();
  lastx = x;
  lasty = y;
  lastdir = facing;
  std::optional<int> code = codeOf(facing);
  if (!code) return false;
  dirCode = static_cast<uint8_t>(*code);
  bool moved = nextUnderAreaCheck(cx + dir::dx(*code), cy + dir::dy(*code));
  nowBomPush = false;
  return moved;
}

bool box::nextUnderAreaCheck(int tx, int ty) {
  // A raft ahead that comes towards the block stops it from farther away than one that does not;
  // for the latter, only a hit within the shorter reach refuses the move.
  if (raftCheck(2.6f) && hit->object->hasTag(tag::raft)) {
    raft* r = hit->object->get<raft>();
    if (r && r->dir == dir::opposite(dirCode)) return false;
    if (raftCheck(1.6f)) return false;
  }
  if (!inside(tx, ty)) return false;
  mapData& m = GC->map();
  int target = cell(tx, ty), own = myCell();
  bool walk = m.walkable[target];
  box* onTop = nullptr;
  // An unsunk block on the target bars the way, while one on this block's own cell is its rider.
  eachBox(*GC, [&](box& other) {
    if (&other == this) return;
    if (other.myCell() == target && !other.nowFall) walk = false;
    if (other.myCell() == own && !other.nowFall) onTop = &other;
  });
  // A door may let the block pass beneath yet hold back its riders. carry is true only in the
  // state in which the same door would let a ball through.
  bool carry = true;
  if (eventAction* ev = GC->cellAction(target)) {
    if (ev->action == action::drawbridge) {
      walk = false;
    } else if (ev->action == action::doorOpen) {
      walk = ev->opt(slot::door::style) >= slot::door::twoLeaves || ev->active;
      carry = !ev->active;
    } else if (ev->action == action::doorClosed) {
      walk = ev->opt(slot::door::style) >= slot::door::twoLeaves || !ev->active;
      carry = ev->active;
    }
  }
  if (raftCheck(2.f) && hit->object->hasTag(tag::raft)) walk = false;
  // The target must be an open pit, so a sunk block stays on the pit floor.
  if (!walk || !m.pitfall[target]) return false;

  nowMove = true;
  moveTo({tx * cellSize, sunkHeight, -ty * cellSize}, underSeconds, &box::moveUnderEnd);
  // The pit marks swap before the riders are handled, so the fall checks below find the old cell
  // open.
  m.pitfall[lastxy] = true;
  m.pitfall[target] = false;
  if (carry) {
    if (GC->playerCell() == glm::ivec2(lastx, lasty)) GC->playerMoveWithUnderBox(tx, ty);
    // The rider is not moved here; lockPush lets a push move it without making it slide.
    if (onTop) onTop->lockPush = true;
  } else {
    GC->playerPitaFallCheck();
    if (onTop) onTop->pitaFallCheck();
  }
  // Monsters are not carried, so one on the old cell is checked for a fall in either case.
  if (int mon = m.monsterXY[lastxy]; mon != -1) GC->monsterPitaFallCheck(mon);
  x = tx;
  y = ty;
  // Runs last, so the interpreter sees the block on its new cell.
  GC->checkActiveEvents();
  return true;
}

void box::moveUnderEnd() {
  nowMove = false;
  autoMove = false;
}

}  // namespace zmk
