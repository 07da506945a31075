/*
 * Runs the player's hop from cell to cell as a chain of timers on the player's own clock.
 * moveCharactor asks moveCheck whether the next cell may be entered, changes x and y at once,
 * starts the glide and books JumpHighPosition, which handles the top of the hop and books jumpEnd
 * for the landing. jumpEnd may call moveCharactor again, which is how ice slides and queued skips
 * go on. The steps talk through shared flags such as onIce, pitfall, onRaft, nowSkip and
 * TestJumpCount, so the order in which they are set and cleared matters. advance fires the timers
 * and then moves the object; raftFollow takes over the position while a raft carries the player.
 */
#include "play/control/player.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/camera.h"
#include "play/control/gameController.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"
#include "play/objects/codes.h"
#include "play/objects/rafts/raft.h"

namespace zmk {
namespace {

// Occupant numbers above this block the cell outright; 0 up to and including it are looked up as
// monsters, and negative ones mean nobody is there.
constexpr int blockingOccupant = 9999;
constexpr float raftCastRadius = 0.35f, frontRayLength = 1.8f;
constexpr float hopHeight = 0.2f;
constexpr engine::Vec3 hopStretch{1.f, 1.2f, 1.f};
constexpr float armLift = 0.1f, armSeconds = 0.1f;
constexpr float stopBounceSeconds = 0.05f;
constexpr float glideDelay = 0.008f, padStepPause = 0.05f;
constexpr float pitDepth = -2.f, pitDropSeconds = 0.15f, hopPitDepth = -2.1f;
constexpr float carrySeconds = 0.12f;
constexpr float turnSeconds = 0.1f;

// Null both when the handle no longer resolves and when the object has no raft component.
raft* raftOf(const engine::Handle<engine::Object>& h) {
  engine::Object* o = h.get();
  return o ? o->get<raft>() : nullptr;
}

// The screen angles that turn a rider a quarter right or left, by its direction code.
constexpr float raftRight[] = {80.f, -120.f, -30.f, 60.f};
constexpr float raftLeft[] = {-30.f, 60.f, 80.f, -120.f};

}  // namespace

engine::Object* raftHit(const std::optional<engine::RayHit>& hit) {
  for (engine::Object* o = hit ? hit->object : nullptr; o; o = o->parent())
    if (o->hasTag(tag::raft)) return o;
  return nullptr;
}

// Rows run toward negative z, so cell (2, 3) lies at (2 * cellSize, 0, -3 * cellSize). cellY
// divides by -cellSize to undo this.
engine::Vec3 playerController::cellPosition(int cx, int cy) const {
  return {cellSize * static_cast<float>(cx), 0.f, -cellSize * static_cast<float>(cy)};
}

// Rounds to the nearest cell, so a position between centres still has one: x at 2.4 cells gives 2,
// z at -2.6 cells gives row 3.
int playerController::cellX(engine::Vec3 p) { return static_cast<int>(std::lround(p.x / cellSize)); }
int playerController::cellY(engine::Vec3 p) { return static_cast<int>(std::lround(p.z / -cellSize)); }

// Without a host this is 0, which JumpHighPosition treats as a dead player.
int playerController::hp() const { return status() ? status()->hp : 0; }
// A duration in seconds, not a velocity: a larger value makes a slower hop.
float playerController::moveSpeed() const { return status() ? status()->moveSpeed : 0.15f; }

// An angle that matches no direction leaves the former code in place.
void playerController::setDirCode() {
  if (auto d = Direction::fromAngle(direction)) direction_code = d->code();
}

// Tests in order: map bounds, doors, monsters, then floor, boxes and events, then ice, then rafts.
// It never changes x and y; the caller does that on true. What it leaves in pitfall, onIce and
// onRaft decides how the rest of the hop plays out, so an accepted step may still be a fall.
bool playerController::moveCheck(int tx, int ty, bool movable, bool /*attackBtn*/) {
  nowDeffece = false;
  isNPC = false;
  // Ends any ice state but notOnIce: sliding (2) becomes slideEnds (3), while 0 stays 0. The
  // landing then turns slideEnds into notOnIce.
  auto endSlide = [this] {
    if (onIce >= entering) onIce = slideEnds;
  };
  dungeonController* f = field();
  // This must come before the cell number is used, since that number indexes the map's tables
  // below.
  if (!f || !f->inside(tx, ty)) {
    endSlide();
    return false;
  }
  mapData& m = f->map;
  const int cell = f->cellOf(tx, ty);

  // What stands in front: a door blocks; a key door is tried with the key.
  const std::string front = checkDoor();
  if (front == tag::door0 || front == tag::door) {
    endSlide();
    return false;
  }
  if (front == tag::keydoor) {
    endSlide();
    // The step is refused whatever the event does, so going through the door takes a later hop.
    if (eventAction* ev = f->eventAt(cell); ev && ev->action == action::keyDoor && host)
      host->actionEvent(*ev, true, false);
    return false;
  }

  bool walkable = m.walkable[cell];
  tempmonID = m.monsterXY.empty() ? -1 : m.monsterXY[cell];
  if (tempmonID > blockingOccupant) {
    onIce = notOnIce;
    walkable = false;
  } else if (tempmonID >= 0 && host && host->monsterStands(tempmonID)) {
    onIce = notOnIce;
    // Walking into a standing monster becomes an attack, and the player keeps its cell.
    Attack(tempmonID, true);
    return false;
  }

  if (walkable) {
    // pitfall is only a mark here: JumpHighPosition starts the fall at the top of the hop, and a
    // raft found further down may still clear it. In a cleared dungeon the pit acts as a wall
    // instead.
    if (movable && !attack && m.pitfall[cell]) {
      if (f->dungeonClear)
        walkable = false;
      else
        pitfall = true;
    }
  } else {
    // A box that accepts the push makes its cell enterable although the map says otherwise. If
    // none does, the cell counts as touched and its event runs with ismove false. A sliding player
    // pushes nothing.
    bool pushed = false;
    if (movable && onIce != sliding) {
      // A pushed ice block may shatter on a monster and leave the list: walk a copy.
      std::vector<engine::Handle<box>> blocks = f->boxes;
      for (auto& b : blocks) {
        box* bx = b.get();
        // Skips boxes that are gone, ride a raft or are already moving.
        if (!bx || bx->onRaft || bx->nowMove) continue;
        if (bx->moveCheckFromPlayer(tx, ty, static_cast<int>(direction))) {
          pushed = true;
          break;
        }
      }
    }
    if (pushed)
      walkable = true;
    else
      checkEvent(cell, false);
  }

  const bool iceCell = m.ice[cell];
  if (!movable || !iceCell) {
    endSlide();
  } else if (walkable) {
    // From plain ground the first ice cell gives entering, which jumpEnd turns into sliding. If
    // jumpStart is set, an earlier landing is still due and would take entering for its own, so
    // the state waits one landing longer as enteringWhileLanding. A player already sliding stays
    // so.
    if (onIce == notOnIce || onIce == slideEnds) onIce = jumpStart ? enteringWhileLanding : entering;
  } else {
    onIce = slideEnds;
  }

  // Kept so that a raft that refuses the rider can be undone; bottomRaftCheck restores from these
  // same two values later.
  tempRaft = onRaft;
  temonotwalkableRaft = notwalkableRaft;
  // An accepted step leaves the current raft; the flags are set again below if a raft takes the
  // rider.
  if (walkable && movable) onRaft = notwalkableRaft = false;

  if (!walkable) return false;
  if (!m.pitfall[cell]) return movable;

  // A pit ahead: a raft there may take the rider.
  engine::Object* hitRaft =
      raftHit(scene().physics().sphereCast(object().position(), raftCastRadius, direcVec, frontRayLength, layerMask));
  // With no raft the step is still accepted and pitfall stays as set above, so the player hops
  // into the pit.
  if (!hitRaft) return movable;
  engine::Handle<engine::Object> old = raftObj;
  raftObj = hitRaft;
  raft* r = hitRaft->get<raft>();
  if (r && r->rideon(static_cast<int>(direction))) {
    // The raft would take the rider, but its door state for this cell stands in the way: the old
    // raft handle comes back and the hop goes ahead as a fall.
    if (r->nowStable == 0 && r->getDoorState(cell)) {
      raftObj = old;
      pitfall = true;
      onRaft = false;
      return movable;
    }
    firstRaft = raftObj;
    pitfall = false;
    onRaft = true;
    notwalkableRaft = false;
    lastRaftPos = hitRaft->position();
    return movable;
  }
  // The raft refused the rider: everything is put back, and the hop is made in place rather than
  // into the pit.
  raftObj = old;
  pitfall = false;
  onRaft = tempRaft;
  notwalkableRaft = temonotwalkableRaft;
  return false;
}

void playerController::moveCharactor(float dir) {
  // Lets one hop run at a time. The first call counts 0 to 1 and goes on; a second before the
  // landing counts to 2, goes back to 1 and returns. jumpEnd gives the count back.
  if (++TestJumpCount >= 2) {
    --TestJumpCount;
    return;
  }
  fx = x;
  fy = y;
  itemLock = true;
  if (confuse > 0) confuse = 0;

  // Each call uses up one step of the stop panel and hops in place. A sliding player gets a short
  // bounce of its own, because the lift below is left out while sliding.
  if (stopPanelCount > 0) {
    --stopPanelCount;
    if (onIce == sliding) {
      bodyMove({0.f, hopHeight, 0.f}, stopBounceSeconds);
      after(stopBounceSeconds, [this] { stopAnime(); });
    }
  } else if (auto d = Direction::fromAngle(dir)) {
    fx = x + d->dx();
    fy = y + d->dy();
    // The cell changes now, while the object is still on its way, so other code sees the player in
    // the new cell from the start of the hop.
    if (moveCheck(fx, fy, true, false)) {
      x = fx;
      y = fy;
    }
  }
  fx = fy = -99;
  moving = true;

  // A raft may stand between cell centres, so a rider aims at the raft itself and not at the cell.
  engine::Vec3 target = cellPosition(x, y);
  if (onRaft)
    if (engine::Object* r = raftObj.get()) target = {r->local().position.x, 0.f, r->local().position.z};
  moveTo(target, moveSpeed());

  // With a moveSpeed of 0.15 the top comes at 0.075 s, the landing at 0.1125 s and the end of the
  // glide at 0.15 s. A hop chained from the landing therefore starts before the glide is over,
  // from wherever the object stands.
  const float half = moveSpeed() * 0.5f;
  if (onIce == sliding) {
    bodyMove(engine::Vec3(0.f), half);
  } else {
    bodyScale(hopStretch, half);
    bodyMove({0.f, hopHeight, 0.f}, half);
    // The arms lift from where the body holds them, and come back there.
    if (rightArm) scene().tweens().moveLocal(*rightArm, rightArmRest_ + engine::Vec3(0.f, armLift, 0.f), armSeconds);
    if (leftArm) scene().tweens().moveLocal(*leftArm, leftArmRest_ + engine::Vec3(0.f, armLift, 0.f), armSeconds);
    after(armSeconds, [this] { armEnd(); });
  }
  after(half, [this] { JumpHighPosition(); });
}

void playerController::stopAnime() { bodyMove(engine::Vec3(0.f), stopBounceSeconds); }

void playerController::armEnd() {
  if (rightArm) scene().tweens().moveLocal(*rightArm, rightArmRest_, armSeconds).ease(engine::Ease::linear);
  if (leftArm) scene().tweens().moveLocal(*leftArm, leftArmRest_, armSeconds);
}

void playerController::JumpHighPosition() {
  jumpStart = false;
  // No landing is booked for a dead player, so TestJumpCount is not given back and moveCharactor
  // refuses further hops until the count is reset.
  if (hp() <= 0) {
    if (player) player->local().position = engine::Vec3(0.f);
    return;
  }
  const float half = moveSpeed() * 0.5f;
  bodyScale(engine::Vec3(1.f), half);
  // pitfallDead takes the place of jumpEnd here, so none of the landing steps run for a fall.
  if (pitfall) {
    pitfallJump = true;
    setPrepitfallDead();
    bodyMove({0.f, hopPitDepth, 0.f}, half);
    after(half, [this] { pitfallDead(); });
  } else {
    // During a skip's own hop nowMoving stays set until the landing.
    if (!nowSkipJump) nowMoving = false;
    // The place is recorded only on plain footing: not with a skip queued, on a raft, on ice or in
    // a warp.
    if (!nowSkip && !onRaft && onIce == notOnIce && !nowWarp) setLastPosition();
    jumpStart = true;
    bodyMove(engine::Vec3(0.f), moveSpeed() * 0.25f);
    after(moveSpeed() * 0.25f, [this] { jumpEnd(); });
  }
  playSE(se::jump);

  if (dungeonController* f = field()) {
    const int cell = f->cellOf(x, y);
    // A hop in place raises no events. Otherwise the cell left behind comes first, then the one
    // entered, and lastxy changes only after both. pitfallReturnEv suppresses the leaving event
    // once, and a pit cell's own event does not run when the player is falling.
    if (cell != lastxy) {
      if (!pitfallReturnEv && host)
        if (eventAction* left = f->eventAt(lastxy)) host->checkAfterEvents(*left, true);
      if (!pitfall) checkEvent(cell, true);
    }
    pitfallReturnEv = false;
    lastxy = cell;
  }
  // From here raftFollow may place the player again; during the rise it only updates the cell.
  moving = false;
}

void playerController::jumpEnd() {
  jumpStart = false;
  if (onIce == slideEnds || nowWarp) {
    onIce = notOnIce;
    setLastPosition();
  }
  // This must come before the chained hops below, or moveCharactor would take them for a second
  // hop and refuse them.
  --TestJumpCount;
  const int state = onIce;
  // Items are collected before the next hop because that hop changes x and y at once. The chained
  // moveCheck may also change onIce, and the lines below see the new state: a slide stopped by a
  // wall is slideEnds by then, so itemLock is released.
  if (state == sliding) {
    checkDropItem();
    moveCharactor(direction);
  } else if (state == entering) {
    onIce = sliding;
    after(glideDelay, [this] {
      checkDropItem();
      moveCharactor(direction);
    });
  }
  // The landing that was still due has now passed, so the next one can start the slide.
  if (onIce == enteringWhileLanding) onIce = entering;
  checkDropItem();
  skipLoop = false;

  bool skipStarted = false;
  if (!nowSkip) {
    nowMoving = false;
    // The slide has already booked or started its next hop, so the queued skip only turns the
    // player and stays queued.
    nowSkipJump = false;
  } else if (onIce == sliding) {
    turnTo(nextSkip, turnSeconds);
  } else {
    // nowSkipJump tells JumpHighPosition to leave nowMoving set for this hop; the landing after it
    // clears both.
    nowSkipJump = true;
    nowSkip = false;
    turnTo(nextSkip, turnSeconds);
    moveCharactor(nextSkip);
    skipLoop = true;
    skipStarted = true;
  }

  // The pad's step is freed at once when dashing and after padStepPause otherwise, which spaces
  // out steps while walking. A skip that has just started keeps it for the next landing.
  if (virtualPadMove) {
    if (!skipStarted) {
      if (nowDash)
        virtualPadMove = false;
      else
        after(padStepPause, [this] { virtualPadMove = false; });
    }
  } else {
    flickMove = false;
  }
  if (nowSkip || onIce != sliding) itemLock = false;
  pitfallJump = false;
  // Catches a landing on a pit cell with nothing to carry the player.
  if (!paused()) pitaFallCheck();
}

// ismove is true for a cell the player has come onto and false for one it only ran against.
void playerController::checkEvent(int cell, bool ismove) {
  dungeonController* f = field();
  if (!f || !host) return;
  if (eventAction* ev = f->eventAt(cell)) host->actionEvent(*ev, true, ismove);
}

void playerController::checkDropItem() {
  checkDropDying();
  dungeonController* f = field();
  if (!f || !host) return;
  struct pickUpRow {
    int action, kind;
    bool fromOption, needsYes;
    int se;
  };
  // fromOption takes the count from the event instead of 1. needsYes leaves the item lying when
  // the host reports it as not taken; the other rows are removed either way.
  static constexpr pickUpRow rows[] = {
      {action::bombItem, itemkind::bomb, true, true, se::collect},
      {action::arrowItem, itemkind::arrow, true, true, se::collect},
      {action::wandItem, itemkind::wand, true, true, se::collect},
      {action::keyItem, itemkind::key, true, false, se::collect},
      {action::itemBox, itemkind::itemBox, true, true, se::collect},
      {action::food, itemkind::stepPower, false, false, se::collect},
  };
  constexpr int heartKind = itemkind::heart;
  const int cell = f->cellOf(x, y);
  // Walks a copy, so that calls made in the loop can change dropItems without breaking the
  // iteration.
  for (eventAction* ev : std::vector<eventAction*>(f->dropItems)) {
    if (!ev || !ev->active || ev->xy != cell) continue;
    const pickUpRow* row = nullptr;
    for (const pickUpRow& r : rows)
      if (r.action == ev->action) row = &r;
    int kind = 0, count = 1, sound = se::collect;
    bool needsYes = false;
    if (row) {
      kind = row->kind;
      count = row->fromOption ? ev->opt(slot::item::count) : 1;
      needsYes = row->needsYes;
      sound = row->se;
    } else if (ev->action == action::heart) {
      // The heart's size is an offset from the first heart kind: size 2 gives heartKind + 2.
      kind = ev->opt(slot::heart::size) + heartKind;
      sound = se::itemGet;
    } else {
      continue;
    }
    pickUp p = host->makeGetItem(kind, count);
    if (p.heal > 0) cure(p.heal);
    // The item stays active, so the next check on this cell offers it again.
    if (needsYes && !p.taken) continue;
    playSE(sound);
    if (engine::Object* o = ev->eventObj.value.get()) o->destroy();
    // One landing can run this check more than once; clearing active keeps the item from being
    // given twice.
    ev->active = false;
  }
}

// Other players' grave messages on the cell: each shows its caption, and coins lying on a
// grave go to the player once.
void playerController::checkDropDying() {
  dungeonController* f = host ? host->field() : nullptr;
  if (!f || !f->dyingMessages || f->dungeonClear || !GM::gravestoneMSG) return;
  const std::string cell = std::to_string(f->cellOf(x, y));
  for (dungeonController::dyingMessageOnField& grave : *f->dyingMessages) {
    if (grave.x != x || grave.y != y) continue;
    host->makeDyingMessage(grave.message, cell);
    if (grave.gold <= 0) continue;
    if (engine::Object* coins = grave.goldObject.get()) coins->destroy();
    host->getGold(grave.gold);
    host->playSE(se::coins);
    // Later checks still show the message but find no gold to pay out.
    grave.gold = 0;
  }
}

void playerController::skipCharactor(float dir) {
  nextSkip = dir;
  nowMoving = nowSkip = true;
  // Makes the coming landing end any slide, so that jumpEnd reaches the branch that starts the
  // skip's hop.
  onIce = slideEnds;
  direction = dir;
  setDirCode();
  // After a start event or a warp no landing is awaited, so the hop starts here. In other cases
  // the skip stays queued in nextSkip for jumpEnd.
  if (nowStartEvent) {
    nowStartEvent = false;
    onIce = notOnIce;
    turnTo(dir, turnSeconds);
    nowSkip = false;
    moveCharactor(dir);
  } else if (wapEndnow) {
    onIce = notOnIce;
    turnTo(dir, turnSeconds);
    moveCharactor(dir);
    nowSkip = false;
  }
}

// Codes outside 0 to 3 are ignored, as the table has four entries.
void playerController::rotateRight() {
  if (direction_code >= 0 && direction_code < 4) rotateCharactor(raftRight[direction_code]);
}

void playerController::rotateLeft() {
  if (direction_code >= 0 && direction_code < 4) rotateCharactor(raftLeft[direction_code]);
}

// Keeps the cell and the position in step with the raft. A held rider is measured from
// lastRaftPos, since the raft itself may have moved on.
void playerController::raftFollow() {
  raft* r = onRaft ? raftOf(raftObj) : nullptr;
  if (!r) return;
  const engine::Vec3 rp = raftObj.get()->position();
  const engine::Vec3 at = notwalkableRaft ? lastRaftPos : rp;
  x = cellX(at);
  y = cellY(at);
  if (moving) return;
  dungeonController* f = field();
  xytemp = f ? f->cellOf(x, y) : 0;
  // A door state in the way stops the rider at the last good position while the raft goes on. Once
  // that no longer holds, the next branch takes the rider off the raft and checks for a fall.
  if (r->getDoorState(xytemp) && r->nowStable == 0) {
    object().local().position = {lastRaftPos.x, 0.f, lastRaftPos.z};
    notwalkableRaft = true;
  } else if (notwalkableRaft) {
    onRaft = notwalkableRaft = false;
    pitaFallCheck();
  } else {
    lastRaftPos = rp;
    object().local().position = {rp.x, 0.f, rp.z};
    // Drops any glide still running, or advance would pull the player back toward the old target.
    tweening_ = false;
  }
  // Runs once for each change of cell, not on each call.
  if (xytemp != lastRaftXy) {
    checkDropItem();
    if (f && host)
      if (eventAction* ev = f->eventAt(xytemp); ev && ev->action == action::stairsUp) host->clearMessage();
    lastRaftXy = xytemp;
  }
}

// Holds the rider where the raft is now; the next raftFollow decides whether to keep holding or to
// let go.
void playerController::hitBarrierOnraft() {
  if (engine::Object* r = raftObj.get()) lastRaftPos = r->position();
  object().local().position = {lastRaftPos.x, 0.f, lastRaftPos.z};
  notwalkableRaft = true;
}

void playerController::raftFall(engine::Object& r) {
  // Other rafts may fall without effect. onRaft must be cleared before the check, which does
  // nothing for a rider.
  if (raftObj.get() != &r) return;
  onRaft = notwalkableRaft = false;
  pitaFallCheck();
}

// Casts from 1 above the object to 1 below it. If the raft refuses, the flags return to what the
// last moveCheck saved, not to their values at this call. With no raft underneath, pitfall is left
// as it was.
bool playerController::bottomRaftCheck() {
  engine::Object* hitRaft = raftHit(
      scene().physics().raycast(object().position() + engine::Vec3(0.f, 1.f, 0.f), {0.f, -1.f, 0.f}, 2.f, layerMask));
  if (!hitRaft) return false;
  engine::Handle<engine::Object> old = raftObj;
  raftObj = hitRaft;
  raft* r = hitRaft->get<raft>();
  if (r && r->rideon(static_cast<int>(direction))) {
    pitfall = false;
    onRaft = true;
    return true;
  }
  raftObj = old;
  pitfall = false;
  onRaft = tempRaft;
  notwalkableRaft = temonotwalkableRaft;
  return false;
}

void playerController::endRaftgo() {
  onRaft = true;
  endRaftinit();
}

void playerController::endRaftinit() {
  // Drops the count of a hop that will not land, so that moveCharactor accepts the next one.
  TestJumpCount = 0;
  pitfall = nowMoving = nowWarp = flickMove = moving = virtualPadMove = false;
  if (engine::Object* r = raftObj.get()) {
    x = cellX(r->position());
    y = cellY(r->position());
  }
}

void playerController::moveWithUnderBox(int cx, int cy) {
  // A player in a hop, a fall or a warp is not carried along.
  if (TestJumpCount > 0 || pitfall || nowWarp) return;
  x = cx;
  y = cy;
  setResurrectPoint(cx, cy);
  if (dungeonController* f = field()) checkEvent(f->cellOf(cx, cy), true);
  checkDropItem();
  moveTo(cellPosition(cx, cy), carrySeconds);
}

bool playerController::pitaFallCheck() {
  dungeonController* f = field();
  if (!playing() || !f || pitfall || nowWarp || onRaft) return false;
  if (!f->inside(x, y) || !f->map.pitfall[f->cellOf(x, y)]) return false;
  // Both flags are set before anything else runs, so a second check during the fall returns false.
  nowWarp = pitfall = true;
  setPrepitfallDead();
  bodyMove({0.f, pitDepth, 0.f}, pitDropSeconds);
  after(pitDropSeconds, [this] { pitfallDead(); });
  return true;
}

// --- the player's own timeline and the model's tweens

void playerController::moveTo(engine::Vec3 to, float s) {
  // A new move replaces the one in flight and starts from the present position, so there is no
  // jump back to a cell centre.
  from_ = object().local().position;
  to_ = to;
  moveStart_ = clock_;
  moveLength_ = s;
  tweening_ = true;
}

void playerController::bodyMove(engine::Vec3 to, float s, engine::Ease e) {
  if (!player) return;
  scene().tweens().moveLocal(*player, to, s).ease(e);
}

void playerController::bodyScale(engine::Vec3 to, float s, engine::Ease e) {
  if (!player) return;
  scene().tweens().scale(*player, to, s).ease(e);
}

void playerController::turnTo(float facing, float s) {
  // The facing counts at once; only the visible turn takes time.
  direction = facing;
  setDirCode();
  scene().tweens().rotate(object(), {0.f, facing, 0.f}, s);
}

void playerController::advance(float dt) {
  const float until = clock_ + dt;
  // Fire due timers in time order, each at its own moment, so that what a timer schedules
  // counts from when it fired; a timer may add more.
  for (;;) {
    auto due =
        std::min_element(timers_.begin(), timers_.end(), [](const timer& a, const timer& b) { return a.at < b.at; });
    // The small margin lets a timer due exactly at the end of this step fire now despite rounding.
    if (due == timers_.end() || due->at > until + 1e-6f) break;
    // The clock stands at the timer's own moment while it runs. With a moveSpeed of 0.15, one step
    // of 0.2 s fires the top at 0.075 and also the landing it books for 0.1125.
    clock_ = std::max(clock_, due->at);
    // The function is moved out and its entry erased before the call, because the call may add to
    // timers_ and make the iterator invalid.
    auto fn = std::move(due->fn);
    timers_.erase(due);
    fn();
  }
  clock_ = until;
  if (tweening_) {
    // A move of no length arrives at once instead of dividing by zero. One of 0.15 s is a third of
    // the way after 0.05 s.
    const float t = moveLength_ > 0.f ? std::min(1.f, (clock_ - moveStart_) / moveLength_) : 1.f;
    object().local().position = from_ + (to_ - from_) * t;
    if (t >= 1.f) tweening_ = false;
  }
}

// --- links and messages

void playerController::awake() {
  engine::Scene& s = scene();
  if (!host)
    if (engine::Object* o = s.find(objectName::gameController))
      if (auto* gc = o->get<gameController>()) {
        // ownHost_ owns the adapter and host only points into it; a host set beforehand is kept.
        ownHost_ = playerOf(*gc);
        host = ownHost_.get();
      }
  if (!cameraTargetRef)
    if (engine::Object* o = s.find("cameraTarget")) cameraTargetRef = o->get<cameraTarget>();
  if (!cameraRef)
    for (engine::Object* o : s.findWithTag("MainCamera"))
      if (auto* c = o->get<camera>()) {
        cameraRef = c;
        break;
      }
  layerMask = layerMask::bossRaft;
  resurrectXY.fill(emptySlot);
  // What hurts the player finds it by the tag of its collider.
  object().addTag(std::string(tag::player));
  // A collider already on the object keeps its own size.
  if (!object().get<engine::Collider>()) {
    auto& c = object().add<engine::Collider>();
    c.size = {0.9f, 1.4f, 0.9f};
    c.center = {0.f, 0.7f, 0.f};
  }
  // The play's cameras and light come with the character when the scene has none.
  if (!cameraTargetRef && s.templates() && s.templates()->has("players/rig"))
    if (engine::Object* rig = s.instantiate("players/rig")) {
      if (engine::Object* t = rig->findDeep("cameraTarget")) cameraTargetRef = t->get<cameraTarget>();
      for (engine::Object* o : s.findWithTag("MainCamera"))
        if (auto* c = o->get<camera>()) cameraRef = c;
      camNormal = cameraRef ? &cameraRef->object() : nullptr;
    }
  if (!camThirdperson && s.templates() && s.templates()->has("players/thirdPerson"))
    if (engine::Object* tp = s.instantiate("players/thirdPerson", &object())) {
      camThirdperson = tp;
      tp->setActive(false);
    }
  // The wiring comes after the searches and the templates, so cameras that were found and cameras
  // just created get the same links.
  if (camThirdperson)
    if (auto* tp = camThirdperson->get<cameraTP>()) {
      tp->GC = host;
      tp->playerRef = this;
    }
  if (cameraTargetRef) cameraTargetRef->player = &object();
  if (cameraRef) {
    cameraRef->playerRef = this;
    cameraRef->GC = host;
    cameraRef->target = cameraTargetRef;
  }
  // The touch controls hang over the play canvas.
  if (!GUIcanvas)
    if (engine::Object* canvas = s.find("gameCanvas"))
      if (engine::Object* c = s.instantiate("screens/play/controls", canvas)) GUIcanvas = c;
  if (!preferences) preferences = services::preferences;
  setAttackButtonInit();
  setAttackButtonPos();
  if (engine::Object* l = s.find("playerLight"))
    if (auto* light = l->get<playerLight>()) light->Player = &object();
}

bool playerController::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name == "dead") {
    dead();
    return true;
  }
  if (name == "magicWand") {
    magicWand();
    return true;
  }
  // The poison gauge's ticks and its colour changes.
  if (name == "poisonDamege") {
    // A message without an integer is still reported as handled but does no damage.
    if (const int* damage = std::get_if<int>(&arg)) poisonDamege(*damage);
    return true;
  }
  if (name == "changeColor") {
    changeColor();
    return true;
  }
  if (name == "setBaseCol") {
    setBaseCol();
    return true;
  }
  if (name == message::attackedFromMonster) {
    if (const int* damage = std::get_if<int>(&arg)) attackedFromMonster(*damage);
    return true;
  }
  return false;
}

}  // namespace zmk
