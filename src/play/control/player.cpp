#include "play/control/player.h"

#include <algorithm>
#include <cmath>

#include "data/savedata.h"
#include "engine/scene/scene.h"
#include "play/control/gameController.h"
#include "play/field/dungeonController.h"
#include "play/field/fieldEvents.h"

namespace zmk {
namespace {

constexpr int blockingOccupant = 9999;

}  // namespace

engine::Vec3 playerController::cellPosition(int cx, int cy) const {
  return {dungeonController::cellSize * static_cast<float>(cx), 0.f,
          -dungeonController::cellSize * static_cast<float>(cy)};
}

void playerController::initPosition(int cx, int cy, float angle) {
  x = cx;
  y = cy;
  direction = angle;
  setDirCode();
  lastxy = field ? field->cellOf(cx, cy) : 0;
  fx = fy = -99;
  moving = jumpStart = itemLock = false;
  TestJumpCount = stopPanelCount = confuse = 0;
  nowSkip = nowSkipJump = skipLoop = wapEndnow = false;
  onIce = notOnIce;
  pitfall = pitfallJump = pitfallReturnEv = attack = false;
  virtualPadMove = flickMove = tapDeffence = false;
  nowMoving = nowWarp = true;
  timers_.clear();
  tweening_ = false;
  object().local().position = cellPosition(cx, cy);
}

namespace {
gameController* playOf(engine::Scene& scene) {
  engine::Object* o = scene.find("gameController");
  return o ? o->get<gameController>() : nullptr;
}
}  // namespace

void playerController::startPlayer() {
  ressurectLock = true;
  nowStartEvent = true;
  nowMoving = itemLock = false;
  if (field && events) {
    const int cell = field->cellOf(x, y);
    if (eventAction* ev = field->eventAt(cell)) {
      events->checkAfterEvents(*ev, false);
      ressurectLock = false;
      checkEvent(cell, true);
    }
  }
  ressurectLock = false;
  nowStartEvent = false;
  nowWarp = false;
  if (gameController* GC = playOf(scene())) GC->ressurectDone();
}

void playerController::dead() {
  gameController* GC = playOf(scene());
  if (!GC || !GC->nowPlaying) return;
  if (!GC->ownPlay()) {
    MyData.checkCounter();
    MyData.counter.set(counterSlot::deaths, MyData.counter[counterSlot::deaths] + 1);
  }
  GC->nowPlaying = false;
  GC->playerStatus.hp = hp = 0;
  if (!field || !field->dungeonClear) GC->gameOver(pitfall ? 0.5f : 1.3f);
}

bool playerController::receive(std::string_view name, const engine::MessageArg&) {
  if (name != "dead") return false;
  dead();
  return true;
}

void playerController::setDirCode() {
  if (auto d = Direction::fromAngle(direction)) direction_code = d->code();
}

bool playerController::moveCheck(int tx, int ty, bool movable, bool /*attackBtn*/) {
  nowDeffece = false;
  isNPC = false;
  auto endSlide = [this] {
    if (onIce >= entering) onIce = slideEnds;
  };
  if (!field || !field->inside(tx, ty)) {
    endSlide();
    return false;
  }
  const mapData& m = field->map;
  const int cell = field->cellOf(tx, ty);

  // Doors stand on cells whose events say so; a key door in front is tried with the key.
  if (eventAction* ev = field->eventAt(cell); ev && ev->action == action::keyDoor && !m.walkable[cell]) {
    endSlide();
    if (events) events->actionEvent(*ev, true, false);
    return false;
  }

  bool walkable = m.walkable[cell];
  tempmonID = m.monsterXY.empty() ? -1 : m.monsterXY[cell];
  if (tempmonID > blockingOccupant) {
    onIce = notOnIce;
    walkable = false;
  } else if (tempmonID >= 0 && (!monsterPresent || monsterPresent(tempmonID))) {
    onIce = notOnIce;
    if (onAttack) onAttack(tempmonID);
    return false;
  }

  if (walkable) {
    if (movable && !attack && m.pitfall[cell]) {
      if (field->dungeonClear)
        walkable = false;
      else
        pitfall = true;
    }
  } else {
    bool pushed = false;
    if (movable && onIce != sliding) {
      for (auto& b : field->boxes) {
        box* bx = b.get();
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
    if (onIce == notOnIce || onIce == slideEnds) onIce = jumpStart ? enteringWhileLanding : entering;
  } else {
    onIce = slideEnds;
  }

  if (!walkable) return false;
  return movable;
}

void playerController::moveCharactor(float dir) {
  if (++TestJumpCount >= 2) {
    --TestJumpCount;
    return;
  }
  fx = x;
  fy = y;
  itemLock = true;
  if (confuse > 0) confuse = 0;

  if (stopPanelCount > 0) {
    --stopPanelCount;
  } else if (auto d = Direction::fromAngle(dir)) {
    fx = x + d->dx();
    fy = y + d->dy();
    if (moveCheck(fx, fy, true, false)) {
      x = fx;
      y = fy;
    }
  }
  fx = fy = -99;
  moving = true;

  from_ = object().local().position;
  to_ = cellPosition(x, y);
  moveStart_ = clock_;
  moveLength_ = moveSpeed;
  tweening_ = true;
  // The body rises for half the step (a glide only settles), then the top of the hop.
  after(moveSpeed * 0.5f, [this] { JumpHighPosition(); });
}

void playerController::JumpHighPosition() {
  jumpStart = false;
  if (hp <= 0) return;
  if (!nowSkipJump) nowMoving = false;
  jumpStart = true;
  // The body drops back in a quarter of the step, then the landing.
  after(moveSpeed * 0.25f, [this] { jumpEnd(); });

  if (field) {
    const int cell = field->cellOf(x, y);
    if (cell != lastxy) {
      if (!pitfallReturnEv && events)
        if (eventAction* left = field->eventAt(lastxy)) events->checkAfterEvents(*left, true);
      if (!pitfall) checkEvent(cell, true);
    }
    pitfallReturnEv = false;
    lastxy = cell;
  }
  moving = false;
}

void playerController::jumpEnd() {
  jumpStart = false;
  if (onIce == slideEnds || nowWarp) onIce = notOnIce;
  --TestJumpCount;
  const int state = onIce;
  bool skipStarted = false;
  if (state == sliding) {
    moveCharactor(direction);
  } else if (state == entering) {
    onIce = sliding;
    after(0.008f, [this] { moveCharactor(direction); });
  }
  if (onIce == enteringWhileLanding) onIce = entering;
  skipLoop = false;

  if (!nowSkip) {
    nowMoving = false;
    nowSkipJump = false;
  } else if (onIce != sliding) {
    nowSkipJump = true;
    nowSkip = false;
    direction = nextSkip;
    setDirCode();
    moveCharactor(nextSkip);
    skipLoop = true;
    skipStarted = true;
  }

  if (virtualPadMove) {
    if (!skipStarted) {
      if (dashHeld && dashHeld())
        virtualPadMove = false;
      else
        after(0.05f, [this] { virtualPadMove = false; });
    }
  } else {
    flickMove = false;
  }
  if (nowSkip || onIce != sliding) itemLock = false;
  pitfallJump = false;
}

void playerController::checkEvent(int cell, bool ismove) {
  if (!field || !events) return;
  if (eventAction* ev = field->eventAt(cell)) events->actionEvent(*ev, true, ismove);
}

void playerController::skipCharactor(float dir) {
  nextSkip = dir;
  nowMoving = nowSkip = true;
  onIce = slideEnds;
  direction = dir;
  setDirCode();
  if (nowStartEvent || wapEndnow) {
    nowStartEvent = false;
    onIce = notOnIce;
    nowSkip = false;
    moveCharactor(dir);
  }
}

void playerController::rotateCharactor(float screenAngle) {
  // The four screen angles of the controls, in the top-down view.
  int code;
  if (screenAngle == 60.f)
    code = dir::down;
  else if (screenAngle == 80.f)
    code = dir::left;
  else if (screenAngle == -30.f)
    code = dir::right;
  else if (screenAngle == -120.f)
    code = dir::up;
  else
    return;
  Direction d = Direction::fromCode(code);
  if (confuse > 0) d = d.opposite();
  direction = d.angle();
  direction_code = d.code();
}

void playerController::checkController(const engine::Input& input) {
  if (virtualPadMove || onIce != notOnIce || nowWarp || hp <= 0) return;
  struct way {
    const char* action;
    const char* axis;
    float sign;
    float screen;
  };
  // Down has priority, then left, right and up. The vertical stick axis is positive downward.
  static constexpr way ways[] = {
      {"DOWN", "LVIRTICAL", 1.f, 60.f},
      {"LEFT", "LHORIZON", -1.f, 80.f},
      {"RIGHT", "LHORIZON", 1.f, -30.f},
      {"UP", "LVIRTICAL", -1.f, -120.f},
  };
  if (flickMove) return;
  for (const way& w : ways) {
    if (!input.held(w.action) && input.axis(w.axis) * w.sign <= 0.35f) continue;
    rotateCharactor(w.screen);
    if (!tapDeffence && (!thirdPerson || w.screen == -120.f)) {
      virtualPadMove = true;
      nowMoving = true;
      moveCharactor(direction);
    }
    return;
  }
}

void playerController::advance(float dt) {
  const float until = clock_ + dt;
  // Fire due timers in time order, each at its own moment, so that what a timer schedules
  // counts from when it fired; a timer may add more.
  for (;;) {
    auto due =
        std::min_element(timers_.begin(), timers_.end(), [](const timer& a, const timer& b) { return a.at < b.at; });
    if (due == timers_.end() || due->at > until + 1e-6f) break;
    clock_ = std::max(clock_, due->at);
    auto fn = std::move(due->fn);
    timers_.erase(due);
    fn();
  }
  clock_ = until;
  if (tweening_) {
    const float t = moveLength_ > 0.f ? std::min(1.f, (clock_ - moveStart_) / moveLength_) : 1.f;
    object().local().position = from_ + (to_ - from_) * t;
    if (t >= 1.f) tweening_ = false;
  }
}

void playerController::checkControllerButton(const engine::Input& in) {
  if (in.pressed("DEFENCE") && !nowMoving && TestJumpCount == 0) {
    tapDeffence = true;
    nowDeffece = true;
  }
  if (tapDeffence && !in.held("DEFENCE")) {
    nowDeffece = false;
    virtualPadMove = true;
    moveCharactor(noDirection);
    tapDeffence = false;
  }
}

void playerController::update() {
  advance(scene().time().delta);
  if (input) {
    checkController(*input);
    checkControllerButton(*input);
  }
}

}  // namespace zmk
