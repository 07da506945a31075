// The actions run when a cell's event is touched or stepped on.
#include "play/field/fieldEvents.h"

#include "engine/motion/animator.h"
#include "engine/scene/scene.h"
#include "app/global/msg.h"
#include "play/control/items.h"
#include "play/field/codes.h"

namespace zmk {
namespace {
constexpr int bonfireDamage = 30;
// A treasure uncovered throws 3 to 5 score pieces; each is worth a hundred.
constexpr int piecesLo = 3, piecesHi = 5, pieceScore = 100;
// A stop panel holds the player for 5 to 8 steps.
constexpr int stopLo = 5, stopHi = 8;
}  // namespace

// Hands out a reference, so callers can apply += and -= to a counter directly. A number outside 0
// to count - 1 gets the dummy, set back to 0 at each such call: reads give 0 and writes are lost.
int& fieldEvents::flag(int n) {
  if (n < 0 || n >= dungeonFlags::count) return dummyFlag_ = 0, dummyFlag_;
  return field_.dungeonFlag.value[static_cast<size_t>(n)];
}

// A missing object, child or animator ends the call quietly. The state itself lives in ev.active,
// so a switch or lever still works when it has nothing to show.
void fieldEvents::animate(eventAction& ev, std::string_view child, std::string_view name, bool on) {
  engine::Object* o = ev.eventObj.value.get();
  if (!o) return;
  engine::Object* c = o->findDeep(child);
  if (!c) return;
  if (auto* a = c->get<engine::Animator>()) a->setBool(name, on);
}

void fieldEvents::show(eventAction& ev, std::string_view child, bool shown) {
  if (engine::Object* o = ev.eventObj.value.get())
    if (engine::Object* c = o->findDeep(child)) c->setActive(shown);
}

void fieldEvents::send(eventAction& ev, std::string_view message, engine::MessageArg arg) {
  if (engine::Object* o = ev.eventObj.value.get()) o->broadcast(message, std::move(arg));
}

// Keeps the event's address, so the event must stay in place until the timer runs. playerAction is
// false, which lets a chained lever past the player's lock.
void fieldEvents::later(float seconds, eventAction& ev) {
  eventAction* target = &ev;
  hooks_.later(seconds, [this, target] { actionEvent(*target, false, true); });
}

// Touch runs before step, and the poll comes last so that flags changed by either stage take
// effect in the same call.
void fieldEvents::actionEvent(eventAction& ev, bool playerAction, bool playerMove) {
  stageTouch(ev, playerAction);
  if (playerMove) {
    // Stairs of this kind do nothing while the player's cell is a pit, and this return skips the
    // poll as well.
    if (ev.action == action::stairsUp && ev.opt(slot::stairs::kind) == slot::stairs::notFromPit &&
        field_.map.pitfall[static_cast<size_t>(hooks_.playerCell())])
      return;
    stageStep(ev);
  }
  checkActiveEvents(false);
}

void fieldEvents::stageTouch(eventAction& ev, bool playerAction) {
  auto o = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  switch (ev.action) {
    case action::sign:
      if (field_.dungeonClear || hooks_.dialogueOpen()) return;
      // A guardFlag of 0 means no condition. Otherwise the flag must equal guardValue exactly:
      // with a guardValue of 2, a count of 1 or 3 keeps the sign silent.
      if (o(slot::sign::guardFlag) != 0 && flag(o(slot::sign::guardFlag)) != o(slot::sign::guardValue)) return;
      hooks_.playSE(se::speak);
      viewDialogue(ev);
      return;
    case action::sparkle:
      // An active treasure is already uncovered and is taken here. The pieces slot turns from a
      // count into points, so 4 pieces show a score of 400.
      if (ev.active) {
        if (engine::Object* obj = ev.eventObj.value.get()) obj->destroy();
        if (ev.xy >= 0 && ev.xy < field_.cells()) field_.map.events[static_cast<size_t>(ev.xy)] = 0;
        if (!ev.option.empty()) ev.option[slot::sparkle::pieces] *= pieceScore;
        hooks_.playSE(se::scoreGet);
        hooks_.showScore(o(slot::sparkle::pieces));
      } else if (ev.xy >= 0 && ev.xy < field_.cells() && !field_.map.walkable[static_cast<size_t>(ev.xy)]) {
        revealBumpedSparkle(ev);
      }
      return;
    case action::lever:
      pull(ev, playerAction);
      return;
    case action::keyDoor:
      // An open door takes no second key. Without a key, the event of noKeyTable runs at once and
      // polls inside its own nested call.
      if (ev.active) return;
      if (hooks_.keys() > 0) {
        openKeyDoor(ev);
      } else if (eventAction* next = field_.tableAction(o(slot::keyDoor::noKeyTable))) {
        actionEvent(*next, false, true);
      }
      return;
    case action::shortMessage:
      if (!field_.dungeonClear) viewShortMessage(ev);
      return;
    case action::barrel:
      hooks_.breakBarrel(ev.eventObj.value);
      return;
    case action::goalBumped:
      if (ev.active)
        hooks_.askClear(o(slot::goalBumped::text) == slot::goalBumped::ownText ? msg::stairsQuestion
                                                                               : msg::goalQuestion);
      return;
    default:
      return;
  }
}

// Turning the lever on adds 1 to its flag and turning it off takes that 1 back, so levers that
// share a flag add up. The follow-up table depends on the direction, and its event waits
// chainDelay (0.6 s), longer than the 0.5 s lock.
void fieldEvents::pull(eventAction& lever, bool byPlayer) {
  if (byPlayer && movetemp) return;
  hooks_.playSE(se::floorSwitch);
  if (byPlayer) movetemp = true;
  hooks_.later(leverLock, [this] { movetemp = false; });
  if (lever.active) {
    lever.active = false;
    animate(lever, "lever", "onswitch", false);
    flag(lever.opt(slot::lever::flag)) -= 1;
    if (eventAction* next = field_.tableAction(lever.opt(slot::lever::offTable))) later(chainDelay, *next);
  } else {
    animate(lever, "lever", "onswitch", true);
    lever.active = true;
    flag(lever.opt(slot::lever::flag)) += 1;
    if (eventAction* next = field_.tableAction(lever.opt(slot::lever::onTable))) later(chainDelay, *next);
  }
}

void fieldEvents::openKeyDoor(eventAction& door) {
  int rotation = door.xy >= 0 && door.xy < field_.cells() ? field_.map.rotateEv[static_cast<size_t>(door.xy)] : 0;
  // Compares the two turns by parity: a door with rotation 1 opens for player direction 1 or 3,
  // not for 0 or 2. The test stands before useKey, so a wrong approach costs no key.
  if (rotation % 2 != hooks_.playerDirection() % 2) return;
  hooks_.playSE(se::open);
  field_.map.walkable[static_cast<size_t>(door.xy)] = true;
  door.active = true;
  animate(door, "door1", "open", true);
  animate(door, "door2", "open", true);
  hooks_.useKey();
  hooks_.showItemText(msg::keyUsed);
  if (eventAction* next = field_.tableAction(door.opt(slot::keyDoor::openedTable))) later(chainDelay, *next);
}

// The sign's dialogue over the frozen play; the banner makes way for it. Confirming it
// counts the sign's flag, the first time only.
void fieldEvents::viewDialogue(eventAction& sign) {
  quitShortMessage();
  nowProsessingEvent = &sign;
  // The callback looks up nowProsessingEvent when it runs, so that field must still point to this
  // sign when the dialogue is confirmed.
  hooks_.openSign(sign.message.empty() ? std::string() : sign.message[0], [this] {
    eventAction* read = nowProsessingEvent;
    if (!read) return;
    if (read->active && read->opt(slot::sign::countUp) != 0) flag(read->opt(slot::sign::countUp)) += 1;
    read->active = false;
    // The flag is counted after the poll of actionEvent has passed, so events waiting for it need
    // another poll here.
    checkActiveEvents(false);
  });
}

// A banner for each short message in turn; the one showing is not raised again until it
// has slid out. A second one replaces it once it has slid out.
void fieldEvents::viewShortMessage(eventAction& ev) {
  if (latShortMessageID_ && *latShortMessageID_ == ev.pid) return;
  // Set before the new banner is up, so a repeated touch during the slide-out is turned away
  // above.
  latShortMessageID_ = ev.pid;
  std::string text = ev.message.empty() ? std::string() : ev.message[0];
  if (nowViewShortMessage) {
    ++bannerTimer_;  // the banner showing is replaced: its timer stops
    hooks_.hideBanner([this, text] { raiseBanner(text); }, true);
    return;
  }
  raiseBanner(text);
}

// Shows a banner for three seconds, then slides it out.
void fieldEvents::raiseBanner(const std::string& text) {
  nowViewShortMessage = true;
  hooks_.showBanner(text);
  // The callback remembers its own number. If it holds 4 and a newer banner or quitShortMessage
  // has moved the counter to 5, it returns and leaves the banner alone.
  int timer = ++bannerTimer_;
  hooks_.later(shortMessageSeconds, [this, timer] {
    if (timer != bannerTimer_) return;
    hooks_.hideBanner([this] { endShortMessageAnime(); }, false);
  });
}

// Forgetting the id is what allows the same message to be raised again.
void fieldEvents::endShortMessageAnime() {
  nowViewShortMessage = false;
  latShortMessageID_.reset();
}

void fieldEvents::quitShortMessage() {
  if (!nowViewShortMessage) return;
  // Makes the pending timer stale, so it does not hide the banner a second time.
  // nowViewShortMessage stays true until the slide-out ends.
  ++bannerTimer_;
  hooks_.hideBanner([this] { endShortMessageAnime(); }, false);
}

void fieldEvents::stageStep(eventAction& ev) {
  auto o = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  auto cellOf = [&] { return static_cast<size_t>(ev.xy); };
  switch (ev.action) {
    case action::stepSwitch: {
      bool animated = o(slot::stepSwitch::noAnimation) != slot::stepSwitch::stillMark;
      if (!ev.active) {
        // A sound of 1 or more picks clip sound - 1, so 1 plays clip 0. On release, just the value
        // 0 makes a sound.
        if (o(slot::stepSwitch::sound) < 1)
          hooks_.playSE(se::floorSwitch);
        else
          hooks_.playClip(o(slot::stepSwitch::sound) - 1);
        flag(o(slot::stepSwitch::flag)) += o(slot::stepSwitch::step);
        if (animated) animate(ev, "switch", "onswitch", true);
        ev.active = true;
      } else if (o(slot::stepSwitch::mode) == slot::stepSwitch::toggles) {
        if (o(slot::stepSwitch::sound) == 0) hooks_.playSE(se::floorSwitch);
        // The second step takes back what the first added: with a step of 2 the flag goes from 3
        // to 5 and back to 3. The springsBack mode is released in checkAfterEvents instead.
        ev.active = false;
        flag(o(slot::stepSwitch::flag)) -= o(slot::stepSwitch::step);
        if (animated) animate(ev, "switch", "onswitch", false);
      }
      return;
    }
    case action::stepFloor:
      send(ev, "playerOn");
      return;
    case action::stairsUp:
      hooks_.askClear(msg::goalQuestion);
      return;
    case action::warp: {
      // The ownCell mark is overwritten with the event's own coordinates before warpTo reads them,
      // and they stay in the option array for later warps.
      if (o(slot::warp::targetX) == slot::warp::ownCell)
        ev.option[slot::warp::targetX] = ev.x, ev.option[slot::warp::targetY] = ev.y;
      hooks_.warpTo(ev.x, ev.y, o(slot::warp::targetX), o(slot::warp::targetY), o(slot::warp::method),
                    o(slot::warp::layer));
      int look = o(slot::warp::look);
      hooks_.playSE(look == slot::warp::stairs || look == slot::warp::darkStairs ? se::warp : se::throwUp);
      return;
    }
    case action::heartDrop:
      hooks_.makeGetItem(itemkind::heart, 1);
      if (engine::Object* obj = ev.eventObj.value.get()) obj->destroy();
      // A cell value of 0 means no event, so the heart cannot be taken from this cell again.
      if (ev.xy >= 0 && ev.xy < field_.cells()) field_.map.events[cellOf()] = 0;
      hooks_.playSE(se::itemGet);
      return;
    case action::stopPanel:
      // random leaves out its upper bound; the + 1 makes 8 possible.
      hooks_.setStopPanel(field_.random(stopLo, stopHi + 1));
      return;
    case action::skipPanel: {
      float yaw = 0.f;
      if (engine::Object* obj = ev.eventObj.value.get()) yaw = obj->euler().y;
      // Rounding absorbs small float errors, and adding 360 brings negative angles into range: a
      // yaw of -90 becomes 270 and passes 90 on. An event without an object counts as 0 and passes
      // 180.
      int angle = static_cast<int>(std::lround(yaw)) % 360;
      if (angle < 0) angle += 360;
      hooks_.skipCharactor(angle == 270 ? 90 : angle == 90 ? 270 : angle == 0 ? 180 : 0);
      return;
    }
    case action::confusePanel:
      hooks_.setConfuse();
      return;
    case action::bonfire:
      if (ev.active) {
        hooks_.attackedFromBom(bonfireDamage);
        hooks_.fireOff(ev.eventObj.value);
        ev.active = false;
      }
      return;
    case action::gold:
      if (engine::Object* obj = ev.eventObj.value.get()) obj->destroy();
      hooks_.playSE(se::coins);
      if (ev.xy >= 0 && ev.xy < field_.cells()) field_.map.events[cellOf()] = 0;
      hooks_.getGold(o(slot::gold::amount));
      return;
    default:
      return;
  }
}

// isBall is just handed on to the poll. A treasure, or a kind not listed here, returns without
// polling.
void fieldEvents::checkAfterEvents(eventAction& ev, bool isBall) {
  auto o = [&](int i) { return ev.opt(static_cast<size_t>(i)); };
  switch (ev.action) {
    case action::sparkle:
      if (ev.active) return;
      // Gives the event a new array, because copies made by liveCopy share theirs and a write in
      // place would reach them too.
      ev.option = sharedArray<int32_t>({field_.random(piecesLo, piecesHi + 1)});
      makeScoreItem(ev);
      ev.active = true;
      hooks_.playSE(se::scoreShows);
      return;
    case action::doorClosed:
    case action::doorOpen:
    case action::pitRises:
    case action::floorDrops:
      checkActiveEvents(isBall);
      return;
    case action::stepSwitch:
      // An active block standing on the switch keeps it down: no release and no poll.
      if (field_.standingBlockOn(field_.cellOf(ev.x, ev.y), true)) return;
      if (ev.active && o(slot::stepSwitch::mode) == slot::stepSwitch::springsBack) {
        ev.active = false;
        // A step of 0 added nothing that could be taken back, so the flag is set to releaseValue
        // outright. A step of 3 is subtracted again.
        if (o(slot::stepSwitch::step) != 0)
          flag(o(slot::stepSwitch::flag)) -= o(slot::stepSwitch::step);
        else
          flag(o(slot::stepSwitch::flag)) = o(slot::stepSwitch::releaseValue);
        if (o(slot::stepSwitch::sound) == 0) hooks_.playSE(se::floorSwitch);
        if (o(slot::stepSwitch::noAnimation) != slot::stepSwitch::stillMark) animate(ev, "switch", "onswitch", false);
      }
      checkActiveEvents(isBall);
      return;
    default:
      return;
  }
}

// A treasure hidden on a blocked cell that the player bumped: it comes out onto the player's
// own cell, shows its pieces and can be taken from there.
void fieldEvents::revealBumpedSparkle(eventAction& ev) {
  hooks_.playSE(se::scoreShows);
  if (engine::Object* obj = ev.eventObj.value.get()) obj->destroy();
  int to = hooks_.playerCell();
  if (to < 0 || to >= field_.cells()) return;
  // The grid holds table numbers, so moving the number moves the event. ev.xy must still name the
  // old cell here.
  field_.map.events[static_cast<size_t>(to)] = field_.map.events[static_cast<size_t>(ev.xy)];
  field_.map.events[static_cast<size_t>(ev.xy)] = 0;
  ev.xy = to;
  // Splits the cell number the way cellOf builds it: cell 17 on a map 8 wide gives x = 1 and y =
  // 2.
  ev.x = to % field_.xsize(), ev.y = to / field_.xsize();
  engine::Object* shine =
      field_.scene().instantiate("treasure/kirakira", field_.cellPosition(ev.x, ev.y), engine::Quat{1, 0, 0, 0});
  if (shine) field_.keep(*shine);
  ev.eventObj.value = objectRef(shine);
  ev.option = sharedArray<int32_t>({field_.random(piecesLo, piecesHi + 1)});
  makeScoreItem(ev);
  ev.active = true;
}

// The caller must fill the pieces slot first, as it sets the loop count. Without a twinkle object
// nothing is thrown.
void fieldEvents::makeScoreItem(eventAction& ev) {
  engine::Object* shine = ev.eventObj.value.get();
  if (!shine) return;
  engine::Scene& scene = field_.scene();
  engine::Random& r = scene.random();
  float size = r.range(1.5f, 1.6f);
  for (int i = 0; i < ev.opt(slot::sparkle::pieces); ++i) {
    engine::Object* piece = scene.instantiate("treasure/scoreItem" + std::to_string(field_.random(0, 10)), shine);
    if (!piece) continue;
    piece->setEuler({0.f, r.range(-90.f, 90.f), 0.f});
    piece->local().scale = engine::Vec3(size);
    engine::Vec3 sp(r.range(-0.5f, 0.5f), r.range(1.2f, 1.4f), r.range(-0.5f, 0.5f));
    // The points share x and z, so a piece rises from about 1.3 to about 2.3 and then drops
    // straight down to 0.
    engine::Vec3 mp(sp.x, r.range(2.2f, 2.5f), sp.z), lp(sp.x, 0.f, sp.z);
    piece->local().position = sp;
    scene.tweens()
        .spline(*piece, {sp, sp, mp, lp, lp}, r.range(0.55f, 0.7f), true)
        .ease(engine::Ease::outBounce)
        .orientToPath();
  }
}

}  // namespace zmk
