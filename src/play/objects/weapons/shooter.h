// A cannon fires arrows or shells along its facing at a steady interval while its flag
// condition holds, or always; on a raft it aims where its muzzle points. A shell flies
// straight and bursts into a blast at the first solid thing it meets.
#pragma once
#include <string>

#include "engine/scene/object.h"
#include "data/eventData.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

// A flying arrow as a cannon sets it up: a trap arrow that hurts the player and monsters.
class cannonArrow {
public:
  virtual ~cannonArrow() = default;
  virtual void initialize(int dir, blockField* gc) = 0;
  virtual void setDamege() = 0;
};

// The blast a shell bursts into, pushed along the shell's flight.
class shellBlast {
public:
  virtual ~shellBlast() = default;
  virtual void initializeShell(int direction) = 0;
};

class shooter : public engine::Component {
public:
  blockField* GC = nullptr;
  eventAction ea;
  float timer = 0;
  float interval = 0;
  bool active = false;
  int dir = 0;
  bool onRaft = false;
  engine::Handle<engine::Object> tgdir;

  void initialize(eventAction ea);
  void setON();
  void setOFF() { active = false; }
  void shoot();
  // The muzzle's angle seen from the cannon, in whole degrees, -180 to 180.
  int getAngle() const;

  void update() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<shooter> table{{"setON", &shooter::setON}, {"setOFF", &shooter::setOFF}};
};

class shell : public engine::Component {
public:
  blockField* GC = nullptr;
  int direction = 0;
  glm::vec3 moveDiff{0.f};
  bool hitted = false;
  std::string name;

  void initialize(int direction, blockField* gc, std::string name);
  void destroyShell();
  void endShell();

  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};

// A raft cannon's facing for its muzzle's angle; none when it does not point along an axis.
std::optional<int> raftCannonFacing(int angle);

}  // namespace zmk
