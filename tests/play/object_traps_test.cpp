// Condensers holding flags, cannons keeping time and shells in flight.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "app/global/gm.h"
#include "play/objects/traps/condencer.h"
#include "play/objects/weapons/shooter.h"
#include "object_field.h"

namespace zmk {
namespace {

// A field whose poll feeds a condenser's own flag back into its input, as a maker's loop does.
struct loopField : fixtures::fieldFixture {
  // Set only after the condenser exists; while it is null, a poll feeds nothing back.
  condencer* fed = nullptr;
  int polls = 0;
  void checkActiveEvents() override {
    // setPower() can lead back into this poll, so the count stops the recursion if the condenser
    // does not.
    if (++polls < 10 && fed && flags[7] > 0) fed->setPower();
  }
};

TEST(condensers, aLoopThroughItsOwnFlagRaisesItOnce) {
  engine::Scene scene;
  auto& field = scene.create("gameController").add<loopField>();
  field.open(4, 4);
  auto& c = scene.create("condenser").add<condencer>();
  c.initialize(3, &field, 7);
  field.fed = &c;
  c.setPower();
  EXPECT_EQ(field.flags[7], 1);
}

TEST(condensers, aSecondPowerRefillsWithoutRaisingAgain) {
  fixtures::world w;
  auto& c = w.scene.create("condenser").add<condencer>();
  c.initialize(3, w.field, 7);  // 5 s
  c.setPower();
  w.run(3.f);
  c.setPower();
  EXPECT_EQ(w.field->flags[7], 1);
  // The second power at 3 s restarts the 5 s, moving the end from 5 to 8 s. The flag is still up
  // at 7.9 s and down at 8.1 s.
  w.run(4.9f);
  EXPECT_EQ(w.field->flags[7], 1);
  w.run(0.2f);
  EXPECT_EQ(w.field->flags[7], 0);
  EXPECT_FALSE(c.active);
}

TEST(cannons, aRaftCannonFacesByItsMuzzle) {
  struct aim {
    int angle;
    std::optional<int> facing;
  };
  // The facing is 90 minus the angle, brought into 0 to 359: 180 gives -90, so 270. An angle
  // between the four directions gives no facing.
  for (aim a : {aim{0, 90}, aim{90, 0}, aim{180, 270}, aim{-180, 270}, aim{-90, 180}, aim{45, std::nullopt}})
    EXPECT_EQ(raftCannonFacing(a.angle), a.facing) << a.angle;
}

TEST(cannons, theIntervalIsInWholeSecondsAndAFlagCannonFiresAtOnce) {
  struct timing {
    int tenths;
    int flag;
    float seconds;
    int shots;
  };
  // Tenths are cut to whole seconds: 15 becomes 1 s, so 2.9 s holds two shots, and 5 becomes 0,
  // which fires on each of 30 frames. The flag cannon fires within three frames, long before its 2
  // s.
  for (timing t : {timing{15, 0, 2.9f, 2}, timing{5, 0, 0.5f, 30}, timing{20, 3, 0.05f, 1}}) {
    SCOPED_TRACE(t.tenths);
    fixtures::world w;
    auto& gun = w.scene.create("shooter0").add<shooter>();
    gun.initialize(eventAction::make(26, {t.flag, 0, 0, 0, t.tenths, 0}, {}));
    w.field->player = {0, 0};
    if (t.flag) gun.setON();
    for (int f = 0; f < static_cast<int>(t.seconds * 60.f + 0.5f); ++f) w.scene.frame(engine::Time::frameSeconds);
    EXPECT_EQ(std::count(w.field->sounds.begin(), w.field->sounds.end(), 9), t.shots);  // the shot sound, near by
  }
}

TEST(shells, fliesAStepAtATimeAndPassesItsOwnCannon) {
  fixtures::world w;
  // The count is static and outlives a test, so it is reset before the shell adds itself.
  GM::shellCount = 0;
  engine::Object& gun = w.scene.create("shooter3");
  gun.add<engine::Collider>().size = glm::vec3(1.f);
  gun.addTag("shooter");
  engine::Object& other = w.scene.create("shooter4");
  other.local().position = {6.f, 0.f, 0.f};
  other.add<engine::Collider>().size = glm::vec3(1.f);
  other.addTag("shooter");
  engine::Object& o = w.scene.create("shell");
  auto& col = o.add<engine::Collider>();
  col.size = glm::vec3(0.4f);
  // A step of 0.48 is longer than the shell's 0.4 width, so the path between two positions has to
  // be tested too.
  col.swept = true;
  auto& s = o.add<shell>();
  // The shell is given its cannon's name, which lets it leave that collider although both cannons
  // carry the same tag.
  s.initialize(90, w.field, "shooter3");
  EXPECT_EQ(GM::shellCount, 1);
  w.scene.frame(engine::Time::fixedSeconds);
  float first = o.local().position.x;
  w.scene.frame(engine::Time::fixedSeconds);
  EXPECT_NEAR(o.local().position.x - first, 0.48f, 1e-4f);
  EXPECT_FALSE(s.hitted);  // it started inside its own cannon
  // A hit destroys the shell's object, after which o and s must not be used. The handle can still
  // be asked and then reads as false.
  engine::Handle<engine::Object> flying(&o);
  w.run(0.5f);
  EXPECT_FALSE(flying);  // another cannon stopped it
  EXPECT_EQ(GM::shellCount, 0);
}

}  // namespace
}  // namespace zmk
