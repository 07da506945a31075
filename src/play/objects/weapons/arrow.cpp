/*
 * Flies arrows over the map and turns what they touch into effects. A contact is sorted by tag
 * into a group, and the group decides whether the arrow ends, vanishes or flies on, and whether
 * its fire matters. Gongs and bonfires answer through arrowTarget, whose return value tells the
 * arrow if it stops there. Their state lives in the bound event record, so the arrow reads a
 * bonfire's flame from that record.
 */
#include "play/objects/weapons/arrow.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/balls/ball.h"
#include "play/objects/blocks/box.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/traps/candle.h"
#include "play/objects/weapons/flight.h"

namespace zmk {
namespace {

using engine::Vec3;

constexpr float arrowSpeed = 18.f;
constexpr float monsterGrace = 0.02f;
constexpr float dropDepth = -3.f, dropSeconds = 0.3f, dropLife = 1.f;
constexpr float doraSwing = 0.1f;
constexpr float steamLife = 2.f;

// The arrow's reaction to each tag, looked up once a contact.
struct tagGroup {
  std::string_view tag;
  itemArrow::group group;
};
constexpr tagGroup tagTable[] = {
    {tag::monster, itemArrow::monster},    {tag::player, itemArrow::player},       {tag::burnable, itemArrow::burnable},
    {tag::burnBroke, itemArrow::burnable}, {tag::mapchips, itemArrow::solid},      {tag::brokable, itemArrow::solid},
    {tag::event, itemArrow::solid},        {tag::door, itemArrow::solid},          {tag::keydoor, itemArrow::solid},
    {tag::hitObject, itemArrow::solid},    {tag::shell, itemArrow::solid},         {tag::hardWall, itemArrow::solid},
    {tag::snowBall, itemArrow::snowBall},  {tag::switchTarget, itemArrow::target}, {tag::icebox, itemArrow::icebox},
    {tag::candle, itemArrow::candle},      {tag::box, itemArrow::block},           {tag::bomitem, itemArrow::bomitem}};

// Options of a gong and of a bonfire.
namespace gong {
constexpr size_t flag = 0, facing = 3, swinging = 4;
}
namespace bonfire {
constexpr size_t litAtStart = 0;  // 1: it burns from the start
}

}  // namespace

// --- The arrow ----------------------------------------------------------------------------

void itemArrow::awake() {
  if (engine::Object* f = object().child("fire")) {
    fireObj = engine::Handle<engine::Object>(f);
    f->setActive(false);
  }
}

void itemArrow::initialize(int dir, blockField* gc) {
  isPlayers = true;
  isMonsters = false;
  active = true;
  damage = 10;
  startTime = 0.f;
  fire = false;
  GC = gc;
  // Pairs with the decrement in off, so an arrow should be initialized once; a second call would
  // count it twice.
  ++GM::arrowCount;
  direction = dir;
  // For an unknown direction moveDiff keeps its zero default, and the arrow hangs where it was
  // placed.
  if (std::optional<gridFlight> f = flightOf(dir)) {
    direction = f->angle;
    moveDiff = f->heading * arrowSpeed;
    reverseDir = f->reverse;
    dircode = f->dircode;
  }
  object().setEuler({0.f, static_cast<float>(direction), 0.f});
}

void itemArrow::setPlayerAttackPoint(int d) {
  damage = d;
  isPlayers = true;
  isMonsters = false;
}

// With isMonsters also false after initialize, neither early return in onTriggerEnter applies, and
// the arrow hurts both sides.
void itemArrow::setDamege() { isPlayers = false; }

void itemArrow::initializeMonster(int dir, int d, blockField* gc) {
  // Must come first: it resets the damage to 10 and marks the arrow as the player's.
  initialize(dir, gc);
  damage = d;
  isPlayers = false;
  isMonsters = true;
}

void itemArrow::setFire() {
  fire = true;
  if (engine::Object* f = fireObj.get()) f->setActive(true);
}

// Callers check active first, which keeps the count right when several contacts arrive together.
// The colliders go off at once because a dropping arrow stays in the scene for up to a second.
void itemArrow::off() {
  --GM::arrowCount;
  active = false;
  for (auto* c : object().getAllInChildren<engine::Collider>(true)) c->setEnabled(false);
}

void itemArrow::destroyArrow() {
  if (!active) return;
  off();
  object().destroy();
}

void itemArrow::endArrow() {
  if (!active) return;
  off();
  Vec3 down = object().local().position;
  down.y = dropDepth;
  // Clearing active in off has already stopped fixedUpdate, so nothing else moves the arrow while
  // it sinks.
  scene().tweens().moveLocal(object(), down, dropSeconds);
  object().destroy(dropLife);
}

void itemArrow::fixedUpdate() {
  if (!active || (GC && GC->paused())) return;
  object().local().position += moveDiff * engine::Time::fixedSeconds;
}

void itemArrow::update() {
  if (!active || (GC && GC->paused())) return;
  startTime += scene().time().delta;
  if (!GC) return;
  if (pastMap(object().position(), direction, GC->map())) destroyArrow();
}

// The object's own tag order decides: the first of its tags found in the table wins, and the rest
// are ignored.
itemArrow::group itemArrow::groupOf(const engine::Object& o) {
  for (const std::string& t : o.tags())
    for (const tagGroup& g : tagTable)
      if (g.tag == t) return g.group;
  return none;
}

void itemArrow::strikeSolid() {
  if (GC && glm::distance(GC->playerPosition(), object().position()) <= GM::SOUNDDISTANCE) GC->playSE(se::arrowStrike);
  endArrow();
}

// A case that returns without endArrow or destroyArrow lets the arrow fly on, as with candles,
// bombs and shooters of its own side.
void itemArrow::onTriggerEnter(engine::Collider& other) {
  if (!active) return;
  if (isMonsters && startTime < monsterGrace) return;
  engine::Object& o = other.object();
  switch (groupOf(o)) {
    case monster:
      if (isMonsters) return;
      // Fire doubles the damage, so a burning arrow of 10 hits for 20.
      if (auto* m = o.get<monsterController>()) m->attackedFromPlayerArrow(burningDamage(), fire);
      return endArrow();
    case player:
      if (isPlayers) return;
      if (GC) GC->playerAttackedFromArrow(burningDamage(), static_cast<float>(reverseDir));
      return endArrow();
    case burnable:
      if (fire)
        if (auto* b = o.get<zmk::burnable>()) b->burn();
      if (GC && glm::distance(GC->playerPosition(), object().position()) <= GM::SOUNDDISTANCE)
        GC->playSE(se::arrowStrike);
      return endArrow();
    case solid:
      return strikeSolid();
    case snowBall:
      // Without fire the ball is as good as a wall; with it the arrow vanishes at once instead of
      // dropping.
      if (!fire) return strikeSolid();
      if (auto* b = o.get<ball>()) b->burn();  // the ice ball melts
      return destroyArrow();
    case target:
      if (auto* t = o.get<arrowTarget>()) {
        // A gong ends the arrow here. A bonfire returns false, so the arrow goes on and catches
        // fire only if the bonfire is lit.
        if (t->hitArrow(dircode)) return endArrow();
        if (t->burning()) setFire();
      }
      return;
    case icebox:
      if (auto* b = o.get<box>()) fire ? b->burn() : b->broke(-1);
      return endArrow();
    case candle:
      if (auto* c = o.get<zmk::candle>()) fire ? c->burn() : c->blowout();
      return;
    case block:
      // The bomb shares its tag with ordinary blocks, so only the name tells them apart.
      if (o.name() != objectName::bomball) return strikeSolid();
      if (bombFuse* f = componentOf<bombFuse>(o)) fire ? f->ignition() : f->blowout();
      return;
    case bomitem:
      if (fire)
        if (hiddenBomb* b = componentOf<hiddenBomb>(o)) b->ignition(true);
      return;
    case none:
      return;
  }
}

// --- Gong and bonfire ----------------------------------------------------------------------

void arrowTarget::initialize(eventAction& e) {
  ea = &e;
  // An object already bound to the event is kept.
  if (!e.eventObj.value.get()) e.eventObj.value = engine::Handle<engine::Object>(&object());
  GC = findBlockField(scene());
  if (e.action == action::bonfire) {
    e.active = e.opt(bonfire::litAtStart) == 1;
    showFire(e.active);
  }
}

void arrowTarget::initialize(eventAction&& e) {
  // The event is moved into the member first because the other overload stores a pointer to what
  // it is given.
  own_ = std::move(e);
  initialize(own_);
}

void arrowTarget::showFire(bool on) {
  if (engine::Object* f = object().child("fire")) f->setActive(on);
}

bool arrowTarget::hitArrow(int code) {
  // Stored before hitDora runs, which compares it with the gong's facing.
  dircode = code;
  if (!ea || ea->action == action::bonfire) return false;
  if (ea->action == action::gong)
    hitDora();
  else if (GC)
    GC->actionEvent(*ea);
  return true;
}

// A blast toggles a bonfire, leaves a gong alone and triggers any other target's event.
void arrowTarget::hitArrowFromBom() {
  if (!ea || ea->action == action::gong) return;
  if (ea->action == action::bonfire) {
    ea->active ? fireOff() : fireOn();
    return;
  }
  if (GC) GC->actionEvent(*ea);
}

bool arrowTarget::hitFire() {
  if (!ea || ea->action != action::bonfire) return false;
  fireOn();
  return true;
}

void arrowTarget::fireOn() {
  if (GC) GC->playSE(se::fire);
  showFire(true);
  if (ea) ea->active = true;
}

void arrowTarget::fireOff() {
  if (GC) GC->playSE(se::fire);
  showFire(false);
  if (engine::Object* steam =
          scene().instantiate("effects/steamEffects", object().position(), engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    steam->setEuler({-90.f, 0.f, 0.f});
    steam->destroy(steamLife);
  }
  if (ea) ea->active = false;
}

void arrowTarget::hitDora() {
  if (!ea) return;
  eventAction& e = *ea;
  engine::Object* kane = object().child("kane");
  engine::Animator* swing = kane ? kane->get<engine::Animator>() : nullptr;
  int facing = e.opt(gong::facing);
  // With facing 1, an arrow of code 1 swings it to the back and code 3 to the front; codes 0 and 2
  // do nothing.
  const char* side = dircode == facing ? "back" : dircode == (facing + 2) % 4 ? "front" : nullptr;
  if (!side) return;  // struck from the side
  if (swing) swing->setBool(side, true);
  start(endDora());
  // A strike during the swing still plays the animation but can't toggle the gong a second time.
  if (e.opt(gong::swinging) == 1) return;
  e.active = !e.active;
  if (GC) {
    if (glm::distance(GC->playerPosition(), object().position()) <= GM::SOUNDDISTANCE) GC->playSE(se::gong);
    // The flag follows the toggle: the first strike on an inactive gong adds 1, the next one after
    // the swing takes it off.
    if (int flag = e.opt(gong::flag); flag != 0) GC->dungeonFlag(flag) += e.active ? 1 : -1;
  }
  // Records with too few options can't hold the mark, so there each strike from front or back
  // toggles.
  if (e.option.size() > gong::swinging) e.option[gong::swinging] = 1;
}

engine::Routine arrowTarget::endDora() {
  co_await engine::seconds(doraSwing);
  // The child is looked up afresh after the wait rather than kept as a pointer across it.
  if (engine::Object* kane = object().child("kane"))
    if (auto* swing = kane->get<engine::Animator>()) {
      swing->setBool("front", false);
      swing->setBool("back", false);
    }
  if (ea && ea->option.size() > gong::swinging) ea->option[gong::swinging] = 0;
}

}  // namespace zmk
