// Chains of things meeting on the live field: the build places every object with its set-up,
// and the objects reach the field, the interpreter and each other through the play's host.
#include <gtest/gtest.h>

#include "play/objects/magic/magic.h"
#include "play/objects/monsters/meteors.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/traps/candle.h"
#include "play/objects/traps/needles.h"
#include "play/objects/weapons/arrow.h"
#include "live_field.h"

namespace zmk {
namespace {

using testing::liveField;

TEST(LiveField, MonstersAndCharactersStandOnTheirCellsUnderAMonsterHolder) {
  liveField play(R"(name Crowd
map
  s . . . .
  . m . c .
  . . . . .
  . . . . g
  . . . . .
events
  s start
  g goal
  m mon3 facing left
  c character says "Hello"
)");
  dungeonController& f = play.field();
  ASSERT_EQ(f.monster.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    engine::Object* body = f.monster[static_cast<size_t>(i)].get();
    ASSERT_TRUE(body);
    auto* m = body->get<monsterController>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MyArryaID, i);
    EXPECT_EQ(m->GC, static_cast<monsterHost*>(&play.host()));
    EXPECT_EQ(f.map.monsterXY[static_cast<size_t>(play.cell(m->x, m->y))], i);
    ASSERT_TRUE(body->parent());
    EXPECT_EQ(body->parent()->name(), "monster");
    EXPECT_TRUE(body->parent()->hasTag("monster"));
    EXPECT_NEAR(body->position().y, 0.1f, 1e-4f);
  }
  EXPECT_EQ(f.monster[0]->get<monsterController>()->x, 1);
  EXPECT_TRUE(f.monster[1]->get<monsterController>()->NPC);
  EXPECT_EQ(play.player->x, 0);
  EXPECT_EQ(play.player->y, 0);

  // The end of the play takes every monster and its holder with it.
  play.GC->closeField();
  play.run(0.1f);
  EXPECT_TRUE(play.scene.findWithTag("monster").empty());
}

TEST(LiveField, ABlockOnASwitchHoldsTheDoorOpenAndAPushedBlockFillsAPit) {
  liveField play(R"(name Chain
map
  s . . . .
  . b . _ .
  # # d # #
  . . . . .
  . . . . g
events
  s start
  g goal
  d door
  b switch -> d
  b box
)");
  dungeonController& f = play.field();
  box* b = play.blockAt(1, 1);
  ASSERT_TRUE(b);
  EXPECT_EQ(f.boxes.size(), 1u);
  EXPECT_FALSE(play.walkable(1, 1));
  play.GC->checkActiveEvents();
  EXPECT_TRUE(play.walkable(2, 2)) << "the pressed switch opens the door";

  // The player pushes the block right, off the switch, and then into the pit.
  play.player->x = 0, play.player->y = 1;
  ASSERT_TRUE(b->moveCheckFromPlayer(1, 1, 90));
  play.run(1.f);
  EXPECT_EQ(b->x, 2);
  EXPECT_TRUE(play.walkable(1, 1));
  EXPECT_FALSE(play.walkable(2, 2)) << "with the switch let go the door shuts";
  play.player->x = 1;
  ASSERT_TRUE(b->moveCheckFromPlayer(2, 1, 90));
  play.run(1.f);
  EXPECT_EQ(b->x, 3);
  EXPECT_FALSE(play.pit(3, 1)) << "the sunk block fills the pit";
  EXPECT_TRUE(play.walkable(3, 1));
}

TEST(LiveField, ARaftCarriesItsBlockAndTheThingsOfTheGridGetTheirSetUp) {
  liveField play(R"(name Things
map
  s . . . . .
  ~ ~ ~ ~ ~ .
  . . . . . .
  . n . k . .
  . . . . . g
  . . . . . .
terrain
  ~ 23
events
  s start
  g goal
  at 1,1 raft facing right
  at 1,1 box
  n candle on
  k needles
)");
  dungeonController& f = play.field();
  auto rafts = play.scene.findWithTag("raft");
  ASSERT_EQ(rafts.size(), 1u);
  raft* r = rafts[0]->get<raft>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->x, 1);
  EXPECT_TRUE(r->rideBoxOn());
  ASSERT_EQ(f.boxes.size(), 1u);
  EXPECT_TRUE(f.boxes[0]->onRaft);
  EXPECT_FALSE(f.boxes[0]->nowFall) << "a carried block does not sink";
  EXPECT_EQ(f.map.events[static_cast<size_t>(play.cell(1, 1))], 0);

  engine::Object* c = play.scene.find("candle" + std::to_string(play.cell(1, 3)));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->layer(), layer::event);
  ASSERT_TRUE(c->getInChildren<candle>());
  EXPECT_TRUE(c->getInChildren<candle>()->GC);
  EXPECT_FALSE(play.walkable(1, 3));

  eventAction* trap = f.eventAt(play.cell(3, 3));
  ASSERT_TRUE(trap);
  ASSERT_TRUE(trap->eventObj.value);
  auto* needles = trap->eventObj.value->getInChildren<needletrap>();
  ASSERT_TRUE(needles);
  EXPECT_EQ(needles->xy, play.cell(3, 3));
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

TEST(LiveField, EveryKindOfHitTheObjectsDealReachesThePlayer) {
  liveField play(R"(name Hits
map
  s . . . .
  . . . . .
  . . . . .
  . . . . .
  . . . . g
events
  s start facing down
  g goal
)");
  play.run(3.f);
  ASSERT_FALSE(play.player->nowWarp) << "the entrance is over";
  fieldHost& host = play.host();
  struct hit {
    const char* what;
    std::function<void()> deal;
  };
  const hit hits[] = {
      {"a monster's strike", [&] { host.attackedFromMonster(5, -99.f, 103); }},
      {"a trap", [&] { host.playerAttackedFromMonster(5); }},
      {"an arrow from behind", [&] { host.playerAttackedFromArrow(5, 0.f); }},
      {"a blast", [&] { host.playerAttackedFromBom(5); }},
      {"a ball", [&] { host.playerAttackedFromBall(5); }},
  };
  for (const hit& h : hits) {
    play.GC->playerStatus.hp = play.GC->playerStatus.maxhp = 500;
    h.deal();
    play.run(0.1f);
    EXPECT_LT(play.GC->playerStatus.hp, 500) << h.what;
  }
}

TEST(LiveField, ARollingBallBreaksABarrelAndFillsThePitBeyond) {
  liveField play(R"(name Roll
map
  s . . . . .
  . . . . . .
  . . . . . _
  . . . . . .
  . . . . . g
events
  s start
  g goal
  at 1,2 ball facing right
  at 3,2 barrel
)");
  ASSERT_EQ(play.scene.findWithTag("brokable").size(), 1u);
  ASSERT_FALSE(play.walkable(3, 2));
  play.GC->checkActiveEvents();
  play.run(8.f);
  EXPECT_TRUE(play.scene.findWithTag("brokable").empty()) << "the ball breaks the barrel";
  EXPECT_TRUE(play.walkable(3, 2));
  EXPECT_FALSE(play.pit(5, 2)) << "the ball fills the pit it rolls into";
}

// A rolling ball flattens a monster that stands in its way and rolls on over its cell.
TEST(LiveField, ARollingBallFlattensAStandingMonsterAndRollsOn) {
  liveField play(R"(name Flatten
map
  s . . . . .
  . . . . . .
  . . . . . .
  . . . . . .
  . . . . . g
events
  s start
  g goal
  at 0,2 ball facing right
  at 3,2 mon0 facing left
)");
  auto* monster = play.field().monster[0]->get<monsterController>();
  ASSERT_TRUE(monster);
  play.GC->checkActiveEvents();
  play.run(6.f);
  EXPECT_LE(monster->hp, 0) << "the ball's 100 flattens it";
  EXPECT_TRUE(play.walkable(3, 2)) << "the ball rolled over the monster's cell";
  EXPECT_FALSE(play.walkable(5, 2)) << "and rests at the wall";
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

TEST(LiveField, AHiddenTreasureThrowsItsPiecesWhenThePlayerStepsOffAndIsTakenOnce) {
  liveField play(R"(name Treasure
map
  s . . . .
  . . . . .
  . . . . .
  . . . . .
  . . . . g
events
  s start
  g goal
)");
  dungeonController& f = play.field();
  int cell = play.cell(2, 2);
  f.addEventTable(action::sparkle, cell, 0);
  eventAction* t = f.eventAt(cell);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->eventObj.value);
  EXPECT_FALSE(t->active);
  play.GC->checkAfterEvents(*t);
  ASSERT_TRUE(t->active);
  int pieces = t->opt(0);
  EXPECT_GE(pieces, 3);
  EXPECT_LE(pieces, 5);
  EXPECT_EQ(static_cast<int>(t->eventObj.value->children().size()) - 1, pieces) << "the twinkle and its pieces";
  play.run(1.f);
  play.GC->actionEvent(*t, true, true);
  EXPECT_EQ(f.map.events[static_cast<size_t>(cell)], 0) << "taken";
  EXPECT_EQ(t->opt(0), pieces * 100);
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

TEST(LiveField, APlayerWhoStartsOnARaftStandsOnIt) {
  mapData m = testing::compiled(R"(name Raft start
map
  s . . . . .
  ~ ~ ~ ~ ~ ~
  . . . . . g
  . . . . . .
  . . . . . .
terrain
  ~ 23
events
  s start
  g goal
  at 2,1 raft facing right
)");
  // The raft carries the start, as the editor stores a start put on a raft.
  for (eventTable& t : m.eventTableData)
    for (eventAction& a : t.eventActions)
      if (a.action == action::raft) a.option[slot::raftLoadCode] = 1, a.option[slot::raftLoadRotation] = 0;
  for (eventTable& t : m.eventTableData)
    for (eventAction& a : t.eventActions)
      if (a.action == action::start) a.action = action::flagPreset;
  liveField play;
  play.build(m);
  dungeonController& f = play.field();
  ASSERT_TRUE(f.playerStart);
  EXPECT_EQ(f.playerStart->x, 2);
  EXPECT_EQ(f.playerStart->y, 1);
  ASSERT_TRUE(f.playerStart->raft);
  EXPECT_EQ(play.player->x, 2);
  EXPECT_EQ(play.player->y, 1);
  EXPECT_TRUE(play.player->onRaft);
  EXPECT_EQ(play.player->raftObj.get(), f.playerStart->raft.get());
}

TEST(LiveField, ABlockThatShattersAsThePlayBeginsLeavesTheOthersToStart) {
  // Every block stands on a direction panel; the ice block is sent into a beetle at once and
  // shatters, which takes it off the block list while the list is being started.
  liveField play(R"(name Panels
map
  s . . . .
  a m . . .
  b . . . .
  c . . . .
  . . . . g
events
  s start facing right
  g goal
  a ice-block
  a skip-panel facing right
  m mon16
  b box
  b skip-panel facing right
  c box
  c skip-panel facing right
)");
  dungeonController& f = play.field();
  play.run(0.5f);
  EXPECT_EQ(f.boxes.size(), 2u) << "the ice block shattered on the beetle";
  for (int y : {2, 3}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(play.blockAt(1, y)) << "each plain block went along its panel all the same";
    EXPECT_TRUE(play.walkable(0, y));
    EXPECT_FALSE(play.walkable(1, y));
  }
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// Arrows, blasts and fire reach a lever or a bonfire through its target, and what they make of
// it is the play field's own record: the player's next pull, a block or a ball sees the same.
TEST(LiveField, ArrowsAndFireChangeTheRecordsOfLeversAndBonfires) {
  liveField play(R"(name Targets
map
  s . a . b
  . . . . .
  # # d # #
  . . . . g
events
  s start facing right
  g goal
  a lever -> d
  d door
  b bonfire
)");
  eventAction* lever = play.field().eventAt(play.cell(2, 0));
  eventAction* bonfire = play.field().eventAt(play.cell(4, 0));
  ASSERT_TRUE(lever && bonfire);
  int flag = lever->opt(0);
  ASSERT_NE(flag, 0);
  engine::Object* leverObject = lever->eventObj.value.get();
  ASSERT_TRUE(leverObject);
  auto* leverTarget = leverObject->get<arrowTarget>();
  ASSERT_TRUE(leverTarget) << "a lever answers arrows";
  EXPECT_EQ(leverTarget->ea, lever);

  engine::Object* shot = play.scene.instantiate(findBlockField(play.scene)->itemArrow(), {1.6f, 0.f, 0.f},
                                                engine::Quat{1.f, 0.f, 0.f, 0.f});
  ASSERT_TRUE(shot);
  shot->get<itemArrow>()->initialize(90, findBlockField(play.scene));
  play.run(0.4f);
  EXPECT_TRUE(lever->active) << "the arrow threw the lever";
  EXPECT_EQ(play.flag(flag), 1);
  play.run(0.5f);
  leverTarget->hitArrowFromBom();
  EXPECT_FALSE(lever->active) << "a blast throws it back";
  EXPECT_EQ(play.flag(flag), 0);

  auto* fire = bonfire->eventObj.value.get()->get<arrowTarget>();
  ASSERT_TRUE(fire);
  EXPECT_FALSE(bonfire->active);
  EXPECT_TRUE(fire->hitFire());
  EXPECT_TRUE(bonfire->active) << "the field sees the bonfire burn";
  fire->fireOff();
  EXPECT_FALSE(bonfire->active);
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// The wand's fireball flies the way the player faces, with the player's power behind it.
TEST(LiveField, TheWandsFireballFliesAtAMonsterAndHurtsIt) {
  liveField play(R"(name Wand
map
  s . . m .
  . . . . .
  . . . . g
events
  s start facing right
  g goal
  m mon0 facing left
)");
  play.GC->stopMonster = true;  // the monster waits where it stands
  play.run(3.f);
  ASSERT_FALSE(play.player->nowWarp) << "the entrance is over";
  auto* monster = play.field().monster[0]->get<monsterController>();
  int before = monster->hp;
  ASSERT_GT(before, 0);
  play.player->magicWand();  // what the wand button has the player do
  play.run(1.f);
  EXPECT_LT(monster->hp, before) << "the fireball reached the monster three cells on";
  EXPECT_EQ(play.scene.find("fireball"), nullptr) << "and ended there";
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// A meteor point warns, drops its meteor, and the meteor's blast reaches the player beside it;
// then the point waits for the next one.
TEST(LiveField, AMeteorPointDropsAMeteorWhoseBlastReachesThePlayerBeside) {
  liveField play(R"(name Meteors
map
  s L . .
  . . . .
  . . . g
events
  s start facing right
  g goal
  L meteor
)");
  engine::Object* placed = play.field().eventAt(play.cell(1, 0))->eventObj.value.get();
  ASSERT_TRUE(placed);
  auto* point = placed->get<meteoPoint>();
  ASSERT_TRUE(point) << "the point's template carries its behaviour";
  play.GC->playerStatus.hp = play.GC->playerStatus.maxhp = 500;
  bool warned = false, fell = false;
  for (int frame = 0; frame < 8 * 60 && !(fell && !point->active); ++frame) {
    play.scene.frame(engine::Time::frameSeconds);
    warned = warned || point->active;
    fell = fell || play.scene.find("meteo") != nullptr;
  }
  EXPECT_TRUE(warned && fell);
  EXPECT_FALSE(point->active) << "it landed and the point waits again";
  EXPECT_EQ(play.GC->playerStatus.hp, 450) << "the blast's 50, and no meteor on the player's own cell";
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// A candle's flame reaches burnable things beside it, but arrows and blasts act on it only on
// its own cell: an arrow in the next row, or a blast two cells off, leaves it as it was.
TEST(LiveField, ACandleAnswersOnlyWhatComesToItsOwnCell) {
  liveField play(R"(name Candle
map
  s . . . . .
  . . . . . .
  . . c . . .
  . . * . . .
  . . . . . g
terrain
  * 28
events
  s start facing right
  g goal
  c candle on
)");
  ASSERT_FALSE(play.walkable(2, 3)) << "a bush grows beside the candle";
  engine::Object* placed = play.field().eventAt(play.cell(2, 2))->eventObj.value.get();
  ASSERT_TRUE(placed);
  auto* flame = placed->get<candle>();
  ASSERT_TRUE(flame && flame->active);
  blockField* field = findBlockField(play.scene);
  for (int row : {1}) {
    engine::Object* shot =
        play.scene.instantiate(field->itemArrow(), {0.f, 0.f, -1.6f * row}, engine::Quat{1, 0, 0, 0});
    ASSERT_TRUE(shot);
    shot->get<itemArrow>()->initialize(90, field);
    play.run(0.6f);
    EXPECT_TRUE(flame->active) << "an arrow along row " << row << " passes beside it";
  }
  engine::Object* shot = play.scene.instantiate(field->itemArrow(), {0.f, 0.f, -3.2f}, engine::Quat{1, 0, 0, 0});
  shot->get<itemArrow>()->initialize(90, field);
  play.run(0.6f);
  EXPECT_FALSE(flame->active) << "an unlit arrow through its cell blows it out";
  play.run(3.f);
  EXPECT_TRUE(play.walkable(2, 3)) << "its flame reached the bush beside it and burnt it";
}

}  // namespace
}  // namespace zmk
