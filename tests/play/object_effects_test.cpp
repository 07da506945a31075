// Flying chips reach their counter and go; effects remove themselves when they are done.
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/render/components.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "play/objects/effects/effects.h"
#include "object_field.h"

namespace zmk {
namespace {

TEST(flyingChips, aCoinReachesItsCornerWithinASecondAndGoesWithoutASound) {
  struct flight {
    int landscape;
    // Measured from the middle of the screen: 540 by 960 would give (375 - 270, 480 - 116) = (105,
    // 364).
    engine::Vec3 end;
  };
  // The gold counter hangs from the top left in both layouts.
  for (flight f : {flight{0, {375 - GM::ScreenWidth / 2, GM::ScreenHeight / 2 - 116, 0.f}},
                   flight{1, {375 - GM::ScreenWidth / 2, GM::ScreenHeight / 2 - 116, 0.f}}}) {
    SCOPED_TRACE(f.landscape);
    // A global the chip's target may depend on, so it is set before the chip is initialized and
    // put back to 0 after the loop for later tests.
    GM::Landscape = f.landscape;
    fixtures::world w;
    engine::Object& chip = w.scene.create("chip");
    chip.add<drainAnime>().initialize(2);
    engine::Handle<engine::Object> h(&chip);
    engine::Vec3 last{0.f};
    int frames = 0;
    // The handle is tested before the chip is touched, as the chip destroys itself in flight. The
    // cap of 120 frames, 2 s, ends the loop if it never does.
    for (; frames < 120 && h; ++frames) {
      last = chip.local().position;
      w.scene.frame(engine::Time::frameSeconds);
    }
    EXPECT_GE(frames, 48);  // 0.8 s
    EXPECT_LE(frames, 62);  // 1 s, and the frame that removes it
    EXPECT_FALSE(h);
    // The position was read before the final frame, so it is near the corner, not on it.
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
  // Twice the time a known kind needs to fly and vanish.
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
  // No steady stream, just five particles at the start. The burst is over after about 0.1 + 0.3 =
  // 0.4 s.
  p.rate = 0, p.burstOnStart = 5, p.duration = 0.1f, p.lifetime = 0.3f;
  burst.add<DestroyParticle>();
  engine::Handle<engine::Object> a(&animated), t(&timed), b(&burst);
  w.run(0.2f);
  EXPECT_TRUE(b);
  // At 0.7 s the timed one (0.6) and the burst (0.4) are gone, while the animated one still has
  // 0.3 s to play.
  w.run(0.5f);
  EXPECT_TRUE(a);
  EXPECT_FALSE(t);
  EXPECT_FALSE(b);
  w.run(0.4f);
  EXPECT_FALSE(a);
}

TEST(flyingChips, anExperienceDropStartsWhereTheCameraSeesTheMonster) {
  GM::Landscape = 0;
  fixtures::world w;
  engine::Object& eye = w.scene.create("camera");
  eye.addTag("MainCamera");
  eye.local().position = {0.f, 10.f, 0.f};
  // The monster stands at the origin, right under the camera, so it projects to the middle of the
  // view and the chip's start must be close to (0, 0).
  eye.setEuler({90.f, 0.f, 0.f});  // looking straight down
  eye.add<engine::Camera>();
  engine::Object& canvas = w.scene.create("canvas");
  canvas.add<engine::ui::Canvas>();
  engine::Object& panel = w.scene.create("damagePanel", &canvas);
  engine::Object& chip = w.scene.create("chip", &panel);
  drainAnime& d = chip.add<drainAnime>();
  d.initSet();
  // The chip has just the panel and the canvas above it. The member is static, so it is read
  // without an instance.
  EXPECT_FALSE(drainAnime::parentRectTrans) << "nothing stands three levels above this chip";
  engine::Object& monster = w.scene.create("monster");
  d.setPositionBlood(monster);
  EXPECT_NEAR(d.localPos.x, 0.f, 1.f) << "a monster in the middle of the view starts in the middle";
  EXPECT_NEAR(d.localPos.y, 0.f, 1.f);
  EXPECT_EQ(chip.local().position, d.localPos);
  // The flight takes up to 1 s, so the chip has removed itself by now.
  w.run(1.1f);
  EXPECT_EQ(w.scene.find("chip"), nullptr) << "it flew to the counter and went";
}

TEST(flyingChips, initSetRecordsTheLayerThreeLevelsUp) {
  fixtures::world w;
  engine::Object& layer = w.scene.create("layer");
  engine::Object& a = w.scene.create("a", &layer);
  engine::Object& b = w.scene.create("b", &a);
  engine::Object& chip = w.scene.create("chip", &b);
  chip.add<drainAnime>().initSet();
  // One level up is b, two is a, three is layer.
  EXPECT_EQ(drainAnime::parentRectTrans.get(), &layer);
  EXPECT_FALSE(drainAnime::uiCamera) << "an overlay has no camera";
}

TEST(smallEffects, aMistHoldsFadesHidesAndDriftsWithoutEnd) {
  // Globals again: the mist scales by height over width, here 960 / 540, about 1.78.
  GM::ScreenWidth = 540.f, GM::ScreenHeight = 960.f;
  fixtures::world w;
  engine::Object& o = w.scene.create("mist");
  engine::Object& picture = w.scene.create("m", &o);
  mist& m = o.add<mist>();
  // Set before initialize(), which picks the starting place.
  m.xdiff = 300.f;
  m.initialize();
  auto* group = o.get<engine::ui::Group>();
  ASSERT_NE(group, nullptr);
  EXPECT_NEAR(o.local().scale.x, 960.f / 540.f, 1e-4f);
  float start = m.x;
  EXPECT_LE(start, 0.f);
  EXPECT_GE(start, -800.f);
  w.run(1.9f);
  EXPECT_EQ(group->alpha(), 1.f) << "it holds for 2 s";
  EXPECT_LE(picture.local().position.x, 0.f);
  EXPECT_GT(picture.local().position.x, -960.f) << "the picture repeats every 960 units";
  // Now 3.5 s in, 1.5 s after the hold ended, and about half faded. The next run reaches 5.1 s,
  // when it must be hidden.
  w.run(1.6f);
  EXPECT_GT(group->alpha(), 0.3f);
  EXPECT_LT(group->alpha(), 0.7f) << "half way through its fade";
  w.run(1.6f);
  EXPECT_FALSE(o.activeSelf()) << "hidden at the end";
  m.initialize();
  EXPECT_TRUE(o.activeSelf()) << "and it can start again";
  EXPECT_EQ(group->alpha(), 1.f);
}

TEST(smallEffects, waterRipplesRunSidewaysAndStartAgain) {
  fixtures::world w;
  engine::Object& o = w.scene.create("water");
  auto& model = o.add<engine::Model>();
  model.water = true;
  o.add<m12water>();
  w.run(6.f);
  // 0.03 in 6 s is 0.005 a second, so 12.6 s gives 0.063, the highest shift allowed below.
  EXPECT_NEAR(model.shift.x, 0.03f, 0.002f);
  float highest = 0.f;
  // Eight more seconds make 14 s in all, past the restart at 12.6 s. The shift should then be
  // about 1.4 * 0.005 = 0.007. Each frame is sampled to catch the peak.
  for (int i = 0; i < 60 * 8; ++i) {
    w.scene.frame(engine::Time::frameSeconds);
    highest = std::max(highest, model.shift.x);
  }
  EXPECT_LT(model.shift.x, 0.03f) << "it went back to 0 after 12.6 s";
  EXPECT_LE(highest, 0.0631f);
}

TEST(smallEffects, anAlertMarkFollowsItsMonsterAndGoesByItselfOrWhenTold) {
  for (bool told : {false, true}) {
    fixtures::world w;
    engine::Object& monster = w.scene.create("mon");
    engine::Object& mark = w.scene.create("mark");
    mark.add<worldspaceUI>();
    mark.send("initialize", engine::Handle<engine::Object>(&monster));
    // The monster moves after the mark was set up, so a mark that had just copied the first
    // position would fail.
    monster.setPosition({3.f, 0.f, -2.f});
    w.run(0.3f);
    EXPECT_NEAR(glm::distance(mark.position(), engine::Vec3{3.f, 1.1f, -2.f}), 0.f, 1e-4f) << "over its head";
    if (told) mark.send("DestroyMe");
    // Told to go, the mark has 0.05 s to vanish. Left alone, it gets 0.9 s in all to end by
    // itself.
    w.run(told ? 0.05f : 0.6f);
    EXPECT_EQ(w.scene.find("mark"), nullptr) << told;
  }
}

TEST(smallEffects, theGoalsBalloonFloatsOverItsStairsForGood) {
  fixtures::world w;
  engine::Object& stairs = w.scene.create("stairs");
  stairs.setPosition({4.8f, 0.f, -3.2f});
  engine::Object& balloon = w.scene.create("balloon");
  balloon.add<worldspaceUI>();
  // This message, unlike initialize, gives a mark without an end: it is still there after 2 s, 2.1
  // above the stairs.
  balloon.send("initializeObj", engine::Handle<engine::Object>(&stairs));
  w.run(2.f);
  ASSERT_EQ(w.scene.find("balloon"), &balloon);
  EXPECT_NEAR(glm::distance(balloon.position(), engine::Vec3{4.8f, 2.1f, -3.2f}), 0.f, 1e-4f);
}

// Counts the particle hits its object takes, by the hitting object's name.
struct hitCounter : engine::Component {
  // Names are kept with repeats, because the number of hits matters as well as their source.
  std::vector<std::string> from;
  void onParticleHit(engine::Object& source) override { from.push_back(source.name()); }
};

TEST(smallEffects, hurtingParticlesReportEachColliderOncePerParticle) {
  fixtures::world w;
  engine::Object& target = w.scene.create("target");
  target.local().position = {0.f, 2.f, 0.f};
  target.add<engine::Collider>().size = engine::Vec3{3.f, 1.f, 3.f};
  auto& hits = target.add<hitCounter>();
  engine::Object& breath = w.scene.create("firemagic");
  auto& p = breath.add<engine::Particles>();
  // Without any spread or gravity the five fly alike. At 4 units a second they need about 0.25 s,
  // some 15 frames, to cross a target one unit high, so counting per frame would give far more
  // than five hits.
  p.rate = 0.f, p.burstOnStart = 5, p.duration = 0.05f, p.speed = 4.f, p.speedSpread = 0.f, p.spread = 0.f;
  p.gravity = engine::Vec3{0.f};
  p.lifetime = 2.f, p.lifetimeSpread = 0.f;
  breath.add<hurtingParticles>();
  w.run(1.5f);  // they fly up through the target and on
  EXPECT_EQ(hits.from, std::vector<std::string>(5, "firemagic"));
}

}  // namespace
}  // namespace zmk
