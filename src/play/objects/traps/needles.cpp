/*
 * Runs two kinds of needle hazard. The spike trap switches between lowered and raised on one
 * timer, which stands still during a pause, and hurts the player by message. The turning bar
 * changes its angle each frame, and its parts hand their touches up to it.
 */
#include "play/objects/traps/needles.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/objects/codes.h"

namespace zmk {
namespace {
constexpr float raisedSeconds = 0.85f, rearmSeconds = 0.3f;
}

void needletrap::initialize(engine::Vec3 param) {
  GC = findBlockField(scene());
  xy = static_cast<int>(param.x);
  // Given in tenths of a second: 15 keeps the needles down for 1.5 seconds.
  interval = param.y / 10.f;
  damege = 20;
  timer = 0;
  needle = object().get<engine::Animator>();
  if (static_cast<int>(param.z) != 0) {
    nowon = true;
    setUp(false);
  } else {
    nowon = false;
  }
  hitted = false;
}

void arrowShooter::initialize(engine::Vec3 param) {
  // The base reads param.z as the starting state and sets the damage to 20, so both values must be
  // overwritten after this call, not before.
  needletrap::initialize(param);
  damege = static_cast<int>(param.z);
  nowon = false;
}

void needletrap::startIdle() { interval = idleInterval(); }

void needletrap::setUp(bool up) {
  if (engine::Animator* a = needle.get()) a->setBool("up", up);
}

engine::Routine needletrap::timerEvent(float time) {
  co_await engine::seconds(time);
  hitted = false;
}

void needletrap::update() {
  if (!GC) return;
  if (!GC->paused()) timer += scene().time().delta;
  if (nowon) {
    if (timer > raisedSeconds) {
      setUp(false);
      timer = 0;
      nowon = false;
      // The hit mark outlives the raising by 0.3 seconds, so a player still touching the needles
      // as they sink isn't hurt again.
      if (hitted) start(timerEvent(rearmSeconds));
    }
  } else if (timer > interval) {
    setUp(true);
    timer = 0;
    nowon = true;
  }
}

void needletrap::onTriggerEnter(engine::Collider& other) {
  if (!other.object().hasTag(tag::player) || hitted) return;
  hitted = true;
  other.object().send(message::attackedFromMonster, damege);
}

void rotneedle::initialize(int turn) {
  GC = findBlockField(scene());
  damege = 10;
  speed = 50;
  lr = turn == 0 ? 1.f : -1.f;
  rotAngle = turn == 0 ? 0.f : 180.f;
  nowon = true;
}

void rotneedle::touchNeedle() {
  if (GC) GC->playerAttackedFromMonster(damege);
}

void rotneedle::update() {
  if (!nowon || !GC || GC->paused()) return;
  // At speed 50 a full turn takes 7.2 seconds.
  rotAngle += lr * speed * scene().time().delta;
  object().setEuler({0.f, rotAngle, 0.f});
}

void rotneedleObj::onTriggerEnter(engine::Collider& other) {
  if (!other.object().hasTag(tag::player)) return;
  // The bar is the nearest object above that turns; a part without one does nothing.
  for (engine::Object* o = &object(); o; o = o->parent())
    if (rotneedle* bar = o->get<rotneedle>()) {
      bar->touchNeedle();
      return;
    }
}

}  // namespace zmk
