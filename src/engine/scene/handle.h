// Generation-checked weak references to scene objects and components.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Everything a Handle can name: objects and components. The registry gives each live
// instance a slot; freeing the instance bumps the slot's generation, so old handles fail.
class Tracked {
public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // False once destroy() was called, even before the instance is freed at the frame's end.
  bool alive() const { return alive_; }

protected:
  void markDead() { alive_ = false; }

private:
  uint32_t slot_;
  uint32_t generation_;
  bool alive_ = true;
  friend class Registry;
};

// The slot table behind every Handle.
class Registry {
public:
  static Tracked* lookup(uint32_t slot, uint32_t generation);
  static size_t liveCount();

private:
  friend class Tracked;
  static uint32_t claim(Tracked* t, uint32_t& generation);
  static void release(uint32_t slot);
};

// A weak reference: get() is null once the target was destroyed (alive() false) or freed.
template <class T>
class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const {
    Tracked* t = Registry::lookup(slot_, generation_);
    return t && t->alive() ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  void reset() { *this = Handle(); }

private:
  uint32_t slot_ = 0;  // slot 0 is never used
  uint32_t generation_ = 0;
  template <class U>
  friend class Handle;
};

}  // namespace engine
