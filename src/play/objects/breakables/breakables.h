// Things that block a cell until they go: rock walls and barrels that break, things that
// burn or melt away, and walls that only a blast opens. Each frees its cell as the event
// under it says, so a hidden monster rises there.
#pragma once
#include <string>

#include "engine/scene/object.h"
#include "data/eventData.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class brokable : public engine::Component {
public:
  int xy = 0;
  int item = 0;
  int itemnum = 0;
  blockField* GC = nullptr;
  std::string collaps;
  int CollapsType = 2;
  bool mapCombine = true;
  int durability = 0;
  std::optional<eventAction> ea;
  enum : int { rockWall = 0, barrel = 1 };
  int kind = rockWall;
  float py = 0;
  bool ballBrokable = true;
  engine::Handle<engine::Object> initBomBall;
  bool broken = false;

  void initialize(int xy, int item, int itemnum);
  void initializeBarrel(int xy, int item, int itemnum, eventAction ea);
  void brokeBall() {
    if (ballBrokable) broke();
  }
  // A hit: breaks it once its durability is spent; further hits do nothing.
  void broke();
  void setInitBomb(engine::Object& bomb) { initBomBall = &bomb; }
  void makeItem();

  void start() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override;
};

class burnable : public engine::Component {
public:
  int xy = 0;
  int item = 0, itemnum = 0;
  blockField* GC = nullptr;
  bool mapCombine = true;
  bool ice = false;
  bool doubleMode = false;
  engine::Handle<engine::Object> doubleObj;
  std::string doublePath;  // the template's name for doubleObj, below this object
  bool broken = false;

  void initialize(int xy, int item, int itemnum);
  void burn();

  void start() override;
  void onParticleHit(engine::Object& source) override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<burnable> table{{"burn", &burnable::burn}};
};

class hardwall : public engine::Component {
public:
  blockField* GC = nullptr;
  eventAction* ea = nullptr;  // the lever itself, so that its state is the one the player pulls

  void initialize(eventAction& lever, blockField* gc) {
    ea = &lever;
    GC = gc;
  }
  // Throws the lever behind the wall, at every blast that reaches it.
  void bomCollision() {
    if (ea && GC) GC->actionEvent(*ea);
  }
};

// What the cell of a broken or burnt thing becomes, by the event under it.
void freeCell(blockField& field, engine::Object& freed, int xy, bool burnt);

}  // namespace zmk
