/*
 * Runs coroutines on behalf of objects and components, resuming each when its wait is over.
 * start() runs a routine at once up to its first wait; after that, step() advances the two clocks
 * and resumes whatever is ready. A wait ends only in a later frame than it began, so newFrame()
 * has to be called between steps for routines to move on. While a coroutine runs, thread-local
 * pointers name its entry and scheduler, and the awaiters record the wait or the child there.
 * Stopping only marks an entry whose coroutine is running; its frames are destroyed once the
 * resume has returned.
 */
#include "engine/motion/routine.h"

#include "engine/scene/object.h"

namespace engine {

// One started routine: the root coroutine and the children it awaits, innermost last.
struct Entry {
  uint64_t id = 0;
  Handle<Object> owner;
  Handle<Component> component;  // set when started by a component
  // Tells a routine started without a component from one whose component has since gone; the
  // handle is empty in both cases.
  bool byComponent = false;
  Routine::Handle root;
  // These handles own nothing: destroying the root's frame also destroys the child Routines held
  // in it.
  std::vector<std::coroutine_handle<>> stack;
  detail::WaitAwaiter::Kind wait = detail::WaitAwaiter::frame;
  bool waiting = false;  // false: resume at once (just started, or a child ended)
  double until = 0.;     // end of a timed wait on its clock
  uint64_t since = 0;    // frame count when the wait began
  std::function<bool()> done;
  bool stopped = false;
  int running = 0;  // depth of resumes under way; frames are destroyed only at 0
};

struct Scheduler::Impl {
  std::vector<std::unique_ptr<Entry>> entries;
  uint64_t nextId = 1;
  uint64_t frames = 0;  // frames begun
  double scaledClock = 0., realClock = 0.;
  // Above 0 while step() walks the entries by index; compact() then erases nothing, which would
  // shift them.
  int stepping = 0;

  static thread_local Entry* current;
  static thread_local Impl* currentImpl;

  Entry* find(uint64_t id) const {
    for (auto& e : entries)
      if (e->id == id && !e->stopped) return e.get();
    return nullptr;
  }

  // The root is emptied before it is destroyed, so a second call finds nothing left to destroy.
  static void destroyFrames(Entry& e) {
    e.stack.clear();
    e.done = nullptr;
    if (auto root = std::exchange(e.root, {})) root.destroy();
  }

  void stop(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    if (e.running == 0) destroyFrames(e);
  }

  // An inactive owner counts as gone, so deactivating an object ends its routines instead of
  // pausing them.
  bool ownerGone(const Entry& e) const {
    Object* o = e.owner.get();
    if (!o || !o->activeInHierarchy()) return true;
    return e.byComponent && !e.component;
  }

  bool ready(const Entry& e) const {
    if (!e.waiting) return true;
    // Even a wait of 0 seconds, or a condition already true, lasts until the next frame.
    if (frames <= e.since) return false;
    switch (e.wait) {
      case detail::WaitAwaiter::frame:
        return true;
      case detail::WaitAwaiter::scaled:
        // The small margin absorbs rounding in the summed clock, which could otherwise cost an
        // extra frame.
        return scaledClock + 1e-6 >= e.until;
      case detail::WaitAwaiter::real:
        return realClock + 1e-6 >= e.until;
      case detail::WaitAwaiter::until:
        // step() asks this and run() asks again before resuming, so the condition should give the
        // same answer twice in a row.
        return e.done();
    }
    return true;
  }

  // Resumes the routine's innermost coroutine until it waits for something not yet there.
  void run(Entry& e) {
    // Kept and put back below, because a running routine may start another, which nests a second
    // run().
    Entry* outer = std::exchange(current, &e);
    Impl* outerImpl = std::exchange(currentImpl, this);
    ++e.running;
    while (!e.stopped && !e.stack.empty()) {
      std::coroutine_handle<> top = e.stack.back();
      // When a child is done, its parent resumes in this same loop, without losing a frame.
      if (top.done()) {
        e.stack.pop_back();
        e.waiting = false;
        continue;
      }
      if (!ready(e)) break;
      e.waiting = false;
      // Cleared before the resume, during which the coroutine may set its next condition.
      e.done = nullptr;
      top.resume();
    }
    --e.running;
    current = outer;
    currentImpl = outerImpl;
    if (e.stack.empty()) e.stopped = true;
    if (e.stopped && e.running == 0) destroyFrames(e);
  }

  RoutineHandle start(Scheduler* self, Object& owner, Component* component, Routine routine) {
    // From here the frame belongs to this function, so a refused start must destroy it.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.alive() || !owner.activeInHierarchy() || (component && !component->alive())) {
      h.destroy();
      return {};
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId++;
    e->owner = &owner;
    e->component = component;
    e->byComponent = component != nullptr;
    e->root = h;
    e->stack.push_back(h);
    // Refers to the entry itself, not its slot: the routine may start others while it runs, and
    // entries may reallocate.
    Entry& ref = *e;
    entries.push_back(std::move(e));
    run(ref);
    return RoutineHandle(self, ref.id);
  }

  void compact() {
    if (stepping == 0)
      std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && e->running == 0; });
  }
};

thread_local Entry* Scheduler::Impl::current = nullptr;
thread_local Scheduler::Impl* Scheduler::Impl::currentImpl = nullptr;

// Called from within the resume in run(), which has set both pointers. Awaiting outside a
// scheduler would find them null.
void detail::WaitAwaiter::await_suspend(std::coroutine_handle<>) {
  Entry* e = Scheduler::Impl::current;
  Scheduler::Impl* s = Scheduler::Impl::currentImpl;
  e->waiting = true;
  e->wait = kind;
  e->since = s->frames;
  if (kind == scaled) e->until = s->scaledClock + seconds;
  if (kind == real) e->until = s->realClock + seconds;
  if (kind == until) e->done = std::move(done);
}

// Routine.

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<>) {
  // The child stays owned by this Routine, a temporary in the parent's frame; the
  // scheduler's loop resumes it next, then the parent once it is done.
  Entry* e = Scheduler::Impl::current;
  e->stack.push_back(handle_);
  // Lets run() enter the child at once.
  e->waiting = false;
}

// RoutineHandle.

bool RoutineHandle::running() const { return scheduler_ && scheduler_->running(id_); }

void RoutineHandle::stop() {
  if (scheduler_) scheduler_->stop(id_);
}

// Scheduler.

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() { clear(); }

RoutineHandle Scheduler::start(Object& owner, Routine routine) {
  return impl_->start(this, owner, nullptr, std::move(routine));
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
  return impl_->start(this, owner.object(), &owner, std::move(routine));
}

void Scheduler::stop(uint64_t id) {
  if (Entry* e = impl_->find(id)) impl_->stop(*e);
}

void Scheduler::stopAll(Object& owner) {
  Handle<Object> h(&owner);
  size_t n = impl_->entries.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *impl_->entries[i];
    if (!e.stopped && e.owner == h) impl_->stop(e);
  }
}

bool Scheduler::running(uint64_t id) const { return id != 0 && impl_->find(id) != nullptr; }

void Scheduler::newFrame() { ++impl_->frames; }

void Scheduler::step(float scaledDelta, float realDelta) {
  Impl& s = *impl_;
  s.scaledClock += scaledDelta;
  s.realClock += realDelta;
  ++s.stepping;
  // Routines started during the walk are left out, as start() has already run them to their first
  // wait.
  size_t n = s.entries.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *s.entries[i];
    if (e.stopped) continue;
    if (s.ownerGone(e)) {
      s.stop(e);
      continue;
    }
    if (s.ready(e)) s.run(e);
  }
  --s.stepping;
  s.compact();
}

size_t Scheduler::count() const {
  size_t n = 0;
  for (auto& e : impl_->entries) n += !e->stopped;
  return n;
}

// Ends routines whose owner has gone, without advancing the clocks or resuming anything.
void Scheduler::sweep() {
  size_t n = impl_->entries.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *impl_->entries[i];
    if (!e.stopped && impl_->ownerGone(e)) impl_->stop(e);
  }
  impl_->compact();
}

void Scheduler::clear() {
  // The size is read anew each time, so entries added while frames are destroyed are stopped too.
  for (size_t i = 0; i < impl_->entries.size(); ++i) impl_->stop(*impl_->entries[i]);
  impl_->compact();
}

}  // namespace engine
