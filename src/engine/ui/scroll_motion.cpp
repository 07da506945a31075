#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float stopSpeed = 1.f;  // canvas units a second
constexpr float settleDistance = 0.1f;

// Rubber band: the further past the edge, the less the content follows.
float rubber(float over, float view) {
  if (view <= 0.f) return 0.f;
  return (1.f - 1.f / (std::abs(over) * 0.55f / view + 1.f)) * view * (over < 0.f ? -1.f : 1.f);
}
}  // namespace

void ScrollMotion::setBounds(float min, float max) {
  min_ = min;
  max_ = std::max(min, max);
  if (!elastic) position_ = std::clamp(position_, min_, max_);
}

void ScrollMotion::setPosition(float p) {
  position_ = std::clamp(p, min_, max_);
  velocity_ = springVelocity_ = 0.f;
  dragOrigin_ = position_;
}

bool ScrollMotion::moving() const { return !dragging_ && (velocity_ != 0.f || overshoot() != 0.f); }

float ScrollMotion::overshoot() const {
  if (position_ < min_) return position_ - min_;
  if (position_ > max_) return position_ - max_;
  return 0.f;
}

void ScrollMotion::stop() { velocity_ = 0.f; }

void ScrollMotion::beginDrag() {
  dragging_ = true;
  velocity_ = springVelocity_ = 0.f;
  // Pick up an overshooting content where it is: invert the rubber band roughly by keeping
  // the shown position as the origin.
  dragOrigin_ = position_;
}

void ScrollMotion::drag(float delta, float seconds) {
  if (!dragging_) return;
  float before = position_;
  dragOrigin_ += delta;
  if (dragOrigin_ < min_)
    position_ = elastic ? min_ + rubber(dragOrigin_ - min_, viewSize) : min_;
  else if (dragOrigin_ > max_)
    position_ = elastic ? max_ + rubber(dragOrigin_ - max_, viewSize) : max_;
  else
    position_ = dragOrigin_;
  if (seconds > 0.f) {
    // Smoothed, so that a last uneven frame does not decide the throw.
    float v = (position_ - before) / seconds;
    velocity_ = velocity_ * 0.5f + v * 0.5f;
  }
}

void ScrollMotion::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (overshoot() != 0.f) velocity_ = 0.f;
}

void ScrollMotion::step(float dt) {
  if (dragging_ || dt <= 0.f) return;
  float over = overshoot();
  if (over != 0.f && elastic) {
    // A critically damped spring towards the edge, then rest on it.
    float edge = position_ < min_ ? min_ : max_;
    float omega = 2.f / std::max(elasticity, 0.01f);
    float x = position_ - edge;
    float v = velocity_ + springVelocity_;
    float e = std::exp(-omega * dt);
    float temp = (v + omega * x) * dt;
    float nx = (x + temp) * e;
    v = (v - omega * temp) * e;
    velocity_ = 0.f;
    springVelocity_ = v;
    if ((x > 0.f) != (nx > 0.f) || std::abs(nx) < settleDistance) {
      position_ = edge;
      springVelocity_ = 0.f;
    } else {
      position_ = edge + nx;
    }
    dragOrigin_ = position_;
    return;
  }
  if (velocity_ == 0.f) return;
  velocity_ *= std::pow(velocityKept, dt);
  if (std::abs(velocity_) < stopSpeed) velocity_ = 0.f;
  position_ += velocity_ * dt;
  if (!elastic) {
    float clamped = std::clamp(position_, min_, max_);
    if (clamped != position_) velocity_ = 0.f;
    position_ = clamped;
  }
  dragOrigin_ = position_;
}

}  // namespace engine::ui
