// The play's ring of tracked routines: everything timed that must stop when the play ends.
#pragma once
#include <array>

#include "engine/motion/routine.h"

namespace zmk {

class routineRing {
public:
  static constexpr int size = 512;

  // Advances to the next slot and returns it. A routine still in that slot is forgotten,
  // not stopped: a play rarely has 512 timed steps alive at once.
  int coroutinesCounter() {
    coroutinesCount = coroutinesCount < size - 1 ? coroutinesCount + 1 : 0;
    return coroutinesCount;
  }
  // Keeps a started routine in the next slot.
  void track(engine::RoutineHandle handle) { slots_[static_cast<size_t>(coroutinesCounter())] = handle; }
  engine::RoutineHandle& operator[](int slot) { return slots_[static_cast<size_t>(slot)]; }
  // Stops every kept routine; the handles stay.
  void stopAll() {
    for (engine::RoutineHandle& h : slots_) h.stop();
  }
  void restart() { coroutinesCount = 0; }

  int coroutinesCount = 0;

private:
  std::array<engine::RoutineHandle, size> slots_{};
};

}  // namespace zmk
