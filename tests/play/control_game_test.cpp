#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/savedata.h"
#include "engine/scene/scene.h"
#include "play/control/gameController.h"

namespace zmk {
namespace {

struct sent {
  int64_t id;
  int code;
  float time;
};

struct GameControllerTest : ::testing::Test {
  engine::Scene scene;
  gameController& GC = scene.create("gameController").add<gameController>();
  savedata record;
  int gold = 100;
  std::vector<sent> results;
  std::vector<std::string> returns;

  GameControllerTest() {
    GC.services.MyData = &record;
    GC.services.sendPlayResult = [this](int64_t id, int code, float t) { results.push_back({id, code, t}); };
    GC.services.goldOf = [this] { return gold; };
    GC.services.takeGold = [this](int g) { gold -= g; };
  }

  playCaller caller() {
    return {[this](bool clear) { returns.push_back(clear ? "list clear" : "list"); },
            [this](bool clear) { returns.push_back(clear ? "editor clear" : "editor"); },
            [this](bool clear) { returns.push_back(clear ? "maker clear" : "maker"); }};
  }

  void start(bool preview, bool testPlay, bool challenge = false) {
    dungeonCard card;
    card.id = 77;
    card.mapSizeX = 25;
    card.mapSizeY = 25;
    card.price = 30;
    card.userID = "author";
    GC.startDungeon(card, std::nullopt, preview, testPlay, challenge, caller());
    GC.startGame();
    GC.startAfterAfter();
  }
};

TEST_F(GameControllerTest, EachKindReturnsToItsCaller) {
  struct row {
    bool preview, testPlay;
    const char* back;
  };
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
  GC.startDungeon();  // a retry counts again
  EXPECT_EQ(record.counter[counterSlot::playsStarted], 2u);
  start(true, false);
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
  EXPECT_TRUE(GC.pause);
  EXPECT_TRUE(GC.stopMonster);
  EXPECT_FALSE(GC.nowPlaying);
}

TEST_F(GameControllerTest, AGiveUpIsNotReportedForTheRetryThatFollows) {
  start(false, false);
  GC.selfRetire = true;
  GC.gameOverQuitResult();
  GC.sendResult(result_type::retry);
  GC.startDungeon();
  GC.startGame();
  GC.startAfterAfter();
  GC.gameOverQuitResult();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].code, result_type::gaveUp);
  EXPECT_EQ(results[1].code, result_type::retry);
  EXPECT_EQ(results[2].code, result_type::gameOver);
  EXPECT_EQ(results[2].id, 77);
}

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
  EXPECT_FLOAT_EQ(results[0].time, 2.5f);
}

TEST_F(GameControllerTest, PauseIsRefusedWhileDeadClearedFrozenOrComingBack) {
  start(false, false);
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
  EXPECT_EQ(GC.clock.dungeonTime, 775.f);
}

TEST_F(GameControllerTest, RetryCostsThePriceInANormalPlayOnly) {
  start(false, false);
  gold = 30;
  EXPECT_TRUE(GC.payRetry()) << "exactly the price";
  EXPECT_EQ(gold, 0);
  EXPECT_FALSE(GC.payRetry());
  EXPECT_EQ(gold, 0);
  start(false, true);
  EXPECT_TRUE(GC.payRetry());
  EXPECT_EQ(gold, 0);
}

TEST_F(GameControllerTest, ClearingOnesOwnDungeonGivesNoGold) {
  start(false, false);
  GC.tempGold = 40;
  EXPECT_EQ(GC.clearGold(0, "author"), 0);
  EXPECT_EQ(GC.tempGold, 0);
  EXPECT_EQ(record.counter[counterSlot::clears], 0u);
  GC.tempGold = 40;
  EXPECT_EQ(GC.clearGold(2, "someone"), 5 + 2 + 30);
  EXPECT_EQ(GC.tempGold, 40);
  EXPECT_EQ(record.counter[counterSlot::clears], 1u);
  start(true, true);
  GC.tempGold = 40;
  EXPECT_EQ(GC.clearGold(2, "someone"), 0);
  EXPECT_EQ(GC.tempGold, 0);
}

}  // namespace
}  // namespace zmk
