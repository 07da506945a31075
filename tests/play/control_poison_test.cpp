// Poison in a play: the gauge of the play display, its ticks on the hero, and the colour it
// leaves on the hero while it lasts.
#include <gtest/gtest.h>

#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/control/widgets.h"
#include "field_fixture.h"
#include "game_content.h"

namespace zmk {
namespace {

// A live play on the leverDoor field, where the real HUD gauge and the hero work through one
// gameController. Order matters: templates are set before the HUD is instantiated from them, and
// the field is opened and its cells built before the hero is placed on it. The pointers refer to
// objects of the scene member, so they last as long as the fixture.
struct poisonedPlay {
  engine::Scene scene;
  gameController* GC = nullptr;
  playerController* p = nullptr;
  poisonView* gauge = nullptr;

  poisonedPlay() {
    scene.setTemplates(testing::gameContent());
    engine::Object& canvas = scene.create("gameCanvas");
    engine::Object* hud = scene.instantiate("screens/play/hud", &canvas);
    hud->setName("HUD");
    hud->setActive(true);
    GC = &scene.create("gameController").add<gameController>();
    dungeonController& f = GC->openField(testing::compiled(testing::leverDoor));
    f.beginBuild();
    f.buildCells(0, f.cells());
    p = &scene.create("playerController").add<playerController>();
    p->initPosition(0, 2, dir::right, false);
    p->nowWarp = p->nowMoving = false;
    GC->clock.begin(300.f);
    GC->nowPlaying = true;
    GC->playerStatus.hp = GC->playerStatus.maxhp = 100;
    gauge = hud->find("poison")->get<poisonView>();
    gauge->Init();
  }
  void run(float seconds) {
    // Steps whole frames, so a run may overshoot the time asked by part of a frame.
    for (float t = 0; t < seconds; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }
  int hp() const { return GC->playerStatus.hp; }
};

TEST(PlayPoison, TheGaugeTicksTheHeroUntilItRunsOut) {
  poisonedPlay play;
  play.p->poisonAttacked(10.f);
  ASSERT_TRUE(play.gauge->nowPoison);
  EXPECT_TRUE(play.gauge->object().activeSelf()) << "the gauge shows";
  EXPECT_TRUE(play.p->poisonShown) << "the hero takes the poison's colour";
  play.run(2.9f);
  EXPECT_EQ(play.hp(), 100) << "nothing before the first 3 s";
  play.run(0.2f);
  // One tick costs 5 to 10 points, so shortly after 3 s the hero has 90 to 95 left.
  EXPECT_LE(play.hp(), 95);
  EXPECT_GE(play.hp(), 90);
  play.run(7.f);
  EXPECT_FALSE(play.gauge->nowPoison);
  EXPECT_FALSE(play.gauge->object().activeSelf());
  EXPECT_FALSE(play.p->poisonShown) << "the normal colour is back";
  const int after = play.hp();
  // The runs add up to 10.1 s, just past the poison's 10; the ticks at 3, 6 and 9 s cost 15 to 30
  // points together.
  EXPECT_LE(after, 100 - 3 * 5);
  EXPECT_GE(after, 100 - 3 * 10);
  play.run(4.f);
  EXPECT_EQ(play.hp(), after) << "no tick once it has run out";
}

TEST(PlayPoison, AShorterPoisoningChangesNothingAndALongerOneRefills) {
  poisonedPlay play;
  play.p->poisonAttacked(10.f);
  play.run(2.f);
  // About 8 s are left, so 5 s is the shorter poisoning and neither the time nor the bar's maximum
  // moves.
  play.p->poisonAttacked(5.f);
  EXPECT_NEAR(play.gauge->timeLength, 8.f, 0.05f);
  EXPECT_FLOAT_EQ(play.gauge->maxtime, 10.f);
  // The time left decides, not the old maximum: 9 s beats the remaining 8 although the bar began
  // at 10.
  play.p->poisonAttacked(9.f);
  EXPECT_FLOAT_EQ(play.gauge->timeLength, 9.f);
  EXPECT_FLOAT_EQ(play.gauge->maxtime, 9.f) << "the bar refills for the new length";
}

TEST(PlayPoison, APausedPlayIsNotHurtAndTheGaugeWaits) {
  poisonedPlay play;
  play.p->poisonAttacked(10.f);
  play.GC->pause = true;
  play.run(5.f);
  EXPECT_EQ(play.hp(), 100);
  EXPECT_FLOAT_EQ(play.gauge->timeLength, 10.f);
}

}  // namespace
}  // namespace zmk
