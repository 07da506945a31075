// The player's swing and its hit on a monster, the wand's fire ball, every kind of damage
// with its dodge, shield and death cause, poison, healing and confusion, and the character
// model with its colouring and the camera it is seen through.
#include <algorithm>

#include "engine/motion/animator.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/sound_numbers.h"
#include "play/control/character.h"
#include "play/control/player.h"
#include "play/control/widgets.h"
#include "play/field/dungeonController.h"
#include "play/objects/codes.h"
#include "play/objects/magic/magic.h"

namespace zmk {
namespace {

constexpr engine::Vec3 armRaised{-110.f, 0.f, 0.f};
constexpr float armSeconds = 0.1f;
constexpr float swingRecheck = 0.1f;  // how often a swing held by a dialog looks whether the play runs again
constexpr engine::Color poisonColour{0.61f, 0.2f, 0.83f, 1.f};
constexpr engine::Color hurtColour{1.f, 0.f, 0.f, 1.f};
constexpr engine::Color dodgeColour{1.f, 1.f, 0.f, 1.f};
constexpr float flashSeconds = 0.1f, shakeSeconds = 0.2f, shakeReach = 0.15f;
constexpr float critLow = 1.5f, critHigh = 2.f;

// Store achievements of a fatal hit, by death cause 1 to 4. Reported to nothing on this platform.
void unlockAchievement(int) {}
constexpr int achievementOf[] = {0, 3, 8, 7, 5};

// The particle systems that hurt the player, by name: damage from lo to hi.
struct particleHurt {
  std::string_view name;
  int lo, hi;
};
constexpr particleHurt particleHurts[] = {
    {"firemagic", 5, 5}, {"icemagic", 7, 7}, {"boss4fire", 5, 9}, {"boss4wave", 25, 29}, {"boss5fire", 1, 4}};

}  // namespace

// --- the swing

void playerController::Attack(int index, bool normal) {
  // isNPC is kept in a member because attackRecovery reads it after the delay: an NPC target gets
  // no raised arm, no swing sound and no arm drop.
  isNPC = host && host->monsterIsNPC(index);
  attack = true;
  atTime = 0.f;
  if (animatorBody) animatorBody->setBool("isPrepare", true);
  if (!isNPC) {
    if (armObj) scene().tweens().rotate(*armObj, armRaised, armSeconds);
    playSE(se::swing);
  }
  const float before = status() ? status()->attackWaitBefore : 0.1f;
  after(before, [this, index, normal] { attackRecovery(true, index, normal); });
}

// Plays the same swing without a strike: attackRecovery gets strike false and so does not call the
// host. isNPC is used as it already stands.
void playerController::AttackMotion() {
  attack = true;
  atTime = 0.f;
  if (animatorBody) animatorBody->setBool("isPrepare", true);
  if (!isNPC && armObj) scene().tweens().rotate(*armObj, armRaised, armSeconds);
  const float before = status() ? status()->attackWaitBefore : 0.1f;
  after(before, [this] { attackRecovery(false, 0, false); });
  if (!isNPC) playSE(se::swing);
}

void playerController::attackRecovery(bool strike, int index, bool normal) {
  if (!playing()) return;  // the play stopped during the wind-up; a touch releases it later
  if (animatorBody) animatorBody->setBool("isAttack", true);
  if (!isNPC && armObj) scene().tweens().rotate(*armObj, engine::Vec3(0.f), armSeconds);
  if (strike && host) {
    const bool crit = scene().random().range(0, 100) < host->criticalPoint();
    const float factor = crit ? scene().random().range(critLow, critHigh) : 1.f;
    // The cast drops fractions: 7 points at 1.5 deal 10. factor != 1 serves as the critical flag,
    // which holds because critLow is above 1.
    if (normal) host->attackMonster(index, static_cast<int>(factor * host->attackPoint()), direction, factor != 1.f);
  }
  const float afterSwing = status() ? status()->attackWaitAfter : 0.1f;
  after(afterSwing, [this] { endSwing(); });
}

// A swing that opened a dialog (a talking character, a sign) ends while the dialog holds the
// play; the swing then ends once the play runs again, so that the hero is not left mid-swing.
void playerController::endSwing() {
  if (!playing()) {
    after(swingRecheck, [this] { endSwing(); });
    return;
  }
  attack = false;
  if (animatorBody) {
    animatorBody->setBool("isAttack", false);
    animatorBody->setBool("isPrepare", false);
  }
}

void playerController::setAttack(bool on) {
  attack = on;
  if (on) atTime = 0.f;
}

// --- damage

void playerController::attackedFromMonster(int damage, float rot) {
  // Callers store attackedfrom before coming here, because a fatal hit reads it further down. Hits
  // during a warp, a pause or a stopped play are dropped whole.
  if (nowWarp || paused() || !playing()) return;
  jobLibrary* st = status();
  if (!st) return;
  // rot is normally the direction of the hit, but these two values are markers: such damage cannot
  // be dodged and is not scaled by the shield.
  const bool special = rot == unavoidable || rot == poisoned;
  const int roll = scene().random().range(0, 100);
  // A speed of 10 dodges rolls 0 to 9, a 10 % chance.
  if (!special && roll < st->speed) {
    playSE(se::miss);
    if (host) host->makeNumber(GM::text(msg::playerDodged), object().position(), dodgeColour);
    return;
  }
  dungeonController* f = field();
  // Leaving when hp is already 0 keeps dead() from running again for a later hit.
  if (st->hp <= 0 || (f && f->dungeonClear)) return;
  float factor = 1.f;
  // Blocking needs an exact match of direction and rot, so both must use the same set of angles;
  // while sliding the shield does not count.
  if (!slidemove && nowDeffece && direction == rot) {
    factor = shieldCutRate;
    playSE(se::block);
  } else {
    playSE(se::hurt);
  }
  // Fractions are cut: 7 at a rate of 0.75 becomes 5, and 1 becomes 0.
  if (!special) damage = std::max(0, static_cast<int>(static_cast<float>(damage) * factor));
  st->hp -= damage;

  if (BODY) {
    paint(hurtColour);
    // baseCol is refreshed before the fade, so a poisoned character fades back to the poison
    // colour and not to white.
    setBaseCol();
    scene().tweens().value(*BODY, 0.f, 1.f, flashSeconds, [this](float t) { paint(glm::mix(hurtColour, baseCol, t)); });
  }
  // A shake ends by zeroing the model's local position, height included, and is left out during a
  // pitfall.
  if (!pitfall) shake();
  if (rot != unavoidable) {
    const engine::Vec3 at = object().position();
    if (engine::Object* b =
            scene().instantiate(GM::CHINESE ? "effects/bloodAttackedC" : "effects/bloodAttacked", {at.x, 2.f, at.z},
                                glm::quat(glm::radians(engine::Vec3(0.f, rot + 180.f, 0.f)))))
      b->destroy(1.f);
  }
  if (st->hp <= 0) {
    // The range test and the table lookup both need byBomb to byBall to be consecutive and to
    // index achievementOf.
    if (attackedfrom >= byBomb && attackedfrom <= byBall) unlockAchievement(achievementOf[attackedfrom]);
    // hp is raised back to 0 before dead and setStatus run, so neither meets a negative value.
    st->hp = 0;
    nowMoving = false;
    dead();
  }
  if (host) host->setStatus();
}

void playerController::attackedFromMonster(int damage) {
  attackedfrom = byOther;
  attackedFromMonster(damage, unavoidable);
}

void playerController::attackedFromBom(int damage) {
  attackedfrom = byBomb;
  attackedFromMonster(damage, unavoidable);
}

void playerController::attackedFromBall(int damage) {
  attackedfrom = byBall;
  attackedFromMonster(damage, unavoidable);
}

// The poisoned marker skips dodge and shield as unavoidable does, but the blood effect still
// appears.
void playerController::poisonDamege(int damage) {
  attackedfrom = byPoison;
  attackedFromMonster(damage, poisoned);
}

void playerController::attackedFromArrow(int damage, float rot) {
  attackedfrom = byArrow;
  // A held shield stops an arrow completely, while a monster's blow is only scaled. A rate of 1
  // means no protection, so that arrow goes on to the normal damage.
  if (nowDeffece && !slidemove && direction == rot && shieldCutRate != 1.f) {
    playSE(se::arrowStrike);
    return;
  }
  attackedFromMonster(damage, rot);
}

void playerController::onParticleHit(engine::Object& source) {
  for (const particleHurt& p : particleHurts) {
    if (source.name() != p.name) continue;
    const int damage = p.lo == p.hi ? p.lo : scene().random().range(p.lo, p.hi + 1);
    // The wave is fended off when tapOn has lasted longer than 0.1 s while facing direction 0; a 0
    // is shown and no damage follows.
    if (p.name == "boss4wave" && tapOn && tapTime > 0.1f && direction == 0.f) {
      if (host) host->makeNumber("0", object().position(), dodgeColour);
      return;
    }
    attackedfrom = byOther;
    attackedFromMonster(damage, unavoidable);
    return;
  }
}

void playerController::shake() {
  if (!player) return;
  scene().tweens().cancel(static_cast<uint64_t>(shakeTween_));
  engine::Object& model = *player;
  shakeTween_ = static_cast<int>(
      scene()
          .tweens()
          .value(object(), 0.f, 1.f, shakeSeconds,
                 [this, &model](float) {
                   // x and z are drawn anew at each step and the tween's own value is ignored;
                   // endShake then puts the model back on its origin.
                   model.local().position = {scene().random().range(-shakeReach, shakeReach), model.local().position.y,
                                             scene().random().range(-shakeReach, shakeReach)};
                 })
          .onComplete([this] { endShake(); })
          .id());
}

void playerController::endShake() {
  if (player) player->local().position = engine::Vec3(0.f);
}

// --- poison, healing, confusion

zmk::poisonView* playerController::poisonGauge() const {
  // Looked up afresh at each call; a missing canvas, gauge or component gives null, which
  // setBaseCol takes as not poisoned.
  engine::Object* canvas = scene().find("gameCanvas");
  engine::Object* gauge = canvas ? canvas->find("HUD/poison") : nullptr;
  return gauge ? gauge->get<zmk::poisonView>() : nullptr;
}

void playerController::poisonAttacked(float seconds) {
  if (zmk::poisonView* gauge = poisonGauge()) gauge->showPoison(seconds);
}

// Works out the colour without showing it; changeColor paints it at once, a hit fades to it.
void playerController::setBaseCol() {
  zmk::poisonView* gauge = poisonGauge();
  poisonShown = gauge && gauge->nowPoison;
  baseCol = poisonShown ? poisonColour : engine::Color(1.f);
}

void playerController::changeColor() {
  setBaseCol();
  paint(baseCol);
}

// Starting from the saved own colour keeps repeated paints from piling up, and white restores the
// original look.
void playerController::paint(engine::Color c) {
  // Every part keeps its own colours under the one that lies over the whole character.
  for (auto& [model, own] : tints_)
    if (engine::Model* m = model.get()) m->tint = own * c;
}

void playerController::cure(int points) {
  if (player)
    if (engine::Object* sparkle = scene().instantiate("effects/cureParticle", player)) {
      sparkle->local().position = {0.f, 0.8f, 0.f};
      sparkle->setEuler({-90.f, 0.f, 0.f});
      sparkle->destroy(1.5f);
    }
  // Healing stops at the maximum: 45 of 50 plus 10 gives 50. setStatus is not called here.
  if (jobLibrary* st = status()) st->hp = std::min(st->maxhp, st->hp + points);
}

void playerController::setConfuse() {
  if (onIce == entering || onIce == sliding)
    rotate180();
  else
    ++confuse;
}

void playerController::magicWand() {
  playSE(se::hit);
  const engine::Vec3 at = object().position() + engine::Vec3(0.f, 0.7f, 0.f);
  engine::Object* canvas = scene().find(objectName::ui3DCanvas);
  if (engine::Object* ball = scene().instantiate("effects/fireball", canvas)) {
    ball->setPosition(at);
    if (auto* f = ball->get<fireball>()) f->initialize(direction_code, host ? host->attackPoint() : 0);
  }
}

// --- the model

void playerController::setChara() {
  if (engine::Object* old = object().child("player")) old->destroy();
  const bool own = host && host->ownPlay();
  const int body = own ? testPlayBody : MyData.nowBody;
  characterModel c = initChara(scene(), body, true, fromSaveRecord, fromSaveRecord, own);
  player = c.model;
  sword = c.sword;
  shield = c.shield;
  shieldCutRate = c.shieldCutRate;
  // These point into the old model, so they are cleared before the early return; a failed build
  // then leaves them null.
  BODY = armObj = rightArm = leftArm = nullptr;
  tints_.clear();
  animatorBody = animatorShield = nullptr;
  if (!player) return;
  player->setParent(&object());
  player->local() = engine::Transform{};
  player->setActive(true);
  BODY = player->child("body");
  armObj = player->find("body/right/arm");
  rightArm = player->find("body/right");
  // A saved shield of -1 means none, so leftArm is the bare arm itself; otherwise it is the holder
  // that carries the shield.
  leftArm = player->find(own || MyData.shield == -1 ? "body/leftarm" : "body/left");
  if (BODY) animatorBody = BODY->get<engine::Animator>();
  rightArmRest_ = rightArm ? rightArm->local().position : engine::Vec3(0.f);
  leftArmRest_ = leftArm ? leftArm->local().position : engine::Vec3(0.f);
  tints_.clear();
  // The colours are taken here, before any paint on the new model, since paint multiplies them.
  if (BODY)
    for (engine::Model* m : BODY->getAllInChildren<engine::Model>(true)) tints_.emplace_back(m, m->tint);
  if (engine::Object* s = player->find("body/left/shield")) animatorShield = s->get<engine::Animator>();
}

void playerController::change3Dcam() {
  // Both lines read the flag, so it must be changed before this call; one camera goes on as the
  // other goes off.
  if (camThirdperson) camThirdperson->setActive(GM::viewMode3D);
  if (camNormal) camNormal->setActive(!GM::viewMode3D);
}

}  // namespace zmk
