/*
 * Steps a scene frame by frame to check when a meteor point starts its warning, when the landing
 * of its meteor resets it, and how long a shower lives. Each timed check stops 0.1 s short of the
 * limit, sees nothing changed, then runs 0.2 s more.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "play/objects/monsters/meteors.h"

namespace zmk {
namespace {

constexpr float frame = engine::Time::frameSeconds;

struct MonsterMeteors : ::testing::Test {
  engine::Scene scene;
  void run(float seconds) {
    // Time passes in whole frames, so the seconds asked for are rounded up to the next frame.
    for (float t = 0.f; t < seconds; t += frame) scene.frame(frame);
  }
};

TEST_F(MonsterMeteors, APointWarnsAfterItsWaitAndRestartsWhenItsMeteorLands) {
  engine::Object& o = scene.create("meteoPoint");
  engine::Object& marker = scene.create("Obj", &o);
  scene.create("pl", &o);
  auto& point = o.add<meteoPoint>();
  point.initialize(3, 20, 20, 7, false);  // 2 s between meteors
  EXPECT_FALSE(marker.activeSelf());
  run(3.f);
  EXPECT_FALSE(point.active) << "switched off, its time stands still";
  point.setOnOff(true);
  run(1.9f);
  EXPECT_FALSE(point.active);
  run(0.2f);
  EXPECT_TRUE(point.active);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_LT(marker.local().scale.x, 0.5f) << "the warning grows";

  // Its meteor lands 1.5 s after it falls.
  engine::Object& rock = scene.create("meteo");
  rock.setPosition({(3 + 6) * 1.6f, 30.f, 0.f});
  // The rock is handed the point's object, which lets its landing end this point's warning and
  // restart its timer.
  rock.add<meteo>().initialize(3, 0, 7, o);
  run(1.4f);
  EXPECT_TRUE(point.active);
  run(0.2f);
  EXPECT_FALSE(point.active);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_LT(point.timer, 0.2f) << "counting again from the landing";
  EXPECT_EQ(scene.find("meteo"), nullptr);
}

TEST_F(MonsterMeteors, AShowerEndsAfterThreeSeconds) {
  engine::Object& o = scene.create("shower");
  o.add<meteoMagic>().initialize(5, 5);
  run(2.9f);
  EXPECT_NE(scene.find("shower"), nullptr);
  run(0.2f);
  EXPECT_EQ(scene.find("shower"), nullptr);
}

}  // namespace
}  // namespace zmk
