// Flying chips reach their counter and go; effects remove themselves when they are done.
#include <gtest/gtest.h>

#include "app/global/gm.h"
#include "engine/motion/animator.h"
#include "engine/render/components.h"
#include "object_field.h"
#include "play/objects/effects/effects.h"

namespace zmk {
namespace {

TEST(flyingChips, aCoinReachesItsCornerWithinASecondAndGoesWithoutASound) {
  struct flight {
    int landscape;
    engine::Vec3 end;
  };
  for (flight f : {flight{0, {-400.f, -GM::ScreenHeight / 2, 0.f}},
                   flight{1, {30 - GM::ScreenWidth / 2, 30 - GM::ScreenHeight / 2, 0.f}}}) {
    SCOPED_TRACE(f.landscape);
    GM::Landscape = f.landscape;
    fixtures::world w;
    engine::Object& chip = w.scene.create("chip");
    chip.add<drainAnime>().initialize(2);
    engine::Handle<engine::Object> h(&chip);
    engine::Vec3 last{0.f};
    int frames = 0;
    for (; frames < 120 && h; ++frames) {
      last = chip.local().position;
      w.scene.frame(engine::Time::frameSeconds);
    }
    EXPECT_GE(frames, 48);  // 0.8 s
    EXPECT_LE(frames, 62);  // 1 s, and the frame that removes it
    EXPECT_FALSE(h);
    EXPECT_LT(glm::distance(last, f.end), 40.f);  // the last frame before it went
    EXPECT_TRUE(w.field->sounds.empty());
  }
  GM::Landscape = 0;
}

TEST(flyingChips, anUnknownKindStaysPut) {
  fixtures::world w;
  engine::Object& chip = w.scene.create("chip");
  chip.local().position = {5.f, 6.f, 0.f};
  chip.add<drainAnime>().initialize(3);
  w.run(2.f);
  EXPECT_TRUE(chip.alive());
  EXPECT_EQ(chip.local().position, engine::Vec3(5.f, 6.f, 0.f));
}

TEST(selfRemovingEffects, goWhenTheirAnimationOrParticlesAreDone) {
  fixtures::world w;
  engine::Object& animated = w.scene.create("animated");
  animated.add<engine::Animator>().addState({"show", 1.f, false});
  animated.add<destroyAnime>().setLifeTime(0.2f);  // the animation's length wins
  engine::Object& timed = w.scene.create("timed");
  timed.add<destroyAnime>().setLifeTime(0.6f);
  engine::Object& burst = w.scene.create("burst");
  auto& p = burst.add<engine::Particles>();
  p.rate = 0, p.burstOnStart = 5, p.duration = 0.1f, p.lifetime = 0.3f;
  burst.add<DestroyParticle>();
  engine::Handle<engine::Object> a(&animated), t(&timed), b(&burst);
  w.run(0.2f);
  EXPECT_TRUE(b);
  w.run(0.5f);
  EXPECT_TRUE(a);
  EXPECT_FALSE(t);
  EXPECT_FALSE(b);
  w.run(0.4f);
  EXPECT_FALSE(a);
}

}  // namespace
}  // namespace zmk
