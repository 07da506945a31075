/*
 * Steps a Scene frame by frame and checks what its Animator components make of switches, poses and
 * states. A switch set with setBool is only a stored value; the next scene frame starts or
 * reverses the poses that name it in their when field, and these move an object on top of its own
 * place. States are a separate strand: named lengths of time that play selects and the frames run
 * down.
 */
#include "engine/motion/animator.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float frame = Time::frameSeconds;

struct AnimatorTest : ::testing::Test {
  Scene scene;
  void run(float seconds) {
    // Only whole frames are stepped, so the time run is rounded up; run(0.2f) therefore outlasts a
    // pose of 0.15 s.
    for (float t = 0.f; t < seconds; t += frame) scene.frame(frame);
  }
};

TEST_F(AnimatorTest, SwitchesReadBackAndUnknownOnesAreOff) {
  Animator& a = scene.create("a").add<Animator>();
  EXPECT_FALSE(a.getBool("open"));
  a.setBool("open", true);
  a.setBool("roll", false);
  EXPECT_TRUE(a.getBool("open"));
  EXPECT_FALSE(a.getBool("roll"));
  a.setBool("open", false);
  EXPECT_FALSE(a.getBool("open"));
}

TEST_F(AnimatorTest, APoseTurnsAChildAndItsColliderGoesWithIt) {
  // A lever: the handle's collider stands 1 above its pivot, and swings 90 degrees about z.
  Object& lever = scene.create("lever");
  Object& handle = scene.create("handle", &lever);
  Collider& grip = handle.add<Collider>();
  grip.center = {0, 1, 0};
  grip.size = Vec3(0.2f);
  Animator& animator = lever.add<Animator>();
  animator.addPose({.when = "onswitch", .target = "handle", .rotate = {0, 0, 90}, .time = 0.15f});
  // Probes with a small box around p. It asks the physics and not the object, so it fails if the
  // collider stays behind when the handle turns.
  auto gripAt = [&](Vec3 p) { return !scene.physics().overlapBox(p, Vec3(0.05f)).empty(); };

  run(0.1f);
  EXPECT_TRUE(gripAt({0, 1, 0}));
  animator.setBool("onswitch", true);
  scene.frame(frame);
  EXPECT_TRUE(animator.moving());
  run(0.2f);
  EXPECT_FALSE(animator.moving());
  EXPECT_TRUE(gripAt({-1, 0, 0})) << "turned 90 degrees about z, the grip lies at -x";
  EXPECT_FALSE(gripAt({0, 1, 0}));
  EXPECT_NEAR(handle.local().position.y, 0.f, 1e-6f) << "a turn does not move the pivot";

  // Code may move the posed object meanwhile; the pose stays on top of that.
  handle.local().position = {5, 0, 0};
  animator.setBool("onswitch", false);
  run(0.2f);
  // The handle's new place 5,0,0 plus the collider's unturned centre 0,1,0; a pose that wrote back
  // the old place would leave it at 0,1,0.
  EXPECT_TRUE(gripAt({5, 1, 0}));
  EXPECT_NEAR(glm::angle(handle.local().rotation), 0.f, 1e-3f);
}

TEST_F(AnimatorTest, PosesOnOneObjectAddUpAndStartWhereTheirSwitchesStand) {
  Object& needle = scene.create("needle");
  Animator& animator = needle.add<Animator>();
  // Set before the pose exists: the pose must then begin at its end instead of taking 0.5 s to get
  // there.
  animator.setBool("up", true);
  animator.addPose({.when = "up", .move = {0, 1, 0}, .time = 0.5f});
  animator.addPose({.when = "wide", .scale = {2, 1, 2}, .time = 0.f});
  scene.frame(frame);
  EXPECT_FLOAT_EQ(needle.local().position.y, 1.f) << "already up when first seen";
  animator.setBool("wide", true);
  scene.frame(frame);
  EXPECT_EQ(needle.local().scale, Vec3(2, 1, 2));
  EXPECT_FLOAT_EQ(needle.local().position.y, 1.f);
  animator.setBool("up", false);
  run(0.25f);
  // Halfway through the 0.5 s only the open range is checked, so the test holds for any easing
  // curve.
  float half = needle.local().position.y;
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, 1.f);
  animator.speed = 0.f;
  run(0.5f);
  EXPECT_EQ(needle.local().position.y, half) << "speed 0 holds the poses";
}

TEST_F(AnimatorTest, StatesHaveLengthsAndRun) {
  Animator& a = scene.create("effect").add<Animator>();
  EXPECT_EQ(a.stateLength(), 0.f);
  EXPECT_EQ(a.state(), "");
  a.addState({"burst", 0.5f});
  // The third value makes the state loop: after 2.5 s its time has wrapped to below 2 and it does
  // not count as done.
  a.addState({"idle", 2.f, true});
  EXPECT_EQ(a.state(), "burst");
  EXPECT_FLOAT_EQ(a.stateLength(), 0.5f);
  EXPECT_FLOAT_EQ(a.stateLength("idle"), 2.f);
  EXPECT_EQ(a.stateLength("none"), 0.f);
  run(0.6f);
  EXPECT_TRUE(a.stateDone());
  EXPECT_FALSE(a.play("none"));
  EXPECT_TRUE(a.play("idle"));
  run(2.5f);
  EXPECT_FALSE(a.stateDone());
  EXPECT_LT(a.stateTime(), 2.f);
}

}  // namespace
}  // namespace engine
