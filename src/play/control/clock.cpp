/*
 * Advances the time limit, event poll and combo window by frame time; the combo window runs even
 * while the other two stand still.
 */
#include "play/control/clock.h"

namespace zmk {

playClock::tick playClock::step(float dt, bool running) {
  tick t;
  if (running) {
    dungeonTime -= dt;
    if (dungeonTime < 0.f) {
      dungeonTime = 0.f;
      t.timeUp = true;
    }
    activeEventTime += dt;
    if (activeEventTime > pollInterval) {
      activeEventTime = 0.f;
      t.poll = true;
    }
  }
  if (comboCount > 0) {
    comboTimer += dt;
    if (comboTimer > comboWindow) comboCount = 0, comboTimer = 0.f;
  }
  return t;
}

bool playClock::kill() {
  ++comboCount;
  // comboTimer is already 0 at a first kill.
  if (comboCount < 2) return false;
  comboTimer = 0.f;
  return true;
}

}  // namespace zmk
