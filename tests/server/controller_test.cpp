// The calls as routines on a caller's object.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "server/apiController.h"
#include "host.h"

using namespace testing::net;

namespace {

// The peer, the HTTP client and the device are declared before api because its initialiser takes
// references to two of them and reads the peer's port.
struct scene {
  engine::Scene world;
  engine::Http http;
  device dev{"controller"};
  std::unique_ptr<FakePeer> peer = std::make_unique<FakePeer>(FakePeer::Mode::reply, FakePeer::answer(200, "5"));
  zmk::apiController& api = world.create("main").add<zmk::apiController>(
      http, dev, clientSettings("http://127.0.0.1:" + std::to_string(peer->port())));
  engine::Object& caller = world.create("caller");

  scene() { dev.record.userId = "usr0001234"; }
  // Frames until the routine and its request have both ended.
  void run(const engine::RoutineHandle& routine) {
    // Each round also steps the world by a sixtieth of a second, so routines advance between
    // polls. Both conditions count: a routine whose caller is gone can end while its request is
    // still in flight.
    pumpUntil(
        http, [&] { return !routine.running() && http.pending() == 0; }, 5.0, [&] { world.frame(1.f / 60.f); });
  }
};

}  // namespace

TEST(Controller, TheOutcomeReachesTheCallerAndTheRoutineEnds) {
  scene s;
  int successes = 0, errors = 0;
  auto routine = s.world.scheduler().start(s.caller, s.api.getDepositGold([&] { ++successes; }, [&] { ++errors; }));
  EXPECT_TRUE(routine.running());
  s.run(routine);
  EXPECT_FALSE(routine.running());
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(s.dev.record.depositGold, 5);
}

TEST(Controller, NoOutcomeReachesACallerThatWentAway) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    scene s;
    bool called = false;
    auto routine =
        s.world.scheduler().start(s.caller, s.api.getDepositGold([&] { called = true; }, [&] { called = true; }));
    // The caller goes before run starts polling, so the answer arrives when nobody is left to hear
    // it. The device still gets its 5, and neither callback may fire.
    destroy ? s.caller.destroy() : s.caller.setActive(false);
    s.run(routine);
    EXPECT_FALSE(called);
    EXPECT_EQ(s.http.pending(), 0u);
    EXPECT_EQ(s.dev.record.depositGold, 5);  // the request itself went through
  }
}
