/*
 * Runs the fireball, the flame and the ice wall, and what each does to the objects it touches. A
 * fireball flies straight, looks up an action from the tags of whatever it enters, and either ends
 * there or flies on. The flame and the wall stay in place for a fixed time and send messages to
 * monsters and burnable things entering them. Growing and collapsing an ice wall are free
 * functions that work on any object with a suitable child.
 */
#include "play/objects/magic/magic.h"

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/objects/balls/ball.h"
#include "play/objects/blocks/blockField.h"
#include "play/objects/blocks/box.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/traps/candle.h"
#include "play/objects/weapons/arrow.h"
#include "play/objects/weapons/flight.h"

namespace zmk {
namespace {

using engine::Vec3;

// Speed and life together limit the flight to about 10.8 units (9 a second for 1.2 s).
constexpr float fireballSpeed = 9.f, fireballLife = 1.2f, fireballHit = 1.5f;
constexpr float flameGrows = 1.f, flameLasts = 3.f;
constexpr float wallStands = 3.f, shardsLast = 2.f;
constexpr float wallSizeMin = 3.f, wallSizeMax = 5.5f, wallGrowMin = 0.1f, wallGrowMax = 0.2f;

struct tagAction {
  std::string_view tag;
  fireball::action action;
};
// Tags missing from this table let the fireball pass through.
constexpr tagAction tagTable[] = {
    {tag::monster, fireball::hurt},   {tag::switchTarget, fireball::light}, {tag::mapchips, fireball::stop},
    {tag::brokable, fireball::stop},  {tag::event, fireball::stop},         {tag::door, fireball::stop},
    {tag::keydoor, fireball::stop},   {tag::hardWall, fireball::stop},      {tag::burnable, fireball::burn},
    {tag::burnBroke, fireball::burn}, {tag::burn, fireball::burn},          {tag::candle, fireball::candle},
    {tag::icebox, fireball::melt},    {tag::bomitem, fireball::bomb},       {tag::snowBall, fireball::snowBall},
    {tag::box, fireball::block}};

}  // namespace

// Falls back to the identity rotation when no object has the camera tag.
engine::Quat mainCameraRotation(engine::Scene& scene) {
  for (engine::Object* camera : scene.findWithTag("MainCamera")) return camera->rotation();
  return engine::Quat{1.f, 0.f, 0.f, 0.f};
}

// --- Fireball ------------------------------------------------------------------------------

void fireball::initialize(int dir, int ap) {
  object().setRotation(mainCameraRotation(scene()));
  timer = 0.f;
  attackPoint = ap;
  if (std::optional<gridFlight> f = flightAlong(dir)) moveDir = f->heading * fireballSpeed;
}

// gone_ makes onTriggerEnter ignore further contacts, so one fireball cannot strike a second
// object after it has ended.
void fireball::destroyMe() {
  gone_ = true;
  object().destroy();
}

void fireball::fixedUpdate() { object().local().position += moveDir * engine::Time::fixedSeconds; }

void fireball::update() {
  timer += scene().time().delta;
  if (timer > fireballLife) destroyMe();
}

// The order of the object's own tags decides, not the order of the table: the first tag that has
// an entry wins.
fireball::action fireball::actionOf(const engine::Object& o) {
  for (const std::string& t : o.tags())
    for (const tagAction& a : tagTable)
      if (a.tag == t) return a.action;
  return pass;
}

void fireball::onTriggerEnter(engine::Collider& other) {
  if (gone_) return;
  engine::Object& o = other.object();
  switch (actionOf(o)) {
    case hurt:
      // The product is cut to a whole number: an attackPoint of 5 gives 7.5 and so 7 damage.
      if (auto* m = o.get<monsterController>()) m->attackedFromFireball(static_cast<int>(attackPoint * fireballHit));
      return destroyMe();
    case light:
      // The fireball ends only if hitFire accepts the hit; otherwise it flies on through the
      // target.
      if (auto* t = o.get<arrowTarget>(); t && t->hitFire()) destroyMe();
      return;
    case stop:
      return destroyMe();
    case burn:
      // An object with one of the burn tags but no burnable component still stops the fireball.
      if (auto* b = o.get<burnable>()) b->burn();
      return destroyMe();
    case candle:
      // The fireball flies on after lighting a candle, so the name is remembered to keep a
      // repeated contact from lighting the same one again.
      if (o.name() == lastname) return;
      lastname = o.name();
      if (auto* c = o.get<zmk::candle>()) c->burn();
      return;
    case melt:
      if (o.name() == lastname) return;
      lastname = o.name();
      if (auto* b = o.get<box>()) b->burn();
      return destroyMe();
    case bomb:
      if (hiddenBomb* b = componentOf<hiddenBomb>(o)) b->ignition(true);
      return;
    case snowBall:
      if (auto* b = o.get<ball>()) b->burn();  // the ice ball melts
      return destroyMe();
    case block:
      // Boxes stop the fireball, except those with the bomb ball's name: their fuse is lit and the
      // flight goes on.
      if (o.name() != objectName::bomball) return destroyMe();
      if (bombFuse* f = componentOf<bombFuse>(o)) f->ignition();
      return;
    case pass:
      return;
  }
}

// --- Flame ---------------------------------------------------------------------------------

void fireframe::initialize(int ap) {
  attackPoint = ap;
  scene().tweens().scale(object(), Vec3{1.f}, flameGrows);
}

// The time includes the 1 s of growth, which leaves about 2 s at full size.
void fireframe::start() { object().destroy(flameLasts); }

// A hit does not end the flame, so it can affect several objects during its life. An object tagged
// both monster and burnable gets only the attack.
void fireframe::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.hasTag(tag::monster))
    o.send(message::attackedFromPlayer, attackPoint);
  else if (o.hasTag(tag::burnable))
    o.send(message::burn);
}

// --- Ice wall ------------------------------------------------------------------------------

void growIceWall(engine::Object& wall) {
  engine::Random& r = wall.scene().random();
  float size = r.range(wallSizeMin, wallSizeMax), seconds = r.range(wallGrowMin, wallGrowMax);
  if (engine::Object* ice = wall.child("icewall")) wall.scene().tweens().scale(*ice, Vec3{size}, seconds);
}

// The shards are an object of their own, so they outlast the wall by 2 s. The wall goes even when
// they cannot be created.
void collapseIceWall(engine::Object& wall) {
  if (engine::Object* shards =
          wall.scene().instantiate("effects/iceboxCollapse", wall.position(), engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    shards->setEuler({-90.f, 0.f, 0.f});
    shards->destroy(shardsLast);
  }
  wall.destroy();
}

void icewall::initialize(int ap) {
  attackPoint = ap;
  growIceWall(object());
}

// The base class has to be named: the start() declared here hides its overload that takes a
// routine.
void icewall::start() { engine::Component::start(collapse()); }

engine::Routine icewall::collapse() {
  co_await engine::seconds(wallStands);
  collapseIceWall(object());
}

// Burnable things get blowout here, where the flame sends them burn.
void icewall::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.hasTag(tag::monster))
    o.send(message::attackedFromPlayer, attackPoint);
  else if (o.hasTag(tag::burnable))
    o.send(message::blowout);
}

}  // namespace zmk
