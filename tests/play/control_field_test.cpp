// The play controller owns the live field and its interpreter for one play.
#include <gtest/gtest.h>

#include "engine/ui/graphics.h"
#include "play/control/gameController.h"
#include "field_fixture.h"

namespace zmk {
namespace {

using testing::leverDoor;

struct ControlField : ::testing::Test {
  engine::Scene scene;
  gameController& GC = scene.create("gameController").add<gameController>();

  dungeonController& open() {
    dungeonController& f = GC.openField(testing::compiled(leverDoor));
    f.beginBuild();
    f.buildCells(0, f.cells());
    return f;
  }
  bool walkable(int x, int y) const { return GC.field()->map.walkable[static_cast<size_t>(GC.field()->cellOf(x, y))]; }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }
};

TEST_F(ControlField, TheThreeCallsReachTheInterpreterAndItsTimersRunInThePlaysRing) {
  dungeonController& f = open();
  EXPECT_EQ(f.hooks, &GC);
  eventAction* lever = f.eventAt(f.cellOf(0, 0));
  ASSERT_TRUE(lever);
  ASSERT_FALSE(walkable(2, 2));

  GC.actionEvent(*lever, true, false);
  EXPECT_TRUE(walkable(2, 2));
  GC.actionEvent(*lever, true, false);  // the lever's lock holds
  EXPECT_TRUE(walkable(2, 2));
  run(fieldEvents::leverLock + 0.1f);  // the lock ends through the controller's routine ring
  GC.actionEvent(*lever, true, false);
  EXPECT_FALSE(walkable(2, 2));

  // A block in the doorway holds it open until the poll finds it gone.
  GC.actionEvent(*lever, false, true);
  ASSERT_TRUE(walkable(2, 2));
  box& b = scene.create("block").add<box>();
  b.x = 2, b.y = 2, b.active = true;
  f.boxes.emplace_back(&b);
  GC.actionEvent(*lever, false, true);
  EXPECT_TRUE(walkable(2, 2));
  b.object().destroy();
  f.boxes.clear();
  GC.checkActiveEvents();
  EXPECT_FALSE(walkable(2, 2));
}

TEST_F(ControlField, ClosingThePlayRemovesTheFieldAndItsTimers) {
  dungeonController& f = open();
  eventAction* lever = f.eventAt(f.cellOf(0, 0));
  ASSERT_TRUE(lever);
  GC.actionEvent(*lever, true, false);
  engine::Object& marks = scene.create("UI3DCanvas");
  engine::Handle<engine::Object> balloon(&scene.create("baloon", &marks));
  GC.closeField();
  run(0.02f);
  EXPECT_FALSE(balloon.get()) << "the play's marks in the world go with it";
  EXPECT_EQ(GC.field(), nullptr);
  EXPECT_EQ(GC.events(), nullptr);
  run(1.f);  // the lever's pending timer must not touch the gone field
  GC.checkActiveEvents();

  dungeonController& again = open();  // a retry builds a fresh field
  EXPECT_FALSE(walkable(2, 2));
  EXPECT_EQ(GC.field(), &again);
}

// The banner on the play canvas: it slides down into its mask with the notice's text, stays
// three seconds and slides back up; a play closed under a slide leaves it hidden and calm.
TEST_F(ControlField, AShortMessageSlidesTheBannerInAndOut) {
  engine::Object& canvas = scene.create("gameCanvas");
  engine::Object& mask = scene.create("shortMessageMask", &canvas);
  engine::Object& panel = scene.create("shortMessagePanel", &mask);
  auto& text = scene.create("TextArea", &panel).add<engine::ui::Text>();
  panel.local().position.y = gameController::bannerReset;
  dungeonController& f = GC.openField(testing::compiled(R"(name Notice
map
  n . . . .
  . . . . .
  s . . . g
  . . . . .
  . . . . .
events
  n notice says "Mind the gap."
  s start
  g goal
)"));
  f.beginBuild();
  f.buildCells(0, f.cells());
  eventAction* notice = f.eventAt(f.cellOf(0, 0));
  ASSERT_TRUE(notice);
  GC.actionEvent(*notice, true, true);
  EXPECT_EQ(text.text, "Mind the gap.");
  run(gameController::bannerSlide / 2);
  float halfway = panel.local().position.y;
  EXPECT_GT(halfway, gameController::bannerShown);
  EXPECT_LT(halfway, gameController::bannerReset / 2) << "it eases in: more than half the way in half the time";
  run(gameController::bannerSlide / 2 + 0.05f);
  EXPECT_FLOAT_EQ(panel.local().position.y, gameController::bannerShown);
  run(fieldEvents::shortMessageSeconds);
  EXPECT_GT(panel.local().position.y, gameController::bannerShown) << "after three seconds it slides out";
  run(gameController::bannerSlide + 0.05f);
  EXPECT_FLOAT_EQ(panel.local().position.y, gameController::bannerHidden);
  EXPECT_FALSE(GC.events()->nowViewShortMessage);

  GC.actionEvent(*notice, true, true);  // slid out, it may show again
  EXPECT_TRUE(GC.events()->nowViewShortMessage);
  run(0.1f);
  GC.closeField();
  run(1.f);  // the slide under way must not reach the gone interpreter
  EXPECT_FLOAT_EQ(panel.local().position.y, gameController::bannerReset);
  EXPECT_FALSE(mask.activeSelf());
}

// A second note while the first shows: the first slides out, and the second slides in from
// the end of that slide with its own text.
TEST_F(ControlField, ASecondShortMessageTakesTheBannerOverOnceTheFirstIsOut) {
  engine::Object& canvas = scene.create("gameCanvas");
  engine::Object& mask = scene.create("shortMessageMask", &canvas);
  engine::Object& panel = scene.create("shortMessagePanel", &mask);
  auto& text = scene.create("TextArea", &panel).add<engine::ui::Text>();
  dungeonController& f = GC.openField(testing::compiled(R"(name Notes
map
  n m . . .
  . . . . .
  s . . . g
  . . . . .
  . . . . .
events
  n notice says "one"
  m notice says "two"
  s start
  g goal
)"));
  f.beginBuild();
  f.buildCells(0, f.cells());
  GC.actionEvent(*f.eventAt(f.cellOf(0, 0)), true, true);
  run(gameController::bannerSlide + 0.05f);
  GC.actionEvent(*f.eventAt(f.cellOf(1, 0)), true, true);
  EXPECT_EQ(text.text, "one") << "the first text stays while it slides out";
  run(gameController::bannerSlide + 0.05f);
  EXPECT_EQ(text.text, "two");
  run(gameController::bannerSlide + 0.05f);
  EXPECT_FLOAT_EQ(panel.local().position.y, gameController::bannerShown);
  run(fieldEvents::shortMessageSeconds + gameController::bannerSlide);
  EXPECT_FLOAT_EQ(panel.local().position.y, gameController::bannerHidden);
  EXPECT_FALSE(GC.events()->nowViewShortMessage);
}

// The key that closed a dialog does not move the player: the input stays shut 0.05 s.
TEST_F(ControlField, TheInputOpensAMomentAfterADialogCloses) {
  open();
  GC.dialogueON = true;
  GC.dialogueEndDelay();
  GC.dialogueON = false;  // the dialog gives the gate back as it was
  EXPECT_TRUE(GC.movesHeld());
  run(gameController::dialogueEndSeconds + 0.02f);
  EXPECT_FALSE(GC.movesHeld());
  EXPECT_FALSE(GC.dialogueON);

  // A second dialog opened within the moment keeps the play shut.
  engine::Object& front = scene.create("frontCanvas");
  scene.create("dialog", &front);
  GC.dialogueEndDelay();
  GC.dialogueON = true;
  run(gameController::dialogueEndSeconds + 0.02f);
  EXPECT_TRUE(GC.dialogueON);
}

}  // namespace
}  // namespace zmk
