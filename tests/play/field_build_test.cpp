// The play-field build: its pacing over frames and what placement leaves on the grids.
#include <set>

#include "app/global/gm.h"
#include "field_fixture.h"

namespace zmk {
namespace {

using testing::builtField;

// The tests address this drawing by coordinates, counted from zero at the top left: start (0, 0),
// goal (4, 2), pit (0, 3), wall (2, 3). Moving a symbol breaks their expected cells.
constexpr std::string_view small = R"(name Small
map
  s . . . .
  . . . . .
  . . . . g
  _ . # . .
  . . . . .
events
  s start
  g goal
)";

TEST(FieldBuild, TheBuildYieldsEveryFewCellsAndThenHandsOver) {
  engine::Scene scene;
  testing::recordedPlay play;
  auto& field = scene.create("gameController").add<dungeonController>();
  field.initialize(testing::compiled(small), play);
  std::vector<int> percents;
  bool built = false;
  // makeMap only describes the work; the field steps it as the scene's frames go by. The first
  // callback gets each percentage, the second marks the end.
  field.start(field.makeMap([&](int p) { percents.push_back(p); }, [&] { built = true; }));
  // The cap of 40 frames lets a build that never finishes fail the assertion below instead of
  // hanging the test.
  for (int frame = 0; frame < 40 && !built; ++frame) scene.frame(1.f / 60.f);
  ASSERT_TRUE(built);
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents[0], 0);
  // Two of 25 cells are 8 percent, four are 16.
  EXPECT_EQ(percents[1], 8);
  EXPECT_EQ(percents[2], 16) << "a 5 x 5 map yields every 2 cells";
  EXPECT_TRUE(field.map.walkable[static_cast<size_t>(field.cellOf(0, 3))]) << "no tile: walkable";
  EXPECT_TRUE(field.map.pitfall[static_cast<size_t>(field.cellOf(0, 3))]) << "and a pit";
  EXPECT_FALSE(field.map.walkable[static_cast<size_t>(field.cellOf(2, 3))]) << "a wall";
}

TEST(FieldBuild, PlacementSetsTheGridsAndCounters) {
  mapData placing = testing::compiled(R"(name Placing
map
  s l m b w
  . . . . .
  d . . . g
  . . . . .
  o . . . .
events
  s start
  g goal
  l lamp on -> d
  m lamp -> d
  b drawbridge on
  w warp target 0,4
  d door
  o door on
)");
  // With five cells a row, 3 is (3, 0) and 20 is (0, 4). The terrain has to change before
  // builtField runs, because placement reads it to settle the pits.
  for (size_t pit : {3u, 20u}) placing.mapchip[pit] = terrain::deepWater;  // under the bridge and the open door
  builtField f(placing);
  const auto& m = f.field->map;
  EXPECT_EQ(m.events[0], 0) << "the start leaves its cell";
  eventAction& lit = f.active(action::lamp, 0);
  EXPECT_EQ(f.flag(lit.opt(slot::output)), 1) << "a lamp lit at the start counts its output";
  EXPECT_FALSE(m.walkable[1]) << "lamps block their cells";
  auto bridge = static_cast<size_t>(f.field->cellOf(3, 0));
  EXPECT_FALSE(m.pitfall[bridge]) << "a lowered drawbridge spans its pit";
  EXPECT_TRUE(m.monserWalkable[bridge]);
  eventAction& warp = f.at(4, 0);
  // The drawing's target 0,4 must read back as exactly these two options once the warp is placed.
  EXPECT_EQ(warp.opt(0), 0);
  EXPECT_EQ(warp.opt(1), 4) << "the stored target is one higher";
  eventAction& open = f.active(action::doorOpen);
  EXPECT_EQ(open.opt(slot::door::pitWhileClosed), 1) << "a door over a pit remembers it";
  EXPECT_FALSE(m.pitfall[static_cast<size_t>(f.field->cellOf(0, 4))]) << "an open door spans its pit";
  EXPECT_FALSE(f.walkable(0, 2)) << "a closed door blocks";
}

TEST(FieldBuild, ATableOnSeveralCellsIsCopiedWithItsOwnState) {
  mapData m = testing::compiled(small);
  uint16_t lever = 0;
  {
    eventAction a = eventAction::make(action::lever, {7, 0, 0, 0, 0, 0}, {""});
    eventTable t = eventTable::make(static_cast<int32_t>(m.eventTableData.size()) - 1, a);
    m.eventTableData.add(t);
    // Cells number tables from one, as zero means no event, so the size after the add is the new
    // table's number.
    lever = static_cast<uint16_t>(m.eventTableData.size());
  }
  // Three cells now name the same table. Left shared, switching one lever would switch them all,
  // so placement has to give the second and third cell tables of their own.
  for (int x : {1, 2, 3}) m.events[static_cast<size_t>(x)] = lever;
  builtField f(m);
  EXPECT_EQ(f.field->map.events[1], lever) << "the first cell places the table itself";
  EXPECT_NE(f.field->map.events[2], lever);
  EXPECT_NE(f.field->map.events[3], f.field->map.events[2]);
  f.events->actionEvent(f.at(2, 0), false, true);
  EXPECT_TRUE(f.at(2, 0).active);
  EXPECT_FALSE(f.at(1, 0).active) << "each copy switches alone";
  // Output flag 7 was the first option of the shared table; the copies keep it, and the one lever
  // pulled counts once.
  EXPECT_EQ(f.flag(7), 1);
}

TEST(FieldBuild, DropsAndFreeCells) {
  builtField f(small);
  int cell = f.field->cellOf(2, 2);
  f.field->addEventTable(action::gold, cell, 40);
  eventAction* gold = f.field->eventAt(cell);
  ASSERT_TRUE(gold);
  f.play.cell = cell;
  // Touching the gold pays its 40 into the recorded play and clears the cell's event number.
  f.events->actionEvent(*gold, true, true);
  EXPECT_EQ(f.play.gold, 40);
  EXPECT_EQ(f.field->map.events[static_cast<size_t>(cell)], 0) << "taken gold leaves the cell";
  EXPECT_EQ(f.field->checkDropXY(2, 3), f.field->cellOf(2, 2)) << "(2, 3) is a wall; up is first";
  // -1 stands for no cell found; the same wall gives it once the third argument is 1.
  EXPECT_EQ(f.field->checkDropXY(2, 3, 1), -1);
}

// Switches gravestone messages on for one test. The member initialiser saves the old value before
// the constructor body overwrites it, and the destructor puts it back even when an ASSERT leaves
// the test early, so the global does not leak into other tests.
struct gravesShown {
  bool before = GM::gravestoneMSG;
  gravesShown() { GM::gravestoneMSG = true; }
  ~gravesShown() { GM::gravestoneMSG = before; }
};

TEST(FieldBuild, GravesMoveToFreeCellsOfTheirOwnAndAFewCarryCoins) {
  gravesShown on;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    builtField f(small);
    // Seeding after the build makes the grave placement start from a known state, so a failing
    // seed can be repeated.
    f.scene.random().seed(seed);
    f.field->card.graveMessage = true;
    std::vector<dyingMessageData> list;
    // All nine ask for (1, 1). Within two cells of it the map has 4 x 4 cells, less the pit and
    // the wall, so 14 are free and each grave can get its own.
    for (int i = 0; i < 9; ++i) list.push_back(dyingMessageData::make("here " + std::to_string(i), 1, 1));
    f.field->setDyingMessage(list);
    f.field->placeGraves();
    std::set<int> cells;
    int withGold = 0;
    for (const auto& g : *f.field->dyingMessages) {
      ASSERT_TRUE(f.field->inside(g.x, g.y)) << "nine graves find room around (1, 1)";
      auto c = static_cast<size_t>(f.field->cellOf(g.x, g.y));
      // insert reports false in second for a cell already in the set, which catches two graves on
      // one cell.
      EXPECT_TRUE(cells.insert(static_cast<int>(c)).second) << "one grave a cell";
      EXPECT_TRUE(f.field->map.walkable[c] && !f.field->map.pitfall[c] && f.field->map.events[c] == 0);
      EXPECT_LE(std::abs(g.x - 1), 2);
      EXPECT_LE(std::abs(g.y - 1), 2);
      if (g.gold > 0) ++withGold;
      EXPECT_LE(g.gold, 29);
    }
    EXPECT_LE(withGold, 5) << "seed " << seed;
  }
}

TEST(FieldBuild, AGraveWithNoRoomIsNotShownAndNoGravesInAPreview) {
  gravesShown on;
  builtField f(small);
  f.field->card.graveMessage = true;
  auto& walkable = f.field->map.walkable;
  // Closes the whole grid and then reopens (3, 1) alone, so two graves compete for a single cell.
  std::fill(walkable.begin(), walkable.end(), false);
  walkable[static_cast<size_t>(f.field->cellOf(3, 1))] = true;
  f.field->setDyingMessage({dyingMessageData::make("first", 3, 1), dyingMessageData::make("second", 3, 1)});
  f.field->placeGraves();
  const auto& g = *f.field->dyingMessages;
  ASSERT_EQ(g.size(), 2u);
  int shown = 0, gone = 0;
  for (const auto& d : g) {
    // A comparison adds 0 or 1. The sums check that one grave stays and one goes to (-1, -1),
    // without fixing which of them wins.
    shown += d.x == 3 && d.y == 1;
    gone += d.x == -1 && d.y == -1;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(gone, 1) << "the other stands nowhere";

  builtField preview(small);
  preview.field->card.graveMessage = true;
  preview.field->nowPreview = true;
  preview.field->setDyingMessage({dyingMessageData::make("kept", 0, 0)});
  preview.field->placeGraves();
  EXPECT_EQ((*preview.field->dyingMessages)[0].x, 0) << "a preview leaves the graves where they were";
}

TEST(FieldBuild, ALongDungeonSometimesHasFoodNearTheGoalOnFreeFloor) {
  int withFood = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    builtField f(small);
    f.scene.random().seed(seed);
    // Just above the limit: 1001 can bring food, while the 1000 at the end of this test must not.
    f.field->card.avaragePlayTime = 1001;
    f.field->scatterFood();
    bool any = false;
    for (const eventAction* item : f.field->dropItems) {
      if (item->action != action::food) continue;
      any = true;
      auto c = static_cast<size_t>(item->xy);
      EXPECT_TRUE(f.field->map.walkable[c] && !f.field->map.pitfall[c]);
      EXPECT_EQ(f.field->map.events[c], 0) << "eaten by standing there: it leaves the cell's event";
    }
    withFood += any;
    for (bool own : {true, false}) {
      builtField p(small);
      p.scene.random().seed(seed);
      // Far above the limit, so only the test-play or preview flag set next can keep the food
      // away.
      p.field->card.avaragePlayTime = 5000;
      (own ? p.field->nowTestPlay : p.field->nowPreview) = true;
      p.field->scatterFood();
      EXPECT_TRUE(p.field->dropItems.empty()) << "no food in one's own plays";
    }
  }
  // Seven in ten of 60 seeds would be about 42; the wide bounds only demand that food is neither
  // rare nor certain.
  EXPECT_GT(withFood, 20);
  EXPECT_LT(withFood, 60) << "three plays in ten find none";
  builtField quick(small);
  quick.field->card.avaragePlayTime = 1000;
  quick.field->scatterFood();
  EXPECT_TRUE(quick.field->dropItems.empty()) << "a dungeon played quickly has none";
}

}  // namespace
}  // namespace zmk
