// A rolling ball: a boulder (kind 0) or an ice ball (kind 1) that rolls cell by cell in one
// direction until something stops it. It flattens monsters and the player, smashes barrels
// and ice blocks, presses floor switches, obeys floor panels, puts out bonfires and drops into
// the first open pit in its way, which it fills. An ice ball also melts, in fire or in lava.
// The interpreter starts a resting ball with "checkNext"; the ball chains its own steps.
#pragma once
#include <optional>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "data/eventData.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class ball : public engine::Component {
public:
  static constexpr int contactDamage = 100;
  static constexpr float stepSeconds = 0.18f;
  static constexpr float sunkHeight = -0.79f;

  blockField* GC = nullptr;
  int direction = 0;
  int damage = contactDamage;
  bool active = false;
  engine::Animator* rollAnime = nullptr;
  glm::vec3 moveDiff{0.f};
  int x = 0, y = 0;
  int tox = 0, toy = 0;
  float countMov = 0;
  bool pitfall = false;
  bool destroyed = false;
  bool asaiYuka = false;
  bool pauseCheck = false;
  int stopCount = 0;
  bool nowMove = false;
  bool nowCheckAE = false;
  int moveStep = 0;
  bool iceBall = false;
  bool mapballTemp = false;
  engine::Handle<engine::Object> sinkedRaft;
  eventAction* ea = nullptr;
  glm::vec3 direcVec{0.f};

  void initialize(int x, int y, int rorate, int kind);
  // Tries one step; ignored while a step runs, the ball makes the interpreter poll, or it has
  // left play.
  void checkNext();
  // Examines the cell ahead, applies what it does to the ball, and tells whether the ball may
  // enter it; `stop` lets the ball's own cell pass, to press a switch under a ball that stopped.
  bool checkMap(int x, int y, bool stop);
  void makeRoad();
  void endMove();
  void checkActiveEvent();
  void checkActiveEventButton();
  void burn();
  void endMelt();
  void pitfallCheck(int xy);
  bool placeCheck(int cx, int cy) const { return cx == x && cy == y; }
  void setActive(bool s);
  void Destroy();
  // For a raft rising on cell (x, y): a ball of the field's active events that has not left
  // play and stands there takes the raft, which stays down until that ball melts. True when
  // one did.
  static bool holdRaft(blockField& field, int x, int y, engine::Object& raft);

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  mapData& map() const { return GC->map(); }
  int cell(int cx, int cy) const { return cx + cy * map().xsize; }
  bool inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < map().xsize && cy < map().ysize; }
  bool rolling() const { return roll_; }
  void setRoll(bool on);
  void spin(float dt);
  void press(eventAction& floorSwitch);
  void turnTo(int code);
  void steam(float seconds);
  void removeBall(float seconds);
  bool roll_ = false;
  static inline const engine::Messages<ball> table{{"checkNext", &ball::checkNext}, {"burn", &ball::burn}};
};

}  // namespace zmk
