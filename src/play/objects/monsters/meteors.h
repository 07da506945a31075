// Meteors: they fall from high up onto one cell and explode there. A meteor point drops one on
// its own cell again and again while it is switched on, each after a growing warning; a shower
// drops them on random cells around its centre for 3 s.
#pragma once
#include "engine/scene/object.h"
#include "play/objects/monsters/monsterHost.h"

namespace zmk {

class meteoPoint : public engine::Component {
public:
  monsterHost* GC = nullptr;
  int xy = 0, x = 0, y = 0;
  int damage = 0;
  float interA = 0.f, interB = 0.f;  // seconds
  float interval = 0.f, timer = 0.f;
  engine::Handle<engine::Object> Obj;  // the warning marker
  bool active = false, onoff = false;

  // interA and interB in tenths of a second.
  void initialize(int xy, int interA, int interB, int damage, bool onoff);
  void setOnOff(bool of) { onoff = of; }
  void scaleEnd();
  void end();
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;
};

class meteo : public engine::Component {
public:
  monsterHost* GC = nullptr;
  int x = 0, y = 0;
  engine::Handle<engine::Object> parentObj;  // the point that dropped it
  int attackto = 0;

  void initialize(int x, int y, int damage, engine::Object& point);
  void initialize(int x, int y, int damage, int atto);
  void endFall();

private:
  void fall();
};

class meteoMagic : public engine::Component {
public:
  monsterHost* GC = nullptr;
  int x = 0, y = 0;
  float timer = 0.f, endtimer = 0.f, nexttime = 0.f;
  int attackTo = 0, dmg = 0;

  void initialize(int x, int y);
  void initializeFromBoss(int x, int y);
  void end();
  void update() override;
};

}  // namespace zmk
