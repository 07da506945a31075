// The player's entrance at the start cell, the fall into a pit and the climb back at a
// remembered safe cell, death, warps by a jump arc or a fade, and the rise out by the goal.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "app/common/sound_numbers.h"
#include "play/control/camera.h"
#include "play/control/player.h"
#include "play/field/dungeonController.h"
#include "play/objects/codes.h"
#include "play/objects/rafts/raft.h"

namespace zmk {
namespace {

// Drives the player's moves that are not ordinary steps, as chains of delayed callbacks that run
// beside tweens of the root object and of the model under it. A play begins with initPosition,
// then initRaft when a raft carries the start, then startPlayer. A fall runs from pitfallDead
// through pitMoveBack to pitLanding, and the place to return to comes from the ring of cells in
// resurrectXY. A jump arc goes from warpTo to warpEnd, while a fade finishes inside warpTo. These
// paths share nowWarp and nowMoving, and most delayed steps check hp first, so that a death in
// between ends the chain.
constexpr float dropHeight = 6.f, dropSeconds = 0.8f;
constexpr engine::Vec3 squash{1.f, 0.7f, 1.f};
constexpr float squashSeconds = 0.1f, settleSeconds = 0.2f;
constexpr float poleSeconds = 2.f;
// The climb out takes 1.5 s of waiting and 0.5 s of rising, so pitMoveBack starts 2 s after the
// fall. The ordinary way back adds 0.8 + 0.4 + 0.1 + 0.2 = 1.5 s before pitLanding.
constexpr float pitWait = 1.5f, riseHeight = 1.6f, riseSeconds = 0.5f;
constexpr float raftBackSeconds = 0.2f, walkBackSeconds = 0.8f, lowerSeconds = 0.4f;
constexpr float pitDeathDelay = 0.5f, deathDelay = 1.3f;
constexpr float warpStartDelay = 0.06f, arcHeight = 10.f, minArcSeconds = 1.5f, arcSpeed = 10.f;
constexpr float fadeSeconds = 0.5f, fadeHold = 1.5f;
constexpr float portalHeight = 50.f, portalSeconds = 2.f, portalTurn = 2160.f;
// Bounds the search in getResurrectPoint, so that a ring filled with pit cells cannot keep it
// circling.
constexpr int ringLooks = 17;
constexpr float frontRay = 1.8f, frontRayHeight = 0.8f;
constexpr engine::Vec3 cureWarmUpAt{-200.6f, 0.f, 2001.6f};

// Events whose cells are never a safe place to come back to: doors, changing floors and panels.
constexpr int32_t unsafe[] = {action::doorClosed, action::doorOpen,   action::pitRises,
                              action::fallFloor3, action::floorDrops, action::stepFloor,
                              action::stopPanel,  action::skipPanel,  action::confusePanel};

}  // namespace

// Climbs from the camera target to its topmost ancestor, so the whole camera rig is switched and
// not just the target. Switching on leaves camThirdperson as it is; only switching off touches it.
void playerController::showPlay(bool on) {
  engine::Object* rig = cameraTargetRef ? &cameraTargetRef->object() : nullptr;
  while (rig && rig->parent()) rig = rig->parent();
  if (rig) rig->setActive(on);
  if (GUIcanvas) GUIcanvas->setActive(on);
  if (!on && camThirdperson) camThirdperson->setActive(false);
  object().setActive(on);
}

// The character outlives a play, so whatever the last one left behind is reset here. It has to run
// before initRaft and startPlayer, because it clears the raft fields and sets the flags that
// startPlayer later releases.
void playerController::initPosition(int cx, int cy, int rotation, bool startRaft) {
  showPlay(true);
  // The controls and the movement state; the play begins in the top-down view.
  GM::viewMode3D = false;
  change3Dcam();
  virtualPadMove = virtualPadPress = flickMove = slidemove = circlePadCancel = false;
  tapOn = tapDeffence = nowDeffece = btnUP = onBottom = nowDash = false;
  attackButtonPress = attackBtnBig = false;
  attackButtonPressTime = tapTime = 0.f;
  virtualPadDirction = -1;
  playPadOn = playpadCircleOn = circleBig = playPadmall = false;
  playpadCount = 0;
  Rtriger = LTRIGER = false;
  moving = jumpStart = itemLock = false;
  TestJumpCount = stopPanelCount = confuse = 0;
  nowSkip = nowSkipJump = skipLoop = wapEndnow = nowStartEvent = false;
  onIce = notOnIce;
  onRaft = notwalkableRaft = false;
  raftObj = nullptr;
  firstRaft = nullptr;
  lastRaftXy = -1;
  attack = isNPC = false;
  pitfall = pitfallJump = pitfallReturnEv = false;
  warpTime = 0;
  timers_.clear();
  tweening_ = false;

  x = cx;
  y = cy;
  dungeonController* f = field();
  lastxy = f ? f->cellOf(cx, cy) : 0;
  layerMask = layerMask::bossRaft;
  // A step target off the map makes playerStepCell and playerNextCell fall back to the cell the
  // player stands on.
  fx = fy = -99;
  // Held until startEvents in startPlayer clears them; meanwhile warpTo refuses every request.
  nowWarp = nowMoving = true;

  // The healing sparkle is made once far outside the map, so its first use does not stall.
  if (engine::Object* sparkle = scene().instantiate("effects/cureParticle", cureWarmUpAt,
                                                    glm::quat(glm::radians(engine::Vec3(-90.f, 0.f, 0.f)))))
    sparkle->destroy(poleSeconds);
  // The blood is rebuilt for each play so that it follows the current GM::CHINESE setting. It
  // stays inactive until deathPose finds it by this name.
  if (engine::Object* old = scene().find("playerBlood")) old->destroy();
  if (engine::Object* blood = scene().instantiate(GM::CHINESE ? "effects/bloodC" : "effects/blood")) {
    blood->setName("playerBlood");
    blood->setActive(false);
  }

  if (engine::Object* vp = pad("VirtualPad")) vp->setActive(GM::virtualPad);
  setRatio();
  if (engine::Object* circle = pad("playPad/circle")) scene().tweens().scale(*circle, engine::Vec3(0.3f), 0.1f);
  setChara();

  // A rotation outside 0 to 3 keeps the facing the character already had.
  if (rotation >= 0 && rotation <= 3) {
    Direction d = Direction::fromCode(rotation);
    direction = d.angle();
    direction_code = d.code();
  }
  object().setEuler({0.f, direction, 0.f});

  nowChooseItem = 0;
  showItemSelect();
  // The start goes into slot 1 and slot 0 stays empty until the ring wraps, so a search going
  // backwards from the start meets an empty slot and stops there.
  resurrectXY.fill(emptySlot);
  nowResurrectId = 1;
  resurrectXY[1] = static_cast<int16_t>(startRaft ? onFirstRaft : lastxy);
  // The root stands on the cell at once; only the model below it is raised for the drop.
  object().local().position = cellPosition(cx, cy);
  object().local().scale = engine::Vec3(1.f);

  // Ready for the entrance: the model waits high above, hidden, unless a raft carries it in.
  ressurectLock = true;
  equipFloat = equipInvisible = false;
  poisonShown = false;
  changeColor();
  if (cameraTargetRef) cameraTargetRef->offsetX = GM::viewRotMode ? -0.5f : 0.f;
  if (player) {
    player->local().position = {0.f, startRaft ? 0.f : dropHeight, 0.f};
    player->setActive(startRaft);
  }
  if (cameraRef) cameraRef->initialize();
  if (host) host->statusCorrection(player ? player->get<bodyData>() : nullptr);
  if (cameraRef) cameraRef->initLayer();
}

// The raft is remembered as firstRaft even if rideon refuses, because the onFirstRaft mark in the
// ring refers to it. Only an accepted ride sets onRaft, and that decides whether startPlayer skips
// the drop.
void playerController::initRaft(engine::Object& r) {
  raftObj = &r;
  firstRaft = &r;
  resurrectXY[1] = onFirstRaft;
  if (raft* rf = r.get<raft>(); rf && rf->rideon(static_cast<int>(direction))) {
    pitfall = false;
    onRaft = true;
  }
}

// Both entrances end in the same startEvents: at once on a raft, otherwise after the drop. The
// lambda captures nothing but this, so the copy given to after() does not depend on this call's
// locals.
void playerController::startPlayer() {
  auto startEvents = [this] {
    nowStartEvent = true;
    nowMoving = itemLock = false;
    if (dungeonController* f = field())
      if (eventAction* ev = f->eventAt(f->cellOf(x, y)); ev && host) {
        host->checkAfterEvents(*ev, true);
        ressurectLock = false;
        checkEvent(f->cellOf(x, y), true);
      }
    if (!onRaft) pitaFallCheck();
    nowStartEvent = false;
    nowWarp = false;
    // The entrance is over whatever the start cell holds: the play may be paused again.
    ressurectLock = false;
    // Unlike the check above, this one also runs for a raft start, and with nowStartEvent and
    // nowWarp already cleared.
    pitaFallCheck();
    if (host) host->ressurectDone();
  };

  if (onRaft) {
    if (player) {
      player->setActive(true);
      player->local().position = engine::Vec3(0.f);
    }
    // The cell is taken again from where the raft is now, since the events below are looked up by
    // x and y.
    if (engine::Object* r = raftObj.get()) {
      x = cellX(r->position());
      y = cellY(r->position());
    }
    startEvents();
    return;
  }

  nowMoving = true;
  playSE(se::entrance);
  if (player) player->setActive(true);
  const engine::Vec3 cellAt = cellPosition(x, y);
  if (engine::Object* wing = scene().instantiate("effects/resurrectwing", cellAt + engine::Vec3(0.f, dropHeight, 0.f),
                                                 glm::quat(glm::radians(engine::Vec3(90.f, 0.f, 0.f)))))
    wing->destroy(poleSeconds);
  if (engine::Object* pole = scene().instantiate("effects/resurrect", cellAt, engine::Quat(1.f, 0.f, 0.f, 0.f)))
    pole->destroy(poleSeconds);

  // The model falls until 0.8 s, is squashed until 0.9 s and springs back until 1.1 s, when
  // startEvents runs.
  bodyMove(engine::Vec3(0.f), dropSeconds);
  after(dropSeconds, [this] { bodyScale(squash, squashSeconds, engine::Ease::outQuad); });
  after(dropSeconds + squashSeconds, [this] {
    playSE(se::jump);
    bodyScale(engine::Vec3(1.f), settleSeconds, engine::Ease::inQuad);
    bodyMove(engine::Vec3(0.f), settleSeconds);
  });
  after(dropSeconds + squashSeconds + settleSeconds, startEvents);
}

// --- the respawn ring

void playerController::setLastPosition() {
  // Only the cell's event is judged here. A cell that has become a pit since it was saved is
  // passed over later, in getResurrectPoint.
  dungeonController* f = field();
  if (!f) return;
  if (eventAction* ev = f->eventAt(f->cellOf(x, y)))
    if (std::find(std::begin(unsafe), std::end(unsafe), ev->action) != std::end(unsafe)) return;
  setResurrectPoint(x, y);
}

// Steps forward before writing, so nowResurrectId names the newest entry and a full ring loses its
// oldest. Repeated cells are not filtered out, and the cell number has to fit in 16 signed bits.
void playerController::setResurrectPoint(int cx, int cy) {
  dungeonController* f = field();
  if (!f) return;
  nowResurrectId = (nowResurrectId + 1) % ringSlots;
  resurrectXY[static_cast<size_t>(nowResurrectId)] = static_cast<int16_t>(f->cellOf(cx, cy));
}

// Walks from the newest entry to older ones past cells that are pits now, and moves nowResurrectId
// along, so the next save overwrites the skipped entries. With 40, 41, 42 in slots 1 to 3 and pits
// at 41 and 42, the index goes 3, 2, 1 and the result is 40. Meeting an empty slot restores the
// starting index and returns that entry, pit or not.
int playerController::getResurrectPoint() {
  dungeonController* f = field();
  const int start = nowResurrectId;
  int id = start;
  for (int look = 0; look < ringLooks; ++look) {
    const int cell = resurrectXY[static_cast<size_t>(id)];
    if (cell == emptySlot) {
      id = start;
      nowResurrectId = start;
      break;
    }
    if (cell == onFirstRaft) return onFirstRaft;
    if (!f || cell < 0 || cell >= f->cells() || !f->map.pitfall[static_cast<size_t>(cell)]) break;
    // Adding ringSlots before the remainder keeps the index from going negative: slot 0 steps back
    // to the last slot.
    id = (id + ringSlots - 1) % ringSlots;
    nowResurrectId = id;
  }
  return resurrectXY[static_cast<size_t>(id)];
}

// The search also moves nowResurrectId. Once it has stopped at a cell that is no pit, asking for Y
// afterwards starts there and gives the same cell. In a map 20 cells wide, cell 47 is X 7 and Y 2.
int playerController::getResurrectPoint_X() {
  dungeonController* f = field();
  const int cell = getResurrectPoint();
  return f && cell >= 0 ? cell % f->xsize() : -1;
}

int playerController::getResurrectPoint_Y() {
  dungeonController* f = field();
  const int cell = getResurrectPoint();
  return f && cell >= 0 ? cell / f->xsize() : -1;
}

// --- pits

void playerController::setPrepitfallDead() {
  // Closes the return cell to monsters, so that none stands there when the player lands. The old
  // value waits in monpit for pitLanding; there is room for one, so a second call before the
  // landing would save the false written here.
  dungeonController* f = field();
  const int cell = getResurrectPoint();
  if (!f || cell < 0 || cell >= f->cells()) return;
  monpit = f->map.monserWalkable[static_cast<size_t>(cell)];
  f->map.monserWalkable[static_cast<size_t>(cell)] = false;
}

void playerController::pitfallDead() {
  dungeonController* f = field();
  jobLibrary* st = status();
  if (!st) return;
  // Levels 2 and 3 cost 20 and 30 points; any other level, or a place off the map, costs 10.
  const int level = f && f->inside(x, y) ? f->map.water[static_cast<size_t>(f->cellOf(x, y))] : 0;
  st->hp -= level == 3 ? 30 : level == 2 ? 20 : 10;
  playpadHide();
  nowDeffece = tapDeffence = false;
  circlePadCancel = true;
  if (host) host->setStatus();
  if (st->hp <= 0) {
    st->hp = 0;
    nowMoving = false;
    dead();
    return;
  }
  onIce = notOnIce;
  playSE(se::fall);
  if (player) {
    engine::Vec3 at = player->position();
    if (engine::Object* b = scene().instantiate(GM::CHINESE ? "effects/bloodC" : "effects/blood", {at.x, 2.f, at.z},
                                                engine::Quat(1.f, 0.f, 0.f, 0.f)))
      b->destroy(2.f);
  }
  nowWarp = true;
  // The model is lifted above the ground before the root starts to move, so it travels back at
  // that height.
  after(pitWait, [this] {
    if (hp() <= 0) return;
    bodyMove({0.f, riseHeight, 0.f}, riseSeconds);
    after(riseSeconds, [this] { pitMoveBack(); });
  });
}

void playerController::pitMoveBack() {
  if (hp() <= 0) return;
  dungeonController* f = field();
  const int cell = getResurrectPoint();
  if (cell == onFirstRaft) {
    // The player may have fallen from another raft, but this mark in the ring means the first one.
    raftObj = firstRaft;
    engine::Object* r = raftObj.get();
    raft* rf = r ? r->get<raft>() : nullptr;
    const bool afloat = rf && rf->active;
    if (r) {
      engine::Vec3 to = afloat ? r->position() : engine::Vec3(r->position().x, 0.f, r->position().z);
      moveTo({to.x, 0.f, to.z}, raftBackSeconds);
    }
    bodyMove(engine::Vec3(0.f), raftBackSeconds);
    nowMoving = nowWarp = pitfallJump = flickMove = pitfall = itemLock = moving = virtualPadMove = false;
    warpTime = 0;
    onRaft = false;
    // afloat is captured when the slide starts, and onRaft stays false until it ends. A raft that
    // is no longer active still gives the position, but the player does not ride it.
    after(raftBackSeconds, [this, afloat] {
      if (hp() <= 0) return;
      onRaft = afloat;
      endRaftinit();
    });
    return;
  }
  if (!f || cell < 0) return;
  // Records that a ball lies on the cell the player is coming back to.
  if (std::find(f->ballXY.begin(), f->ballXY.end(), cell) != f->ballXY.end()) pitfallReturnEv = true;
  // The cell changes before the walk begins, so code that asks for the player's cell during the
  // walk already gets the destination.
  x = cell % f->xsize();
  y = cell / f->xsize();
  // The walk back eases in and out; the player's own timeline moves linearly, so the engine's
  // tween carries it.
  tweening_ = false;
  scene().tweens().moveLocal(object(), cellPosition(x, y), walkBackSeconds).ease(engine::Ease::inOutQuad);
  after(walkBackSeconds, [this] {
    if (hp() <= 0) return;
    // Sets the exact cell position, whatever the tween's last frame left.
    object().local().position = cellPosition(x, y);
    bodyMove(engine::Vec3(0.f), lowerSeconds);
  });
  after(walkBackSeconds + lowerSeconds, [this] {
    if (hp() <= 0) return;
    bodyScale(squash, squashSeconds, engine::Ease::outQuad);
  });
  after(walkBackSeconds + lowerSeconds + squashSeconds, [this] {
    if (hp() <= 0) return;
    playSE(se::jump);
    bodyScale(engine::Vec3(1.f), settleSeconds, engine::Ease::inQuad);
    bodyMove(engine::Vec3(0.f), settleSeconds);
  });
  after(walkBackSeconds + lowerSeconds + squashSeconds + settleSeconds, [this] { pitLanding(); });
}

void playerController::pitLanding() {
  if (hp() <= 0) return;
  nowWarp = nowMoving = tapOn = moving = slidemove = pitfallJump = notwalkableRaft = flickMove = pitfall = onRaft =
      false;
  itemLock = virtualPadMove = false;
  TestJumpCount = 0;
  dungeonController* f = field();
  if (!f) return;
  const int cell = f->cellOf(x, y);
  lastxy = cell;
  // Gives the cell back the monster flag that setPrepitfallDead took away.
  f->map.monserWalkable[static_cast<size_t>(cell)] = monpit;
  equipFloat = equipInvisible = false;
  if (cameraRef) cameraRef->initialize();
  nowStartEvent = true;
  // warpEnd raises warpTime before its pit check, so a fall straight after a warp lands here with
  // a nonzero count. The cell's event is then skipped once, and the count returns to 0.
  if (warpTime == 0) checkEvent(cell, true);
  nowStartEvent = false;
  warpTime = 0;
}

// --- death

void playerController::dead() {
  if (!playing()) return;
  // Deaths in a preview or test play do not go into the saved counter.
  if (host && !host->ownPlay()) {
    MyData.checkCounter();
    MyData.counter.set(counterSlot::deaths, MyData.counter[counterSlot::deaths] + 1);
  }
  playpadHide();
  playSE(se::die);
  host->stopPlaying();
  if (jobLibrary* st = status()) st->hp = 0;
  // The kind of death sets both the wait before the game over, 0.5 s from a pit and 1.3 s
  // elsewhere, and the pose. In a dungeon already cleared there is no game over, but the pose
  // still plays.
  const bool fromPit = pitfall || pitfallJump;
  dungeonController* f = field();
  if (!f || !f->dungeonClear) host->gameOver(fromPit ? pitDeathDelay : deathDelay);
  deathPose(fromPit);
}

void playerController::deathPose(bool fromPit) {
  if (!player) return;
  // A fall or squash still running on the model would pull against the pose, so it is cancelled
  // first.
  scene().tweens().cancel(*player);
  bodyMove({0.f, fromPit ? -1.2f : 0.f, 0.f}, 0.2f);
  bodyScale({1.3f, 0.1f, 1.3f}, 0.3f);
  if (engine::Object* blood = scene().find("playerBlood")) {
    engine::Vec3 at = object().position();
    blood->setPosition({at.x, fromPit ? 0.1f : 1.5f, at.z});
    blood->setActive(true);
  }
}

// --- warps

bool playerController::warpTo(int fromX, int fromY, int toX, int toY, int method, int layer, int time) {
  // Returns false while another move holds nowWarp, and true once the warp is scheduled. Method 0
  // is the arc and any other value the fade; only the fade uses layer. A time of 0 allows warpEnd
  // to send the player back from a blocked target.
  if (nowWarp) return false;
  warpTime = time;
  warpfromX = fromX;
  warpfromY = fromY;
  nowWarp = true;
  if (method == 0) {
    after(warpStartDelay, [this, toX, toY] {
      const engine::Vec3 from = object().local().position;
      // Halfway between the two cells, at the top of the arc. Rows run towards negative z: from
      // (2, 3) to (6, 3) the middle is 4 cells along x and -3 cells along z.
      const engine::Vec3 mid{cellSize * ((toX - x) / 2.f + x), arcHeight, -cellSize * ((toY - y) / 2.f + y)};
      const engine::Vec3 to = cellPosition(toX, toY);
      const float cells = std::hypot(static_cast<float>(toX - x), static_cast<float>(toY - y));
      // Up to 15 cells the flight takes the minimum of 1.5 s; 20 cells take 2 s.
      const float t = std::max(minArcSeconds, cells / arcSpeed);
      tweening_ = false;
      scene().tweens().spline(object(), {from, from, mid, to, to}, t, true).ease(engine::Ease::outSine);
      // Five full turns for each started second, so the spin ends on the original facing: 1.5 s
      // rounds up to 2 and gives 10 turns.
      scene().tweens().rotate(object(), {0.f, direction + 360.f * 5.f * std::ceil(t), 0.f}, t);
      // Changed only after the middle point and the distance have been worked out from the old
      // cell.
      x = toX;
      y = toY;
      after(t, [this] { warpEnd(); });
    });
    return true;
  }
  if (host) host->cover(true, fadeSeconds);
  // The cover needs 0.5 s to close, so the change at 1.5 s is hidden. This way does not pass
  // through warpEnd: there is no event, pit check or return flight, and lastxy is set here
  // instead.
  after(fadeHold, [this, toX, toY, layer] {
    if (cameraRef) cameraRef->changeLayer(layer);
    x = toX;
    y = toY;
    if (dungeonController* f = field()) lastxy = f->cellOf(x, y);
    tweening_ = false;
    object().local().position = cellPosition(x, y);
    if (cameraTargetRef) cameraTargetRef->setPosition();
    nowWarp = nowMoving = false;
    if (host) host->cover(false, fadeSeconds);
  });
  return true;
}

void playerController::warpEnd() {
  if (hp() <= 0) return;
  dungeonController* f = field();
  if (!f) return;
  const int cell = f->cellOf(x, y);
  object().local().position = cellPosition(x, y);
  object().setEuler({0.f, direction, 0.f});
  const bool occupied = !f->map.monsterXY.empty() && f->map.monsterXY[static_cast<size_t>(cell)] >= 0;
  // A blocked target sends the player back once. nowWarp must be cleared first or warpTo would
  // refuse, and the time of 1 makes the second landing final even if the origin is blocked by
  // then.
  if ((occupied || !f->map.walkable[static_cast<size_t>(cell)]) && warpTime == 0) {
    nowWarp = false;
    warpTo(x, y, warpfromX, warpfromY, 0, 0, 1);
    return;
  }
  ++warpTime;
  nowWarp = false;
  // Back on the cell that lastxy still names, nothing fires, so a returned player does not set off
  // the same event again. nowWarp is already clear, which lets an event on a new cell start its
  // own warp.
  if (cell != lastxy) {
    lastxy = cell;
    checkDropItem();
    wapEndnow = true;
    checkEvent(cell, true);
    wapEndnow = false;
  }
  // A cell is remembered only when the player stays on it: not on a raft and not when the pit
  // check reports a fall.
  if (!onRaft && !pitaFallCheck()) setLastPosition();
}

// Returns the first tag found on the object hit or on its nearest tagged ancestor, since the
// collider may belong to an untagged child. No hit, or no tag on the way up, gives an empty
// string.
std::string playerController::checkDoor() {
  auto d = Direction::fromAngle(direction);
  // The row step is negated because rows run towards negative z. An angle that matches no
  // direction makes the ray point upwards.
  direcVec = d ? engine::Vec3(d->dx(), 0.f, -d->dy()) : engine::Vec3(0.f, 0.5f, 0.f);
  const engine::Vec3 from = object().position() + engine::Vec3(0.f, frontRayHeight, 0.f);
  auto hit = scene().physics().raycast(from, direcVec, frontRay, layerMask::blast);
  for (engine::Object* o = hit ? hit->object : nullptr; o; o = o->parent())
    if (!o->tags().empty()) return o->tags().front();
  return {};
}

// Turns six times while rising for 2 s. Neither flag is cleared here, so warpTo keeps refusing
// afterwards.
void playerController::portalStoneAnime() {
  nowWarp = nowMoving = true;
  tweening_ = false;
  const engine::Vec3 at = object().local().position;
  scene().tweens().moveLocal(object(), {at.x, portalHeight, at.z}, portalSeconds).ease(engine::Ease::outSine);
  scene().tweens().rotate(object(), {0.f, portalTurn, 0.f}, portalSeconds);
}

}  // namespace zmk
