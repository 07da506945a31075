// Two floor mechanisms. A falling floor covers a pit: it drops 1.6 and opens the pit, then
// comes back up, by its own timers (the up-down floor, the step-on floor) or when the event
// interpreter tells it. A jump panel is a spring plate that rises while its flag condition
// holds and throws a player standing on it to its landing cell.
#pragma once
#include <vector>

#include "engine/scene/object.h"
#include "app/common/sound_numbers.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class fallFloor : public engine::Component {
public:
  static constexpr float dropDepth = -1.6f, moveSeconds = 0.4f;
  bool ice = false;  // from the template
  blockField* GC = nullptr;
  int xy = 0;
  int x = 0, y = 0;
  float regentime = 0;  // seconds down before it rises; 0: it never rises by itself
  float interval = 0;   // seconds from the start of the count to the drop; 0: no own timers
  float timer = 0;
  bool active = false;  // counting towards a drop
  bool fall = false;    // down, the pit open
  bool upDownFloor = false;
  bool walkableFlag = true;  // the cell's walkable value while the floor is up
  bool boxExist = false;

  // The set-up messages carry (cell index, a, b) with a and b in tenths of a second:
  // a = interval, b = regentime.
  void initialize(glm::vec3 v);
  void initialize_down(glm::vec3 v);
  void setWalkable(bool w);
  void playerOn();
  void StartUpDown(int ud);
  void downFloor();
  // Raises a dropped floor; false, changing nothing, when it is not down or anything stands
  // on its cell: a ball, a standing block, a monster, the player (or its next cell), a raft.
  bool upFloor();
  void downDone();
  // Switches the floor's own timers on with a long interval.
  void startTimers() { interval = 100; }

  void update() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  void setUp(glm::vec3 v);
  engine::Object& plate();
  void tint(float grey);  // the template's own colours, darkened to grey
  std::vector<engine::Color> baseTints_;
  static inline const engine::Messages<fallFloor> table{{"initialize", &fallFloor::initialize},
                                                        {"initialize_down", &fallFloor::initialize_down},
                                                        {"setWalkable", &fallFloor::setWalkable},
                                                        {"playerOn", &fallFloor::playerOn},
                                                        {"StartUpDown", &fallFloor::StartUpDown}};
};

class jumpPanel : public engine::Component, public wallPanel {
public:
  static constexpr float restSeconds = 0.4f;
  static constexpr int throwSE = se::throwUp;
  blockField* GC = nullptr;
  int x = 0, y = 0;
  int tx = 0, ty = 0;
  bool nowon = false;
  int xy = 0;
  bool nowWork = false;
  float waitTime = 0;
  bool mapchipWalk = true;

  void initialize(int tx, int ty, int xy, int x, int y, bool mapchipWalk);
  void jumpUp();
  void jumpDown();
  void brokeWall() override { mapchipWalk = true; }
  void endJump();
  void endDown();
  void endhighpos();

  void update() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<jumpPanel> table{{"jumpUp", &jumpPanel::jumpUp},
                                                        {"jumpDown", &jumpPanel::jumpDown}};
};

}  // namespace zmk
