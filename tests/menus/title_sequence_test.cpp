/*
 * Plays the title's opening by answering its requests by hand. The host's services write to a log
 * and keep the callbacks they are given, so the sequence goes no further until a test calls one.
 * show() asks for the deposit and the news together; the news lead to the presents, these to the
 * cover, and the fading of the cover to the tips. The fixture works on a fresh MyData and puts the
 * old one back afterwards. The last test builds the title screen from the content folder instead
 * and checks its sky.
 */
#include <gtest/gtest.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "app/common/kinds.h"
#include "browse/title.h"
#include "browse/title_kinds.h"

namespace zmk {
namespace {

constexpr float frame = 1.f / 60.f;

news entry(int id, bool onetime, std::string text) {
  news n;
  n.id = id, n.onetime = onetime, n.text = std::move(text);
  return n;
}

// A title whose services are recorded: windows stay open until the test closes them.
struct titleSequence : ::testing::Test {
  engine::Scene scene;
  engine::Object* object = nullptr;
  topPanel* title = nullptr;
  bool nowTitle = false, startGame = false;
  std::vector<std::string> log;
  std::vector<std::function<void()>> open;  // the closing callbacks of open windows
  // These hold the callbacks of the latest request only, so a second show() replaces the deposit
  // pair.
  std::function<void()> coverGone;
  std::function<void(const List<news>&)> newsDone;
  std::function<void()> newsFailed, presentsFailed, depositDone, depositFailed;
  std::function<void(const List<presentData>&)> presentsDone;
  savedata saved;

  void SetUp() override {
    saved = MyData;
    MyData = savedata::fresh();
    object = &scene.create("topPanel");
    title = &object->add<topPanel>();
    engine::Object& bank = scene.create("bank", object);
    scene.create("fukidashi", &bank);
    titleHost& h = title->host;
    h.nowTitle = &nowTitle;
    h.startGame = &startGame;
    h.getDepositGold = [this](auto done, auto failed) {
      depositDone = done, depositFailed = failed, log.push_back("deposit?");
    };
    h.getNews = [this](auto done, auto failed) { newsDone = done, newsFailed = failed, log.push_back("news?"); };
    h.getPresents = [this](auto done, auto failed) {
      presentsDone = done, presentsFailed = failed, log.push_back("presents?");
    };
    h.viewNews = [this](const std::string& key, std::vector<std::string> pages, std::function<void()> closed) {
      log.push_back("news " + key + " " + pages.front());
      open.push_back(closed);
    };
    h.showPresent = [this](const presentData& p, std::function<void()> done) {
      log.push_back("present " + p.description);
      open.push_back(done);
    };
    h.fadeCover = [this](float seconds, std::function<void()> gone) {
      // Cut to three characters: 0.6 seconds is logged as "0.6", not "0.600000".
      log.push_back("cover " + std::to_string(seconds).substr(0, 3));
      coverGone = gone;
    };
    h.viewTutorial = [this](const std::vector<std::string>& after, const std::string& key, std::vector<std::string>) {
      log.push_back("tip " + key + (after.empty() ? "" : " after " + after.front()));
    };
    h.loadTagList = [this] { log.push_back("tags"); };
    h.moveScene0 = [this] { log.push_back("scene 0"); };
    title->Init();
  }
  void TearDown() override { MyData = saved; }
  void closeWindow() {
    ASSERT_EQ(open.size(), 1u) << "one window at a time";
    // The callback is taken out and the list emptied before the call, because closing one window
    // may open the next, which adds itself to the list at once. Clearing afterwards would throw
    // that one away.
    auto closed = open.front();
    open.clear();
    closed();
  }
};

TEST_F(titleSequence, NewsOneByOneThenPresentsThenTheCoverThenTheTips) {
  // The deposit request stays unanswered through this test and holds nothing up.
  title->show();
  EXPECT_EQ(log, (std::vector<std::string>{"deposit?", "news?"}));
  log.clear();
  // The bar splits a text into pages, of which the log shows the first. Only the one-time entry 12
  // gets a key, N12; the others pass an empty one, which leaves two spaces in the log.
  newsDone(List<news>({entry(1, false, "Hello|Page two"), entry(12, true, "Once"), entry(3, false, "Bye")}));
  EXPECT_EQ(log, (std::vector<std::string>{"news  Hello"}));
  closeWindow();
  closeWindow();
  closeWindow();
  presentData gift;
  gift.description = "gift";
  EXPECT_EQ(log, (std::vector<std::string>{"news  Hello", "news N12 Once", "news  Bye", "presents?"}));
  log.clear();
  presentsDone(List<presentData>({gift}));
  EXPECT_EQ(log, (std::vector<std::string>{"present gift"}));
  closeWindow();
  EXPECT_EQ(log, (std::vector<std::string>{"present gift", "scene 0", "tags", "cover 0.6"}));
  EXPECT_TRUE(title->alreadyReadNewsPresent);
  EXPECT_TRUE(nowTitle);
  log.clear();
  // The tips wait for the cover to be gone. Both are then requested together, the second naming
  // the first as the one it follows.
  coverGone();
  EXPECT_EQ(log, (std::vector<std::string>{"tip fmsg1", "tip fmsg2 after fmsg1"}));
}

TEST_F(titleSequence, WithoutTheServerTheCoverFadesAndLaterShowingsAskNothing) {
  title->show();
  // A failure leads on just as an answer does: failed news still ask for the presents, and failed
  // presents still fade the cover. A failed deposit leaves the bank's bubble hidden.
  depositFailed();
  newsFailed();
  presentsFailed();
  EXPECT_EQ(log, (std::vector<std::string>{"deposit?", "news?", "presents?", "scene 0", "tags", "cover 0.6"}));
  EXPECT_FALSE(scene.find("topPanel/bank/fukidashi")->activeSelf());
  log.clear();
  title->show();
  EXPECT_EQ(log, (std::vector<std::string>{"deposit?", "scene 0", "tags"})) << "no news, presents nor cover again";
}

TEST_F(titleSequence, TheBankBubbleShowsAboveOneHundred) {
  for (int balance : {100, 101}) {
    title->show();
    // The answer carries no amount: the title reads depositGold from the record when depositDone
    // is called, so it is set first. The limit is strict, with 100 showing no bubble and 101
    // showing one.
    MyData.depositGold = balance;
    depositDone();
    // Twenty frames, a third of a second, give the bubble time to reach its scale of 0.5.
    for (int i = 0; i < 20; ++i) scene.frame(frame);
    engine::Object* bubble = scene.find("topPanel/bank/fukidashi");
    EXPECT_EQ(bubble->activeSelf(), balance > 100) << balance;
    if (balance > 100) {
      EXPECT_NEAR(bubble->local().scale.x, 0.5f, 1e-4f);
    }
  }
}

TEST_F(titleSequence, AnswersAfterTheTitleHasGoneTouchNothing) {
  title->show();
  object->destroy();
  // After destroy() a frame is run so that the object is gone before the answers come. The test
  // still holds the callbacks, which must notice this by themselves: a balance of 500 and an entry
  // would otherwise show a bubble and a window.
  scene.frame(frame);
  log.clear();
  MyData.depositGold = 500;
  depositDone();
  newsDone(List<news>({entry(1, false, "Late")}));
  EXPECT_TRUE(log.empty());
}

TEST_F(titleSequence, TheLoginEditionAsksUntilTheLoginSucceedsAndHaltsTheMineMeanwhile) {
  GM::CHINESELOGIN = true;
  std::vector<std::function<void(bool)>> asked;
  title->host.showLogin = [&asked](std::function<void(bool)> answer) { asked.push_back(answer); };
  startGame = true;
  title->show();
  ASSERT_EQ(asked.size(), 1u);
  // The flag was true before show(); it stays off through the refusals and comes back with the
  // successful login, which is also what lets the news be asked for.
  EXPECT_FALSE(startGame);
  EXPECT_EQ(log, (std::vector<std::string>{"deposit?"})) << "no news before the login";
  for (int refusal = 0; refusal < 2; ++refusal) {
    asked.back()(false);
    // A refused login is asked for again after half a second: 20 frames are 0.33 seconds and too
    // few, 40 are 0.67 and enough.
    for (int i = 0; i < 20; ++i) scene.frame(frame);
    EXPECT_EQ(asked.size(), static_cast<size_t>(refusal + 1)) << "not before half a second";
    for (int i = 0; i < 20; ++i) scene.frame(frame);
    EXPECT_EQ(asked.size(), static_cast<size_t>(refusal + 2));
  }
  asked.back()(true);
  GM::CHINESELOGIN = false;
  EXPECT_TRUE(startGame);
  EXPECT_TRUE(title->C_LOGIN);
  EXPECT_EQ(log.back(), "news?");
}

// The title screen as the game builds it: the sky badge turns to the sky of the local hour.
TEST(TitleScreen, TheSkyBadgeFollowsTheHour) {
  engine::content::Kinds kinds = engine::content::engineKinds();
  // The kinds are registered before the library loads, since the content is read against them.
  registerCommonKinds(kinds);
  registerTitleKinds(kinds);
  std::vector<engine::content::Problem> problems;
  std::shared_ptr<engine::TemplateStore> library(
      engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
  engine::Scene scene;
  scene.setTemplates(library);
  engine::Object* screen = scene.instantiate("screens/title/topPanel");
  ASSERT_NE(screen, nullptr);
  engine::Object* sky = screen->find("backSky/skyWrap/sora");
  ASSERT_NE(sky, nullptr);
  // Neighbouring hours lie in different bands, so each show() has to move the sky. No frame runs
  // in between: the position must be right as soon as show() returns.
  for (int hour : {4, 7, 12, 18, 21}) {
    scene.clock().set(int64_t{hour} * 3600);
    screen->get<topPanel>()->show();
    EXPECT_EQ(sky->local().position.y, topPanel::skyY(hour)) << hour;
  }
  scene.clock().release();
}

}  // namespace
}  // namespace zmk
