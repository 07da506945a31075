#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/projectiles.h"

namespace zmk {
namespace {

constexpr float frame = engine::Time::frameSeconds;

// Remembers the messages its object receives.
struct listener : engine::Component {
  std::vector<std::pair<std::string, int>> heard;
  bool receive(std::string_view name, const engine::MessageArg& arg) override {
    const int* v = std::get_if<int>(&arg);
    heard.emplace_back(std::string(name), v ? *v : 0);
    return true;
  }
};

struct MonsterProjectiles : ::testing::Test {
  engine::Scene scene;
  listener& thing(std::string_view tagName, engine::Vec3 at) {
    engine::Object& o = scene.create(std::string(tagName));
    o.addTag(std::string(tagName));
    o.setPosition(at);
    o.add<engine::Collider>().size = engine::Vec3(1.2f);
    return o.add<listener>();
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += frame) scene.frame(frame);
  }
};

TEST_F(MonsterProjectiles, AThrownStoneSparesItsThrowerAndBreaksTheIceItMeets) {
  listener& thrower = thing(tag::monster, {0.f, 0.f, 0.f});
  listener& ice = thing(tag::icebox, {4.8f, 0.f, 0.f});
  engine::Object& ball = scene.create("stone");
  ball.add<engine::Collider>().size = engine::Vec3(0.4f);
  auto& stone = ball.add<stoneBallEvent>();
  stone.setFromMonster(fromMonster + dir::right);
  EXPECT_EQ(stone.direction, 90);
  EXPECT_EQ(stone.damage, 100);
  scene.frame(frame);
  EXPECT_TRUE(stone.active) << "its thrower's collider is ignored at first";
  run(0.5f);
  EXPECT_TRUE(thrower.heard.empty());
  ASSERT_EQ(ice.heard.size(), 1u);
  EXPECT_EQ(ice.heard[0], (std::pair<std::string, int>{"broke", -1}));
  EXPECT_EQ(scene.find("stone"), nullptr) << "it crumbled";
}

TEST_F(MonsterProjectiles, ThePlayersOwnStonePassesThePlayerAndAMonstersStoneHitsIt) {
  listener& player = thing(tag::player, {0.f, 0.f, -3.2f});
  for (bool players : {true, false}) {
    engine::Object& ball = scene.create("stone");
    ball.add<engine::Collider>().size = engine::Vec3(0.4f);
    auto& stone = ball.add<stoneBallEvent>();
    stone.initialize(fromMonster + dir::down);
    if (!players) stone.setDamege(30);
    run(0.4f);
    EXPECT_EQ(player.heard.size(), players ? 0u : 1u);
  }
  EXPECT_EQ(player.heard.back(), (std::pair<std::string, int>{"attackedFromMonster", 30}));
}

TEST_F(MonsterProjectiles, ARippleStepsAFixedLengthAFrameAndGoesAfterItsTime) {
  engine::Object& o = scene.create("ripple");
  auto& r = o.add<ripple>();
  r.initialize(dir::up, 0.15f);
  run(10 * frame - 0.001f);
  EXPECT_NEAR(o.local().position.z, 1.5f, 1e-4f);
  run(2.f);
  EXPECT_EQ(scene.find("ripple"), nullptr);
}

TEST_F(MonsterProjectiles, ACloudHurtsLessWithDistanceAndNeverBelowNothing) {
  struct cloudCase {
    float distance;
    int dealt;
  };
  // In single precision 1 - 0.15 * 3 falls just short of 0.55, so 20 becomes 10, not 11.
  for (cloudCase c : {cloudCase{0.f, 20}, {1.f, 17}, {3.f, 10}, {6.6f, 0}, {6.7f, 0}, {20.f, 0}})
    EXPECT_EQ(smokeAttack::damageAt(20, c.distance), c.dealt) << c.distance;
}

TEST_F(MonsterProjectiles, ACloudHurtsOnlyInItsFirstMoments) {
  engine::Object& o = scene.create("cloud");
  o.add<engine::Collider>().size = engine::Vec3(1.4f);
  o.add<smokeAttack>().initialize(12);
  run(0.5f);
  listener& late = thing(tag::player, {0.f, 0.f, 0.f});
  run(0.1f);
  EXPECT_TRUE(late.heard.empty());
  run(1.f);
  EXPECT_EQ(scene.find("cloud"), nullptr);
}

}  // namespace
}  // namespace zmk
