/*
 * Keeps the slot table that lets a Handle find its target or learn that it is gone. A Tracked
 * claims a slot when constructed and releases it when destroyed; lookup() succeeds only while slot
 * and generation both match. For example, a handle to slot 3, generation 1 fails once that slot is
 * released, because the next owner gets generation 2.
 */
#include "engine/scene/handle.h"

namespace engine {
namespace {

struct Slot {
  Tracked* target = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays empty so that a default Handle never resolves.
struct Table {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> free;
  size_t live = 0;
};

// Built on first use, so a Tracked constructed during static initialization already finds its
// table.
Table& table() {
  static Table t;
  return t;
}

}  // namespace

Tracked::Tracked() { slot_ = Registry::claim(this, generation_); }

Tracked::~Tracked() { Registry::release(slot_); }

Tracked* Registry::lookup(uint32_t slot, uint32_t generation) {
  Table& t = table();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.target : nullptr;
}

size_t Registry::liveCount() { return table().live; }

uint32_t Registry::claim(Tracked* target, uint32_t& generation) {
  Table& t = table();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot].target = target;
  generation = t.slots[slot].generation;
  ++t.live;
  return slot;
}

void Registry::release(uint32_t slot) {
  Table& t = table();
  Slot& s = t.slots[slot];
  s.target = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // generation 0 belongs to null handles
  t.free.push_back(slot);
  --t.live;
}

}  // namespace engine
