// Tweens: timed changes of a transform, a colour or a value, with eases and callbacks.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

enum class Ease {
  linear,
  inQuad,
  outQuad,
  inOutQuad,
  inCubic,
  outCubic,
  inOutCubic,
  inQuart,
  outQuart,
  inOutQuart,
  inQuint,
  outQuint,
  inOutQuint,
  inSine,
  outSine,
  inOutSine,
  inExpo,
  outExpo,
  inOutExpo,
  inCirc,
  outCirc,
  inOutCirc,
  inBack,
  outBack,
  inOutBack,
  inElastic,
  outElastic,
  inOutElastic,
  inBounce,
  outBounce,
  inOutBounce,
  punch,
  spring,
};
float ease(Ease e, float t);  // t in 0..1

// A started tween, as returned by the builders; configure it in the same statement.
// Callbacks and the tween itself end with the tween's object.
class Tween {
public:
  Tween& ease(Ease e);
  Tween& delay(float seconds);
  Tween& realTime(bool on = true);  // ignore the time scale
  Tween& loop(int times = -1);      // -1 for ever
  Tween& pingPong(bool on = true);
  Tween& onComplete(std::function<void()> fn);
  Tween& onUpdate(std::function<void(float)> fn);  // eased progress 0..1
  uint64_t id() const { return id_; }

private:
  friend class Tweens;
  uint64_t id_ = 0;
  class Tweens* owner_ = nullptr;
};

// The scene's tweens, stepped once a frame after routines.
class Tweens {
public:
  Tweens();
  ~Tweens();
  // Local transform.
  Tween& move(Object& o, Vec3 to, float seconds);
  Tween& moveLocal(Object& o, Vec3 to, float seconds);
  Tween& moveBy(Object& o, Vec3 by, float seconds);
  Tween& scale(Object& o, Vec3 to, float seconds);
  Tween& rotate(Object& o, Vec3 eulerTo, float seconds);  // local Euler, degrees
  Tween& rotateBy(Object& o, Vec3 eulerBy, float seconds);
  // Along a Catmull-Rom spline through the points, or a cubic Bézier (p0, c0, c1, p1, …).
  Tween& spline(Object& o, std::vector<Vec3> points, float seconds, bool local = false);
  Tween& bezier(Object& o, std::vector<Vec3> points, float seconds, bool local = false);
  // Colour of an object's tint (3D) or graphic (UI) and the alpha of a UI group.
  Tween& color(Object& o, Color to, float seconds);
  Tween& alpha(Object& o, float to, float seconds);
  // Any value; the object only owns the tween.
  Tween& value(Object& owner, float from, float to, float seconds, std::function<void(float)> set);
  Tween& value(Object& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set);
  // A pure wait with a callback.
  Tween& delayedCall(Object& owner, float seconds, std::function<void()> fn);

  void cancel(uint64_t id, bool complete = false);
  void cancel(Object& o, bool complete = false);
  bool running(uint64_t id) const;
  bool running(Object& o) const;
  size_t count() const;

  void step(float scaledDelta, float realDelta);  // called by the scene

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
