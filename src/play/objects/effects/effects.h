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

  // The screen layer the chips fly in, recorded once from a throw-away chip: the rectangle
  // three levels above it and the camera that draws that layer (none for an overlay).
  static inline engine::Handle<engine::Object> parentRectTrans, uiCamera;
  void initSet();
  // Puts the chip where the main camera sees `from` on the screen, and flies it as an
  // experience drop.
  void setPositionBlood(const engine::Object& from);
  // 1 flies an experience drop from where the chip stands, 2 an in-play coin; any other kind
  // leaves the chip where it is.
  enum : int { experience = 1, coin = 2 };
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

// A mist over the screen: shown opaque for 2 s, faded out over 3 s, then hidden; its picture
// "m" drifts sideways all the while and repeats every 960 units.
class mist : public engine::Component {
public:
  engine::Handle<engine::Object> m;
  float x = 0.f;
  float xdiff = 0.f;  // drift, units a second, set on the object
  engine::Handle<engine::Component> canvasGroup;

  void initialize();
  void update() override;

private:
  void end();
  void hide();
  void setAlpha(float a);
};

// Runs a water surface's ripples slowly sideways, starting again every 0.063.
class m12water : public engine::Component {
public:
  engine::Handle<engine::Component> material;  // the water's model
  float x = 0.f;

  void start() override;
  void update() override;
};

// A mark floating in the world, turned to the camera: the alert over a monster that has noticed
// the player or woken, which follows the top of its head and goes after 0.8 s, and the balloon
// over the goal, which stays as long as the stairs.
class worldspaceUI : public engine::Component {
public:
  engine::Handle<engine::Object> target;
  float height = 1.1f;  // above the target's feet

  void initialize(engine::Handle<engine::Object> monster);
  void initializeObj(engine::Handle<engine::Object> followed);
  void DestroyMe() { object().destroy(); }
  void lateUpdate() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<worldspaceUI> table{{"initialize", &worldspaceUI::initialize},
                                                           {"initializeObj", &worldspaceUI::initializeObj},
                                                           {"DestroyMe", &worldspaceUI::DestroyMe}};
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
