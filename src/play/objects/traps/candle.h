// A candle: lit by fire, put out by an unlit arrow, the ice wall or a blast. It counts a
// dungeon flag by how far it is from its starting state and passes its flame to burnable
// things beside it.
#pragma once
#include "engine/motion/routine.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class candle : public engine::Component {
public:
  blockField* GC = nullptr;
  int ea0 = 0, ea1 = 0, ea2 = 0, ea3 = 0, ea4 = 0;
  bool init = false;
  bool active = false;

  void initialize(int ea0, int ea1, int ea2, int ea3, int ea4, int init);
  void burn();
  void blowout();
  void flipBlow() { active ? blowout() : burn(); }

  void onTriggerEnter(engine::Collider& other) override;
  void onParticleHit(engine::Object& source) override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  engine::Collider* reach();
  void showFlame(bool on);
  engine::Routine treeCheck();
  engine::Routine endTreeCheck();
  static inline const engine::Messages<candle> table{{"burn", &candle::burn}, {"blowout", &candle::blowout}};
};

// The candle's reach: a wider volume on its child "reach", untagged and on the projectiles'
// layer, so that what flies or casts past the cells beside it does not meet it; what burns
// there catches the flame through it.
class candleReach : public engine::Component {
public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace zmk
