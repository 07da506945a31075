// A flying arrow and the two placed things that answer arrows: the gong and the bonfire.
// An arrow flies straight along the grid at a fixed speed, hurts the player or monsters it
// meets, catches fire at a lit bonfire and then burns what it touches, rings gongs, lights or
// blows out candles and bomb fuses, and drops to the floor at anything solid.
#pragma once
#include <string_view>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "data/eventData.h"
#include "play/objects/blocks/blockField.h"
#include "play/objects/codes.h"
#include "play/objects/weapons/shooter.h"

namespace zmk {

class itemArrow : public engine::Component, public cannonArrow {
public:
  engine::Handle<engine::Object> fireObj;  // the child "fire", shown while it burns
  int direction = 0;                       // facing angle of flight
  int reverseDir = 0;                      // the side a hit comes from, for the player
  int damage = 10;
  bool active = false;
  engine::Vec3 moveDiff{0.f};  // units a second
  blockField* GC = nullptr;
  bool fire = false;
  bool isPlayers = false;   // passes through the player
  bool isMonsters = false;  // passes through monsters and ignores every contact for 0.02 s
  int dircode = 0;          // direction code of travel
  float startTime = 0.f;    // seconds flown, not counting pauses

  // A player's arrow, from a facing angle (0, 90, 180, 270) or a direction code + 1000; other
  // values leave the arrow where it is. Counts it in GM::arrowCount.
  void initialize(int direction, blockField* gc) override;
  void setPlayerAttackPoint(int damage);
  // A trap's arrow: it hurts the player and monsters alike.
  void setDamege() override;
  void initializeMonster(int direction, int damage, blockField* gc);
  void setFire();
  // Gone at once, or dropping to the floor after a hit; either takes it off the count once.
  void destroyArrow();
  void endArrow();

  // What meets an arrow, by the tag of its collider.
  enum group : int { monster, player, burnable, solid, snowBall, target, icebox, candle, block, bomitem, none };
  static group groupOf(const engine::Object& o);

  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  void strikeSolid();
  void off();
  int burningDamage() const { return fire ? damage * 2 : damage; }
};

// The gong (action 148) and the bonfire (action 149): what arrows, blasts and fire do to them.
class arrowTarget : public engine::Component {
public:
  blockField* GC = nullptr;
  // The placed event: the play field's own record, so that what the interpreter, a ball or a
  // block reads of a bonfire or a lever is what arrows and blasts made of it.
  eventAction* ea = nullptr;
  int dircode = 0;

  // Binds the play field's record, which outlives the play's objects.
  void initialize(eventAction& ea);
  // An event with no record behind it is kept by the target itself.
  void initialize(eventAction&& ea);
  // True when the arrow ends here: a gong or another target; a bonfire lets it fly on.
  bool hitArrow(int dircode);
  bool hitArrow() { return hitArrow(0); }
  void hitArrowFromBom();
  // True when it was a bonfire, now lit.
  bool hitFire();
  void fireOn();
  void fireOff();
  void hitDora();

  bool burning() const { return ea && ea->active; }

  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }
  static inline const engine::Messages<arrowTarget> table{{message::hitArrowFromBom, &arrowTarget::hitArrowFromBom}};

private:
  engine::Routine endDora();
  void showFire(bool on);
  eventAction own_;
};

}  // namespace zmk
