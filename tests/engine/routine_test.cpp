/*
 * Drives coroutine routines through a Scene frame by frame and reads their progress from a log of
 * strings. The routine bodies belong to a Runner component; a test passes one to start, runs
 * frames, and then compares the log, the handle's running state or the scheduler's count. The
 * cases are the kinds of wait, awaited child routines, and the ways a routine ends early: owner
 * destroyed or deactivated, handle stopped, component removed.
 */
#include "engine/motion/routine.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float frame = Time::frameSeconds;

// A component whose routines write what they reach into a log.
class Runner : public Component {
public:
  // Owned by the test and not by the component, so the entries can still be read after the runner
  // is removed or destroyed.
  std::vector<std::string>* log = nullptr;
  explicit Runner(std::vector<std::string>* l) : log(l) {}

  Routine waits() {
    log->push_back("begin");
    co_await nextFrame();
    log->push_back("frame");
    co_await seconds(0.5f);
    log->push_back("half");
    co_await realSeconds(0.5f);
    log->push_back("real");
  }
  // Awaits the deeper call before counting itself, so child(3) runs four bodies, depths 3 down to
  // 0, and the innermost counts first.
  Routine child(int depth) {
    if (depth > 0) co_await child(depth - 1);
    ++childEnds;
  }
  Routine parent() {
    co_await child(3);
    log->push_back("children done");
    co_await nextFrame();
    log->push_back("after");
  }
  Routine deep(int depth) {
    if (depth > 0) co_await deep(depth - 1);
  }
  Routine killer() {
    co_await nextFrame();
    object().destroy();
    // Still logged: destroying the owner does not cut off the code that is running. The routine
    // ends at its next wait, so the entry after that is not reached.
    log->push_back("destroyed self");
    co_await nextFrame();
    log->push_back("never");
  }
  Routine waitFor(const bool* flag) {
    // A named local lives in the routine's own frame, so the condition stays valid for the whole
    // wait. The flag behind the pointer belongs to the caller and must outlive the wait too.
    auto raised = [flag] { return *flag; };
    co_await until(raised);
    log->push_back("raised");
  }
  Routine forever() {
    for (;;) {
      co_await nextFrame();
      log->push_back("tick");
    }
  }
  int childEnds = 0;
};

// Returns how many frames it ran before the entry was seen, or -1 after 999. It looks only after a
// frame and searches the whole log, so an entry that is already there gives 1.
int framesUntil(Scene& scene, const std::vector<std::string>& log, const std::string& entry) {
  for (int f = 1; f < 1000; ++f) {
    scene.frame(frame);
    if (std::find(log.begin(), log.end(), entry) != log.end()) return f;
  }
  return -1;
}

TEST(Routine, WaitsFramesScaledAndRealSeconds) {
  Scene scene;
  std::vector<std::string> log;
  Runner& r = scene.create("o").add<Runner>(&log);
  RoutineHandle h = r.start(r.waits());
  EXPECT_EQ(log, std::vector<std::string>{"begin"});  // runs at once up to its first wait
  EXPECT_TRUE(h.running());
  EXPECT_EQ(framesUntil(scene, log, "frame"), 1);
  // Counted from the frame that logged "frame": 0.5 s at 1/60 s a frame is 30 frames.
  EXPECT_EQ(framesUntil(scene, log, "half"), 30);
  scene.time().timeScale = 0.f;  // real seconds run on
  EXPECT_EQ(framesUntil(scene, log, "real"), 30);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(scene.scheduler().count(), 0u);
}

TEST(Routine, WaitsUntilAConditionHolds) {
  Scene scene;
  std::vector<std::string> log;
  Runner& r = scene.create("o").add<Runner>(&log);
  bool flag = true;
  r.start(r.waitFor(&flag));
  EXPECT_EQ(log, std::vector<std::string>{"raised"});  // already true: goes on at once
  flag = false;
  r.start(r.waitFor(&flag));
  for (int i = 0; i < 10; ++i) scene.frame(frame);
  EXPECT_EQ(log.size(), 1u);
  flag = true;
  scene.frame(frame);
  EXPECT_EQ(log.size(), 2u);
}

TEST(Routine, TimeScaleZeroHoldsScaledWaits) {
  Scene scene;
  std::vector<std::string> log;
  Runner& r = scene.create("o").add<Runner>(&log);
  r.start(r.waits());
  scene.frame(frame);
  scene.time().timeScale = 0.f;
  for (int i = 0; i < 600; ++i) scene.frame(frame);
  EXPECT_EQ(log.back(), "frame");
  scene.time().timeScale = 2.f;
  // At scale 2 a frame adds 2/60 s, so half a second takes 15 frames. The 600 held frames must
  // have added nothing to the wait.
  EXPECT_EQ(framesUntil(scene, log, "half"), 15);
}

TEST(Routine, AwaitsChildrenInTheSameFrameAndDeepChainsDoNotGrowTheStack) {
  Scene scene;
  std::vector<std::string> log;
  Runner& r = scene.create("o").add<Runner>(&log);
  r.start(r.parent());
  EXPECT_EQ(r.childEnds, 4);
  EXPECT_EQ(log, std::vector<std::string>{"children done"});
  scene.frame(frame);
  EXPECT_EQ(log.back(), "after");
  // No body in this chain waits for a frame, so all 20001 of them finish inside start. Nested
  // native calls at that depth could exhaust the stack.
  RoutineHandle h = r.start(r.deep(20000));
  EXPECT_FALSE(h.running());
}

TEST(Routine, ARoutineWhoseOwnerDiedNeverRuns) {
  Scene scene;
  std::vector<std::string> log;
  Object& o = scene.create("o");
  Runner& r = o.add<Runner>(&log);
  RoutineHandle h = r.start(r.forever());
  scene.frame(frame);
  o.destroy();
  EXPECT_FALSE(h.running());
  for (int i = 0; i < 5; ++i) scene.frame(frame);
  // The single tick comes from the frame before destroy; the five frames after it add none.
  EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 1);

  Object& k = scene.create("k");
  Runner& kr = k.add<Runner>(&log);
  kr.start(kr.killer());
  for (int i = 0; i < 5; ++i) scene.frame(frame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "destroyed self"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
  EXPECT_EQ(scene.scheduler().count(), 0u);
}

TEST(Routine, StopsWhenDeactivatedOrStoppedOrItsComponentIsRemoved) {
  Scene scene;
  std::vector<std::string> log;
  Object& o = scene.create("o");
  Runner& r = o.add<Runner>(&log);
  RoutineHandle h = r.start(r.forever());
  o.setActive(false);
  EXPECT_FALSE(h.running());
  o.setActive(true);
  scene.frame(frame);
  EXPECT_TRUE(log.empty());  // reactivation does not bring it back

  h = r.start(r.forever());
  scene.frame(frame);
  h.stop();
  // Stopping a routine that has already ended must do nothing.
  h.stop();
  scene.frame(frame);
  EXPECT_EQ(log.size(), 1u);

  h = r.start(r.forever());
  o.removeComponent(r);
  scene.frame(frame);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(log.size(), 1u);

  Object& off = scene.create("off");
  off.setActive(false);
  Runner& idle = off.add<Runner>(&log);
  // On an inactive object start still returns a handle, but one that is not running.
  EXPECT_FALSE(idle.start(idle.forever()).running());
}

}  // namespace
}  // namespace engine
