// Small self-running effects: chips that fly to a counter of the heads-up display, and
// objects that remove themselves once their animation, life or particles have run out.
#pragma once
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class drainAnime : public engine::Component {
public:
  engine::Vec3 localPos{0.f};
  blockField* GC = nullptr;

  // 1 flies an experience drop from where the chip stands, 2 an in-play coin; any other kind
  // leaves the chip where it is.
  void initialize(int kind);
  // A coin of the play result list, sounding at its end.
  void initialize(blockField* gc);
  // A coin from the title's gold mine at x along the long side, to the gold counter.
  void initializeMine(blockField* gc, float x);
  void endAnime2();
  void endAnimeCoin();

private:
  void fly(engine::Vec3 from, engine::Vec3 middle, engine::Vec3 to, bool local, void (drainAnime::*end)());
};

class destroyAnime : public engine::Component {
public:
  float mLength = 0;
  float mCur = 0;
  void setLifeTime(float tm) { mLength = tm; }
  void start() override;
  void update() override;
};

// Removes its object once its particle system (its own, or the first below it) has run out.
class DestroyParticle : public engine::Component {
public:
  void lateUpdate() override;
};

// Makes the particles of its object's system hurt: each live particle, a small sphere, reports
// every collider it meets once in its life to that collider's components, by this object's
// name (a flame "fireframe", a monster's "firemagic").
class hurtingParticles : public engine::Component {
public:
  float radius = 0.2f;
  void lateUpdate() override;
};

}  // namespace zmk
