// A monster or talking character on the grid: it decides at intervals whether to flee, strike,
// shoot, look for the player, head for it or wander; it takes hits, dies and pays out. One
// component on the object below the parent "monster" that stands on the cell and turns.
#pragma once
#include <optional>
#include <string>

#include "engine/motion/animator.h"
#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "data/eventData.h"
#include "play/objects/monsters/monsterHost.h"
#include "play/objects/monsters/monsterLibrary.h"
#include "play/objects/monsters/monsterRules.h"
#include "play/objects/monsters/payout.h"

namespace zmk {

class monsterController : public engine::Component {
public:
  // Kind.
  const monsterLibrary* monsterLib = nullptr;
  monsterLibrary ownLib;  // a talking character's own row
  bool NPC = false;
  eventAction ea;  // a talking character's own event action
  // The words it says as a sign would: kept here, as the open dialog refers to them until it closes.
  eventAction talkEvent;
  bool noExp = false;

  // List and grid.
  int MyArryaID = 0;
  int x = 0, y = 0, nowxy = 0, lastxy = 0;

  // Facing and motion.
  int direction = 0;
  int diffX = 0, diffY = 0;
  bool rotationCharactor = false;
  engine::Handle<engine::Object> parentObj;

  // Life.
  int hp = 0;
  bool Hibernation = false;
  int HibernationID = 0;
  bool nowAction = false;
  float timer = 0.f, nextInterval = 0.f;
  bool ImFlying = false, floatingMonster = false, vanishing = false, wizNowDisappera = false;

  // Sight and flight.
  int searchDistance = 0;  // the squared radius
  monsterRules::sightState sight;
  monsterRules::flightState flight;

  // Attack.
  int attackPointX = 0, attackPointY = 0;
  bool atok = false;
  std::string rangeObj;  // the projectile's template
  bool priority_run = true;

  // Pay-out.
  int dropitem = 0, defeatedDungeonFlag = 0;
  int goldMin = 1, goldMax = 3, goldRate = 16;

  // Scene.
  monsterHost* GC = nullptr;
  engine::Handle<engine::Object> exclametion, baloon, bloodobj;
  float Height = 1.f;

  // Raft.
  bool onRaft = false;
  engine::Handle<engine::Object> raftObj;

  // The component on a placed template's object, added when the template has none.
  static monsterController& on(engine::Object& o);

  // Set-up (the play-field builder).
  void initialize(monsterHost& host, const monsterLibrary& ml, int x, int y, int defeatedDungeonFlag, int dropitem,
                  int rotate, int HibernationID, int MyArryaID);
  // The set-up as the builder reads it off the event: the events run at the defeat, the number
  // of items held and the gold text come with it and change nothing.
  void initialize(monsterHost& host, const monsterLibrary& ml, int x, int y, int defeatedDungeonFlag,
                  int /*defeatedEvents*/, int dropitem, int /*itemnum*/, int rotate, const std::string& /*goldsString*/,
                  int HibernationID, int MyArryaID) {
    initialize(host, ml, x, y, defeatedDungeonFlag, dropitem, rotate, HibernationID, MyArryaID);
  }
  void setAngel(int a);
  void initializeNPC(monsterHost& host, int x, int y, int MyArryaID, int rotate, const std::array<int, 6>& op,
                     const std::string& mes1, const std::string& mes2);
  void checkNPCevents();
  void initOnRaft(engine::Object& raft);
  void offRaft(int raftItem = 0);
  void startDirection(int dir);
  void changeDirection(int dir);
  void startMonster() { checkEvent(); }
  void startAfterMonster() { pitaFallCheck(); }
  void checkEvent();
  void CheckHibernation(int id);

  // Movement and sight.
  void update() override;
  bool checkAndMove(int dir);
  void moveFinish();
  void checkAfterEvent();
  void pitaFallCheck();
  void pitafallDead();

  // Attacks and damage.
  bool IsPlayerNearAttack();
  bool IsPlayrInRange();
  void rangeAttack();
  void attackedFromPlayerWeapon(int ap, float rot, bool crit);
  bool attackedFromPlayer(int ap, float rot, bool crit);
  bool attackedFromPlayer(int ap) { return attackedFromPlayer(ap, monsterRules::undodgeable, false); }
  void attackedFromPlayerArrow(int dmage, bool fire);
  void attackedFromFireball(int dmage);
  void attackedFromPlayerToDeath();
  void onParticleHit(engine::Object& source) override;
  void meltDie();
  void dead();
  int checkDropXY(bool eventOK) const;
  void DestroyMe();
  void endMonster();
  void onDestroy() override;

  bool receive(std::string_view name, const engine::MessageArg& arg) override;

  const monsterLibrary& kindRow() const { return *monsterLib; }
  const payout& deathPayout() const { return payout_; }

private:
  void setObjectPool();
  void commonSetUp(monsterHost& host, int x, int y, int MyArryaID);
  void decide();
  void actByMoveType();
  void walkOn();
  void headToPlayer();
  bool sightCheck();
  void checkSafeRange();
  void moveGo();
  void wizardAppear();
  void wizardAttack();
  engine::Routine wizardDisappear();
  engine::Routine beforAttack();
  engine::Routine beforRangeAttack();
  engine::Routine endAttack();
  engine::Routine bomDead(float time);
  engine::Routine lateRessurect();
  void createProjectile();
  void payStep(payout::step s);
  void dropPickUps();
  void setBodyAlpha(float alpha, float seconds);
  // The body's models to the red of a hit, or back to the kind's own colours.
  void tintBody(bool hurt, float seconds);
  void animate(std::string_view flag, bool on);
  void flashAndShake(bool crit, int shown);
  void turnToPlayer();
  void showAlert();  // the alert mark, over the monster for a moment
  int random(int a, int b);
  engine::Object* body() const;
  engine::Object& root() const;
  cell playerCell() const { return {GC->playerX(), GC->playerY()}; }

  payout payout_;
  bool fuseLit_ = false;
  std::vector<std::pair<engine::Handle<engine::Component>, engine::Color>> ownTints_;
  bool tintsKept_ = false;
};

}  // namespace zmk
