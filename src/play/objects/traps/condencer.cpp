/*
 * Holds a dungeon flag one higher while a charge drains away. Charging and running out each change
 * the flag once and then have the events checked.
 */
#include "play/objects/traps/condencer.h"

#include <array>

#include "engine/scene/scene.h"

namespace zmk {
namespace {
constexpr std::array<float, 8> chargeSeconds{1, 2, 3, 5, 10, 20, 30, 60};
}

void condencer::initialize(int timeLength, blockField* gc, int flag) {
  dungeonID = flag;
  GC = gc;
  active = false;
  thimeLength = timeLength >= 0 && timeLength < 8 ? chargeSeconds[timeLength] : 0.f;
  length = 0;
  setLength();
}

// Charging again while active only refills the time; the flag isn't raised twice, so the single
// decrement in update balances it.
void condencer::setPower() {
  length = thimeLength;
  if (!active) {
    // Charged before the poll it starts, so that a poll that comes back here finds it so.
    active = true;
    if (dungeonID != 0) {
      GC->dungeonFlag(dungeonID) += 1;
      GC->checkActiveEvents();
    }
  }
  setLength();
}

void condencer::setLength() {
  // A charge of 10 gives a column scale of 5.5 and puts the top at 1.43.
  if (engine::Object* light = object().child("light")) light->local().scale = {2.54f, length * 0.5f + 0.5f, 2.54f};
  if (engine::Object* top = object().child("top")) top->local().position = {0.f, length * 0.5f * 0.24f + 0.23f, 0.f};
}

void condencer::update() {
  if (!active) return;
  length -= scene().time().delta;
  if (length < 0) {
    length = 0;
    active = false;
    if (dungeonID != 0) {
      GC->dungeonFlag(dungeonID) -= 1;
      GC->checkActiveEvents();
    }
  }
  setLength();
}

}  // namespace zmk
