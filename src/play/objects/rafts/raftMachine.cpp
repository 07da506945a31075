/*
 * Launches rafts from one cell on a timer. Each timed launch is followed by a fresh draw of speed
 * and interval, so a raft gets the speed drawn before it.
 */
#include "play/objects/rafts/raftMachine.h"

#include <string>

#include "engine/scene/scene.h"
#include "play/objects/rafts/raft.h"

namespace zmk {

void raftMachine::initialize(int cx, int cy, int iA, int sA, int num3d, int iB, int sB, int rot, bool sw) {
  x = cx, y = cy;
  intervalA = static_cast<float>(iA), intervalB = static_cast<float>(iB);
  speedA = sA, speedB = sB;
  rotate = rot;
  GC = findBlockField(scene());
  nextset();
  num3dObj = num3d;
  timer = 0;
  object().local().position = {1.6f * x, 0.f, -1.6f * y};
  if (!sw) {
    active = true;
    makeRaft();
  }
}

void raftMachine::nextset() {
  engine::Random& r = scene().random();
  speed = speedB != 0 ? r.range(speedA, speedB) : speedA;
  // Intervals are given in tenths of a second: intervalA 20 with intervalB 0 waits a fixed 2
  // seconds.
  interval = (intervalB != 0 ? r.range(intervalA, intervalB + 1) : intervalA) / 10.f;
}

void raftMachine::makeRaft() {
  glm::quat turn(glm::radians(glm::vec3(0.f, rotate * 90.f, 0.f)));
  engine::Object* o = scene().instantiate("event/raft" + std::to_string(num3dObj), {1.6f * x, 0.f, -1.6f * y}, turn);
  if (!o) return;
  if (raft* r = o->get<raft>()) r->initialize(x, y, speed, 0, rotate, true, 0);
}

void raftMachine::setON() {
  active = true;
  // Switching off keeps the timer, so a machine stopped in mid-wait finishes that wait instead of
  // launching at once.
  if (timer == 0) makeRaft();
}

void raftMachine::update() {
  if (!active) return;
  if (!GC || !GC->paused()) timer += scene().time().delta;
  if (timer > interval) {
    makeRaft();
    nextset();
    timer = 0;
  }
}

}  // namespace zmk
