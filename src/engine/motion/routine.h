// Routines: coroutines owned by an object, stepped once a frame by the scene's scheduler.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/handle.h"

namespace engine {

class Object;
class Scheduler;

// A routine's body. Write it as a member returning Routine and start it with
// Component::start(); a routine can also co_await another Routine, which runs to its end
// first. Awaitables: nextFrame(), seconds(t), realSeconds(t), until(predicate).
// g++ 12 destroys a temporary lambda written inside co_await f(...) twice: name it first.
class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it as a child; the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(std::coroutine_handle<> parent);
  void await_resume() const noexcept {}

  Handle release() { return std::exchange(handle_, {}); }

private:
  Handle handle_;
};

// What a started routine is known by. Null once it ended or was stopped.
class RoutineHandle {
public:
  RoutineHandle() = default;
  bool running() const;
  void stop();  // safe when already ended
  uint64_t id() const { return id_; }

private:
  friend class Scheduler;
  explicit RoutineHandle(Scheduler* s, uint64_t id) : scheduler_(s), id_(id) {}
  Scheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

// Awaitables. Waits of scaled time stand still at time scale 0.
struct WaitFrame {};
struct WaitSeconds {
  float seconds;
  bool real = false;
};
struct WaitUntil {
  std::function<bool()> done;
};
inline WaitFrame nextFrame() { return {}; }
inline WaitSeconds seconds(float s) { return {s, false}; }
inline WaitSeconds realSeconds(float s) { return {s, true}; }
inline WaitUntil until(std::function<bool()> done) { return {std::move(done)}; }

// Steps routines once a frame, after updates, resuming each from its own loop (never by
// symmetric transfer, so deep chains do not grow the stack). A routine whose owner died,
// or went inactive, is destroyed without being resumed again.
class Scheduler {
public:
  RoutineHandle start(Object& owner, Routine routine);
  void stop(uint64_t id);
  void stopAll(Object& owner);
  bool running(uint64_t id) const;
  void step(float scaledDelta, float realDelta);  // called by the scene
  size_t count() const;

  struct Impl;
  Scheduler();
  ~Scheduler();

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
