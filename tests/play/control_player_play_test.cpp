// The player character inside a real play controller: a step into a monster strikes it with
// the play's attack, and the play's own field and status are the ones the hero reads.
#include <gtest/gtest.h>

#include "play/control/gameController.h"
#include "play/control/player.h"
#include "field_fixture.h"
#include "monster_play.h"

namespace zmk {
namespace {

TEST(PlayerInPlay, AStepIntoAMonsterStrikesItWithThePlaysAttack) {
  engine::Scene scene;
  gameController& GC = scene.create("gameController").add<gameController>();
  dungeonController& f = GC.openField(testing::compiled(testing::leverDoor));
  f.beginBuild();
  f.buildCells(0, f.cells());
  playerController& p = scene.create("playerController").add<playerController>();
  ASSERT_NE(p.host, nullptr) << "the hero finds the play when it wakes";

  fixtures::playAround around;
  monsterLibrary kind;
  kind.objectID = 1;
  kind.maxhp = 50;
  kind.interval = 100.f;
  kind.speed = 0;  // no dodging
  engine::Object& parent = scene.create("monster");
  engine::Object& o = scene.create("mon", &parent);
  scene.create("body", &o);
  o.add<engine::Collider>();
  monsterController& m = monsterController::on(o);
  m.initialize(around, kind, 1, 2, 0, 0, 0, 0, 0);
  f.monster.emplace_back(&parent);
  f.map.monsterXY[static_cast<size_t>(f.cellOf(1, 2))] = 0;

  p.initPosition(0, 2, dir::right, false);
  p.nowWarp = p.nowMoving = false;
  GC.clock.begin(300.f);
  GC.nowPlaying = true;
  GC.combat.attackPoint = 12;
  GC.combat.criticalPoint = 0;
  EXPECT_EQ(GC.playerStatus.hp, p.host->status().hp);

  p.moveCharactor(90.f);
  EXPECT_EQ(p.x, 0) << "the monster's cell is not entered";
  EXPECT_TRUE(p.attack) << "the step became a swing";
  for (int i = 0; i < 12; ++i) scene.frame(engine::Time::frameSeconds);
  EXPECT_LT(m.hp, 50) << "the blow lands after the wind-up";
  EXPECT_GE(m.hp, 50 - 12);
}

}  // namespace
}  // namespace zmk
