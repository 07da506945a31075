// The poll: every flag-driven event brought in line with its condition.
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/field/codes.h"
#include "play/field/fieldEvents.h"
#include "play/objects/traps/condencer.h"

namespace zmk {

// Flag 0 stands for no output. The result tells the caller whether a flag was changed, and so
// whether another poll is worth running.
bool fieldEvents::countOutput(int flagNumber, int change) {
  if (flagNumber == 0) return false;
  flag(flagNumber) += change;
  return true;
}

// Polls again from inside a poll, after an output has changed. At maxDepth it only sets deferred_,
// so flags that feed one another in a ring cannot recurse without end.
void fieldEvents::nested(bool isBall) {
  if (depth_ >= maxDepth) {
    deferred_ = true;
    return;
  }
  checkActiveEvents(isBall);
}

void fieldEvents::checkActiveEvents(bool isBall) {
  bool outermost = depth_ == 0;
  // Only the outermost pass resets the budget, so all passes nested in it draw on the same
  // maxWork. Once that is spent, the passes still open also stop at their next entry.
  if (outermost) work_ = 0, deferred_ = false;
  ++depth_;
  // The list may grow while it is walked; entries stay where they are.
  for (size_t i = 0; i < field_.activeEvents.size(); ++i) {
    if (++work_ > maxWork) {
      deferred_ = true;
      break;
    }
    pollOne(*field_.activeEvents[i], isBall);
  }
  --depth_;
  // Balls are told to go on only after the whole chain of nested passes has settled, not in the
  // middle of it.
  if (outermost && !isBall) checkActiveEventsAfter();
}

void fieldEvents::pollOne(eventAction& ev, bool isBall) {
  auto o = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  // Worked out for every code, though some cases ignore it: a meteor point keeps its flag and
  // value in slots of its own.
  bool c = checkIF(o(slot::condFlag), o(slot::condValue));
  switch (ev.action) {
    case action::doorClosed:
      return door9(ev, true, isBall);
    case action::doorOpen:
      return door10(ev, true, isBall);
    case action::ball:
      if (o(0) == 0) return;
      ev.active = c ? !ev.active : false;
      return;
    case action::pitRises:
    case action::floorDrops:
      return pollFloor(ev, isBall);
    case action::shooter: {
      if (o(0) == 0) return;
      int change = 0;
      if (c && !ev.active) ev.active = true, send(ev, "setON"), change = 1;
      if (!c && ev.active) ev.active = false, send(ev, "setOFF"), change = -1;
      // A shorter option list has no output to count. The size test stands first so that
      // countOutput is not reached for it.
      if (change != 0 && ev.option.size() >= 7 && countOutput(o(slot::shooter::output), change)) nested(isBall);
      return;
    }
    case action::meteorPoint: {
      if (o(slot::meteor::flag) == 0) return;
      bool on = checkIF(o(slot::meteor::flag), o(slot::meteor::value));
      if (on && !ev.active) {
        ev.active = true;
        // nowLock turns round what the object is told, not what is counted: a locked point is sent
        // false when its condition comes true, yet its output still rises by 1.
        send(ev, "setOnOff", !ev.nowLock);
        countOutput(o(slot::meteor::output), 1);
      } else if (!on && ev.active) {
        ev.active = false;
        send(ev, "setOnOff", ev.nowLock);
        countOutput(o(slot::meteor::output), -1);
      }
      return;
    }
    case action::needleBar:
      // No state is kept for the bar, so the message goes out on every poll and not just on a
      // change; jump panels below work the same way.
      if (o(0) != 0) send(ev, c ? "stopRot" : "startRot");
      return;
    case action::jumpPanel:
      // A panel whose target is its own cell is left alone.
      if (o(slot::jump::targetX) == ev.x && o(slot::jump::targetY) == ev.y) return;
      send(ev, c ? "jumpUp" : "jumpDown");
      return;
    case action::condenser:
      if (c && !ev.active) {
        ev.active = true;
        // Power is given once, when the condition comes true; it must fail and come true again for
        // the next. This o is the object and hides the slot reader above.
        if (engine::Object* o = ev.eventObj.value.get())
          if (auto* power = o->getInChildren<condencer>()) power->setPower();
      } else if (!c && ev.active) {
        ev.active = false;
      }
      return;
    case action::drawbridge:
      return pollDrawbridge(ev);
    case action::lamp:
    case action::colourLamp:
    case action::parity:
    case action::any:
      return pollLogic(ev, isBall);
    default:
      return;
  }
}

void fieldEvents::pollFloor(eventAction& ev, bool isBall) {
  if (ev.nowLock) return;
  // For floors nowLock is a guard against re-entry: upFloor, downFloor or the nested poll may lead
  // back here, and this floor is then passed over. A return added below must clear it first, or
  // the floor would never be polled again.
  ev.nowLock = true;
  bool c = checkIF(ev.opt(slot::condFlag), ev.opt(slot::condValue));
  int change = 0;
  if (ev.action == action::pitRises) {
    if (c && !ev.active) {
      // upFloor may refuse. The floor then stays inactive and nothing is counted, so the next poll
      // tries again.
      ev.active = hooks_.upFloor(ev.eventObj.value);
      if (ev.active) change = 1;
    } else if (!c && ev.active) {
      hooks_.downFloor(ev.eventObj.value);
      ev.active = false;
      change = -1;
    }
  } else {
    if (c && !ev.active) {
      hooks_.downFloor(ev.eventObj.value);
      ev.active = true;
      change = 1;
    } else if (!c && ev.active) {
      // Active means dropped here, so a refused rise leaves it active and uncounted, to be retried
      // by a later poll.
      ev.active = !hooks_.upFloor(ev.eventObj.value);
      if (!ev.active) change = -1;
    }
  }
  if (change != 0 && countOutput(ev.opt(slot::output), change)) nested(isBall);
  ev.nowLock = false;
}

void fieldEvents::pollLogic(eventAction& ev, bool isBall) {
  auto o = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  int counter = o(0) == 0 ? 0 : flag(o(0));
  bool on = false;
  switch (ev.action) {
    case action::lamp: {
      bool c = checkIF(o(slot::condFlag), o(slot::condValue));
      bool was = ev.active;
      if (c && !ev.active) ev.active = true, show(ev, "led", !ev.nowLock);
      if (!c && ev.active) ev.active = false, show(ev, "led", ev.nowLock);
      if (was == ev.active) return;
      // The output follows the light, not the condition: with nowLock set, a condition coming true
      // puts the lamp out and counts -1.
      bool lit = c != ev.nowLock;
      if (countOutput(o(slot::output), lit ? 1 : -1)) nested(isBall);
      return;
    }
    case action::colourLamp: {
      // The flag's count picks one of eight lights: 11 gives colour 3, so led3 is shown and the
      // other seven are hidden. The shown colour is kept in the options, so the lights are touched
      // only when it changes.
      int colour = counter % 8;
      if (colour != o(slot::colourLamp::shown)) {
        for (int d = 0; d < 8; ++d) show(ev, "led" + std::to_string(d), d == colour);
        ev.option[slot::colourLamp::shown] = colour;
      }
      on = checkIF(o(slot::condFlag), o(slot::condValue));
      break;
    }
    case action::parity:
      // With 1 wanted, a count of 5 turns it on and a count of 4 turns it off.
      on = counter % 2 == o(slot::parity::wanted);
      break;
    default:  // any part
      on = o(0) != 0 && counter != 0 ? ev.nowLock : !ev.nowLock;
      break;
  }
  int change = 0;
  if (on && !ev.active) ev.active = true, change = 1;
  if (!on && ev.active) ev.active = false, change = -1;
  if (change == 0) return;
  // Shown before the nested poll, which may come back to this event and flip it; showing
  // afterwards would put the older state over the newer one.
  if (ev.action != action::colourLamp) show(ev, "on", on);
  if (countOutput(o(slot::output), change)) nested(isBall);
}

void fieldEvents::pollDrawbridge(eventAction& ev) {
  auto cell = static_cast<size_t>(ev.xy);
  // Active means lowered, and nowLock reverses the condition: a locked bridge is down while its
  // condition fails.
  bool lower = checkIF(ev.opt(slot::condFlag), ev.opt(slot::condValue)) != ev.nowLock;
  int playerAt = hooks_.playerCell(), playerTo = hooks_.playerNextCell();
  int output = ev.opt(slot::output);
  bool inverted = ev.nowLock;
  auto afterMove = [this, output, inverted](int change) {
    // Output and sense are copied, so the delayed step does not need the event. The sign makes the
    // output follow the condition: when a locked bridge's condition comes true it rises, passes
    // -1, and the flag goes up by 1.
    hooks_.later(bridgeOutputDelay, [this, output, change, inverted] {
      flag(output) += inverted ? -change : change;
      checkActiveEvents(false);
    });
  };
  if (lower && !ev.active) {
    // A blocked bridge returns with active unchanged, so a later poll tries again. The cell the
    // player is moving to counts as taken, and raising is also held up by a monster.
    if (!field_.map.walkable[cell] || playerAt == ev.xy || playerTo == ev.xy || upBoxCheck(ev.xy)) return;
    ev.active = true;
    hooks_.playSE(se::open);
    moveBridge(ev, true);
    field_.map.pitfall[cell] = false;
    field_.map.monserWalkable[cell] = true;
    if (output != 0) afterMove(1);
  } else if (!lower && ev.active) {
    if (playerAt == ev.xy || playerTo == ev.xy || field_.map.monsterXY[cell] != dungeonController::freeMonsterCell ||
        upBoxCheck(ev.xy))
      return;
    ev.active = false;
    moveBridge(ev, false);
    hooks_.playSE(se::open);
    // The pit comes back only if no ball or block is on the cell. The cell's walkable mark is
    // never changed here; lowering and raising work through the pit mark.
    if (!field_.map.ball[cell] && !boxcheck(ev.xy)) field_.map.pitfall[cell] = true;
    field_.map.monserWalkable[cell] = false;
    if (output != 0) afterMove(-1);
  }
}

void fieldEvents::moveBridge(eventAction& ev, bool lowered) {
  engine::Object* o = ev.eventObj.value.get();
  engine::Object* bridge = o ? o->findDeep("bridge") : nullptr;
  if (!bridge) return;
  bridge->scene().tweens().rotate(*bridge, engine::Vec3(lowered ? 90.f : 0.f, 0.f, 0.f), bridgeSeconds);
  // The collider switches at once, without waiting for the rotation to end.
  if (auto* box = bridge->get<engine::Collider>()) box->setEnabled(!lowered);
}

// The door's leaves swing; its cell opens or closes, and a door over a pit is the pit
// while it is closed.
void fieldEvents::swingDoor(eventAction& ev, bool open) {
  // Changes the look and the cell's marks only; the caller sets active and counts the output
  // through doorMoved.
  auto cell = static_cast<size_t>(ev.xy);
  bool twoLeaves = ev.opt(slot::door::style) >= slot::door::twoLeaves;
  animate(ev, twoLeaves ? "door1" : "door", "open", open);
  if (twoLeaves) animate(ev, "door2", "open", open);
  field_.map.walkable[cell] = open;
  if (ev.opt(slot::door::pitWhileClosed) == 1) field_.map.pitfall[cell] = !open;
}

// A single leaf does not open onto a block on its cell or a raft in its pit.
bool fieldEvents::leafHeld(eventAction& ev) const {
  if (ev.opt(slot::door::style) >= slot::door::twoLeaves) return false;
  return boxcheck(ev.xy) || (field_.map.pitfall[static_cast<size_t>(ev.xy)] && hooks_.raftUnder(ev.eventObj.value));
}

void fieldEvents::door9(eventAction& ev, bool checkagain, bool isBall) {
  bool c = checkIF(ev.opt(slot::condFlag), ev.opt(slot::condValue));
  if (c && !ev.active) {
    // Held doors keep their old state and count nothing, so each later poll tries again until the
    // way is free. The same goes for closing onto an occupied cell.
    if (leafHeld(ev)) return;
    swingDoor(ev, true);
    ev.active = true;
    return doorMoved(ev, 1, checkagain, isBall);
  }
  if (!c && ev.active) {
    if (barrierCheck(ev.xy)) return;
    swingDoor(ev, false);
    ev.active = false;
    return doorMoved(ev, -1, checkagain, isBall);
  }
  // Reached when door and condition already agree: the walkable mark is set again to match the
  // door, unless something is on the cell or about to enter it.
  if (!barrierCheck(ev.xy)) field_.map.walkable[static_cast<size_t>(ev.xy)] = ev.active;
}

// The mirror of door9: active means closed.
void fieldEvents::door10(eventAction& ev, bool checkagain, bool isBall) {
  bool c = checkIF(ev.opt(slot::condFlag), ev.opt(slot::condValue));
  if (c && !ev.active) {
    // Here a true condition closes the door, so the test for an occupied cell belongs to this
    // branch and leafHeld to the other.
    if (barrierCheck(ev.xy)) return;
    swingDoor(ev, false);
    ev.active = true;
    return doorMoved(ev, 1, checkagain, isBall);
  }
  if (!c && ev.active) {
    if (leafHeld(ev)) return;
    swingDoor(ev, true);
    ev.active = false;
    return doorMoved(ev, -1, checkagain, isBall);
  }
  if (!barrierCheck(ev.xy)) field_.map.walkable[static_cast<size_t>(ev.xy)] = !ev.active;
}

void fieldEvents::doorMoved(eventAction& ev, int change, bool checkagain, bool isBall) {
  hooks_.playSE(se::open);
  hooks_.shakeCamera(doorShake);
  // countOutput stands first so that the flag changes even when checkagain is false; only the
  // further poll is left out.
  if (countOutput(ev.opt(slot::output), change) && checkagain) nested(isBall);
}

void fieldEvents::checkActiveEvents_ball() {
  // Passing false for checkagain keeps nested polls from starting inside these loops. Counts made
  // by the first loop are already seen by the doors of the second, while the reverse waits for
  // another poll.
  for (eventAction* ev : field_.activeEvents)
    if (ev->action == action::doorOpen) door10(*ev, false, false);
  for (eventAction* ev : field_.activeEvents)
    if (ev->action == action::doorClosed) door9(*ev, false, false);
}

void fieldEvents::checkActiveEventsAfter() {
  for (eventAction* ev : field_.activeEvents)
    if (ev->action == action::ball && ev->active && !hooks_.ballMoving(ev->eventObj.value)) send(*ev, "checkNext");
}

// True when the cell is taken by the player, a block, a monster or a ball. The player's next cell
// counts as well, so a door does not shut on someone stepping in.
bool fieldEvents::barrierCheck(int cell) const {
  if (cell == hooks_.playerCell() || cell == hooks_.playerNextCell() || upBoxCheck(cell)) return true;
  if (field_.map.monsterXY[static_cast<size_t>(cell)] != dungeonController::freeMonsterCell) return true;
  for (eventAction* ev : field_.activeEvents)
    if (ev->action == action::ball && hooks_.ballOn(ev->eventObj.value, cell)) return true;
  return false;
}

void fieldEvents::pitfallCheck(int cell) {
  bool fell = false;
  // The call must stay left of the ||; the other way round, the first block to fall would stop the
  // rest from being asked.
  for (size_t i = 0; i < field_.boxes.size(); ++i)  // every block is asked
    if (box* b = field_.boxes[i].get()) fell = b->pitaFallCheck() || fell;
  if (!fell) {
    // Player and monster are asked only if no block fell, and the player only when standing still.
    // Balls are asked in either case.
    if (!hooks_.playerMoving()) hooks_.playerPitCheck();
    int index = field_.map.monsterXY[static_cast<size_t>(cell)];
    if (index >= 0 && static_cast<size_t>(index) < field_.monster.size()) hooks_.monsterPitCheck(index);
  }
  for (eventAction* ev : field_.activeEvents)
    if (ev->action == action::ball) hooks_.ballPitfall(ev->eventObj.value, cell);
}

// True means the door sets no limit on this direction. Cells off the map, without an event or with
// a single-leaf door pass; two-leaf and key doors depend on how they are turned.
bool fieldEvents::checkDoor2side(int x, int y, int direction) {
  if (!field_.inside(x, y)) return true;
  int cell = field_.cellOf(x, y);
  eventAction* ev = field_.eventAt(cell);
  if (!ev) return true;
  bool twoLeafDoor = (ev->action == action::doorClosed || ev->action == action::doorOpen) &&
                     ev->opt(slot::door::style) >= slot::door::twoLeaves;
  if (twoLeafDoor || ev->action == action::keyDoor) return checkSide(cell, direction);
  return true;
}

bool fieldEvents::checkSide(int cell, int direction) const {
  int r = field_.map.rotateEv[static_cast<size_t>(cell)];
  bool upDown = direction == 0 || direction == 2;
  // Rotations 0 and 2 let directions 0 and 2 through, and other rotations the remaining ones:
  // rotation 1 accepts direction 3 and refuses 0.
  return (r == 0 || r == 2) ? upDown : !upDown;
}

}  // namespace zmk
