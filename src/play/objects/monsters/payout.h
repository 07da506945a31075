// The steps a monster's death pays out, one a frame after it dies. What has not run when the
// monster's object goes runs at once then, so a death always pays in full, and only once.
#pragma once
#include <functional>

namespace zmk {

class payout {
public:
  enum step : int { experience, squash, bloodBurst, bloodDecal, score, drops, raft, done };
  using runStep = std::function<void(step)>;

  // Starts the pay-out; a second death of the same monster starts nothing.
  bool begin(runStep run) {
    if (started_) return false;
    started_ = true;
    run_ = std::move(run);
    return true;
  }
  // Runs the next step; false once every step has run.
  bool next() {
    if (!started_ || next_ == done) return false;
    step s = next_;
    next_ = static_cast<step>(next_ + 1);
    run_(s);
    return next_ != done;
  }
  void finish() {
    while (next()) {
    }
  }
  bool started() const { return started_; }
  bool finished() const { return next_ == done; }

private:
  bool started_ = false;
  step next_ = experience;
  runStep run_;
};

}  // namespace zmk
