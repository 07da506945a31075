// The clocks a running play advances every frame: the time limit, the event poll and the
// kill combo.
#pragma once

namespace zmk {

struct playClock {
  static constexpr float pollInterval = 0.5f;
  static constexpr float comboWindow = 1.5f;

  float dungeonTime = 0;     // seconds left
  float dungeonTimeMax = 0;  // the limit; play time is dungeonTimeMax - dungeonTime
  float activeEventTime = 0;
  int comboCount = 0;
  float comboTimer = 0;

  struct tick {
    bool timeUp = false;  // the time fell below 0 this frame: the player dies
    bool poll = false;    // poll the active events
  };

  void begin(float limit) {
    dungeonTime = dungeonTimeMax = limit;
    activeEventTime = 0;
    comboCount = 0;
    comboTimer = 0;
  }
  // One frame of scaled time. running: the player lives and the field is not cleared; only
  // then do the time limit and the poll advance. The time reaching exactly 0 does not kill.
  tick step(float dt, bool running);
  // A kill; true when it shows a combo text (from the second kill of a combo on).
  bool kill();
  float playTime() const { return dungeonTimeMax - dungeonTime; }
};

}  // namespace zmk
