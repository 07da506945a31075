// How a block moves one cell at a time: the player's push, sliding, the floor panels and
// boarding a raft. Every move is decided by nextAreaCheck and finished by moveEndFunc.
#include <cmath>
#include <optional>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "play/field/codes.h"
#include "play/objects/blocks/box.h"
#include "play/objects/codes.h"
#include "play/objects/weapons/flight.h"

namespace zmk {
namespace {

constexpr float moveSeconds = 0.12f, raftSeconds = 0.1f, hopSeconds = 0.05f;
constexpr int stopHops = 6;

// A facing angle's direction code and step; false for any other angle.
bool stepOf(int facing, uint8_t& code, glm::ivec2& step) {
  std::optional<gridFlight> f = flightFacing(facing);
  if (!f) return false;
  code = static_cast<uint8_t>(f->dircode);
  step = {dir::dx(f->dircode), dir::dy(f->dircode)};
  return true;
}

// The facing a direction panel sends a block along, by the panel's rotation code.
int panelFacing(int rotation, int last) {
  std::optional<gridFlight> f = flightAlong(rotation);
  return f ? f->angle : last;
}

// The sideways vectors tilt a little upwards and are not of unit length. raftCheck normalises them
// and stretches the range by their length, so a distance of 2 becomes about 2.09. An unknown
// facing probes straight up.
glm::vec3 probeVector(int lastdir) {
  switch (lastdir) {
    case 0:
      return {0, 0.3f, 1};
    case 90:
      return {1, 0.3f, 0};
    case 180:
      return {0, 0.3f, -1};
    case 270:
      return {-1, 0.3f, 0};
    default:
      return {0, 0.5f, 0};
  }
}

}  // namespace

void box::moveTo(glm::vec3 to, float seconds, void (box::*then)()) {
  engine::Handle<box> self(this);
  scene().tweens().moveLocal(object(), to, seconds).onComplete([self, then] {
    if (box* b = self.get()) (b->*then)();
  });
}

// Ends a slide where the block stands, and sinks it if that is over an open pit. ice is the
// sliding state of the moment and iceBox the lasting kind, so ice falls back to iceBox.
void box::refuse() {
  checkPitfall();
  onIce = false;
  autoMove = false;
  ice = iceBox;
  pushNow = false;
}

void box::leaveRaft() {
  onRaft = false;
  // carrier reads raftObj, so the raft has to be told before the handle is reset.
  if (boxCarrier* c = carrier()) c->offBox(*this);
  raftObj.reset();
}

bool box::moveCheckFromPlayer(int tx, int ty, int dir) {
  if (iron || nowBomPush) return false;
  // A raft carries the block without updating x and y, so the cell asked for is not compared with
  // them during a ride.
  if ((tx != x || ty != y) && !onRaft) return false;
  return moveCheck(tx, ty, dir);
}

bool box::moveCheck(int tx, int ty, int dir) {
  if (nowMove) return false;
  // Set by a stop panel. Each call spends one hop instead of a move, so a plain block swallows six
  // pushes and can move on the seventh. A sliding block hops on by itself, since moveEndNocheck
  // leads back to moveCheck without reading the panel again.
  if (stopCount > 0) {
    --stopCount;
    lastdir = dir;
    moveTo({x * 1.6f, 0.1f, -y * 1.6f}, hopSeconds, &box::stopAnime);
    return false;
  }
  if (!mapWalkabale) return false;
  if (onRaft) {
    glm::ivec2 c = cellUnder();
    x = c.x;
    y = c.y;
  }
  if (treasureBox) {
    if (tx == x && ty == y) checkTreasure();
    return false;
  }
  if (nowFall) return false;
  // Noted while x and y still name the old cell; nextAreaCheck frees that cell and looks at its
  // switch again once the move has begun.
  lastxy = myCell();
  lastx = x;
  lasty = y;
  lastdir = dir;
  if ((tx != x || ty != y) && !onRaft) return false;
  glm::ivec2 step;
  if (!stepOf(dir, dirCode, step)) return false;
  return nextAreaCheck(tx + step.x, ty + step.y);
}

void box::stopAnime() { moveTo({x * 1.6f, 0.f, -y * 1.6f}, hopSeconds, &box::moveEndNocheck); }

// Returns true only when a move has begun. A false result can still have had effects: a monster
// hit, a fire put out, or the block itself broken.
bool box::nextAreaCheck(int tx, int ty) {
  if (!inside(tx, ty)) {
    ice = iceBox;
    pushNow = false;
    autoMove = false;
    return false;
  }
  mapData& m = GC->map();
  int target = cell(tx, ty);
  // Iron kills the monster and goes on. A sliding block deals 50 and breaks, and any other just
  // stops.
  if (int mon = m.monsterXY[target]; mon != -1) {
    if (!iron) {
      if (ice || onIce) {
        GC->monsterAttackedFromPlayer(mon, 50);
        broke(cell(lastx, lasty), true, false);
      }
      // A block a panel sent on stops here too, and may be pushed again.
      autoMove = false;
      return false;
    }
    GC->monsterAttackedToDeath(mon);
  }
  bool walk = GC->checkDoor2side(tx, ty, dirCode);
  if (eventAction* ev = GC->cellAction(target)) {
    if (ev->action == action::bonfire && ev->active && !iceBox) GC->fireOff(*ev);
    if (ev->action == action::drawbridge && !ev->active && ev->opt(slot::drawbridge::rotation) == dirCode) walk = false;
  }
  if (eventAction* ev = GC->cellAction(lastxy)) {
    if (ev->action == action::bonfire && ev->active && ice) {
      broke(-1, true, true);
      GC->fireOff(*ev);
      // Melting may have removed the block, and a removed block must not go on to claim a cell.
      if (removed_) return false;
    }
    // An inactive drawbridge bars one edge from both sides: entry along its rotation code above,
    // exit against that code here.
    if (ev->action == action::drawbridge && !ev->active &&
        ev->opt(slot::drawbridge::rotation) == dir::opposite(dirCode))
      walk = false;
  }
  int counted = 0;
  eachBox(*GC, [&](box& other) {
    if (&other == this || other.myCell() != target) return;
    ++counted;
    // A sunk block is floor and lets another onto it, but two blocks on the cell already fill it.
    if (!other.nowFall) walk = false;
  });
  if (GC->playerCell() == glm::ivec2(tx, ty)) walk = false;
  // A push by hand needs the player within one cell on both axes: with the block at (5, 5), a
  // player at (3, 5) is two away and the move is refused.
  if (!ice && !onIce && !autoMove) {
    glm::ivec2 p = GC->playerCell();
    if (std::abs(p.x - lastx) > 1 || std::abs(p.y - lasty) > 1) {
      refuse();
      return false;
    }
  }
  if (!walk || counted >= 2 || !active) {
    refuse();
    return false;
  }
  if (!m.walkable[target]) {
    refuse();
    return false;
  }
  nowMove = true;

  bool keepRaft = false;
  if (m.pitfall[target] && raftCheck(2.f)) {
    engine::Object* found = hit->object;
    if (found->hasTag(tag::door)) {
      checkPitfall();
      nowMove = false;
      autoMove = false;
      onIce = false;
      return false;
    }
    if (found->hasTag(tag::raft)) {
      boxCarrier* raft = nullptr;
      for (auto& c : found->components())
        if (auto* k = dynamic_cast<boxCarrier*>(c.get()); k && c->alive()) raft = k;
      if (raft && raft->rideBox(*this)) {
        // leaveRaft resets raftObj and clears onRaft, so it has to run before both are set for the
        // new raft.
        if (raftObj && raftObj.get() != found) leaveRaft();
        raftObj = found;
        ice = iceBox;
        onRaft = true;
        rideDone = false;
        moveTo(found->local().position, raftSeconds, &box::rideDonefunc);
        x = tx;
        y = ty;
        goto common;
      }
      if (raft && (raft->rideBoxOn() || raft->onShooter())) {
        nowMove = false;
        autoMove = false;
        ice = iceBox;
        pushNow = false;
        return false;
      }
      // This raft did not take the block, yet carries none and is not on a shooter. The block
      // moves to the cell without letting go of the raft it holds.
      keepRaft = true;
    }
  } else {
    onRaft = false;
  }
  x = tx;
  y = ty;
  onIce = m.ice[target];
  moveTo({tx * 1.6f, 0.f, -ty * 1.6f}, moveSeconds, &box::moveEnd);
  if (!keepRaft && raftObj) leaveRaft();
  if (!onRaft) m.walkable[target] = false;

// Boarding and plain moves meet here. The new cell's switch is pressed before the old cell is
// checked as left.
common:
  m.walkable[lastxy] = true;
  checkSwitch(target);
  GC->checkActiveEventsAfter();
  checkAfterSwitch(cell(lastx, lasty));
  GC->checkActiveEvents();
  return true;
}

bool box::raftCheck(float distance) {
  glm::vec3 v = probeVector(lastdir);
  hit = scene().physics().sphereCast(object().position(), 0.4f, glm::normalize(v), distance * glm::length(v),
                                     layerMask::bossRaft);
  return hit.has_value();
}

void box::moveEndFunc(bool check, bool fiestTime) {
  nowMove = false;
  autoMove = false;
  bool carryOn = false;
  mapData& m = GC->map();
  if (check)
    if (eventAction* ev = GC->cellAction(myCell())) {
      switch (ev->action) {
        case action::stopPanel:
          if (treasureBox || bom) {
            if (ice) ice = iceBox;
          } else if (stopCount <= 0) {
            stopCount = stopHops;
          }
          break;
        case action::confusePanel:
          if (!fiestTime) {
            // Turns the block round, 90 to 270 and 270 to 90. This is skipped at the start, so a
            // block set up on the panel stays put.
            lastdir = lastdir >= 180 ? lastdir - 180 : lastdir + 180;
            ice = iceBox;
            carryOn = true;
          }
          break;
        case action::skipPanel:
          ice = iceBox;
          lastdir = panelFacing(m.rotateEv[myCell()], lastdir);
          carryOn = true;
          break;
        default:
          break;
      }
    }
  // A rider does not sink into the pit below its raft, but its move still ends here without
  // sliding on.
  if (m.pitfall[myCell()]) {
    if (!onRaft) deckGo();
    return;
  }
  glm::ivec2 under = cellUnder();
  if (under != glm::ivec2(x, y)) m.walkable[myCell()] = true;
  x = under.x;
  y = under.y;
  // At the start only a panel sets a block going; ice alone does not. autoMove makes nextAreaCheck
  // skip its test of the player's distance.
  if (fiestTime ? carryOn : (onIce || ice || carryOn)) {
    autoMove = true;
    moveCheck(x, y, lastdir);
  }
  if (!removed_) GC->checkActiveEventsAfter();
}

void box::startBox() {
  if (!treasureBox && !bom) moveEndFunc(true, true);
}

void box::rideDonefunc() {
  rideDone = true;
  moveEndFunc(true, false);
  if (RetryDownFromRaft && !removed_) {
    RetryDownFromRaft = false;
    dropFromRaft();
  }
}

bool box::pitaFallCheck() {
  // active is false once a block has sunk, so it does not fall a second time.
  if (nowMove || onRaft || !active) return false;
  if (!GC->map().pitfall[myCell()]) return false;
  deckGo();
  return true;
}

}  // namespace zmk
