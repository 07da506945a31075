// The grave-message window: one message a play, in a normal play of a dungeon that takes
// them, sent at the player's cell.
#include <gtest/gtest.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/ui/field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/kinds.h"
#include "play/control/gameController.h"
#include "play/control/kinds.h"
#include "play_fixture.h"

namespace zmk {
namespace {

// Builds the content templates, a canvas and a gameController by hand, then swaps the controller's
// postDyingMessage service for a recorder. A sent message therefore ends up in posts, where a test
// can read its text and cell.
struct GraveTest : ::testing::Test {
  testing::playFolder folder;
  engine::Scene scene;
  gameController* GC = nullptr;
  struct post {
    std::string text;
    int x, y;
  };
  std::vector<post> posts;

  GraveTest() {
    engine::content::Kinds kinds = engine::content::engineKinds();
    registerCommonKinds(kinds);
    registerControlKinds(kinds);
    std::vector<engine::content::Problem> problems;
    scene.setTemplates(engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
    engine::Object& canvas = scene.create("gameCanvas");
    canvas.add<engine::ui::RectTransform>();
    canvas.add<engine::ui::Canvas>();
    GC = &scene.create("gameController").add<gameController>();
    GC->services.postDyingMessage = [this](int64_t, const std::string& t, int x, int y) { posts.push_back({t, x, y}); };
    MyData = savedata{};
    MyData.checkCounter();
  }

  // The play begins some frames after startDungeon, so the scene is stepped until nowPlaying turns
  // true. The limit of 120 frames keeps a play that never begins from hanging the test.
  void start(bool own, bool graves) {
    dungeonCard card = folder.card;
    card.graveMessage = graves;
    GC->startDungeon(card, std::nullopt, own, own, false, playCaller{});
    for (int i = 0; i < 120 && !GC->nowPlaying; ++i) scene.frame(engine::Time::frameSeconds);
  }
  void run(float s) {
    for (float t = 0.f; t < s; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }
  engine::Object* view() { return scene.find("dyingView"); }
  // A window that does not exist counts as closed, since view() is tested before it is asked
  // whether it is active.
  bool open() { return view() && view()->activeSelf(); }
  // Needs the window to exist, because view() is used without a check; the tests assert open()
  // first.
  void type(const std::string& text) {
    view()->find("group/InputField")->getInChildren<engine::ui::Field>(true)->setText(text);
  }
};

TEST_F(GraveTest, OneMessageAPlayAtThePlayersCell) {
  start(false, true);
  ASSERT_TRUE(GC->nowPlaying);
  GC->clickDyingView();
  run(0.3f);
  ASSERT_TRUE(open());
  type("Mind the ice");
  GC->sendDyingMessage();
  run(0.3f);
  EXPECT_FALSE(open());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].text, "Mind the ice");
  EXPECT_EQ(posts[0].x, 0);  // the start of the lever drawing
  EXPECT_EQ(posts[0].y, 2);
  GC->clickDyingView();
  run(0.3f);
  EXPECT_FALSE(open()) << "once a play";
}

TEST_F(GraveTest, ClosingLeavesItForLaterAndAnEmptyTextDeclines) {
  start(false, true);
  GC->clickDyingView();
  run(0.3f);
  // Closing does not use up the play's one message, so the next click opens the window again.
  GC->closeDyingView();
  run(0.3f);
  EXPECT_FALSE(open());
  GC->clickDyingView();
  run(0.3f);
  ASSERT_TRUE(open());
  type("");
  // An empty text posts nothing but still sets alreadySendDyingMessage, so declining counts as the
  // play's one message.
  GC->sendDyingMessage();
  run(0.3f);
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(GC->alreadySendDyingMessage);
}

TEST_F(GraveTest, OwnPlaysAndDungeonsWithoutGravesOpenNothing) {
  // Each pair breaks one condition: an own play where graves are allowed, then a play that is not
  // own where they are not. Either alone keeps the window shut.
  for (auto [own, graves] : {std::pair{true, true}, std::pair{false, false}}) {
    start(own, graves);
    GC->clickDyingView();
    run(0.3f);
    EXPECT_FALSE(open()) << own << graves;
  }
}

}  // namespace
}  // namespace zmk
