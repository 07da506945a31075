/*
 * Carries monsters' shots and area hazards from set-up to removal and turns their trigger contacts
 * into messages to what they touch. A set-up call, direct or through receive, stores the heading
 * or damage; update then moves the ball and the ripple, while the clouds, ice wall and thunder
 * strike end on timers begun in start. The ball keeps the play host it finds at set-up and uses it
 * for the pause, the map's edge and sound; breakMapChip is handed a host instead and edits its map
 * grids.
 */
#include "play/objects/monsters/projectiles.h"

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/magic/magic.h"
#include "play/objects/weapons/flight.h"

namespace zmk {
namespace {

using engine::Vec3;

constexpr float ballSpeed = 12.f;
constexpr float monsterGrace = 0.02f;  // a thrower's own ball ignores it this long
constexpr int ballDamage = 50, monsterBallDamage = 100;
constexpr float collapseSeconds = 2.f;

constexpr float rippleLife = 1.8f;
constexpr int rippleDamage = 10;

constexpr float cloudHurts = 0.4f, cloudLasts = 1.f, cloudFalloff = 0.15f;

constexpr float iceWallStands = 3.f;
constexpr int bossFireMin = 15, bossFireMax = 29;  // both included
constexpr float thunderLasts = 0.6f;
constexpr int thunderMin = 25, thunderMax = 34;  // both included
constexpr float pitCrumbleLasts = 1.2f;
constexpr float boltStep = 0.1f;  // of the bolt's pattern, a frame

// What ends a ball on contact, besides the player and ice blocks.
constexpr std::string_view solid[] = {tag::mapchips,  tag::brokable, tag::event,   tag::switchTarget,
                                      tag::box,       tag::burnable, tag::candle,  tag::shell,
                                      tag::hitObject, tag::door0,    tag::door,    tag::keydoor,
                                      tag::burnBroke, tag::snowBall, tag::shooter, tag::hardWall};

// The delayed call holds a handle and not the reference, since the object may be destroyed sooner;
// the handle then yields null and nothing happens.
void removeAfter(engine::Object& o, float seconds) {
  engine::Handle<engine::Object> h(&o);
  o.scene().tweens().delayedCall(o, seconds, [h] {
    if (engine::Object* x = h.get()) x->destroy();
  });
}

}  // namespace

// The cast finds the controller's component by the interface it implements, so its concrete class
// is not needed here. The pointer is borrowed, and callers must be ready for null.
monsterHost* findPlay(engine::Scene& scene) {
  engine::Object* gc = scene.find(objectName::gameController);
  if (!gc) return nullptr;
  for (auto& c : gc->components())
    if (auto* host = dynamic_cast<monsterHost*>(c.get())) return host;
  return nullptr;
}

// --- Stone ball and bullet ----------------------------------------------------------------

void stoneBallEvent::initialize(int dir) {
  // Set-up begins as a player's ball; setFromMonster relies on this running first and then
  // overwrites the damage and both flags. When flightOf knows no such code, moveDiff keeps its
  // value, which is zero on a new ball.
  isPlayers = true;
  isMonsters = false;
  active = true;
  damage = ballDamage;
  startTime = 0.f;
  GC = findPlay(scene());
  if (std::optional<gridFlight> f = flightOf(dir)) {
    direction = f->angle;
    moveDiff = f->heading * ballSpeed;
  }
  object().setEuler({0.f, static_cast<float>(direction), 0.f});
}

void stoneBallEvent::setFromMonster(int dir) {
  initialize(dir);
  damage = monsterBallDamage;
  isPlayers = false;
  isMonsters = true;
}

void stoneBallEvent::setPlayerAttackPoint(int d) {
  damage = d;
  isPlayers = true;
  isMonsters = false;
}

void stoneBallEvent::setDamege(int d) {
  damage = d;
  isPlayers = false;
}

void stoneBallEvent::destroyBall() {
  active = false;
  object().destroy();
}

void stoneBallEvent::endStone() {
  // Once active is cleared, here and in onTriggerEnter further contacts are ignored, so one ball
  // crumbles and hurts once.
  if (!active) return;
  if (GC) GC->playSE(se::crumble);
  if (engine::Object* dust =
          scene().instantiate("effects/stoneCollapse0", object().position(), engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    dust->setEuler({-90.f, 0.f, 0.f});
    removeAfter(*dust, collapseSeconds);
  }
  active = false;
  object().destroy();
}

void stoneBallEvent::update() {
  // startTime advances only past this check, so the grace against the thrower does not run out
  // during a pause.
  if (!active || (GC && GC->pause())) return;
  float dt = scene().time().delta;
  startTime += dt;
  Vec3 at = object().position() + moveDiff * dt;
  object().setPosition(at);
  if (!GC) return;
  if (pastMap(at, direction, GC->map())) destroyBall();
}

void stoneBallEvent::onTriggerEnter(engine::Collider& other) {
  if (!active) return;
  engine::Object& o = other.object();
  // At 12 units a second the grace covers about 0.24 units of flight. It comes before the tag
  // tests, so it holds back hits on the player and on walls too.
  if (isMonsters && startTime < monsterGrace) return;
  if (o.hasTag(tag::monster)) return endStone();
  if (o.hasTag(tag::player)) {
    if (isPlayers) return;
    o.send(message::attackedFromMonster, damage);
    return endStone();
  }
  if (o.hasTag(tag::icebox)) {
    o.send(message::broke, -1);
    return endStone();
  }
  for (std::string_view t : solid)
    if (o.hasTag(t)) return endStone();
}

// A known name without an int counts as not handled, whereas ripple and smokeAttack answer true to
// initialize whatever it carries.
bool stoneBallEvent::receive(std::string_view name, const engine::MessageArg& arg) {
  const int* v = std::get_if<int>(&arg);
  if (name == message::initialize && v)
    initialize(*v);
  else if (name == message::setFromMonster && v)
    setFromMonster(*v);
  else
    return false;
  return true;
}

// --- Ripple -------------------------------------------------------------------------------

void ripple::initialize(int code, float speed) {
  if (std::optional<gridFlight> f = flightAlong(code)) moveDir = f->heading * speed;
}

void ripple::destroyMe() { object().destroy(); }

void ripple::update() {
  timer += scene().time().delta;
  // Life is counted in seconds but the move in frames, so the reach follows the frame rate: with a
  // heading of length 1 and a step of 0.15, 1.8 s carries it about 16 units at 60 frames a second
  // and 8 at 30.
  bool over = timer > rippleLife;
  // A fixed step a frame, whatever the frame's length.
  object().local().position += moveDir;
  if (over) destroyMe();
}

void ripple::onTriggerEnter(engine::Collider& other) {
  if (!other.object().hasTag(tag::player)) return;
  other.object().send(message::attackedFromMonster, rippleDamage);
  destroyMe();
}

bool ripple::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name != message::initialize) return false;
  if (const int* d = std::get_if<int>(&arg)) initialize(*d, monstersStep);
  return true;
}

// --- Clouds -------------------------------------------------------------------------------

int smokeAttack::damageAt(int damage, float distance) {
  // The cast drops the fraction: 50 damage at 1 unit is 50 * 0.85 = 42.5, so 42. Beyond about 6.7
  // units the factor turns negative, hence the floor of 0.
  int d = static_cast<int>(static_cast<float>(damage) * (1.f - cloudFalloff * distance));
  return d < 0 ? 0 : d;
}

// Two timers start here: at 0.4 s only this component is switched off, which onTriggerEnter
// checks, and at 1 s the whole object goes.
void smokeAttack::start() {
  removeAfter(object(), cloudLasts);
  engine::Handle<engine::Component> me(this);
  scene().tweens().delayedCall(object(), cloudHurts, [me] {
    if (engine::Component* c = me.get()) c->setEnabled(false);
  });
}

void smokeAttack::onTriggerEnter(engine::Collider& other) {
  if (!enabled()) return;
  engine::Object& o = other.object();
  if (o.hasTag(tag::player)) {
    float distance = glm::length(object().position() - o.position());
    o.send(message::attackedFromMonster, damageAt(damage, distance));
  } else if (o.hasTag(tag::icebox)) {
    o.send(message::broke, -1);
  }
}

bool smokeAttack::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name != message::initialize) return false;
  if (const int* d = std::get_if<int>(&arg)) initialize(*d);
  return true;
}

// --- Enemy ice wall -----------------------------------------------------------------------

void icewallEnemy::initialize(int ap) {
  attackPoint = ap;
  growIceWall(object());
}

// The base class is named because this start hides its overload that takes a routine.
void icewallEnemy::start() { engine::Component::start(collapse()); }

engine::Routine icewallEnemy::collapse() {
  co_await engine::seconds(iceWallStands);
  collapseIceWall(object());
}

void icewallEnemy::onTriggerEnter(engine::Collider& other) {
  if (other.object().hasTag(tag::player)) other.object().send(message::attackedFromMonster, attackPoint);
}

// --- Boss fireball -------------------------------------------------------------------------

void bossFireball::start() { object().setRotation(mainCameraRotation(scene())); }

void bossFireball::destroyMe() {
  if (burst_) return;
  burst_ = true;
  scene().instantiate("magic/firemagicBomb", object().position(), engine::Quat{1.f, 0.f, 0.f, 0.f});
  object().destroy();
}

void bossFireball::onTriggerEnter(engine::Collider& other) {
  if (burst_) return;
  engine::Object& o = other.object();
  if (o.hasTag(tag::player)) {
    // The upper end of range is excluded, so the + 1 lets 29 be drawn.
    o.send(message::attackedFromMonster, scene().random().range(bossFireMin, bossFireMax + 1));
    destroyMe();
  } else if (o.hasTag(tag::mapchips) || o.hasTag(tag::brokable) || o.hasTag(tag::event)) {
    destroyMe();
  }
}

// --- Thunder -------------------------------------------------------------------------------

void thunder::start() { object().destroy(thunderLasts); }

void thunder::onTriggerEnter(engine::Collider& other) {
  if (other.object().hasTag(tag::player))
    other.object().send(message::attackedFromMonster, scene().random().range(thunderMin, thunderMax + 1));
}

void thunder::breakMapChip(int x, int y, int chipno, monsterHost& GC) {
  mapData& map = GC.map();
  if (x < 1 || x >= map.xsize || y < 1 || y >= map.ysize) return;
  size_t xy = static_cast<size_t>(x + y * map.xsize);
  if (xy >= map.mapchip.size() || map.mapchip[xy] != chipno) return;
  // The draw is made only for a matching tile but before the player's cell is ruled out, so a cell
  // spared for the player has still used up a draw.
  if (scene().random().range(0, 3) != 0) return;
  if (GC.playerX() + GC.playerY() * map.xsize == static_cast<int>(xy)) return;
  map.mapchip[xy] = 0;
  map.pitfall[xy] = true;
  map.walkable[xy] = false;
  if (engine::Object* piece = GC.mapPiece(static_cast<int>(xy))) piece->destroy();
  {
    if (engine::Object* dust = scene().instantiate("effects/stoneCollapse2", {x * cellSize, 0.f, -y * cellSize},
                                                   engine::Quat{1.f, 0.f, 0.f, 0.f}))
      dust->destroy(pitCrumbleLasts);
  }
  GC.playSE(se::crumble);
}

// --- Thunder bolt --------------------------------------------------------------------------

void thunderLine::start() {
  if (!object().children().empty()) m = engine::Handle<engine::Object>(object().children().front());
  scr = 0.f;
}

void thunderLine::update() {
  // The pattern repeats every whole step along the bolt, so its part runs up and starts again.
  if (engine::Object* part = m.get()) part->local().position.y = scr - std::floor(scr);
  // At 0.1 a frame the pattern wraps about every 10 frames; scr itself keeps growing, and 2.3
  // shows as 0.3.
  scr += boltStep;
}

}  // namespace zmk
