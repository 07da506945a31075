/*
 * Runs a bomb from loose item to lit block to blast. An ignited item asks the field to set a bomb
 * in its place, and placeBombBlock builds a block that carries a fuse. The fuse counts only
 * unpaused time, then takes its block off the map and starts a blast. The blast strikes its own
 * cell and the straight neighbours at once and the diagonals a moment later, choosing the effect
 * by tag; a bomb block it meets is lit in turn, which makes chains. Live blasts share the count in
 * GM::bombCount. The blast spheres at the end are separate and do harm by touch.
 */
#include "play/objects/bombs/bombs.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/blocks/box.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/traps/candle.h"

namespace zmk {
namespace {

constexpr float ignitionGrace = 0.1f;  // real seconds after set-up in which a bomb item stays
constexpr int bombItemScore = 80;
constexpr int blastOnMonster = 100, blastOnPlayer = 50;
constexpr int smokeLimit = 10;  // more live blasts than this show no smoke
// One cell straight on, and one cell diagonally: 1.6 times the root of 2 is about 2.262.
constexpr float straightRay = 1.6f, diagonalRay = 2.262f;
constexpr float lateSeconds = 0.01f, lifeSeconds = 0.45f;
constexpr float afterglowSeconds = 0.8f;
constexpr float flashSize = 1.1f, flashGrow = 0.12f, flashFade = 0.3f;
constexpr float sphereSize = 2.8f, sphereGrow = 0.1f, sphereLife = 0.5f;
constexpr glm::vec3 lowRise{0.f, 0.3f, 0.f}, highRise{0.f, 2.2f, 0.f};
// A thin column through the blast's own cell, from 1.6 below the blast to 6.4 above it. From floor
// level that is deep enough for blocks sunk to -1.4.
constexpr glm::vec3 columnCentre{0.f, 2.4f, 0.f}, columnHalf{0.1f, 4.f, 0.1f};

// A component on the object or one above it: the parts of a template that carry a collider
// may sit below the one that carries the behaviour.
glm::ivec2 cellOf(glm::vec3 p) {
  return {static_cast<int>(std::trunc((p.x + 0.81f) / cellSize)),
          static_cast<int>(std::trunc((p.z - 0.81f) / -cellSize))};
}

// What a blast does to a thing, by the thing's tag.
enum class reaction { monster, player, breakable, iceBlock, block, candle, target, bombItem, hardWall };
struct tagReaction {
  std::string_view tag;
  reaction what;
};
constexpr tagReaction reactions[] = {
    {tag::monster, reaction::monster},     {tag::player, reaction::player},       {tag::brokable, reaction::breakable},
    {tag::burnBroke, reaction::breakable}, {tag::icebox, reaction::iceBlock},     {tag::box, reaction::block},
    {tag::candle, reaction::candle},       {tag::switchTarget, reaction::target}, {tag::bomitem, reaction::bombItem},
    {tag::hardWall, reaction::hardWall},
};

// The object's first tag that has an entry decides, whatever the order of the table. An object
// without such a tag gives nothing.
std::optional<reaction> reactionTo(const engine::Object& o) {
  for (const std::string& t : o.tags())
    for (const tagReaction& r : reactions)
      if (r.tag == t) return r.what;
  return std::nullopt;
}

void growSphere(engine::Object& owner, engine::Object& shown) {
  owner.scene().tweens().scale(shown, glm::vec3(sphereSize), sphereGrow).ease(engine::Ease::outQuad);
  owner.destroy(sphereLife);
}

}  // namespace

box* placeBombBlock(engine::Scene& scene, blockField& field, int x, int y, engine::Object* raft) {
  glm::vec3 at{x * cellSize, 0.f, -y * cellSize};
  engine::Object* o = scene.instantiate(bombBlockTemplate, at, glm::quat(1, 0, 0, 0));
  if (!o) return nullptr;
  o->setName(std::string(objectName::bomball));
  box* b = o->get<box>();
  itemBomball* fuse = o->get<itemBomball>();
  if (!b || !fuse) {
    o->destroy();
    return nullptr;
  }
  field.boxes().emplace_back(b);
  field.keep(*o);
  // Has to come before the fuse's set-up, which may sink the block or put it on the raft and so
  // needs its GC and cell.
  b->initialize(x, y, boxKind::bomb, 0, 0, 0);
  int xy = x + y * field.map().xsize;
  if (raft)
    fuse->initializeOnraft(xy, *raft);
  else
    fuse->initialize(xy);
  field.playSE(se::bombSet);
  return b;
}

// --- The bomb item ----------------------------------------------------------------------------

void itemBomStart::init(bool riding, engine::Object* raft) {
  onRaft = riding;
  raftObj = raft;
  active = true;
  GC = findBlockField(scene());
  sttime = scene().time().unscaledTime;
}

void itemBomStart::ignition(bool fireball) {
  if (!active || !GC) return;
  glm::ivec2 c = cellOf(object().position());
  bool covered = false;
  box::eachBox(*GC, [&](box& b) {
    // A fireball is kept off by any standing block on the cell, other triggers only by a standing
    // bomb block.
    if (b.x == c.x && b.y == c.y && !b.nowFall && (fireball || b.bom)) covered = true;
  });
  if (covered) return;
  // Unscaled time is used, so slowing the game does not stretch the grace.
  if (scene().time().unscaledTime - sttime <= ignitionGrace) return;
  engine::Object* r = raftObj.get();
  if (onRaft) {
    if (raft* carrier = r ? r->get<raft>() : nullptr) carrier->setBomIgnitioned();
  } else if (std::vector<eventAction*>* items = GC->dropItems()) {
    int xy = c.x + c.y * GC->map().xsize;
    // The drop's entry is switched off along with the item, so the field does not go on listing an
    // item that has become a bomb.
    for (eventAction* ev : *items)
      if (ev && ev->action == action::bombItem && ev->active && ev->xy == xy) {
        ev->active = false;
        GC->addScore(bombItemScore);
      }
  }
  active = false;
  GC->setBomObj(c.x, c.y, onRaft, r);
  GC->playSE(se::bombSet);
  object().destroy();
}

// --- The fuse ---------------------------------------------------------------------------------

void itemBomball::showFire(bool on) {
  if (engine::Object* fire = object().child("fire")) fire->setActive(on);
}

void itemBomball::initialize(int cell) {
  light(cell);
  // A bomb set down on a pit sinks straight away. The range is tested first because the cell
  // indexes the map.
  if (GC && cell >= 0 && static_cast<size_t>(cell) < GC->map().pitfall.size() && GC->map().pitfall[cell])
    if (box* b = object().get<box>()) b->pitaFallCheck();
}

void itemBomball::light(int cell) {
  GC = findBlockField(scene());
  xy = cell;
  timer = 0;
  item = false;
  active = true;
  showFire(true);
}

// The water under a raft is a pit too; a bomb set down on the raft must not sink into it.
void itemBomball::initializeOnraft(int cell, engine::Object& raft) {
  light(cell);
  object().local().position = glm::vec3(0.f);
  if (box* b = object().get<box>()) b->initOnRaft(raft);
}

void itemBomball::ignition() {
  // A burning fuse keeps its time, so a second blast does not delay it.
  if (item || active) return;
  timer = 0;
  active = true;
  showFire(true);
}

// A standing block other than a bomb on the same cell shields the flame. The timer is left as it
// is, since ignition starts it from 0 again.
void itemBomball::blowout() {
  if (item || !active || !GC) return;
  box* self = object().get<box>();
  bool guarded = false;
  box::eachBox(*GC, [&](box& b) {
    if (&b != self && self && b.x == self->x && b.y == self->y && !b.bom && !b.nowFall) guarded = true;
  });
  if (guarded) return;
  active = false;
  showFire(false);
}

void itemBomball::bombImediatery(int cell) {
  // This does not explode yet: update tests for more than fuseSeconds, so a lit bomb goes off at
  // the next unpaused update in which time passes.
  if (cell == xy) timer = fuseSeconds;
}

void itemBomball::update() {
  if (item || !active || !GC) return;
  if (!GC->paused()) timer += scene().time().delta;
  if (timer > fuseSeconds) explode();
}

// The block gives its cell back and the collider goes off before the blast is made, because
// startCollider searches this same cell at once and must not find the bomb it came from.
void itemBomball::explode() {
  active = false;
  GC->playSE(se::explosion);
  if (box* b = object().get<box>()) b->bomExplosion();
  if (auto* c = object().get<engine::Collider>()) c->setEnabled(false);
  object().destroy();
  glm::vec3 at = object().position();
  if (engine::Object* blast = scene().instantiate(blastTemplate, at, glm::quat(1, 0, 0, 0)))
    if (auto* b = blast->get<itemBomCollision>()) b->startCollider();
  GC->shakeCamera(glm::vec3(0.3f));
  object().removeComponent(*this);
}

// --- The blast --------------------------------------------------------------------------------

const glm::vec3 itemBomCollision::dirU[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
const glm::vec3 itemBomCollision::dirX[4] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
const uint32_t itemBomCollision::layermask = layerMask::blast;

void itemBomCollision::initializeShell(int facing) {
  // Set before startCollider, which already deals out the first hits during the call.
  direction = facing;
  startCollider();
}

void itemBomCollision::startCollider() {
  // A second call does nothing, so a blast is counted once and bomCount takes it off once. With
  // ten blasts alive, the eleventh hides its smoke.
  if (counted_) return;
  counted_ = true;
  GC = findBlockField(scene());
  if (++GM::bombCount > smokeLimit)
    if (engine::Object* smoke = object().child("smk")) smoke->setActive(false);
  if (engine::Object* flash = object().child("flash")) {
    // The flash may be gone by the time it has grown, so the callback holds it by handle.
    engine::Handle<engine::Object> shown(flash);
    scene().tweens().scale(*flash, glm::vec3(flashSize), flashGrow).ease(engine::Ease::outQuad).onComplete([shown] {
      if (engine::Object* f = shown.get())
        f->scene().tweens().scale(*f, glm::vec3(0.01f), flashFade).ease(engine::Ease::inQuad);
    });
  }
  templist.clear();
  glm::vec3 at = object().position();
  pos = at + lowRise;
  top = at + highRise;
  engine::Physics& physics = scene().physics();
  // Brings the colliders up to date with changes made just before, such as the bomb's disabled
  // one.
  physics.sync();
  for (engine::Collider* c : physics.overlapBox(at + columnCentre, columnHalf)) hitObj(*c);
  for (const glm::vec3& along : dirU) cast(along, straightRay);
  start(lateCheck());
}

// Sends a low and a high ray. Each reports at most one collider, so what stands behind it is
// shielded at that height.
void itemBomCollision::cast(const glm::vec3& along, float length) {
  engine::Physics& physics = scene().physics();
  for (const glm::vec3& from : {pos, top})
    if (auto hit = physics.raycast(from, along, length, layermask)) hitObj(*hit->collider);
}

// The diagonals follow 0.01 seconds later, with the colliders synced again. templist is kept from
// the first pass, so an object already struck is not struck again.
engine::Routine itemBomCollision::lateCheck() {
  co_await engine::seconds(lateSeconds);
  scene().physics().sync();
  for (const glm::vec3& along : dirX) cast(along, diagonalRay);
  start(bomCount());
}

engine::Routine itemBomCollision::bomCount() {
  co_await engine::seconds(lifeSeconds);
  --GM::bombCount;
  counted_ = false;
  // The sparks and the smoke outlive the blast a little, so that they fade rather than vanish.
  for (const char* part : {"sparks", "smk"})
    if (engine::Object* o = object().child(part)) {
      // Taken off the blast first, otherwise they would go with it when it is destroyed.
      o->setParent(nullptr, true);
      o->destroy(afterglowSeconds);
    }
  object().destroy();
}

void itemBomCollision::hitObj(engine::Collider& other) {
  engine::Object& o = other.object();
  engine::Handle<engine::Object> h(&o);
  // The column and several rays can meet the same object; noting its handle makes one blast strike
  // it once.
  for (auto& seen : templist)
    if (seen == h) return;
  templist.push_back(h);
  std::optional<reaction> what = reactionTo(o);
  if (!what) return;
  switch (*what) {
    case reaction::monster:
      o.send(message::attackedFromPlayer, blastOnMonster);
      break;
    case reaction::player:
      if (GC) GC->playerAttackedFromBom(blastOnPlayer);
      break;
    case reaction::breakable:
      if (brokable* b = above<brokable>(o)) b->broke();
      break;
    case reaction::iceBlock:
      if (box* b = above<box>(o)) b->broke(-1);
      break;
    case reaction::block:
      if (box* b = above<box>(o)) {
        // A bomb is lit as well as pushed, and the push is undirected even from a shell. Other
        // blocks are given the shell's facing, with -1 passed on as undirected.
        if (b->object().name() == objectName::bomball) {
          if (itemBomball* fuse = b->object().get<itemBomball>()) fuse->ignition();
          b->push(object());
        } else {
          b->push(object(), direction == -1 ? box::undirected : direction);
        }
      }
      break;
    case reaction::candle:
      if (candle* c = above<candle>(o)) c->flipBlow();
      break;
    case reaction::target:
      o.send(message::hitArrowFromBom);
      break;
    case reaction::bombItem:
      o.send(message::ignition);
      break;
    case reaction::hardWall:
      if (hardwall* w = above<hardwall>(o)) w->bomCollision();
      break;
  }
}

// --- Blast spheres ----------------------------------------------------------------------------

void itemBomMeteo::initializeMeteo(int d) {
  // Set before the object is made active, because from then on a touch may use it.
  damage = d;
  object().setActive(true);
  initialize();
}

void itemBomMeteo::initialize() { growSphere(object(), object()); }

void itemBomMeteo::onTriggerEnter(engine::Collider& other) {
  if (other.object().hasTag(tag::player)) other.object().send(message::attackedFromMonster, damage);
}

void itemBomMeteo2::initializeMeteo(int d) {
  damage = d;
  object().setActive(true);
  initialize();
}

void itemBomMeteo2::initialize() {
  // Only the child model grows if there is one, but it is the owner that is destroyed after half a
  // second.
  engine::Object* shown = object().child("bom_fbx");
  growSphere(object(), shown ? *shown : object());
}

void itemBomMeteo2::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  // A thing tagged as both monster and breakable is only attacked, not broken.
  if (o.hasTag(tag::monster))
    o.send(message::attackedFromPlayer, damage);
  else if (o.hasTag(tag::brokable))
    o.send(message::broke);
}

}  // namespace zmk
