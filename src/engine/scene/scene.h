// The scene: the object tree, the frame, time, randomness and the clock.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Physics;
class Scheduler;
class Tweens;

// Frame time. Scaled values stop at timeScale 0; the unscaled ones run on.
struct Time {
  static constexpr float frameSeconds = 1.f / 60.f;
  static constexpr float fixedSeconds = 0.02f;
  float timeScale = 1.f;
  float delta = 0.f;          // scaled seconds of this frame
  float unscaledDelta = 0.f;  // real seconds of this frame
  double time = 0.;           // scaled seconds since the scene began
  double unscaledTime = 0.;
  uint64_t frame = 0;
};

// The engine's random generator; seedable so a run replays.
class Random {
public:
  void seed(uint64_t seed) { gen_.seed(seed); }
  int range(int lo, int hiExclusive);  // lo when the range is empty
  float range(float lo, float hiInclusive);
  float value();  // 0..1

private:
  std::mt19937_64 gen_{12345};
};

// The wall clock, settable for tests and replays. Seconds since 1970 on the local clock
// as if it were UTC, plus the local offset.
class Clock {
public:
  int64_t now() const;             // local seconds
  int millisecond() const;         // 0..999 within the current second
  void set(int64_t localSeconds);  // from now on runs from this value with the frames' real time
  void release();                  // back to the system clock
  void advance(double seconds);    // called by the frame while frozen

private:
  bool fixed_ = false;
  double value_ = 0.;
};

// Builds objects from templates by path ("props/lamp0"); content::Library is the one the game installs.
class TemplateStore {
public:
  virtual ~TemplateStore() = default;
  // Null when there is no template at that path.
  virtual Object* instantiate(Scene& scene, std::string_view path, Object* parent) = 0;
  virtual bool has(std::string_view path) const = 0;
};

// A world of objects and the frame that moves it. It owns every object; they are freed at
// the end of the frame in which they were destroyed, or with the scene.
class Scene {
public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Objects.
  Object& create(std::string name, Object* parent = nullptr);
  // A template's copy under parent (or at the root); null when the path has none.
  Object* instantiate(std::string_view path, Object* parent = nullptr);
  Object* instantiate(std::string_view path, Vec3 position, Quat rotation, Object* parent = nullptr);
  void setTemplates(std::shared_ptr<TemplateStore> store) { templates_ = std::move(store); }
  TemplateStore* templates() const { return templates_.get(); }

  // Look-ups skip destroyed objects, not inactive ones. find() takes a path from a root
  // ("Canvas/title") or a name, which gives the earliest created object of that name.
  Object* find(std::string_view nameOrPath) const;
  std::vector<Object*> findWithTag(std::string_view tag) const;
  const std::vector<Object*>& roots() const { return roots_; }
  size_t objectCount() const;  // live objects

  // One frame: input is gathered by the caller, then fixed steps, contacts, updates,
  // routines and tweens, late updates, and destruction. Drawing is the renderer's.
  // Components added during a frame start at the beginning of the next. A long frame runs
  // at most 8 fixed steps and lets the rest of its time go.
  void frame(float realSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  Physics& physics() { return *physics_; }
  Scheduler& scheduler() { return *scheduler_; }
  Tweens& tweens() { return *tweens_; }

  // Runs fn after the current frame's destruction step (or at once outside a frame).
  void later(std::function<void()> fn);

  // While held, components added to objects are configured but their awake() and onEnable()
  // wait until the hold is released; a template's whole tree exists before any of them runs.
  // Holds nest.
  void holdAwake();
  void releaseAwake();

private:
  friend class Object;
  friend class Component;
  void destroyNow(Object* o);
  void collect();  // frees what was destroyed
  void wake(Component* c);
  void startComponents();
  template <class Hook>
  void each(Hook hook);

  std::vector<Object*> roots_;
  std::vector<std::unique_ptr<Object>> owned_;
  std::vector<Object*> doomed_;
  std::vector<std::function<void()>> later_;
  std::shared_ptr<TemplateStore> templates_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Tweens> tweens_;
  Time time_;
  Random random_;
  Clock clock_;
  float fixedAccumulator_ = 0.f;
  std::vector<Component*> components_;  // every component in order of creation, freed ones removed by collect()
  std::vector<Component*> sleeping_;    // added while awake() was held
  std::vector<std::pair<Handle<Object>, double>> timedDestroy_;  // object, scaled time due
  int awakeHolds_ = 0;
  size_t liveObjects_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
