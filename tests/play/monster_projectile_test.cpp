/*
 * Drives stones, ripples, clouds, ice walls, fireballs and thunder through a bare scene and checks
 * whom they hurt, by how much and when they vanish. Targets are tagged objects whose listener
 * records the messages sent to them, so a hit is read as a message name with its damage. Time
 * passes only through scene.frame, called once for a single step or through run for a span. The
 * cloud's damage formula and the crumbling of tiles are called directly, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/projectiles.h"
#include "monster_play.h"

namespace zmk {
namespace {

constexpr float frame = engine::Time::frameSeconds;

// Remembers the messages its object receives.
struct listener : engine::Component {
  // One entry per message, in order of arrival. A message without an int payload is stored as 0.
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
  // One int carries both the thrower's side and the heading: fromMonster is added to the
  // direction, and dir::right comes back out as 90.
  stone.setFromMonster(fromMonster + dir::right);
  EXPECT_EQ(stone.direction, 90);
  EXPECT_EQ(stone.damage, 100);
  // The stone is given no position, so it starts at the origin inside its thrower and overlaps it
  // from the first frame.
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
  // The player's own stone must go first: both rounds share one listener, whose count is expected
  // to stay 0 and then reach 1.
  for (bool players : {true, false}) {
    engine::Object& ball = scene.create("stone");
    ball.add<engine::Collider>().size = engine::Vec3(0.4f);
    auto& stone = ball.add<stoneBallEvent>();
    stone.initialize(fromMonster + dir::down);
    // Setting a damage is the only difference between the two rounds, and it is what makes the
    // stone count as a monster's.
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
  // The millisecond taken off keeps rounding in the summed time from adding an eleventh frame: ten
  // steps of 0.15 give 1.5.
  run(10 * frame - 0.001f);
  EXPECT_NEAR(o.local().position.z, 1.5f, 1e-4f);
  run(2.f);
  EXPECT_EQ(scene.find("ripple"), nullptr);
}

TEST_F(MonsterProjectiles, ACloudHurtsLessWithDistanceAndNeverBelowNothing) {
  struct cloudCase {
    float distance;
    // The loss is 15 percent per unit of distance: at 1 the damage is 20 * 0.85 = 17. It reaches
    // zero near 6.67, so 6.6 and 6.7 lie on either side, and 20 would give -40 without the floor.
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
  // The player appears inside the cloud only after 0.5 s, so an empty list means that overlap
  // alone no longer hurts.
  listener& late = thing(tag::player, {0.f, 0.f, 0.f});
  run(0.1f);
  EXPECT_TRUE(late.heard.empty());
  run(1.f);
  EXPECT_EQ(scene.find("cloud"), nullptr);
}

TEST_F(MonsterProjectiles, TheEnemyIceWallHurtsAtEveryTouchAndCollapses) {
  listener& player = thing(tag::player, {0.f, 0.f, 0.f});
  engine::Object& wall = scene.create("wall");
  wall.add<engine::Collider>();
  engine::Object& ice = scene.create("icewall", &wall);
  wall.add<icewallEnemy>().initialize(9);
  run(0.3f);
  EXPECT_GE(ice.local().scale.x, 3.f);
  ASSERT_EQ(player.heard.size(), 1u);
  EXPECT_EQ(player.heard[0], (std::pair<std::string, int>{"attackedFromMonster", 9}));
  // Leaving for a moment ends the contact. Staying inside for the first 0.3 s gave a single
  // message, so only a new touch can bring the second.
  player.object().setPosition({5.f, 0.f, 0.f});
  run(0.1f);
  player.object().setPosition({0.f, 0.f, 0.f});
  run(0.1f);
  EXPECT_EQ(player.heard.size(), 2u) << "a second touch hurts again";
  run(3.f);
  EXPECT_EQ(scene.find("wall"), nullptr);
}

TEST_F(MonsterProjectiles, ABossFireballBurstsOnThePlayerOrAWallAndPassesTheRest) {
  struct burstCase {
    std::string_view tag;
    bool bursts, hurts;
  };
  for (burstCase c : {burstCase{tag::player, true, true},
                      {tag::mapchips, true, false},
                      {tag::event, true, false},
                      {tag::monster, false, false},
                      {tag::box, false, false}}) {
    // A fresh scene for each tag keeps an earlier target or an unburst ball from meeting this one.
    engine::Scene s;
    engine::Object& o = s.create(std::string(c.tag));
    o.addTag(std::string(c.tag));
    o.add<engine::Collider>();
    listener& heard = o.add<listener>();
    engine::Object& ball = s.create("boss");
    ball.add<engine::Collider>();
    ball.add<bossFireball>();
    s.frame(frame);
    EXPECT_EQ(s.find("boss") == nullptr, c.bursts) << c.tag;
    EXPECT_EQ(heard.heard.size(), c.hurts ? 1u : 0u) << c.tag;
    if (c.hurts) {
      EXPECT_GE(heard.heard[0].second, 15);
      EXPECT_LE(heard.heard[0].second, 29);
    }
  }
}

TEST_F(MonsterProjectiles, AThunderStrikeHurtsFromTwentyFiveToThirtyFourAndGoes) {
  std::vector<int> dealt;
  for (int i = 0; i < 60; ++i) {
    engine::Scene s;
    engine::Object& p = s.create("player");
    p.addTag(std::string(tag::player));
    p.add<engine::Collider>();
    listener& heard = p.add<listener>();
    // Fixed seeds make the 60 draws the same on every run, so the exact minimum and maximum below
    // are repeatable.
    s.random().seed(static_cast<uint64_t>(i));
    engine::Object& bolt = s.create("thunder");
    bolt.add<engine::Collider>();
    bolt.add<thunder>();
    s.frame(frame);
    ASSERT_EQ(heard.heard.size(), 1u);
    dealt.push_back(heard.heard[0].second);
  }
  EXPECT_EQ(*std::min_element(dealt.begin(), dealt.end()), 25);
  EXPECT_EQ(*std::max_element(dealt.begin(), dealt.end()), 34);
  // This bolt has no collider and serves only to time its life, which ends between 0.5 and 0.7 s.
  engine::Object& bolt = scene.create("thunder");
  bolt.add<thunder>();
  run(0.5f);
  EXPECT_NE(scene.find("thunder"), nullptr);
  run(0.2f);
  EXPECT_EQ(scene.find("thunder"), nullptr);
}

TEST_F(MonsterProjectiles, ThunderCrumblesATileIntoAPitOnlyWhereItMay) {
  struct chipCase {
    int x, y, chip;
    bool mayBreak;
  };
  fixtures::playAround play;
  // playAround leaves mapchip empty, so it needs its 36 cells before anything indexes it.
  play.grids.mapchip.assign(36, 5);
  play.playerAtX = 4, play.playerAtY = 4;
  engine::Object& bolt = scene.create("thunder");
  thunder& t = bolt.add<thunder>();
  int breaks = 0;
  // The refusals are column 0, row 0, a chip argument of 6, and the cell (4, 4) where the player
  // stands.
  for (chipCase c : {chipCase{2, 3, 5, true},
                     {5, 5, 5, true},  // the last row and column may go
                     {0, 3, 5, false},
                     {3, 0, 5, false},
                     {2, 3, 6, false},
                     {4, 4, 5, false}}) {
    // A crumbled tile leaves a pit that can't be walked on, so the map is restored before the next
    // case.
    play.grids.mapchip.assign(36, 5);
    play.grids.pitfall.assign(36, false);
    play.grids.walkable.assign(36, true);
    int xy = c.x + c.y * 6, broke = 0;
    for (int i = 0; i < 300; ++i) {
      // Puts the tile back after a crumble, so that each of the 300 tries starts from an unbroken
      // chip.
      play.grids.mapchip[xy] = 5;
      t.breakMapChip(c.x, c.y, c.chip, play);
      if (play.grids.mapchip[xy] == 0) {
        ++broke, ++breaks;
        EXPECT_TRUE(play.grids.pitfall[xy]);
        EXPECT_FALSE(play.grids.walkable[xy]);
      }
    }
    if (c.mayBreak) {
      // One in three of 300 tries is 100, with a standard deviation near 8, so 70 and 130 leave
      // room for chance.
      EXPECT_GT(broke, 70) << c.x << "," << c.y << ": about one in three";
      EXPECT_LT(broke, 130) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(broke, 0) << c.x << "," << c.y;
    }
  }
  EXPECT_EQ(play.sounds, std::vector<int>(static_cast<size_t>(breaks), 14)) << "each crumble sounds once";
}

}  // namespace
}  // namespace zmk
