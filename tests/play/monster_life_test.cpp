// A monster's life on the grid: sleeping and rising, steps with the floor switches they press,
// the raft that carries it into a closed door, the fuse of the exploding kinds, and the talking
// character that speaks and, once hurt, runs.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/monsterController.h"
#include "monster_play.h"

namespace zmk {
namespace {

using fixtures::arena;

// Keeps the player at (5, 5), off the cells where the monsters are placed. Arenas that a test
// builds for itself are plain ones without this placement.
struct MonsterLife : ::testing::Test, arena {
  MonsterLife() { play.playerAtX = play.playerAtY = 5; }
  // A kind that decides every `interval` seconds and steps in 0.2 s.
  void walker(int movetype, float interval = 0.3f) {
    // This overwrites the kind number, so a test that wants a special kind has to set objectID
    // after calling walker, as the sleeper test does.
    kind.objectID = 1;
    kind.movetype = movetype;
    kind.interval = interval;
    kind.moveSpeed = 0.2f;
  }
};

TEST_F(MonsterLife, TheSleeperStartsAsleepAndOnlyAHitWakesIt) {
  walker(moveType::wander);
  kind.objectID = kind::sleeper;
  monsterController& m = place(2, 2, dir::down, 0);
  EXPECT_TRUE(m.Hibernation);
  run(3.f);
  EXPECT_EQ(m.x, 2);
  EXPECT_EQ(m.y, 2) << "asleep, it takes no decisions";
  kind.speed = 100;  // it dodges: a dodged hit wakes it all the same
  m.attackedFromPlayer(5, 0.f, false);
  EXPECT_FALSE(m.Hibernation);
}

TEST_F(MonsterLife, AMonsterRisesWhereAWallStoodAndOnlyThenActs) {
  walker(moveType::wander);
  // The -1 chooses the rising start, with the body hidden and the height at 0. The rise ends
  // somewhere between 1.5 s and 1.9 s, and Hibernation stays set until then.
  monsterController& m = place(2, 2, dir::down, -1);
  EXPECT_FALSE(m.object().child("body")->activeSelf());
  EXPECT_EQ(m.object().local().scale.y, 0.f);
  EXPECT_EQ(std::count(templates->made.begin(), templates->made.end(), "effects/bokoboko"), 1);
  run(1.5f);
  EXPECT_TRUE(m.Hibernation) << "still rising";
  EXPECT_TRUE(m.object().child("body")->activeSelf());
  run(0.4f);
  EXPECT_FALSE(m.Hibernation);
  EXPECT_NEAR(m.object().local().scale.y, 1.f, 1e-4f);
}

TEST_F(MonsterLife, AStepMovesTheMarkPressesTheSwitchItReachesAndReleasesTheOneItLeft) {
  // An interval of 100 s keeps the monster from deciding for itself, so the steps are those that
  // checkAndMove is told to make.
  walker(moveType::pace, 100.f);
  // The events grid holds the row number plus one: 1 leads to rows[0].
  play.grids.events[3 + 2 * 6] = 1;  // a floor switch to its right
  play.rows[0] = eventAction::make(34, {}, {});
  play.rows[0].xy = 3 + 2 * 6;
  monsterController& m = place(2, 2, dir::right, 0);
  ASSERT_TRUE(m.checkAndMove(dir::right));
  EXPECT_EQ(play.grids.monsterXY[2 + 2 * 6], -1);
  EXPECT_EQ(play.grids.monsterXY[3 + 2 * 6], 0) << "the cell is taken as the step starts";
  // The run of 0.3 s outlasts the 0.2 s step, so the press is looked for after arrival, whereas
  // the grid mark moved before any time passed.
  run(0.3f);
  ASSERT_EQ(play.actions.size(), 1u);
  EXPECT_EQ(play.actions[0].action, 34) << "it pressed the switch on arrival";
  EXPECT_NEAR(m.parentObj.get()->position().x, 3 * 1.6f, 1e-3f);
  ASSERT_TRUE(m.checkAndMove(dir::right));
  run(0.3f);
  EXPECT_EQ(play.released, std::vector<int>{3 + 2 * 6}) << "and released it when it stepped off";
}

// These are the two steps of the test above, where a walker leaves one press and one release. Both
// moves are asserted, since empty lists would prove nothing if the flyer had stayed put.
TEST_F(MonsterLife, AFlyerNeverPressesASwitch) {
  walker(moveType::pace, 100.f);
  kind.moveMethod = moveMethodCode::flyer;
  play.grids.events[3 + 2 * 6] = 1;
  play.rows[0] = eventAction::make(34, {}, {});
  monsterController& m = place(2, 2, dir::right, 0);
  ASSERT_TRUE(m.checkAndMove(dir::right));
  run(0.3f);
  ASSERT_TRUE(m.checkAndMove(dir::right));
  run(0.3f);
  EXPECT_TRUE(play.actions.empty());
  EXPECT_TRUE(play.released.empty());
}

TEST_F(MonsterLife, ARaftThatCarriesItsRiderIntoAClosedDoorDrownsIt) {
  walker(moveType::stand, 100.f);
  monsterController& m = place(1, 1, dir::down, 0);
  engine::Object& raft = scene.create("raft");
  raft.setPosition({1.6f, 0.f, -1.6f});
  m.initOnRaft(raft);
  raft.setPosition({3.2f, 0.f, -1.6f});
  run(0.05f);
  EXPECT_EQ(play.grids.monsterXY[2 + 1 * 6], 0) << "it rides along on the grid";
  EXPECT_EQ(play.grids.monsterXY[1 + 1 * 6], -1);
  // The door closes after the rider has been carried to (2, 1), so the move to x = 4.8, the cell
  // (3, 1), is the one that meets it.
  play.doorState = 1;
  raft.setPosition({4.8f, 0.f, -1.6f});
  run(0.5f);
  EXPECT_EQ(m.hp, 0);
  // The 0.5 s may end during the pay-out or after it. A monster still paying counts in dying and a
  // finished one in defeatedCount, so the sum is 1 either way.
  EXPECT_EQ(play.dying + play.defeatedCount, 1) << "it sank and died";
}

TEST_F(MonsterLife, TheExplodingKindsHoldTheirCellThroughTheFuseThenBlast) {
  struct fuseCase {
    int objectID;
    float fuse;
  };
  for (fuseCase c : {fuseCase{kind::shortFuse, 1.2f}, {kind::longFuse, 2.5f}}) {
    arena a;
    a.kind.objectID = c.objectID;
    a.kind.interval = 100.f;
    monsterController& m = a.place(2, 2, dir::down, 0);
    EXPECT_TRUE(m.attackedFromPlayer(100));
    // The two looks lie 0.1 s on either side of the fuse. For 1.2 s they fall at 1.1 s, with the
    // cell held and nothing paid, and at 1.3 s, with the cell free and the blast made.
    a.run(c.fuse - 0.1f);
    EXPECT_EQ(a.play.grids.monsterXY[2 + 2 * 6], 0) << c.objectID;
    EXPECT_EQ(a.play.scores, 0);
    EXPECT_EQ(std::count(a.templates->made.begin(), a.templates->made.end(), "effects/bom"), 0);
    a.run(0.2f);
    EXPECT_EQ(a.play.grids.monsterXY[2 + 2 * 6], -1) << c.objectID;
    EXPECT_EQ(std::count(a.templates->made.begin(), a.templates->made.end(), "effects/bom"), 1);
    EXPECT_EQ(std::count(a.play.sounds.begin(), a.play.sounds.end(), 8), 1) << "the explosion";
    a.run(0.5f);
    EXPECT_EQ(a.play.scores, 1) << "it pays after the blast";
  }
}

TEST_F(MonsterLife, ATalkingCharacterSpeaksAndRaisesItsFlagAfterTheFirstTalkOnly) {
  struct talkCase {
    int condition, wanted, counter;
    std::vector<std::pair<std::string, int>> talks;  // text and first option, talk by talk
  };
  // With condition 0 the first talk carries the 9 and the second a 0. With condition 4, flags[4]
  // is held against the wanted 2: a counter of 0 gives the first text and no 9, a counter of 2
  // gives the second text and the 9, once.
  for (const talkCase& c :
       {talkCase{0, 0, 0, {{"hello", 9}, {"hello", 0}}}, talkCase{4, 2, 0, {{"hello", 0}, {"hello", 0}}},
        talkCase{4, 2, 2, {{"at last", 9}, {"at last", 0}}}}) {
    arena a;
    a.play.flags[4] = c.counter;
    engine::Object& parent = a.scene.create("monster");
    engine::Object& o = a.scene.create("npc", &parent);
    a.scene.create("body", &o);
    monsterController& m = monsterController::on(o);
    // The closing 9 is the number that comes back as option[0] on the talk that raises the flag.
    m.initializeNPC(a.play, 2, 2, 0, 0, {c.condition, 0, c.wanted, 0, 0, 9}, "hello", "at last");
    for (size_t i = 0; i < c.talks.size(); ++i) m.attackedFromPlayerWeapon(10, 0.f, false);
    ASSERT_EQ(a.play.actions.size(), c.talks.size());
    for (size_t i = 0; i < c.talks.size(); ++i) {
      EXPECT_EQ(a.play.actions[i].action, 3);
      EXPECT_EQ(a.play.actions[i].message[0], c.talks[i].first) << c.condition << " talk " << i;
      EXPECT_EQ(a.play.actions[i].option[0], c.talks[i].second) << c.condition << " talk " << i;
    }
    EXPECT_EQ(m.hp, 100) << "the sword only makes it speak";
  }
}

TEST_F(MonsterLife, ATalkingCharacterHurtByAnythingElseRunsCanDieAndPaysOnlyExperience) {
  engine::Object& parent = scene.create("monster");
  engine::Object& o = scene.create("npc", &parent);
  scene.create("body", &o);
  monsterController& m = monsterController::on(o);
  m.initializeNPC(play, 2, 2, 0, 0, {0, 0, 0, 0, moveType::stand, 0}, "hi", "");
  m.attackedFromPlayerArrow(30, false);
  EXPECT_EQ(m.hp, 70);
  // It was set up with moveType::stand, so the wandering comes from the hurt itself. The first
  // arrow leaves 100 - 30 = 70 hit points, and the second, of 100, kills it.
  EXPECT_EQ(m.kindRow().movetype, moveType::wander);
  EXPECT_EQ(m.kindRow().safeDistance, 10);
  EXPECT_FLOAT_EQ(m.kindRow().interval, 0.4f);
  m.attackedFromPlayerArrow(100, false);
  run(1.f);
  EXPECT_EQ(play.experience, 1);
  EXPECT_EQ(play.hearts + play.coins + play.items, 0) << "it drops nothing";
}

TEST_F(MonsterLife, AHitFlashesRedAndTheKindsOwnColourComesBack) {
  struct flashCase {
    int objectID;
    int damage;
    bool flashes;
    engine::Color after;
  };
  const engine::Color own{0.79f, 0.64f, 0.48f, 1.f}, red{1.f, 0.f, 0.f, 1.f};
  // The third row dies of its blow and stays red, because the look after 0.3 s falls well inside
  // its fuse of 2.5 s.
  for (flashCase c : {flashCase{1, 5, true, own}, {kind::steadfast, 5, false, own}, {kind::longFuse, 100, true, red}}) {
    arena a;
    a.kind.objectID = c.objectID;
    monsterController& m = a.place(2, 2, dir::down, 0);
    auto& look = a.scene.create("look", m.object().child("body")).add<engine::Model>();
    look.tint = own;
    m.attackedFromPlayer(c.damage);
    EXPECT_EQ(look.tint == red, c.flashes) << c.objectID;
    a.run(0.3f);
    EXPECT_NEAR(glm::distance(look.tint, c.after), 0.f, 1e-4f) << c.objectID;
  }
}

TEST_F(MonsterLife, SetUpClampsTheFacingAndHeedsTheInvisibility) {
  struct facingCase {
    int rotate, direction;
  };
  // Facings outside 0 to 3 do not stop at the nearest end: 4, one past right, becomes down, and -1
  // becomes right.
  for (facingCase c : {facingCase{4, dir::down}, facingCase{-1, dir::right}, facingCase{2, dir::up}})
    EXPECT_EQ(place(1, 1, c.rotate).direction, c.direction) << c.rotate;

  struct sightCase {
    int radius;
    bool invisible;
    int squared;  // the sight kept, 0 for blind
  };
  // Sight is kept squared: 3 x 3 = 9 and 4 x 4 = 16. Invisibility takes it away at radius 4 but
  // leaves it at radius 3.
  for (sightCase c : {sightCase{4, true, 0}, sightCase{3, true, 9}, sightCase{4, false, 16}}) {
    play.invisible = c.invisible;
    kind.searchDistance = c.radius;
    EXPECT_EQ(place(3, 3, dir::down).searchDistance, c.squared) << c.radius << " " << c.invisible;
  }
}

TEST_F(MonsterLife, AnArrowHitsAFlyerHardAndMeltsTheSnowman) {
  kind.objectID = 1;
  kind.moveMethod = moveMethodCode::flyer;
  monsterController& flyer = place(1, 1, dir::down);
  flyer.attackedFromPlayerArrow(15, true);
  EXPECT_EQ(flyer.hp, 50 - 22) << "half as much again, cut toward zero";

  kind.moveMethod = moveMethodCode::walker;
  kind.objectID = kind::snowman;
  monsterController& snowman = place(3, 3, dir::down);
  snowman.attackedFromPlayerArrow(15, false);
  EXPECT_EQ(snowman.hp, 35) << "a plain arrow only hurts it";
  snowman.attackedFromPlayerArrow(15, true);
  EXPECT_EQ(snowman.hp, 0) << "a burning one melts it at once";
  EXPECT_NE(std::find(play.sounds.begin(), play.sounds.end(), se::fire), play.sounds.end());
}

TEST_F(MonsterLife, AFlagPlateUnderAMonsterCountsOnce) {
  walker(moveType::stand, 100.f);
  play.grids.events[2 + 2 * 6] = 1;
  play.rows[0] = eventAction::make(63, {40, 3, 0, 0, 0, 0}, {});
  monsterController& first = place(2, 2, dir::down);
  first.startMonster();
  EXPECT_EQ(play.flags[40], 3);
  play.flags[40] = 0;
  // Without this the cell would still be marked as held by the first monster. The flag was cleared
  // as well, so a plate that worked twice would show 3 again.
  play.grids.monsterXY[2 + 2 * 6] = -1;
  place(2, 2, dir::down).startMonster();
  EXPECT_EQ(play.flags[40], 0) << "the plate is spent";
}

TEST_F(MonsterLife, AnAngelPaysNoExperienceButScores) {
  kind.objectID = 1;
  kind.blood = 8;
  // Of these three values 1 alone makes an angel; 2 is not zero, yet it must leave the monster
  // ordinary.
  for (int a : {0, 2, 1}) {
    monsterController& m = place(a + 1, 1, dir::down);
    m.setAngel(a);
    EXPECT_EQ(m.noExp, a == 1) << a;
    EXPECT_EQ(m.object().child("circle") != nullptr, a == 1) << a;
  }
  monsterController& angel = place(4, 4, dir::down);
  angel.setAngel(1);
  // The play is shared with the monsters from the loop, so the pay-out is measured against counts
  // taken just before the blow.
  int experience = play.experience, scores = play.scores;
  angel.attackedFromPlayer(500);
  run(0.5f);
  EXPECT_EQ(play.experience, experience);
  EXPECT_EQ(play.scores, scores + 1);
}

}  // namespace
}  // namespace zmk
