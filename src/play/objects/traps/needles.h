// Spike traps that raise their needles at a steady rhythm and hurt the player once a raising,
// and the turning needle bar that hurts at every touch.
#pragma once
#include "engine/motion/animator.h"
#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class needletrap : public engine::Component {
public:
  blockField* GC = nullptr;
  int xy = 0;
  int damege = 20;
  float interval = 0;
  float timer = 0;
  bool nowon = false;
  engine::Handle<engine::Animator> needle;
  bool hitted = false;

  // (cell index, tenths of a second down, 0 to start lowered or else raised).
  void initialize(engine::Vec3 param);
  // Holds the needles down for a very long time; nothing calls it. (Not the engine's start
  // hook, which would run it on every trap.)
  void startIdle();

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

protected:
  virtual float idleInterval() const { return 50.f; }
  engine::Routine timerEvent(float time);
  void setUp(bool up);

private:
  static inline const engine::Messages<needletrap> table{{"initialize", &needletrap::initialize}};
};

// A spike trap whose damage is its third set-up value and which always starts lowered.
class arrowShooter : public needletrap {
public:
  void initialize(engine::Vec3 param);
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

protected:
  float idleInterval() const override { return 100.f; }

private:
  static inline const engine::Messages<arrowShooter> table{{"initialize", &arrowShooter::initialize}};
};

class rotneedle : public engine::Component {
public:
  blockField* GC = nullptr;
  int damege = 10;
  float rotAngle = 0;
  float lr = 1;
  float speed = 50;
  bool nowon = false;

  // lr 0 turns one way from 0 degrees, any other value the other way from 180.
  void initialize(int lr);
  void startRot() { nowon = true; }
  void stopRot() { nowon = false; }
  void touchNeedle();

  void update() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<rotneedle> table{{"startRot", &rotneedle::startRot},
                                                        {"stopRot", &rotneedle::stopRot}};
};

// Sits on each needle part of a bar and passes the player's touch to the bar.
class rotneedleObj : public engine::Component {
public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace zmk
