/*
 * Follows a monster from the killing blow to the end of its pay-out. Tests place a monster wired
 * to a play that counts what it receives, strike it and step the scene, because death is spread
 * over frames: an ordinary kill frees the cell at once, while score, drops and flag come later.
 * Counts of exactly one after repeated blows or an early destruction show that nothing is paid
 * twice or lost. The last test uses the same fixture for the fading of the invisible kind.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/monsterController.h"
#include "monster_play.h"

namespace zmk {
namespace {

using fixtures::playAround;

constexpr float frame = engine::Time::frameSeconds;

struct MonsterDeath : ::testing::Test {
  engine::Scene scene;
  playAround play;
  monsterLibrary kind;
  engine::Object* parent = nullptr;

  MonsterDeath() {
    kind.objectID = 1;
    kind.maxhp = 30;
    kind.blood = 5;
    kind.score = 10;
    kind.interval = 100.f;  // no decisions while the test looks
    kind.moveSpeed = 0.5f;
  }
  // Body and collider are in place before initialize runs. Each call overwrites parent, so
  // destroying parent removes the latest monster. Tests fill in kind before calling this.
  monsterController& place(int x, int y, int flag = 0, int held = 0) {
    parent = &scene.create("monster");
    parent->addTag(std::string(tag::monster));
    engine::Object& o = scene.create("mon", parent);
    scene.create("body", &o);
    o.add<engine::Collider>();
    auto& m = monsterController::on(o);
    m.initialize(play, kind, x, y, flag, held, 0, 0, 0);
    return m;
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += frame) scene.frame(frame);
  }
};

TEST_F(MonsterDeath, AKillingBlowPaysOnceAndRaisesTheFlagWhenTheSquashEnds) {
  monsterController& m = place(2, 2, 7);
  // The grid is six cells wide, so (2, 2) is entry 2 + 2 x 6 = 14. It holds the monster's number,
  // 0 here, or -1 when empty.
  EXPECT_EQ(play.grids.monsterXY[2 + 2 * 6], 0);
  EXPECT_FALSE(m.attackedFromPlayer(12)) << "a first hit leaves it standing";
  EXPECT_EQ(m.hp, 18);
  EXPECT_TRUE(m.attackedFromPlayer(100));
  EXPECT_EQ(play.grids.monsterXY[2 + 2 * 6], -1) << "the cell is free at once";
  EXPECT_EQ(play.dying, 1);
  EXPECT_FALSE(m.object().get<engine::Collider>()->enabled()) << "a dying monster is touched no more";
  EXPECT_EQ(play.flags[7], 0) << "the flag waits for the squash";
  // Later blows, a flame and a crushing block find it dying.
  EXPECT_FALSE(m.attackedFromPlayer(100));
  m.meltDie();
  m.attackedFromPlayerToDeath();
  run(1.f);
  EXPECT_EQ(play.experience, 1);
  EXPECT_EQ(play.scores, 1);
  EXPECT_LE(play.hearts + play.coins, 1) << "a heart or gold, at most once";
  EXPECT_EQ(play.flags[7], 1);
  EXPECT_EQ(play.defeatedCount, 1);
  EXPECT_EQ(play.saved, 1);
  EXPECT_EQ(play.dying, 0);
  EXPECT_TRUE(m.deathPayout().finished());
  EXPECT_FALSE(m.object().activeSelf());
}

TEST_F(MonsterDeath, AMeltedMonsterPaysOnce) {
  kind.objectID = kind::snowman;
  monsterController& m = place(1, 1, 3);
  // A burning arrow of 10 takes all 30 hit points from the snowman, so the fireball and the melt
  // that follow meet a monster already dying.
  m.attackedFromPlayerArrow(10, true);
  EXPECT_EQ(m.hp, 0);
  m.attackedFromFireball(20);
  m.meltDie();
  run(1.f);
  EXPECT_EQ(play.scores, 1);
  EXPECT_EQ(play.experience, 1);
  EXPECT_EQ(play.flags[3], 1);
  EXPECT_EQ(play.defeatedCount, 1);
}

TEST_F(MonsterDeath, APayOutIsFinishedWhenTheObjectGoesFirst) {
  monsterController& m = place(3, 3, 4, heldItem::key);
  m.attackedFromPlayer(100);
  scene.frame(frame);  // one step of the pay-out has run
  EXPECT_EQ(play.experience, 1);
  EXPECT_EQ(play.scores, 0);
  // The pay-out is half done: experience is paid, score and key are still owed. Destroying the
  // parent takes the monster with it, and the rest must be settled rather than lost.
  parent->destroy();
  scene.frame(frame);
  EXPECT_EQ(play.scores, 1);
  EXPECT_EQ(play.items, 1) << "the key drops";
  EXPECT_EQ(play.flags[4], 1);
  EXPECT_EQ(play.defeatedCount, 1);
  EXPECT_EQ(play.dying, 0);
}

TEST_F(MonsterDeath, ADyingRaftRiderMarksNoMoreCells) {
  kind.objectID = kind::longFuse;  // it holds its cell through the fuse
  monsterController& m = place(1, 1);
  engine::Object& raft = scene.create("raft");
  raft.setPosition({1.6f, 0.f, -1.6f});
  m.initOnRaft(raft);
  EXPECT_TRUE(m.attackedFromPlayer(100));
  // 3.2 / 1.6 = 2, so the raft is now in the cell (2, 1), where a living rider would move its
  // mark.
  raft.setPosition({3.2f, 0.f, -1.6f});
  run(0.2f);
  EXPECT_EQ(play.grids.monsterXY[2 + 1 * 6], -1) << "the raft's new cell";
  EXPECT_EQ(play.grids.monsterXY[1 + 1 * 6], 0) << "the fuse still holds its cell";
  run(3.f);
  EXPECT_EQ(play.grids.monsterXY[1 + 1 * 6], -1);
  EXPECT_EQ(play.raftItems, std::vector<int>{0});
  EXPECT_EQ(play.scores, 1);
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

TEST_F(MonsterDeath, TheInvisibleKindVanishesAgainAfterEveryAttack) {
  kind.objectID = 30;
  kind.movetype = moveType::invisible;
  kind.attackWaitBefore = 0.2f;
  kind.attackWaitAfter = 0.2f;
  monsterController& m = place(2, 2);
  EXPECT_TRUE(m.vanishing);
  for (int round = 0; round < 2; ++round) {
    m.vanishing = false;  // shown, as after its fade-in
    m.rangeAttack();
    run(0.5f);
    // After 0.5 s both waits of 0.2 s are over and the mark is set; it is gone by 2.0 s, and the
    // monster has vanished by 3.6 s. The second round shows that the first leaves nothing behind
    // that blocks a repeat.
    EXPECT_TRUE(m.wizNowDisappera) << round;
    run(1.5f);
    EXPECT_FALSE(m.wizNowDisappera) << round;
    run(1.6f);
    EXPECT_TRUE(m.vanishing) << round;
  }
  // Shown again before the fade could begin: the mark is cleared all the same.
  m.vanishing = false;
  m.rangeAttack();
  run(0.5f);
  m.vanishing = true;
  run(1.6f);
  EXPECT_FALSE(m.wizNowDisappera);
}

}  // namespace
}  // namespace zmk
