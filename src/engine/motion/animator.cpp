// Poses, switches and states.
#include "engine/motion/animator.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Z, then X, then Y, as the objects take their Euler angles.
Quat eulerTurn(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

// Compares exactly: apply() keeps a copy of what it wrote, so any difference means that other code
// has changed the transform since.
bool same(const Transform& a, const Transform& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

void Animator::setBool(std::string_view name, bool on) {
  for (Switch& s : switches_)
    if (s.name == name) {
      s.on = on;
      return;
    }
  switches_.push_back({std::string(name), on});
}

bool Animator::getBool(std::string_view name) const {
  for (const Switch& s : switches_)
    if (s.name == name) return s.on;
  return false;
}

void Animator::addState(State state) { states_.push_back(std::move(state)); }

// Naming the current state starts it over from 0. Of states with the same name, the first added is
// taken.
bool Animator::play(std::string_view name) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) {
      current_ = i;
      stateTime_ = 0.f;
      return true;
    }
  return false;
}

const std::string& Animator::state() const {
  static const std::string none;
  return states_.empty() ? none : states_[current_].name;
}

float Animator::stateLength() const { return states_.empty() ? 0.f : states_[current_].length; }

float Animator::stateLength(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return s.length;
  return 0.f;
}

float Animator::stateTime() const { return stateTime_; }

bool Animator::stateDone() const {
  return !states_.empty() && !states_[current_].loop && stateTime_ >= states_[current_].length;
}

void Animator::addPose(Pose pose) {
  poses_.push_back(std::move(pose));
  // After the first update, a pose whose switch is already on starts at full weight instead of
  // walking there.
  weights_.push_back(started_ && getBool(poses_.back().when) ? 1.f : 0.f);
  targets_.push_back(-1);
}

bool Animator::moving() const {
  for (size_t i = 0; i < poses_.size(); ++i)
    if (weights_[i] != (getBool(poses_[i].when) ? 1.f : 0.f)) return true;
  return false;
}

// Gives the index of the target's entry in placed_, adding one if needed, or -1 if the path finds
// no object. Poses on one object share an entry, so their offsets are summed before a single
// write. A new entry takes the object's present transform as its base.
int Animator::placedFor(const Pose& pose) {
  Object* target = pose.target.empty() ? &object() : object().find(pose.target);
  if (!target) return -1;
  for (size_t i = 0; i < placed_.size(); ++i)
    if (placed_[i].object.get() == target) return int(i);
  Placed p;
  p.object = target;
  p.base = target->local();
  p.written = p.base;
  placed_.push_back(p);
  return int(placed_.size() - 1);
}

void Animator::update() {
  float seconds = scene().time().delta * speed;
  if (!states_.empty()) {
    stateTime_ += seconds;
    const State& s = states_[current_];
    // The length check keeps fmod from dividing by 0. With a length of 2, a time of 2.3 wraps to
    // 0.3.
    if (s.loop && s.length > 0.f) stateTime_ = std::fmod(stateTime_, s.length);
  }
  apply(seconds);
}

void Animator::apply(float seconds) {
  // Weights walk toward their switches; at the first update they start where they stand.
  for (size_t i = 0; i < poses_.size(); ++i) {
    float goal = getBool(poses_[i].when) ? 1.f : 0.f;
    // A time of 0 jumps to the goal and so avoids the divisions below. With a time of 0.5 and a
    // step of 0.1, the weight moves by 0.2.
    if (!started_ || poses_[i].time <= 0.f)
      weights_[i] = goal;
    else if (weights_[i] < goal)
      weights_[i] = std::min(goal, weights_[i] + seconds / poses_[i].time);
    else
      weights_[i] = std::max(goal, weights_[i] - seconds / poses_[i].time);
    if (targets_[i] < 0) targets_[i] = placedFor(poses_[i]);
  }
  started_ = true;

  struct Sum {
    Vec3 move{0.f};
    Quat turn{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
  };
  // Sized only now, as placedFor() may have added entries. Each sum starts as no change, so an
  // object whose poses are all off returns to its base.
  std::vector<Sum> sums(placed_.size());
  for (size_t i = 0; i < poses_.size(); ++i) {
    if (targets_[i] < 0 || weights_[i] <= 0.f) continue;
    const Pose& pose = poses_[i];
    float w = ease(pose.ease, weights_[i]);
    Sum& sum = sums[targets_[i]];
    sum.move += pose.move * w;
    // With w at 0.5, a turn of 90 degrees about one axis gives 45. Turns compose in the order the
    // poses were added.
    sum.turn = sum.turn * glm::slerp(Quat(1.f, 0.f, 0.f, 0.f), eulerTurn(pose.rotate), w);
    sum.scale *= glm::mix(Vec3(1.f), pose.scale, w);
  }

  for (size_t k = 0; k < placed_.size(); ++k) {
    Placed& p = placed_[k];
    Object* o = p.object.get();
    if (!o) continue;
    Transform& local = o->local();
    // Say base x 5 and move 2 gave 7: if other code then sets 10, the base becomes 8, and the same
    // move gives 10 again.
    if (!same(local, p.written)) {
      // Someone else moved the object: keep that, under the poses.
      p.base.position = local.position - p.move;
      p.base.rotation = local.rotation * glm::inverse(p.turn);
      // A scale near 0 cannot be divided back out, so that axis keeps its old base.
      for (int a = 0; a < 3; ++a)
        if (std::abs(p.scale[a]) > 1e-6f) p.base.scale[a] = local.scale[a] / p.scale[a];
    }
    p.move = sums[k].move;
    p.turn = sums[k].turn;
    p.scale = sums[k].scale;
    local.position = p.base.position + p.move;
    local.rotation = p.base.rotation * p.turn;
    local.scale = p.base.scale * p.scale;
    p.written = local;
  }
}

}  // namespace engine
