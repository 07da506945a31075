// The play-field build: its pacing over frames and what placement leaves on the grids.
#include "field_fixture.h"

namespace zmk {
namespace {

using testing::builtField;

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
  field.start(field.makeMap([&](int p) { percents.push_back(p); }, [&] { built = true; }));
  for (int frame = 0; frame < 40 && !built; ++frame) scene.frame(1.f / 60.f);
  ASSERT_TRUE(built);
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents[0], 0);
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
    lever = static_cast<uint16_t>(m.eventTableData.size());
  }
  for (int x : {1, 2, 3}) m.events[static_cast<size_t>(x)] = lever;
  builtField f(m);
  EXPECT_EQ(f.field->map.events[1], lever) << "the first cell places the table itself";
  EXPECT_NE(f.field->map.events[2], lever);
  EXPECT_NE(f.field->map.events[3], f.field->map.events[2]);
  f.events->actionEvent(f.at(2, 0), false, true);
  EXPECT_TRUE(f.at(2, 0).active);
  EXPECT_FALSE(f.at(1, 0).active) << "each copy switches alone";
  EXPECT_EQ(f.flag(7), 1);
}

TEST(FieldBuild, DropsAndFreeCells) {
  builtField f(small);
  int cell = f.field->cellOf(2, 2);
  f.field->addEventTable(action::gold, cell, 40);
  eventAction* gold = f.field->eventAt(cell);
  ASSERT_TRUE(gold);
  f.play.cell = cell;
  f.events->actionEvent(*gold, true, true);
  EXPECT_EQ(f.play.gold, 40);
  EXPECT_EQ(f.field->map.events[static_cast<size_t>(cell)], 0) << "taken gold leaves the cell";
  EXPECT_EQ(f.field->checkDropXY(2, 3), f.field->cellOf(2, 2)) << "(2, 3) is a wall; up is first";
  EXPECT_EQ(f.field->checkDropXY(2, 3, 1), -1);
}

}  // namespace
}  // namespace zmk
