// One axis of a scroll view: dragging with rubber-band edges, inertia after release and an
// elastic return into bounds. Positions are content offsets in canvas units.
#pragma once

namespace engine::ui {

class ScrollMotion {
public:
  // The offsets the content may rest at; max below min is taken as min.
  void setBounds(float min, float max);
  float min() const { return min_; }
  float max() const { return max_; }

  float position() const { return position_; }
  void setPosition(float p);  // jumps there, clamped, and stops
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  bool moving() const;  // still coasting or springing back

  void stop();  // a finger came down: coasting ends, a return into bounds goes on
  void beginDrag();
  // The finger moved by delta over seconds; beyond the edges the content follows less.
  void drag(float delta, float seconds);
  void endDrag();
  // Advances coasting and springing by seconds of real time.
  void step(float seconds);

  float viewSize = 100.f;       // the visible length, for the rubber band's strength
  float velocityKept = 0.135f;  // the share of its speed a throw keeps after a second of coasting
  float elasticity = 0.1f;      // seconds the return into bounds takes, roughly
  bool elastic = true;

private:
  float overshoot() const;  // how far past the nearer edge, signed

  float min_ = 0.f, max_ = 0.f;
  float position_ = 0.f;
  float velocity_ = 0.f;
  float springVelocity_ = 0.f;
  float dragOrigin_ = 0.f;  // unbounded position following the finger
  bool dragging_ = false;
};

}  // namespace engine::ui
