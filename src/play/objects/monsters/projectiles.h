// What monsters' ranged and area attacks put into the play: the stone ball and the bullet, the
// ripple, the smoke and fire clouds, and the hazards of the same family (the enemy ice wall, the
// boss fireball, the thunder strike and its bolt). Each hurts the player by sending
// "attackedFromMonster" to the object tagged "Player"; the stone ball, the bullet and the clouds
// also break ice blocks.
#pragma once
#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "play/objects/monsters/monsterHost.h"

namespace zmk {

// The play controller as the objects find it: the component of the object "gameController"
// that answers for the play. None once the play is over or outside a play.
monsterHost* findPlay(engine::Scene& scene);

// A stone ball or bullet: it flies straight at 12 units a second, waits while the play is paused
// and crumbles at the first solid thing it meets.
class stoneBallEvent : public engine::Component {
public:
  int direction = 0;  // facing angle of flight
  int damage = 0;
  bool active = false;
  engine::Vec3 moveDiff{0.f};
  monsterHost* GC = nullptr;
  bool isPlayers = false;   // passes through the player
  bool isMonsters = false;  // ignores every contact for its first 0.02 s
  float startTime = 0.f;

  // A direction code + fromMonster, or a facing angle; other values fly nowhere.
  void initialize(int dir);
  void setFromMonster(int dir);
  void setPlayerAttackPoint(int damage);
  void setDamege(int damage);
  void destroyBall();
  void endStone();

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;
};

// A ripple: it slides a fixed step every frame, through walls and monsters, for 1.8 s.
class ripple : public engine::Component {
public:
  static constexpr float monstersStep = 0.15f;  // units a frame, as the monsters send it
  engine::Vec3 moveDir{0.f};
  float timer = 0.f;

  void initialize(int dir, float speed);
  void destroyMe();
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;
};

// A smoke or fire cloud on the attacked cell: it hurts for 0.4 s, less the farther the player
// stands from its centre, and is gone after 1 s.
class smokeAttack : public engine::Component {
public:
  int damage = 0;

  void initialize(int damage) { this->damage = damage; }
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

  // What a cloud of `damage` deals at `distance` world units: never below 0.
  static int damageAt(int damage, float distance);
};

// An ice wall of a monster's: it shoots up to a random size, hurts the player at every touch and
// collapses after 3 s. One never set up deals 0.
class icewallEnemy : public engine::Component {
public:
  int attackPoint = 0;

  void initialize(int attackPoint);
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  engine::Routine collapse();
};

// A boss's fireball: it faces the camera where it is made and bursts at the first player, wall,
// breakable or event it meets, hurting only the player.
class bossFireball : public engine::Component {
public:
  void destroyMe();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  bool burst_ = false;
};

// A thunder strike: it hurts the player at every touch and is gone after 0.6 s.
class thunder : public engine::Component {
public:
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  // Crumbles the terrain of cell (x, y) into a pit, one time in three, when its tile is chipno;
  // never on row 0, column 0 or the player's own cell. Nothing else on the cell learns of it.
  void breakMapChip(int x, int y, int chipno, monsterHost& GC);
};

// A thunder bolt's picture: its pattern runs along the bolt a fixed step every frame.
class thunderLine : public engine::Component {
public:
  engine::Handle<engine::Object> m;  // the part that runs
  float scr = 0.f;

  void start() override;
  void update() override;
};

}  // namespace zmk
