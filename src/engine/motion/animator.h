// Animators: named switches that code sets and reads back, named states with a length, and
// poses that move, turn and scale objects while a switch is on. Colliders below a posed
// object go with it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/object.h"

namespace engine {

class Animator : public Component {
public:
  // An offset from where its object stands, reached over `time` seconds while the switch
  // `when` is on and given up over the same time when it goes off. Offsets of several poses
  // on one object add up: moves add, turns and scales compose.
  struct Pose {
    std::string when;
    std::string target;  // path below the animator's object; empty for the object itself
    Vec3 move{0.f};
    Vec3 rotate{0.f};  // Euler degrees, as Object::setEuler
    Vec3 scale{1.f};
    float time = 0.f;
    Ease ease = Ease::inOutQuad;
  };
  // A named stretch of time: effects are as long as their state.
  struct State {
    std::string name;
    float length = 0.f;
    bool loop = false;
  };

  // Switches. Reading one that was never set gives false.
  void setBool(std::string_view name, bool on);
  bool getBool(std::string_view name) const;

  // States. The first one added is current until play() names another; play() of an
  // unknown name changes nothing and answers false.
  void addState(State state);
  bool play(std::string_view name);
  const std::string& state() const;                // empty without states
  float stateLength() const;                       // of the current state; 0 without states
  float stateLength(std::string_view name) const;  // 0 for an unknown state
  float stateTime() const;                         // seconds into the current state, wrapped when it loops
  bool stateDone() const;                          // a state that does not loop has run its length

  // Poses. A target that cannot be found is passed over until it can.
  void addPose(Pose pose);
  const std::vector<Pose>& poses() const { return poses_; }
  // Whether some pose is still on its way.
  bool moving() const;

  // Scales the passing of time for poses and states; 0 holds them.
  float speed = 1.f;

  void update() override;

private:
  struct Switch {
    std::string name;
    bool on = false;
  };
  struct Placed {  // what the poses add to one object
    Handle<Object> object;
    Transform base;     // the object's own transform, without the poses
    Transform written;  // what the animator last wrote
    Vec3 move{0.f};     // the offsets last written
    Quat turn{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
  };
  int placedFor(const Pose& pose);
  void apply(float seconds);

  std::vector<Switch> switches_;
  std::vector<State> states_;
  size_t current_ = 0;
  float stateTime_ = 0.f;
  std::vector<Pose> poses_;
  std::vector<float> weights_;  // of each pose, 0 (off) to 1 (on), before easing
  std::vector<int> targets_;    // of each pose, into placed_; -1 until found
  std::vector<Placed> placed_;
  bool started_ = false;
};

}  // namespace engine
