#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "play/control/gameController.h"
#include "play_fixture.h"

namespace zmk {
namespace {

// Stands where the player character will: its death calls the game over, as the player's does.
struct dyingPlayer : engine::Component {
  // Must be set before the \"dead\" message can arrive, since dead() uses it unchecked; the
  // fixture's constructor does so.
  gameController* GC = nullptr;
  // Seconds between the death and the game over panel; the waits in the tests are built on this
  // value.
  float viewinterval = 1.3f;
  int deaths = 0;
  // The hit points go to zero before gameOver is called, so the controller already sees a dead
  // player. The counter lets a test notice a second death.
  void dead() {
    ++deaths;
    GC->playerStatus.hp = 0;
    GC->gameOver(viewinterval);
  }
  // The controller knows no dyingPlayer type; the death reaches dead() by the message name looked
  // up in the table.
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }
  static inline const engine::Messages<dyingPlayer> table{{"dead", &dyingPlayer::dead}};
};

// Member order matters: the scene must be built before the controller and the player, which are
// created in it while the members are initialised.
struct EndingTest : ::testing::Test {
  testing::playFolder folder;
  engine::Scene scene;
  gameController& GC = scene.create("gameController").add<gameController>();
  dyingPlayer& player = scene.create("playerController").add<dyingPlayer>();
  std::vector<int> results;
  std::vector<std::string> returns;

  EndingTest() {
    inputController& menuKeys = scene.create("inputController").add<inputController>();
    menuKeys.init(nullptr);
    menuKeys.serve();
    // The lock is static, so a test that ended in the middle of a fade would otherwise leave it
    // set for the next one.
    GM::transitLock = false;
    MyData = savedata{};
    MyData.checkCounter();
    player.GC = &GC;
    GC.services.sendPlayResult = [this](int64_t, int code, float) { results.push_back(code); };
  }

  // Steps whole frames, so the time run is the asked time rounded up to a frame, and the tests
  // keep a margin around each delay.
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }

  // The card's values are the basis of later checks: price 20 for retries and the clear bonus, id
  // 5 for the record. The loop waits for the play to begin but gives up after 120 frames.
  void start(bool preview, bool testPlay) {
    dungeonCard card = folder.card;
    card.id = 5;
    card.mapSizeX = card.mapSizeY = 10;
    card.price = 20;
    card.userID = "author";
    playCaller back{[this](bool c) { returns.push_back(c ? "list clear" : "list"); },
                    [this](bool c) { returns.push_back(c ? "editor clear" : "editor"); },
                    [this](bool c) { returns.push_back(c ? "maker clear" : "maker"); }};
    GC.startDungeon(card, std::nullopt, preview, testPlay, false, back);
    // The field builds over a few frames, then the play begins.
    for (int i = 0; i < 120 && !GC.nowPlaying; ++i) scene.frame(engine::Time::frameSeconds);
    services::toScene(screen::playing);
  }
};

TEST_F(EndingTest, PauseFreezesAtOnceAndOpensTheMenuAfterItsFade) {
  start(false, false);
  GC.pauseClick(false, false);
  // No frame has run yet, so the freeze comes from the click itself. The fade must still advance
  // with a time scale of 0, or the menu would never open.
  EXPECT_EQ(scene.time().timeScale, 0.f);
  EXPECT_TRUE(GC.pause);
  // The menu is due at 0.08 + 0.3 = 0.38 s: not yet at 0.3 s, but open at 0.45 s.
  run(0.3f);
  EXPECT_EQ(services::scene(), screen::playing) << "0.08 s and a 0.3 s fade first";
  run(0.15f);
  EXPECT_EQ(services::scene(), screen::pause);
  GC.resumeClick();
  EXPECT_TRUE(GM::transitLock);
  // Play stays off during the closing fade: still shut at 0.2 s, running again at 0.35 s.
  run(0.2f);
  EXPECT_FALSE(GC.nowPlaying);
  run(0.15f);
  EXPECT_TRUE(GC.nowPlaying);
  EXPECT_FALSE(GC.pause);
  EXPECT_FALSE(GM::transitLock);
  EXPECT_EQ(scene.time().timeScale, 1.f);
  EXPECT_EQ(services::scene(), screen::playing);
}

TEST_F(EndingTest, NoPauseDuringTheRespawnLockOrAfterDeath) {
  start(false, false);
  GC.pauseClick(false, true);
  EXPECT_FALSE(GC.pause);
  GC.playerStatus.hp = 0;
  GC.pauseClick(false, false);
  EXPECT_FALSE(GC.pause);
  EXPECT_EQ(scene.time().timeScale, 1.f);
}

TEST_F(EndingTest, GivingUpAPreviewGoesBackToTheEditorWithoutAPanel) {
  start(true, false);
  GC.pauseClick(false, false);
  run(0.5f);
  GC.pauseQuitClick();
  // The menu's closing fade, the 1.3 s from death to the end of the play, and a small margin.
  run(0.35f + 1.3f + 0.1f);
  EXPECT_EQ(returns, std::vector<std::string>{"editor"});
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(GC.selfRetire) << "cleared on the way back";
}

TEST_F(EndingTest, AGiveUpInANormalPlayEndsOnTheGameOverPanelAndIsReportedAsOne) {
  start(false, false);
  GC.pauseClick(false, false);
  run(0.5f);
  GC.pauseQuitClick();  // no dialog on this stage: taken as yes
  // Together 1.55 s, just short of the 1.65 s that the fade and the death delay need; the next 0.2
  // s pass that mark.
  run(0.35f + 1.2f);
  EXPECT_NE(services::scene(), screen::gameOver) << "1.3 s after the death";
  run(0.2f);
  EXPECT_EQ(services::scene(), screen::gameOver);
  GC.gameOverQuitClick();
  EXPECT_EQ(results, std::vector<int>{result_type::gaveUp});
  EXPECT_EQ(returns, std::vector<std::string>{"list"});
}

TEST_F(EndingTest, TheTimeRunningOutKillsThePlayerOnceAndEndsOnTheGameOverPanel) {
  start(false, false);
  // Three or so frames are left on the clock, which must then stop at exactly 0 and not go below
  // it.
  GC.clock.dungeonTime = 0.05f;
  run(0.2f);
  EXPECT_EQ(player.deaths, 1);
  EXPECT_EQ(GC.clock.dungeonTime, 0.f);
  // These frames run with the clock already at 0, so a death sent on each frame at zero would show
  // in the count.
  run(1.3f);
  EXPECT_EQ(player.deaths, 1);
  EXPECT_EQ(services::scene(), screen::gameOver);
  GC.gameOverQuitClick();
  EXPECT_EQ(results, std::vector<int>{result_type::gameOver});
}

TEST_F(EndingTest, ARetryWithoutTheGoldStartsNothing) {
  start(false, false);
  // One short of the price of 20. A refused retry must neither take gold nor report a result; with
  // exactly 20 it goes through and leaves 0.
  MyData.gold = 19;
  GC.gameOver(0.5f);
  run(0.6f);
  GC.gameOverRetryClick();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(MyData.gold, 19);
  MyData.gold = 20;
  GC.gameOverRetryClick();
  EXPECT_EQ(results, std::vector<int>{result_type::retry});
  EXPECT_EQ(MyData.gold, 0);
  EXPECT_EQ(GC.clock.dungeonTime, 300.f) << "the same play again";
}

TEST_F(EndingTest, ARetryFromThePauseMenuWithoutTheGoldLeavesTheMenuUsable) {
  start(false, false);
  MyData.gold = 5;
  GC.pauseClick(false, false);
  run(0.5f);
  GC.pauseRetryClick();  // no dialog on this stage: taken as yes
  // A refusal has to leave the pause as it was, since the player still needs the menu to quit or
  // resume. With 25 gold the same click pays 20, keeps 5 and lets time run again.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(MyData.gold, 5);
  EXPECT_TRUE(GC.pause);
  EXPECT_EQ(services::scene(), screen::pause) << "the menu takes the keys again";
  MyData.gold = 25;
  GC.pauseRetryClick();
  EXPECT_EQ(results, std::vector<int>{result_type::retry});
  EXPECT_EQ(MyData.gold, 5);
  EXPECT_EQ(scene.time().timeScale, 1.f);
}

TEST_F(EndingTest, AClearShowsItsScreenAfterASecondPaysAndReturnsCleared) {
  start(false, false);
  run(2.f);
  GC.returnSuperDimension();
  EXPECT_FALSE(GC.nowPlaying);
  run(0.9f);
  EXPECT_FALSE(GC.nowClearView);
  run(0.2f);
  ASSERT_TRUE(GC.nowClearView);
  EXPECT_EQ(services::scene(), screen::clear);
  // The clear time is in hundredths of a second, so the 2 s played give about 200.
  EXPECT_NEAR(GC.clearTime, 200, 2);
  // The bonus is 5 to 10 plus the price of 20, so 25 to 30. The record started fresh, so its gold
  // must equal the bonus.
  EXPECT_GE(GC.clearBonus, 5 + 20);
  EXPECT_LE(GC.clearBonus, 10 + 20);
  EXPECT_EQ(MyData.gold, GC.clearBonus);
  EXPECT_EQ(MyData.counter[counterSlot::clears], 1u);
  EXPECT_EQ(results, std::vector<int>{result_type::clear});
  EXPECT_EQ(connectRecordDB().getFastest(5), GC.clearTime) << "the first clear is the best";
  GC.clickReturnTown();
  EXPECT_EQ(returns, std::vector<std::string>{"list clear"});
}

}  // namespace
}  // namespace zmk
