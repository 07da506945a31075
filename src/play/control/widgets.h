// The play display's small self-running pieces: rising numbers and texts, the pick-up panel,
// the flashing level-up text, the poison timer and the grave captions. Each is driven by one
// call from the play controller and removes itself when its motion ends.
#pragma once
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"

namespace zmk {

// A rising number or text on the overlay panel.
class UInumber : public engine::Component {
public:
  // Over a world object: pops up from its point on the screen and vanishes.
  void setPosition(engine::Object& target, const std::string& text, engine::Color colour);
  void setPosition(engine::Vec3 at, const std::string& text, engine::Color colour);
  // At a point of the overlay panel: rises 50 in 0.5 s.
  void setPosition(float x, float y, float z, const std::string& text, engine::Color colour);
  // The combo text: rises 90 in 0.4 s.
  void setPositionCombo(float x, float y, float z, const std::string& text, engine::Color colour);

protected:
  void setText(const std::string& text, engine::Color colour);
  void rise(glm::vec2 from, float by, float seconds);
};

// The pick-up panel: the count and the picture of the kind ("img" followed by the kind).
class UIitemGet : public UInumber {
public:
  void setPosition(float x, float y, float z, const std::string& text, int item);
};

// The level-up text: rises for a second, flashing in the eight corner colours.
class levelUP : public engine::Component {
public:
  glm::vec2 localPos{0.f, 0.f};
  void setPosition(float x, float y, float z, const std::string& text, float upto);
  void update() override;
};

// The poison timer of the play display (its bar "poisontime"): the poison deals 5 to 10 every
// 3 s until the time runs out; it waits while the play is paused or monsters are stopped.
class poisonView : public engine::Component {
public:
  float timeLength = 0.f, damegeTime = 0.f, maxtime = 0.f;
  bool nowPoison = false;
  void Init();
  void showPoison(float seconds);
  void endPoison();
  void update() override;

private:
  void setBar();
};

// The floor title: the dungeon's name fades in at the start of a play and out again.
class floorTX : public engine::Component {
public:
  void setPosition(const std::string& name, const std::string& second);

private:
  engine::Routine startWait();
};

// The blood cleaner: for half a second after it wakes, blood lying in its volume (objects
// tagged "blood") goes; at the first it sinks away itself. It then removes itself.
class bloodRemover : public engine::Component {
public:
  static constexpr float life = 0.5f, sinkTo = -8.f, sinkSeconds = 0.3f, bloodGoesAfter = 0.5f;
  engine::Vec3 halfSize{0.8f, 0.5f, 0.8f};
  void onEnable() override;
  void update() override;

private:
  bool sinking_ = false;
};

// Another player's grave message rising over the play for 3 s.
class dyingMessage : public engine::Component {
public:
  void setPosition(const std::string& tx);
};

}  // namespace zmk
