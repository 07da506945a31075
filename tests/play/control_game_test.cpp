/*
 * Tests the play controller's rules directly: starting and resetting a play, clocks, gold,
 * experience, results and leaving. The fixture starts a play from a prepared folder and records
 * results and returns instead of sending them on. Gains of gold and experience are counted only
 * after a delay, so those tests step frames between the call and the check. Other checks call the
 * controller's methods without frames, to keep the clock values exact.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "data/savedata.h"
#include "play/control/gameController.h"
#include "play_fixture.h"

namespace zmk {
namespace {

struct sent {
  int64_t id;
  int code;
  float time;
};

// The record is a reference to the global MyData, so resetting it in the constructor also clears
// what an earlier test left. The scene has to come before the controller that is created in it.
struct GameControllerTest : ::testing::Test {
  testing::playFolder folder;
  engine::Scene scene;
  gameController& GC = scene.create("gameController").add<gameController>();
  savedata& record = MyData;
  std::vector<sent> results;
  std::vector<std::string> returns;

  GameControllerTest() {
    record = savedata{};
    record.checkCounter();
    // Starting a play through the controller does not take the price, so tests can count from this
    // 100.
    record.gold = 100;
    GC.services.sendPlayResult = [this](int64_t id, int code, float t) { results.push_back({id, code, t}); };
  }

  // Each callback writes its own word, with \" clear\" added for a cleared play, so one string
  // shows both who was called and with what.
  playCaller caller() {
    return {[this](bool clear) { returns.push_back(clear ? "list clear" : "list"); },
            [this](bool clear) { returns.push_back(clear ? "editor clear" : "editor"); },
            [this](bool clear) { returns.push_back(clear ? "maker clear" : "maker"); }};
  }

  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }

  // Returns once play has begun, or after 120 frames if it never does, as with a refused map. The
  // 25 by 25 size leads to the 780 s limit and the price of 30 to the retry and clear sums below.
  void start(bool preview, bool testPlay, bool challenge = false) {
    dungeonCard card = folder.card;
    card.id = 77;
    card.mapSizeX = 25;
    card.mapSizeY = 25;
    card.price = 30;
    card.userID = "author";
    GC.startDungeon(card, std::nullopt, preview, testPlay, challenge, caller());
    // The field builds over a few frames, then the play begins.
    for (int i = 0; i < 120 && !GC.nowPlaying; ++i) scene.frame(engine::Time::frameSeconds);
  }
};

TEST_F(GameControllerTest, EachKindReturnsToItsCaller) {
  struct row {
    bool preview, testPlay;
    const char* back;
  };
  // With both flags set the test play decides, so the third row returns to the maker and not to
  // the editor.
  const row rows[] = {{false, false, "list"}, {true, false, "editor"}, {true, true, "maker"}, {false, true, "maker"}};
  for (const row& r : rows) {
    returns.clear();
    start(r.preview, r.testPlay);
    GC.returnToCaller(false);
    GC.returnToCaller(true);
    ASSERT_EQ(returns.size(), 2u);
    EXPECT_EQ(returns[0], r.back);
    EXPECT_EQ(returns[1], std::string(r.back) + " clear");
  }
}

TEST_F(GameControllerTest, StartSetsTheTimeLimitAndCountsOnlyNormalPlays) {
  start(false, false);
  EXPECT_EQ(GC.clock.dungeonTimeMax, 780.f);
  EXPECT_EQ(GC.clock.dungeonTime, 780.f);
  EXPECT_TRUE(GC.nowPlaying);
  EXPECT_FALSE(GC.pause);
  EXPECT_EQ(record.counter[counterSlot::playsStarted], 1u);
  // Without arguments the controller starts the same card again.
  GC.startDungeon();  // a retry counts again
  EXPECT_EQ(record.counter[counterSlot::playsStarted], 2u);
  start(true, false);
  // Neither a preview nor a test play adds to the count, so it stays at 2.
  start(false, true);
  EXPECT_EQ(record.counter[counterSlot::playsStarted], 2u);
}

TEST_F(GameControllerTest, AStartResetsTheValuesOfThePlay) {
  start(false, false);
  GC.items.take(itemkind::arrow, 5);
  GC.items.take(itemkind::key, 2);
  GC.level = 4;
  GC.tempGold = 50;
  GC.playerStatus.hp = 3;
  GC.startDungeon();
  EXPECT_EQ(GC.items.MyItemArrow, 0);
  EXPECT_EQ(GC.items.key, 0);
  EXPECT_EQ(GC.level, 1);
  EXPECT_EQ(GC.tempGold, 0);
  EXPECT_EQ(GC.playerStatus.hp, 100);
  // No frame has run since the restart, so the play is still held: paused, monsters stopped and
  // not yet playing.
  EXPECT_TRUE(GC.pause);
  EXPECT_TRUE(GC.stopMonster);
  EXPECT_FALSE(GC.nowPlaying);
}

// The give-up flag belongs to one play. Left set after the restart, it would turn the later game
// over into a second gaveUp.
TEST_F(GameControllerTest, AGiveUpIsNotReportedForTheRetryThatFollows) {
  start(false, false);
  GC.selfRetire = true;
  GC.gameOverQuitResult();
  GC.sendResult(result_type::retry);
  GC.startDungeon();
  run(1.f);
  GC.gameOverQuitResult();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].code, result_type::gaveUp);
  EXPECT_EQ(results[1].code, result_type::retry);
  EXPECT_EQ(results[2].code, result_type::gameOver);
  EXPECT_EQ(results[2].id, 77);
}

// Covers a preview, a test play, both at once and a challenge; one of these flags is enough to
// keep the result back.
TEST_F(GameControllerTest, OwnPlaysAndChallengesSendNoResult) {
  for (auto [preview, testPlay, challenge] : {std::tuple{true, false, false}, std::tuple{false, true, false},
                                              std::tuple{true, true, false}, std::tuple{false, false, true}}) {
    start(preview, testPlay, challenge);
    GC.sendResult(result_type::clear);
  }
  EXPECT_TRUE(results.empty());
}

TEST_F(GameControllerTest, ResultsCarryThePlayTime) {
  start(false, false);
  GC.stepClocks(2.5f, true, false);
  GC.sendResult(result_type::clear);
  ASSERT_EQ(results.size(), 1u);
  // Exactly 2.5 also means that the frames spent building the field added nothing to the play
  // time.
  EXPECT_FLOAT_EQ(results[0].time, 2.5f);
}

TEST_F(GameControllerTest, PauseIsRefusedWhileDeadClearedFrozenOrComingBack) {
  start(false, false);
  // The first call is the allowed case; each of the next three changes one argument, so a failure
  // points at a single condition.
  EXPECT_TRUE(GC.canPause(true, false, false));
  EXPECT_FALSE(GC.canPause(false, false, false));
  EXPECT_FALSE(GC.canPause(true, true, false));
  EXPECT_FALSE(GC.canPause(true, false, true)) << "the respawn lock";
  GC.pauseGame(true);
  EXPECT_EQ(scene.time().timeScale, 0.f);
  EXPECT_FALSE(GC.canPause(true, false, false)) << "already paused";
  GC.pauseGame(false);
  EXPECT_EQ(scene.time().timeScale, 1.f);
  EXPECT_TRUE(GC.canPause(true, false, false));
}

TEST_F(GameControllerTest, ClocksStandStillWhileADialogueIsUpOrThePlayIsFrozen) {
  start(false, false);
  GC.dialogueON = true;
  GC.stepClocks(5.f, true, false);
  GC.dialogueON = false;
  GC.pauseGame(true);
  GC.stepClocks(5.f, true, false);
  EXPECT_EQ(GC.clock.dungeonTime, 780.f);
  GC.pauseGame(false);
  GC.stepClocks(5.f, true, false);
  // Three steps of 5 s were made, but only the last counts: 780 - 5 = 775.
  EXPECT_EQ(GC.clock.dungeonTime, 775.f);
}

TEST_F(GameControllerTest, RetryCostsThePriceInANormalPlayOnly) {
  start(false, false);
  record.gold = 30;
  EXPECT_TRUE(GC.payRetry()) << "exactly the price";
  EXPECT_EQ(record.gold, 0);
  // With no gold left the payment is refused and the gold stays at 0 instead of going negative.
  EXPECT_FALSE(GC.payRetry());
  EXPECT_EQ(record.gold, 0);
  start(false, true);
  EXPECT_TRUE(GC.payRetry());
  EXPECT_EQ(record.gold, 0);
}

TEST_F(GameControllerTest, ClearingOnesOwnDungeonGivesNoGold) {
  start(false, false);
  GC.tempGold = 40;
  // The name matches the card's author, so this is the own dungeon: no reward, the gold picked up
  // is dropped and no clear is counted.
  EXPECT_EQ(GC.clearGold(0, "author"), 0);
  EXPECT_EQ(GC.tempGold, 0);
  EXPECT_EQ(record.counter[counterSlot::clears], 0u);
  GC.tempGold = 40;
  // 5 as a base, 2 from the first argument and 30 for the price make 37. The picked-up 40 stays in
  // tempGold and is not part of the returned sum.
  EXPECT_EQ(GC.clearGold(2, "someone"), 5 + 2 + 30);
  EXPECT_EQ(GC.tempGold, 40);
  EXPECT_EQ(record.counter[counterSlot::clears], 1u);
  start(true, true);
  GC.tempGold = 40;
  EXPECT_EQ(GC.clearGold(2, "someone"), 0);
  EXPECT_EQ(GC.tempGold, 0);
}

TEST_F(GameControllerTest, GoldPickedUpWithinTheDelayIsCountedTogether) {
  start(false, false);
  GC.getGold(5);
  run(0.5f);
  GC.getGold(7);
  EXPECT_EQ(GC.tempGold, 0);
  // This is 0.85 s after the first pick-up but only 0.35 s after the second. The first delay has
  // ended and takes 5 + 7 = 12; the second then finds nothing left, so the sum must not grow.
  run(0.35f);
  EXPECT_EQ(GC.tempGold, 12) << "the first count takes both";
  run(1.f);
  EXPECT_EQ(GC.tempGold, 12);
}

TEST_F(GameControllerTest, StoppingThePlaysRoutinesDropsPendingGold) {
  start(false, false);
  GC.getGold(9);
  // The gold was still waiting for its delay, so it is lost with the routine and must not turn up
  // later.
  GC.stopGameCouroutines();
  run(1.f);
  EXPECT_EQ(GC.tempGold, 0);
}

// The return value is the number of drops shown. It falls as nowMonsterDead rises: the same 100
// points give one drop at 10 and none at 20.
TEST_F(GameControllerTest, ExperienceChipsThinOutWhileManyMonstersDie) {
  start(false, false);
  EXPECT_EQ(GC.addBloodEXP(20), 5);
  EXPECT_EQ(GC.addBloodEXP(44), 10);
  GC.nowMonsterDead = 10;
  EXPECT_EQ(GC.addBloodEXP(100), 1);
  GC.nowMonsterDead = 20;
  EXPECT_EQ(GC.addBloodEXP(100), 0);
}

TEST_F(GameControllerTest, ALargeGainLevelsUpAgainAndRefillsTheHitPoints) {
  start(false, false);
  std::vector<int> levels;
  GC.onLevelUp = [&](int l) { levels.push_back(l); };
  GC.playerStatus.hp = 20;
  // 122 points in all: 122 - 52.5 = 69.5 reaches level 2, 69.5 - 60 = 9.5 reaches level 3 and
  // remains as the start of the next level.
  GC.addBloodEXP(52 + 60 + 10);  // past level 1 (52.5) and level 2 (60)
  run(0.8f + 0.6f * 3 + 0.3f);
  EXPECT_EQ(levels, (std::vector<int>{2, 3}));
  EXPECT_EQ(GC.level, 3);
  EXPECT_EQ(GC.playerStatus.hp, 100);
  EXPECT_NEAR(GC.exp, 122.f - 52.5f - 60.f, 1e-4);
  EXPECT_NEAR(GC.expFill, 9.5f / expNeed(3), 1e-4);
  // The bonus is cut to a whole number: 3 * 1.1 = 3.3 adds 3, giving 13.
  EXPECT_EQ(GC.combat.attackPoint, 10 + static_cast<int>(3 * 1.1f));
}

TEST_F(GameControllerTest, NoExperienceIsDrawnAfterThePlayerDied) {
  start(false, false);
  GC.addBloodEXP(30);
  // The death falls inside the delay, so the waiting 30 points must be dropped when their turn
  // comes.
  GC.playerStatus.hp = 0;
  run(2.f);
  EXPECT_EQ(GC.expFill, 0.f);
  EXPECT_EQ(GC.exp, 0.f);
}

TEST_F(GameControllerTest, TheRedEdgeComesOnForTheLastTenSeconds) {
  start(false, false);
  GC.clock.dungeonTime = 10.5f;
  GC.setStatus();
  EXPECT_FALSE(GC.bloodSCSW);
  // The shown seconds round up: 10.5 shows as 11 and 9.9 as 10. The red edge follows the real time
  // and goes off again when time is added.
  EXPECT_EQ(GC.tmtemp, 11);
  GC.clock.dungeonTime = 9.9f;
  GC.setStatus();
  EXPECT_TRUE(GC.bloodSCSW);
  EXPECT_EQ(GC.tmtemp, 10);
  GC.clock.dungeonTime = 40.f;  // time added
  GC.setStatus();
  EXPECT_FALSE(GC.bloodSCSW);
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

TEST_F(GameControllerTest, EverythingThePlayMadeGoesWhenItIsLeftWhateverItsTag) {
  // Made before the play starts, so it must survive; the stray object below is made during the
  // play and must go, even with a tag unknown to the field.
  engine::Object& menu = scene.create("menuThing");
  start(true, true);
  ASSERT_TRUE(GC.field());
  // Held by handle because the object is about to be destroyed: a handle then reads as null, where
  // a plain reference would dangle.
  engine::Handle<engine::Object> stray(&scene.create("stray"));
  stray->addTag("noTagTheFieldKnows");
  engine::Handle<engine::Object> tile = scene.find("mapMeshGroup");
  ASSERT_TRUE(tile.get());
  GC.quitClick(false);
  run(0.1f);
  EXPECT_FALSE(stray.get());
  EXPECT_FALSE(tile.get());
  EXPECT_TRUE(scene.find("menuThing") == &menu);
  EXPECT_TRUE(scene.find("playerController")) << "the player character stays for the next play";
  EXPECT_EQ(returns.back(), "maker");
}

// A downloaded play map that is spoilt builds nothing: the price goes back and the list
// is where the player returns to. The own copy of the same dungeon still plays.
TEST_F(GameControllerTest, ASpoiltDownloadedPlayMapIsRefusedAndItsPriceGivenBack) {
  int spoilt = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(GM::getCashPath()))
    if (e.path().filename() == "mapData.bin") {
      // The stream is a temporary that closes at the end of this statement, so the spoilt bytes
      // are on disk before the play starts.
      std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "not a play map";
      ++spoilt;
    }
  // Without this check the test could pass or fail for the wrong reason if no downloaded map had
  // been found.
  ASSERT_EQ(spoilt, 1);
  start(false, false);
  EXPECT_FALSE(GC.inPlay());
  EXPECT_FALSE(GC.nowPlaying);
  // The start itself took nothing here, so the refund shows as 100 + 30 = 130.
  EXPECT_EQ(record.gold, 130) << "the price of 30 is given back";
  ASSERT_EQ(returns.size(), 1u);
  EXPECT_EQ(returns[0], "list");
  // A test play reads the own folder, which was not spoilt, and neither takes nor gives back gold.
  start(false, true);
  EXPECT_TRUE(GC.nowPlaying) << "the own folder's map is whole";
  EXPECT_EQ(record.gold, 130);
}

}  // namespace
}  // namespace zmk
