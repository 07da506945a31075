// The monster's fights: its wind-ups, strikes and shots, the damage it takes, and its death
// with what it leaves behind.
#include <cmath>

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/eventData.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/monsters/projectiles.h"
#include "play/objects/weapons/arrow.h"

namespace zmk {
namespace {

using engine::Color;
using engine::Vec3;

// Timings of the game's feel.
constexpr float flashSeconds = 0.15f, shakeSeconds = 0.2f, shakeReach = 0.15f;
constexpr float squashSeconds = 0.3f;
constexpr float shortFuseSeconds = 1.2f, longFuseSeconds = 2.5f;

constexpr Color white{1.f, 1.f, 1.f, 1.f}, yellow{1.f, 1.f, 0.f, 1.f};

// A strike that poisons: its chance one in `in`, for `seconds`.
struct poisonRule {
  int objectID, in;
  float seconds;
};
// A monster of kind poison13 draws from 0 to 3 and poisons on 0, so one strike in four poisons for
// 12 s. With `in` at 1 the draw can only be 0, so poison21 poisons at each strike.
constexpr poisonRule poisons[] = {{kind::poison13, 4, 12.f},
                                  {kind::poison19, 12, 8.f},
                                  {kind::poison20, 3, 20.f},
                                  {kind::poison21, 1, 12.f},
                                  {kind::poison29, 3, 40.f}};

// The component a projectile's template carries, added when it carries none.
Vec3 cellPosition(int x, int y) { return {cellSize * x, 0.f, -cellSize * y}; }

}  // namespace

// --- Attacks ----------------------------------------------------------------------------------

void monsterController::animate(std::string_view flag, bool on) {
  // The body and its "arm" child have separate animators, so the flag goes to both to keep them in
  // step; whichever is missing is skipped.
  if (engine::Object* b = body()) {
    if (auto* a = b->get<engine::Animator>()) a->setBool(flag, on);
    if (engine::Object* arm = b->child("arm"))
      if (auto* a = arm->get<engine::Animator>()) a->setBool(flag, on);
  }
}

// Returns true when a strike has begun. From then on nowAction stays set until endAttack clears
// it, so the callers must not start a step or clear the flag themselves.
bool monsterController::IsPlayerNearAttack() {
  if (NPC || GC->nowWarp()) return false;
  cell p = playerCell();
  auto d = monsterRules::meleeDirection(monsterLib->attackmethod, direction, {x, y}, p);
  // The door test is the one checkAndMove uses for a step, so what bars the way between two cells
  // bars the blow as well.
  if (!d || !GC->checkDoor2side(p.x, p.y, *d)) return false;
  nowAction = true;
  changeDirection(*d);
  animate("isPrepare", true);
  start(beforAttack());
  return true;
}

engine::Routine monsterController::beforAttack() {
  co_await engine::seconds(monsterLib->attackWaitBefore);
  // The monster may have died or been torn down during the wind-up. Leaving here keeps nowAction
  // set, which does no harm to a monster that decides nothing any more.
  if (hp <= 0 || !GC) co_return;
  atok = true;
  animate("isAttack", true);
  // The target is worked out after the wind-up, and the player's cell is compared only below, so a
  // player who steps away in time is not struck.
  cell target = monsterRules::stepTarget(x, y, direction);
  attackPointX = target.x;
  attackPointY = target.y;
  // Poison is rolled whether the strike lands or not.
  for (const poisonRule& p : poisons)
    if (p.objectID == monsterLib->objectID && random(0, p.in) == 0) GC->poisonAttacked(p.seconds);
  auto strength = [this] { return random(monsterLib->minAttack, monsterLib->maxAttack); };
  // These two kinds leave a cloud on the target cell in place of the direct blow. Clearing atok
  // skips the strike below; the cloud gets the rolled strength instead.
  if (monsterLib->objectID == kind::smoke || monsterLib->objectID == kind::fireCloud) {
    atok = false;
    Vec3 at{cellSize * attackPointX, 0.1f, -cellSize * attackPointY};
    if (engine::Object* cloud = scene().instantiate(rangeObj, at, root().rotation()))
      componentOn<smokeAttack>(*cloud).initialize(strength());
  }
  // The angle tells the player's side where the blow came from: direction 1 gives 90 degrees. The
  // cause is the kind's number shifted by strikeCause.
  if (atok && playerCell() == target)
    GC->attackedFromMonster(strength(), direction * 90.f, monsterLib->objectID + monsterHost::strikeCause);
  co_await endAttack();
}

// A fleeing monster holds its fire when priority_run is set, and a range of 0 means that the kind
// has no ranged attack. True means that a shot has begun and nowAction is held.
bool monsterController::IsPlayrInRange() {
  if ((flight.runFromPlayer != -1 && priority_run) || monsterLib->attackRange == 0) return false;
  auto d = monsterRules::rangeDirection(GC->map(), monsterLib->attackRange, {x, y}, playerCell());
  if (!d) return false;
  changeDirection(*d);
  rangeAttack();
  return true;
}

// Kept apart from the range test because wizardAttack shoots straight after appearing, without
// asking for the range.
void monsterController::rangeAttack() {
  nowAction = true;
  animate("isPrepare", true);
  start(beforRangeAttack());
}

engine::Routine monsterController::beforRangeAttack() {
  co_await engine::seconds(monsterLib->attackWaitBefore);
  if (hp <= 0 || !GC) co_return;
  animate("isAttack", true);
  createProjectile();
  co_await endAttack();
}

// Makes the projectile of the monster's kind from the template path in rangeObj, which
// initialize() filled from its table. The direction is read now, after the wind-up.
void monsterController::createProjectile() {
  Vec3 at = object().position();
  engine::Quat none{1.f, 0.f, 0.f, 0.f};
  // One number carries both the shooter's side and the direction.
  int code = fromMonster + direction;
  switch (monsterLib->objectID) {
    case kind::ripple:
      if (engine::Object* r = scene().instantiate(rangeObj, at + Vec3{0.f, 0.7f, 0.f}, none)) {
        componentOn<ripple>(*r).initialize(direction, ripple::monstersStep);
        r->setEuler({0.f, direction * 90.f, 0.f});
      }
      break;
    case kind::archer:
      // An arrow has one and a half times the lowest attack, cut to a whole number: 5 gives 7.
      if (engine::Object* a = scene().instantiate(rangeObj, at, none))
        componentOn<itemArrow>(*a).initializeMonster(code, static_cast<int>(monsterLib->minAttack * 1.5f),
                                                     findBlockField(scene()));
      break;
    case kind::fireMage: {
      // Turned in the world, whatever the turn of the mage it stays with.
      engine::Quat breath = glm::angleAxis(glm::radians(direction * 90.f + 180.f), Vec3{0.f, 1.f, 0.f});
      if (engine::Object* f = scene().instantiate(rangeObj, at + Vec3{0.f, 0.85f, 0.f}, breath, &object()))
        f->setName(std::string(objectName::firemagic));
      break;
    }
    case kind::stoneThrower:
      if (engine::Object* s = scene().instantiate(rangeObj, at + Vec3{0.f, 0.6f, 0.f}, none))
        componentOn<stoneBallEvent>(*s).setFromMonster(code);
      break;
    case kind::gunner:
      if (engine::Object* b = scene().instantiate(rangeObj, at + Vec3{0.f, 0.6f, 0.f}, none)) {
        // Puts the component on the bullet first, so that it is there to receive the two messages.
        componentOn<stoneBallEvent>(*b);
        b->send(message::initialize, code);
        b->send(message::setFromMonster, code);
      }
      break;
    default:
      break;
  }
}

engine::Routine monsterController::endAttack() {
  co_await engine::seconds(monsterLib->attackWaitAfter);
  // The next decision counts its interval from here, the end of the recovery, and not from the
  // start of the attack.
  timer = 0.f;
  nowAction = false;
  if (hp <= 0) co_return;
  animate("isAttack", false);
  animate("isPrepare", false);
  // The flag keeps a second fade from starting while one is pending; wizardDisappear clears it.
  if (monsterLib->movetype == moveType::invisible && !wizNowDisappera) {
    wizNowDisappera = true;
    start(wizardDisappear());
  }
}

// --- Damage -----------------------------------------------------------------------------------

void monsterController::turnToPlayer() {
  if (auto face = monsterRules::faceToward({x, y}, playerCell())) changeDirection(*face);
}

void monsterController::attackedFromPlayerWeapon(int ap, float rot, bool crit) {
  if (!GC) return;
  // A weapon makes a character talk instead of hurting it. Arrows, fireballs and flames go round
  // this method and do hurt characters.
  if (NPC) {
    turnToPlayer();
    checkNPCevents();
    return;
  }
  attackedFromPlayer(ap, rot, crit);
}

// Takes one hit from the dodge roll to death. The result is true only when this hit used up the
// last hp; a dodge, or a hit on a monster already at 0, gives false.
bool monsterController::attackedFromPlayer(int ap, float rot, bool crit) {
  if (hp <= 0 || !GC) return false;
  Hibernation = false;
  if (NPC) {
    // A character that is hurt starts to wander and becomes quicker. Writing to ownLib is enough,
    // since initializeNPC pointed monsterLib at it; the shared catalogue stays untouched.
    ownLib.moveanime = moveAnime::hop;
    ownLib.movetype = moveType::wander;
    ownLib.searchDistance = 20;
    searchDistance = 20;
    ownLib.interval = 0.4f;
    ownLib.moveSpeed = 0.4f;
    ownLib.safeDistance = 10;
  }
  Vec3 over = object().position() + Vec3{0.f, Height, 0.f};
  if (monsterRules::dodges(random(0, 101), monsterLib->speed, rot)) {
    GC->playSE(se::miss);
    GC->makeNumber(GM::text(msg::monsterDodged), over, yellow);
    return false;
  }
  GC->playSE(se::hit);
  // The amount taken off hp is also the number shown over the monster.
  int shown = monsterRules::dealt(ap, random(monsterLib->minDefence, monsterLib->maxDefence));
  hp -= shown;
  flashAndShake(crit, shown);
  // undodgeable stands in the place of an angle and gives no direction, so such a hit draws no
  // blood. Otherwise the spray points against the blow: 90 becomes 270 degrees.
  if (rot != monsterRules::undodgeable) {
    std::string blood = GM::CHINESE ? "effects/bloodAttackedC" : "effects/bloodAttacked";
    Vec3 at = object().position();
    if (engine::Object* b = scene().instantiate(blood, {at.x, 2.f, at.z}, engine::Quat{1.f, 0.f, 0.f, 0.f}))
      b->setEuler({0.f, rot + 180.f, 0.f});
  }
  // Not during an action: beforAttack reads direction after its wait, so a turn now would move a
  // strike already wound up to another cell.
  if (monsterLib->turnWhenAttaked && !nowAction) turnToPlayer();
  if (hp <= 0) {
    // The fuse kinds stay on their cell, at 0 hp or less and so without further decisions, until
    // bomDead calls dead(). Only then is the cell given up and the pay-out begun.
    if (monsterLib->objectID == kind::shortFuse || monsterLib->objectID == kind::longFuse) {
      tintBody(true, flashSeconds);
      animate("bom", true);
      start(bomDead(monsterLib->objectID == kind::shortFuse ? shortFuseSeconds : longFuseSeconds));
    } else {
      if (monsterLib->objectID != kind::steadfast) tintBody(false, flashSeconds);
      dead();
    }
    return true;
  }
  // Fades back the red that flashAndShake set, under the same two exceptions.
  if (monsterLib->objectID != kind::steadfast && !vanishing) tintBody(false, flashSeconds);
  return false;
}

// Only this object is jolted inside its parent, up to 0.15 units each way; the root, which carries
// the monster from cell to cell, is not moved.
void monsterController::flashAndShake(bool crit, int shown) {
  bool steadfast = monsterLib->objectID == kind::steadfast;
  if (!steadfast && !vanishing) tintBody(true, 0.f);
  if (!steadfast) {
    scene()
        .tweens()
        .value(object(), 0.f, 1.f, shakeSeconds,
               [this](float) {
                 object().local().position = {scene().random().range(-shakeReach, shakeReach), 0.f,
                                              scene().random().range(-shakeReach, shakeReach)};
               })
        .onComplete([this] {
          // Only a living monster is put back to the centre. One that has died meanwhile may be
          // sinking in pitafallDead, which tweens this same local position.
          if (GC && hp > 0) object().local().position = Vec3{0.f};
        });
  }
  Vec3 over = object().position() + Vec3{0.f, Height, 0.f};
  GC->makeNumber(std::to_string(shown), over, crit ? yellow : white);
  if (crit) scene().instantiate("effects/criticalEffect", {cellSize * x, 1.2f, -cellSize * y}, root().rotation());
}

// Flyers are tested first, so a burning arrow does not melt one but does half as much again: 15
// becomes 22.
void monsterController::attackedFromPlayerArrow(int dmage, bool fire) {
  if (ImFlying) {
    attackedFromPlayer(static_cast<int>(dmage * 1.5f));
    return;
  }
  if (fire && monsterLib && monsterLib->objectID == kind::snowman)
    meltDie();
  else
    attackedFromPlayer(dmage);
}

void monsterController::attackedFromFireball(int dmage) {
  if (monsterLib && monsterLib->objectID == kind::snowman)
    meltDie();
  else
    attackedFromPlayer(dmage);
}

// Skips the dodge, the defence and the damage number. It also skips the fuse, so the exploding
// kinds die here without a blast.
void monsterController::attackedFromPlayerToDeath() {
  if (hp <= 0 || !GC) return;
  GC->playSE(se::hit);
  dead();
}

// Each particle hit from an object named as the flame counts as a separate attack, with its own
// dodge and defence rolls.
void monsterController::onParticleHit(engine::Object& source) {
  if (source.name() == objectName::fireframe && hp > 0 && GC) attackedFromPlayer(GC->attackPoint());
}

void monsterController::meltDie() {
  // A monster melts once: a second flame finds it already dying.
  if (hp <= 0 && payout_.started()) return;
  if (!GC) return;
  hp = 0;
  GC->playSE(se::fire);
  if (engine::Object* steam =
          scene().instantiate("effects/steamEffects", object().position(), engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    steam->setEuler({-90.f, 0.f, 0.f});
    engine::Handle<engine::Object> h = engine::Handle<engine::Object>(steam);
    // The delayed call belongs to the steam and not to the monster, which is gone sooner. The
    // handle covers steam that was destroyed before the 2 s are over.
    scene().tweens().delayedCall(*steam, 2.f, [h] {
      if (engine::Object* o = h.get()) o->destroy();
    });
  }
  dead();
}

engine::Routine monsterController::bomDead(float time) {
  co_await engine::seconds(time);
  // The monster can be torn down while the fuse burns; then there is neither blast nor pay-out.
  if (!GC) co_return;
  GC->playSE(se::explosion);
  if (engine::Object* blast = scene().instantiate("effects/bom", cellPosition(x, y), engine::Quat{1.f, 0.f, 0.f, 0.f}))
    blast->send(message::initialize, 0);
  GC->shakeCamera(Vec3{0.3f});
  dead();
}

// --- Death and pay-out ------------------------------------------------------------------------

void monsterController::dead() {
  // Every way of dying ends here. hp is not tested, because several callers have already set it to
  // 0; payout_.begin lets only the first call through, so nothing is paid or counted twice.
  if (!GC) return;
  hp = 0;
  if (!payout_.begin([this](payout::step s) { payStep(s); })) return;
  // Counts the monsters that are dying at the moment; DestroyMe takes this one off again.
  ++GC->nowMonsterDead();
  // Nothing more touches a dying monster: blocks, balls and blasts pass over it.
  for (engine::Object* o : {&object(), &root()})
    for (auto* c : o->getAllInChildren<engine::Collider>(true)) c->setEnabled(false);
  // checkAfterEvent looks at lastxy, so this makes it release the switch under the cell the
  // monster last arrived on.
  lastxy = nowxy;
  checkAfterEvent();
  // x and y, not nowxy: in the middle of a step they already name the target cell, which is the
  // one this monster has claimed.
  GC->map().monsterXY[static_cast<size_t>(x + y * GC->map().xsize)] = -1;
}

// Carries out one step of the pay-out. update() asks for one a frame, and DestroyMe runs whatever
// is left.
void monsterController::payStep(payout::step s) {
  if (!GC) return;
  mapData& map = GC->map();
  bool overPit = map.pitfall[static_cast<size_t>(x + y * map.xsize)];
  switch (s) {
    case payout::experience:
      if (monsterLib->blood != 0 && !noExp) GC->addBloodEXP(monsterLib->blood, object());
      break;
    case payout::squash:
      // The end of the squash closes the monster's account through DestroyMe.
      scene().tweens().scale(object(), {1.5f, 0.1f, 1.5f}, squashSeconds).onComplete([this] { DestroyMe(); });
      break;
    case payout::bloodBurst: {
      Vec3 at = object().position();
      scene().instantiate(GM::CHINESE ? "effects/bloodC" : "effects/blood", {at.x, 1.5f, at.z},
                          engine::Quat{1.f, 0.f, 0.f, 0.f}, &object());
      break;
    }
    case payout::bloodDecal:
      if (engine::Object* decal = bloodobj.get(); decal && !overPit) {
        decal->setActive(true);
        decal->setPosition({cellSize * x, 0.05f, -cellSize * y});
      }
      break;
    case payout::score:
      GC->addScoreMonster(monsterLib->score, object());
      break;
    case payout::drops:
      // Has to come before the raft step: dropPickUps leaves a held item to the raft while onRaft
      // is set, and offRaft clears that flag.
      if (!NPC) dropPickUps();
      break;
    case payout::raft:
      if (onRaft) offRaft(NPC ? 0 : dropitem);
      break;
    case payout::done:
      break;
  }
}

void monsterController::dropPickUps() {
  mapData& map = GC->map();
  int here = x + y * map.xsize;
  if (dropitem == heldItem::none) {
    if (map.pitfall[static_cast<size_t>(here)]) return;
    // -1 means that there is no cell to drop on. A heart that was drawn is then lost, and no gold
    // is rolled in its place.
    int xy = checkDropXY(false);
    int penalty = monsterRules::goldPenalty(GC->dropGold());
    if (random(0, 100) < monsterRules::heartDrawBelow) {
      // The second roll is made only when the heart roll fails. A critical point of 20 adds 5 to
      // the gold rate, and the penalty worked out from the gold dropped so far takes some off.
      if (xy != -1) GC->addEventTable(action::heartDrop, xy, 1);
    } else if (random(0, 100) < goldRate + GC->criticalPoint() / 4 - penalty && xy != -1) {
      int gold = random(goldMin, goldMax + 1);
      GC->dropGold() += gold;
      GC->addEventTable(action::gold, xy, gold);
    }
    return;
  }
  if (onRaft) return;  // the raft takes the item over
  if (dropitem <= heldItem::key)
    if (auto action = heldItem::dropAction(dropitem)) GC->addEventTableDropItem(*action, here, -1);
}

int monsterController::checkDropXY(bool eventOK) const { return monsterRules::checkDropXY(GC->map(), x, y, eventOK); }

// Runs once, since it ends by clearing GC. The object is switched off and not destroyed, and the
// blood decal stays on the floor.
void monsterController::DestroyMe() {
  if (!GC) return;
  // Whatever of the pay-out is left runs now, before the counters close.
  payout_.finish();
  if (!GC->nowPreviewOrTestPlay()) GC->countMonsterDefeated();
  hp = 0;
  if (engine::Object* b = baloon.get()) b->destroy();
  if (engine::Object* mark = exclametion.get()) mark->send(message::destroyMe);
  exclametion = {};
  ++GC->defeated();
  // The flag has to rise before checkActiveEvents looks at what depends on it.
  if (defeatedDungeonFlag != 0) GC->dungeonFlag(defeatedDungeonFlag) += 1;
  GC->checkActiveEvents();
  --GC->nowMonsterDead();
  GC = nullptr;
  object().setActive(false);
}

void monsterController::onDestroy() {
  // The object went before its squash ended: pay and count in full all the same.
  if (GC && payout_.started()) DestroyMe();
}

// Takes the monster away without pay-out or counting. The tweens of both objects are cancelled
// because their callbacks hold this, and clearing GC keeps onDestroy from paying later.
void monsterController::endMonster() {
  scene().tweens().cancel(object());
  if (engine::Object* p = parentObj.get()) scene().tweens().cancel(*p);
  if (engine::Object* b = baloon.get()) b->destroy();
  if (engine::Object* d = bloodobj.get()) d->destroy();
  if (engine::Object* mark = exclametion.get()) mark->send(message::destroyMe);
  exclametion = {};
  GC = nullptr;
}

bool monsterController::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name == message::attackedFromPlayer) {
    // The argument is the attack strength; any other type is ignored, yet the message counts as
    // received.
    if (const int* ap = std::get_if<int>(&arg)) attackedFromPlayer(*ap);
    return true;
  }
  return false;
}

}  // namespace zmk
