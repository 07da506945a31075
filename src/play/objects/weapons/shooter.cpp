/*
 * Runs a cannon's timer and the flight and end of its shells. Once initialize has found the block
 * field, update counts time and calls shoot, which spawns an arrow or a shell and hands it the
 * facing. Global counters cap both; a shell raises its counter in initialize and lowers it once,
 * in endShell or destroyShell, guarded by hitted.
 */
#include "play/objects/weapons/shooter.h"

#include <array>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/weapons/flight.h"

namespace zmk {
namespace {

constexpr int optFlag = 0, optInterval = 4, optKind = 5;
constexpr float shellSpeed = 24.f;

// What a shell bursts on; anything else lets it fly on.
constexpr std::array<std::string_view, 19> shellStoppers{
    tag::monster, tag::player,    tag::switchTarget, tag::icebox,   tag::box,     tag::burnable, tag::candle,
    tag::shell,   tag::hitObject, tag::burnBroke,    tag::snowBall, tag::shooter, tag::mapchips, tag::brokable,
    tag::event,   tag::door0,     tag::door,         tag::keydoor,  tag::hardWall};

}  // namespace

// getAngle counts from +x toward +z, while a facing counts from +z toward +x, so the axes swap: a
// muzzle at +x gives 0 and needs facing 90. Angles between the axes, such as 45, give none.
std::optional<int> raftCannonFacing(int angle) {
  switch (angle) {
    case 0:
      return 90;
    case 90:
      return 0;
    case 180:
    case -180:
      return 270;  // the same direction, whichever side atan2 reports
    case -90:
      return 180;
    default:
      return std::nullopt;
  }
}

void shooter::initialize(eventAction e) {
  onRaft = false;
  ea = e;
  GC = findBlockField(scene());
  tgdir = object().child("tg");
  interval = static_cast<float>(ea.opt(optInterval) / 10);  // whole seconds: 15 gives 1 s
  if (ea.opt(optFlag) != 0) {
    active = false;
  } else {
    active = true;
    timer = 0;
  }
  // The map's rotation code for this cell replaces dir only when the cell index is in range and
  // the code is one of the four directions; otherwise dir keeps its value.
  if (GC && ea.xy >= 0 && static_cast<size_t>(ea.xy) < GC->map().rotateEv.size())
    if (std::optional<gridFlight> f = flightAlong(GC->map().rotateEv[ea.xy])) dir = f->angle;
}

void shooter::setON() {
  if (active) return;
  // Puts the timer past the interval so the next unpaused update fires, instead of after a full
  // wait.
  timer = interval + 1;
  active = true;
}

int shooter::getAngle() const {
  engine::Object* tg = tgdir.get();
  if (!tg) return 0;
  glm::vec3 m = tg->position(), c = object().position();
  // Rounding lets raftCannonFacing match exact angles: 89.7 becomes 90.
  return static_cast<int>(std::lround(std::atan2(m.z - c.z, m.x - c.x) * 57.29578f));
}

void shooter::update() {
  if (!active || !GC || GC->paused()) return;
  timer += scene().time().delta;
  if (timer > interval) {
    timer = 0;
    shoot();
  }
}

void shooter::shoot() {
  if (onRaft) {
    std::optional<int> f = raftCannonFacing(getAngle());
    // Returning here skips the switch-off at the end, so a single-shot cannon stays active and
    // tries again after its interval.
    if (!f) return;
    dir = *f;
  }
  glm::vec3 at = object().position();
  if (ea.opt(optKind) != 0) {
    if (GM::shellCount < GM::MAX_SHELL) {
      GC->shakeCamera({0.f, 0.f, 0.2f}, at);
      engine::Object* tg = tgdir.get();
      glm::vec3 muzzle = tg ? tg->position() : at;
      if (engine::Object* s = scene().instantiate(GC->itemShell(), muzzle, glm::quat(1, 0, 0, 0)))
        if (shell* sh = s->get<shell>()) sh->initialize(dir, GC, object().name());
    }
  } else if (GM::arrowCount < GM::MAX_ARROW) {
    if (engine::Object* a = scene().instantiate(GC->itemArrow(), at, glm::quat(1, 0, 0, 0)))
      if (cannonArrow* arrow = componentOf<cannonArrow>(*a)) {
        arrow->initialize(dir, GC);
        arrow->setDamege();
      }
    if (glm::distance(GC->playerPosition(), at) <= GM::SOUNDDISTANCE) GC->playSE(se::arrowShot);
  }
  if (ea.opt(optInterval) == 0) active = false;
}

void shell::initialize(int d, blockField* gc, std::string cannon) {
  name = std::move(cannon);
  GC = gc;
  ++GM::shellCount;
  object().setEuler({0.f, static_cast<float>(d), 0.f});
  direction = d;
  if (std::optional<gridFlight> f = flightFacing(d)) moveDiff = f->heading * shellSpeed;
}

void shell::fixedUpdate() { object().local().position += moveDiff * engine::Time::fixedSeconds; }

void shell::update() {
  if (!GC || hitted) return;
  if (pastMap(object().position(), direction, GC->map())) destroyShell();
}

void shell::destroyShell() {
  if (hitted) return;
  hitted = true;
  --GM::shellCount;
  object().destroy();
}

void shell::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  // The stopping tags include shooter and the shell starts at its cannon, so it has to ignore that
  // cannon by name.
  if (o.name() == name) return;
  for (std::string_view t : shellStoppers)
    if (o.hasTag(t)) {
      endShell();
      return;
    }
}

void shell::endShell() {
  if (hitted) return;
  --GM::shellCount;
  hitted = true;
  if (GM::bombCount < GM::MAX_BOMB) {
    // Steps back along the flight so the blast starts a little before the shell's position: 24 *
    // 0.018 = 0.432 units.
    glm::vec3 at = object().position() - moveDiff * 0.018f;
    if (engine::Object* b = scene().instantiate("effects/bom", at, glm::quat(1, 0, 0, 0)))
      if (shellBlast* blast = componentOf<shellBlast>(*b)) blast->initializeShell(direction);
    if (GC) GC->shakeCamera({0.f, 0.f, 0.3f}, object().position());
  }
  object().destroy();
}

}  // namespace zmk
