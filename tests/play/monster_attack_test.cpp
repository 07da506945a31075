// Every attack a monster makes: the strike by its reach, the poison and cloud strikes, and the
// shot of each range kind with the set-up its projectile gets.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/monsters/projectiles.h"
#include "play/objects/weapons/arrow.h"
#include "monster_play.h"

namespace zmk {
namespace {

using fixtures::arena;

// Each test gets a fresh arena through its base. Tests that walk a table build another one per
// row, so strikes, poisons and templates from one row never count in the next.
struct MonsterStrikes : ::testing::Test, arena {};

TEST_F(MonsterStrikes, AStrikeStartsByItsReachAndLandsWithTheMonstersCause) {
  struct reachCase {
    int attackmethod, facing;
    bool strikes;
  };
  // The player stands to the right (direction 3) of the monster.
  for (reachCase c : {reachCase{meleeReach::anySide, dir::left, true},
                      {meleeReach::notBehind, dir::up, true},
                      {meleeReach::notBehind, dir::left, false},
                      {meleeReach::ahead, dir::right, true},
                      {meleeReach::ahead, dir::up, false},
                      {meleeReach::none, dir::right, false}}) {
    arena t;
    t.kind.objectID = 1;
    t.kind.attackmethod = c.attackmethod;
    t.play.playerAtX = 3, t.play.playerAtY = 2;
    monsterController& m = t.place(2, 2, c.facing);
    // Asking also starts the attack: after a true answer the strike is found in the play's list
    // once 0.4 s have run, and after a false one the list must stay empty.
    EXPECT_EQ(m.IsPlayerNearAttack(), c.strikes) << c.attackmethod << " facing " << c.facing;
    t.run(0.4f);
    if (!c.strikes) {
      EXPECT_TRUE(t.play.strikes.empty());
      continue;
    }
    EXPECT_EQ(m.direction, dir::right) << "it turns to the player";
    ASSERT_EQ(t.play.strikes.size(), 1u);
    // The 270 degrees are the facing right, 3 x 90, so the strike is aimed by the direction after
    // the turn, even in the row placed facing left.
    EXPECT_EQ(t.play.strikes[0], (std::tuple<int, float, int>{7, 270.f, 101}));
  }
}

// The hit is judged when the blow lands, not when it starts. The player is one cell away as the
// attack begins and three cells away before any time passes, so no strike is recorded, yet the
// poison still arrives.
TEST_F(MonsterStrikes, AStrikeMissesAPlayerWhoSteppedAwayButItsPoisonStillComes) {
  kind.objectID = kind::poison21;
  kind.attackmethod = meleeReach::anySide;
  play.playerAtX = 3, play.playerAtY = 2;
  monsterController& m = place(2, 2, dir::right);
  ASSERT_TRUE(m.IsPlayerNearAttack());
  play.playerAtX = 5;
  run(0.4f);
  EXPECT_TRUE(play.strikes.empty());
  // One strike must be enough to poison here. Giving this kind odds like those in the next test
  // would make this line fail by chance.
  EXPECT_EQ(play.poisons, std::vector<float>{12.f});
  run(0.4f);
  EXPECT_FALSE(m.nowAction) << "the recovery ended";
}

// The odds are measured over 600 strikes a row, with 600 x 0.06 = 36 allowed either way. One in 4
// should give 150 poisons, so 114 to 186 pass; one in 12 gives 50, so 14 to 86 pass.
TEST_F(MonsterStrikes, PoisonComesAtEachKindsOwnOdds) {
  struct oddsCase {
    int objectID, in;
    float seconds;
  };
  for (oddsCase c : {oddsCase{kind::poison13, 4, 12.f},
                     {kind::poison19, 12, 8.f},
                     {kind::poison20, 3, 20.f},
                     {kind::poison29, 3, 40.f},
                     {1, 0, 0.f}}) {
    arena t;
    t.kind.objectID = c.objectID;
    t.kind.attackmethod = meleeReach::anySide;
    t.kind.attackWaitAfter = 0.01f;
    t.play.playerAtX = 3, t.play.playerAtY = 2;
    monsterController& m = t.place(2, 2, dir::right);
    constexpr int strikes = 600;
    for (int i = 0; i < strikes; ++i) {
      ASSERT_TRUE(m.IsPlayerNearAttack());
      t.run(0.34f);
    }
    // Zero marks a row that expects no poison and must not reach the division.
    size_t expected = c.in ? strikes / c.in : 0;
    EXPECT_NEAR(static_cast<double>(t.play.poisons.size()), static_cast<double>(expected), strikes * 0.06)
        << c.objectID;
    // This also tightens the row without poison: the tolerance alone would let 36 through, but one
    // that lasts any time at all fails here.
    for (float s : t.play.poisons) EXPECT_EQ(s, c.seconds) << c.objectID;
  }
}

TEST_F(MonsterStrikes, SmokeAndFireKindsLeaveACloudOnTheCellInsteadOfStriking) {
  for (int objectID : {kind::smoke, kind::fireCloud}) {
    arena t;
    t.kind.objectID = objectID;
    t.kind.attackmethod = meleeReach::anySide;
    t.play.playerAtX = 2, t.play.playerAtY = 3;
    monsterController& m = t.place(2, 2, dir::down);
    ASSERT_TRUE(m.IsPlayerNearAttack());
    t.run(0.4f);
    EXPECT_TRUE(t.play.strikes.empty()) << objectID;
    std::string path = objectID == kind::smoke ? "effects/smokeEffect" : "effects/fireEffect";
    engine::Object* cloud = t.made(path);
    ASSERT_NE(cloud, nullptr) << objectID;
    // Cells are 1.6 wide and y grows toward negative z, so the cell (2, 3) lies at x = 2 x 1.6 =
    // 3.2 and z = -3 x 1.6 = -4.8.
    EXPECT_NEAR(glm::distance(cloud->position(), engine::Vec3{3.2f, 0.1f, -4.8f}), 0.f, 1e-4f) << "on the cell below";
    ASSERT_NE(cloud->get<smokeAttack>(), nullptr);
    EXPECT_EQ(cloud->get<smokeAttack>()->damage, 7);
  }
}

TEST_F(MonsterStrikes, EachRangeKindShootsItsOwnProjectileAlongItsFacing) {
  struct shotCase {
    int objectID;
    std::string_view path;
  };
  for (shotCase c : {shotCase{kind::ripple, "effects/ripple"},
                     {kind::archer, "effects/arrow"},
                     {kind::fireMage, "magic/firemagic"},
                     {kind::stoneThrower, "effects/stoneball"},
                     {kind::gunner, "effects/bullet"},
                     {kind::iceMage, ""},
                     {kind::archer2, ""}}) {
    arena t;
    t.kind.objectID = c.objectID;
    t.kind.attackRange = 5;
    t.play.playerAtX = 5, t.play.playerAtY = 2;
    // It is placed facing up so that the check for right proves the turn. The player is four cells
    // along the same row, inside the range of 5.
    monsterController& m = t.place(1, 2, dir::up);
    ASSERT_TRUE(m.IsPlayrInRange()) << c.objectID;
    EXPECT_EQ(m.direction, dir::right);
    t.run(0.32f);
    if (c.path.empty()) {
      EXPECT_EQ(t.templates->made.size(), 1u) << c.objectID << ": only the blood decal; it shoots nothing";
      continue;
    }
    engine::Object* shot = t.made(c.path);
    ASSERT_NE(shot, nullptr) << c.objectID;
    switch (c.objectID) {
      case kind::ripple:
        ASSERT_NE(shot->get<ripple>(), nullptr);
        EXPECT_EQ(shot->get<ripple>()->moveDir, (engine::Vec3{0.15f, 0.f, 0.f}));
        EXPECT_NEAR(shot->position().y, 0.7f, 1e-4f);
        break;
      case kind::archer: {
        auto* a = shot->get<itemArrow>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->damage, 10) << "its lowest strike and half again";
        EXPECT_TRUE(a->isMonsters);
        // 3 x 90 + 180 is 450, which is 90 after a full turn.
        EXPECT_EQ(a->direction, 90);
        break;
      }
      case kind::fireMage:
        EXPECT_EQ(shot->parent(), &m.object()) << "it breathes from the mage";
        EXPECT_NEAR(shot->position().y, 0.85f, 1e-4f);
        EXPECT_NEAR(glm::dot(shot->forward(), engine::Vec3{1.f, 0.f, 0.f}), 1.f, 0.01f)
            << "its +z turned to 3 x 90 + 180 degrees in the world, whatever the mage's own turn";
        break;
      default: {
        auto* s = shot->get<stoneBallEvent>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->damage, 100);
        EXPECT_TRUE(s->isMonsters);
        EXPECT_EQ(s->direction, 90);
        EXPECT_NEAR(shot->position().y, 0.6f, 1e-4f);
      }
    }
  }
}

TEST_F(MonsterStrikes, AFleeingMonsterThatPutsFlightFirstDoesNotShoot) {
  for (int objectID : {kind::ripple, kind::archer}) {
    arena t;
    t.kind.objectID = objectID;
    t.kind.attackRange = 5;
    t.play.playerAtX = 4, t.play.playerAtY = 2;
    monsterController& m = t.place(1, 2, dir::right);
    // Both rows share the range, the distance of three cells and this flight direction, so the
    // kind alone decides the answer.
    m.flight.runFromPlayer = dir::right;
    // The ripple kind puts flight first; the archer shoots while it flees.
    EXPECT_EQ(m.IsPlayrInRange(), objectID == kind::archer) << objectID;
  }
}

}  // namespace
}  // namespace zmk
