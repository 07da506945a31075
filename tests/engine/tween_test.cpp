/*
 * Runs tweens on scene objects for counted frames of 1/60 s and compares positions, scales,
 * colours and callback counts with what the elapsed share of the duration predicts. Except in the
 * test of the bare ease curves, tweens are made through scene.tweens() with options such as delay
 * or onComplete chained on, and run then drives the scene. Other cases are cancelling, a stopped
 * time scale, and objects that die while their callbacks are pending.
 */
#include "engine/motion/tween.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float frame = Time::frameSeconds;

void run(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.frame(frame);
}

TEST(Tween, MovesWithDelayEaseAndCompletion) {
  Scene scene;
  Object& o = scene.create("o");
  int done = 0;
  scene.tweens().move(o, {6.f, 0.f, 0.f}, 0.5f).delay(0.5f).ease(Ease::inQuad).onComplete([&] { ++done; });
  run(scene, 30);
  EXPECT_NEAR(o.position().x, 0.f, 1e-4);  // still in its delay
  run(scene, 15);
  // 45 frames are 0.75 s; less the delay that leaves 0.25 of 0.5 s, and 0.5 squared is 0.25, so x
  // is 1.5. One frame more would give about 1.71, so the tolerance also catches a tween that is a
  // frame off.
  EXPECT_NEAR(o.position().x, 6.f * 0.25f, 0.05f);  // half way in time, a quarter of the way
  run(scene, 15);
  EXPECT_NEAR(o.position().x, 6.f, 1e-4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(scene.tweens().count(), 0u);
}

TEST(Tween, EasesStartAtZeroAndEndAtOne) {
  // Walks the enum by value, so it covers only eases declared from linear to spring; one added
  // after spring needs a new bound.
  for (int e = int(Ease::linear); e <= int(Ease::spring); ++e) {
    if (Ease(e) == Ease::punch) continue;
    EXPECT_NEAR(ease(Ease(e), 0.f), 0.f, 1e-3) << e;
    EXPECT_NEAR(ease(Ease(e), 1.f), 1.f, 1e-3) << e;
  }
  // Punch swings out and returns to where it began, so it ends at 0 and is left out of the loop.
  // outBack overshoots its target before settling on it.
  EXPECT_NEAR(ease(Ease::punch, 1.f), 0.f, 1e-4);
  EXPECT_GT(ease(Ease::outBack, 0.8f), 1.f);
}

TEST(Tween, ATweenOrCallbackWhoseObjectDiedNeverRuns) {
  Scene scene;
  Object& o = scene.create("o");
  int calls = 0;
  scene.tweens().delayedCall(o, 0.1f, [&] { ++calls; });
  scene.tweens().value(o, 0.f, 1.f, 0.1f, [&](float) { ++calls; }).onComplete([&] { ++calls; });
  o.destroy();
  run(scene, 20);
  EXPECT_EQ(calls, 0);

  // An object destroyed by one callback takes its other pending ones along.
  Object& p = scene.create("p");
  scene.tweens().delayedCall(p, 0.1f, [&] { p.destroy(); });
  // Due in the same frame as the call that destroys p, so it must be dropped even though its time
  // has come.
  scene.tweens().delayedCall(p, 0.1f, [&] { ++calls; });
  run(scene, 20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Tween, TimeScaleZeroHoldsAllButRealTimeTweens) {
  Scene scene;
  Object& a = scene.create("a");
  Object& b = scene.create("b");
  scene.tweens().moveLocal(a, {1.f, 0.f, 0.f}, 0.5f);
  scene.tweens().moveLocal(b, {1.f, 0.f, 0.f}, 0.5f).realTime();
  scene.time().timeScale = 0.f;
  run(scene, 60);
  EXPECT_EQ(a.local().position.x, 0.f);
  EXPECT_NEAR(b.local().position.x, 1.f, 1e-4);
}

TEST(Tween, CancelsByIdOrObjectWithOrWithoutCompleting) {
  Scene scene;
  Object& o = scene.create("o");
  int done = 0;
  uint64_t id = scene.tweens().scale(o, Vec3(2.f), 1.f).onComplete([&] { ++done; }).id();
  run(scene, 6);
  // With true the tween jumps to its end value and runs onComplete, though only 6 of its 60 frames
  // have passed.
  scene.tweens().cancel(id, true);
  EXPECT_NEAR(o.local().scale.x, 2.f, 1e-4);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(scene.tweens().running(id));

  scene.tweens().moveLocal(o, Vec3(5.f), 1.f).onComplete([&] { ++done; });
  scene.tweens().rotate(o, {0.f, 90.f, 0.f}, 1.f);
  EXPECT_TRUE(scene.tweens().running(o));
  run(scene, 30);
  // Without the flag the object stays where the tweens left it: after 30 of 60 frames that is half
  // of 5 and half of 90 degrees. onComplete does not run, so done stays 1.
  scene.tweens().cancel(o);
  run(scene, 60);
  EXPECT_NEAR(o.local().position.x, 2.5f, 0.1f);
  EXPECT_NEAR(o.euler().y, 45.f, 2.f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(scene.tweens().running(o));
}

// Stands for the renderer's tinted models and the UI's graphics.
class Swatch : public Component, public Colorable, public Fadable {
public:
  Color c{1.f};
  // Kept apart from the alpha inside c, so the fade leaves the colour alone and c can be compared
  // with an opaque red at the end.
  float a = 1.f;
  Color color() const override { return c; }
  void setColor(Color v) override { c = v; }
  float alpha() const override { return a; }
  void setAlpha(float v) override { a = v; }
};

TEST(Tween, ColoursAndFadesEveryComponentThatTakesIt) {
  Scene scene;
  Object& o = scene.create("o");
  Swatch& first = o.add<Swatch>();
  Swatch& second = o.add<Swatch>();
  second.c = Color(0.f, 0.f, 0.f, 1.f);
  scene.tweens().color(o, Color(1.f, 0.f, 0.f, 1.f), 0.5f);
  scene.tweens().alpha(o, 0.f, 0.5f).delay(0.5f);
  run(scene, 15);
  // Each component starts from its own colour: half way to red, white has lost half its green and
  // black has gained half its red.
  EXPECT_NEAR(first.c.g, 0.5f, 0.05f);
  EXPECT_NEAR(second.c.r, 0.5f, 0.05f);
  run(scene, 45);
  EXPECT_EQ(first.c, Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(second.c, Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_NEAR(first.a, 0.f, 1e-4);
  EXPECT_NEAR(second.a, 0.f, 1e-4);
}

TEST(Tween, LoopsPingPongAndPaths) {
  Scene scene;
  Object& o = scene.create("o");
  int done = 0;
  // Two passes of 15 frames, one out and one back, so the object ends where it started. Completion
  // comes once, after both passes.
  scene.tweens().moveLocal(o, {1.f, 0.f, 0.f}, 0.25f).loop(2).pingPong().onComplete([&] { ++done; });
  run(scene, 15);
  EXPECT_NEAR(o.local().position.x, 1.f, 0.1f);
  run(scene, 15);
  EXPECT_NEAR(o.local().position.x, 0.f, 1e-4);
  EXPECT_EQ(done, 1);

  // Doubled ends are the spline's handles: it starts and ends on them and passes the middle.
  Object& chip = scene.create("chip");
  Vec3 s{0.f}, m{1.f, 2.f, 0.f}, e{2.f, 0.f, 0.f};
  float highest = 0.f;
  scene.tweens().spline(chip, {s, s, m, e, e}, 0.5f, true).onUpdate([&](float) {
    // The peak is passed in mid-flight and the chip ends at height 0, so the height has to be
    // sampled on every update.
    highest = std::max(highest, chip.local().position.y);
  });
  run(scene, 40);
  EXPECT_NEAR(glm::distance(chip.local().position, e), 0.f, 1e-4);
  EXPECT_NEAR(highest, 2.f, 0.05f);

  scene.tweens().bezier(chip, {e, {2.f, 2.f, 0.f}, {4.f, 2.f, 0.f}, {4.f, 0.f, 0.f}}, 0.5f, true).orientToPath();
  run(scene, 15);
  // Half way along, the curve is at x 3 and y 1.5: the two middle points weigh 3/8 each and both
  // lie at height 2.
  EXPECT_GT(chip.local().position.y, 1.f);
  EXPECT_GT(chip.forward().x, 0.9f);  // at the top it heads along +x
}

}  // namespace
}  // namespace engine
