// The player's magic: the fireball that the wand casts, the flame and the ice wall. The
// fireball flies straight along the grid and acts on what it touches by its tag; the flame and
// the ice wall stand where they are made for a few seconds and act on all that touches them.
// None of them waits for the play's pause.
#pragma once
#include <string>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"

namespace zmk {

// The rotation of the play's main camera (the object tagged "MainCamera"); none without one.
engine::Quat mainCameraRotation(engine::Scene& scene);

class fireball : public engine::Component {
public:
  engine::Vec3 moveDir{0.f};  // units a second, within its parent
  float timer = 0.f;
  int attackPoint = 0;
  std::string lastname;  // the candle or ice block it last acted on

  // Faces the camera and flies along direction code dir; another code leaves it in place.
  void initialize(int dir, int attackPoint);
  void destroyMe();

  // What the fireball does to what it meets, by the tag of its collider.
  enum action : int { hurt, light, stop, burn, candle, melt, bomb, snowBall, block, pass };
  static action actionOf(const engine::Object& o);

  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  bool gone_ = false;
};

// A flame: it grows to full size in 1 s, hurts monsters and burns burnable things that touch
// it, and is gone after 3 s.
class fireframe : public engine::Component {
public:
  int attackPoint = 0;

  void initialize(int attackPoint);
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

// An ice wall: it shoots up to a random size, hurts monsters and puts out burning things that
// touch it, and collapses after 3 s.
class icewall : public engine::Component {
public:
  int attackPoint = 0;

  void initialize(int attackPoint);
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  engine::Routine collapse();
};

// Grows an ice wall's child "icewall" to a size from 3 to 5.5 within 0.1 to 0.2 s; shared
// with the monsters' ice wall.
void growIceWall(engine::Object& wall);
// The ice wall's collapse: the shards replace it.
void collapseIceWall(engine::Object& wall);

}  // namespace zmk
