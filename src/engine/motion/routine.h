// Routines: coroutines owned by an object, stepped once a frame by the scene's scheduler.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/handle.h"

namespace engine {

class Object;
class Component;
class Scheduler;
struct WaitFrame;
struct WaitSeconds;
struct WaitUntil;

namespace detail {
// What a suspended routine waits for; recorded on the routine the scheduler is running.
struct WaitAwaiter {
  enum Kind { frame, scaled, real, until } kind;
  float seconds = 0.f;
  std::function<bool()> done;
  bool await_ready() const { return kind == until && done(); }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};
}  // namespace detail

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
// Every wait lasts at least until the next frame, even of zero seconds.
inline WaitSeconds seconds(float s) { return {s, false}; }
inline WaitSeconds realSeconds(float s) { return {s, true}; }
// Goes on at once when done() already holds; otherwise asks again once a frame.
inline WaitUntil until(std::function<bool()> done) { return {std::move(done)}; }

struct Routine::promise_type {
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { std::terminate(); }

  detail::WaitAwaiter await_transform(WaitFrame) { return {detail::WaitAwaiter::frame}; }
  detail::WaitAwaiter await_transform(WaitSeconds w) {
    return {w.real ? detail::WaitAwaiter::real : detail::WaitAwaiter::scaled, w.seconds};
  }
  detail::WaitAwaiter await_transform(WaitUntil w) { return {detail::WaitAwaiter::until, 0.f, std::move(w.done)}; }
  Routine&& await_transform(Routine&& child) { return std::move(child); }
  Routine& await_transform(Routine& child) { return child; }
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

// Steps routines once a frame, after updates, resuming each from its own loop (never by
// symmetric transfer, so deep chains do not grow the stack). A routine whose owner died,
// or went inactive, is destroyed without being resumed again.
class Scheduler {
public:
  // Runs the routine at once up to its first wait. An owner that is destroyed or inactive
  // starts nothing and gets a null handle.
  RoutineHandle start(Object& owner, Routine routine);
  // The same, ending also when that component is removed.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(uint64_t id);
  void stopAll(Object& owner);
  bool running(uint64_t id) const;
  void newFrame();                                // called by the scene as a frame begins: what waited for it may go on
  void step(float scaledDelta, float realDelta);  // called by the scene
  size_t count() const;
  // Destroys the routines whose owner died; the scene calls it before freeing objects.
  void sweep();
  void clear();  // stops every routine

  struct Impl;
  Scheduler();
  ~Scheduler();

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
