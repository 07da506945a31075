// Placement on the live field: what the objects show at the start and what a cell keeps.
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "live_field.h"

namespace zmk {
namespace {

using testing::liveField;

bool leafOpen(const eventAction& door, const char* leaf) {
  engine::Object* o = door.eventObj.value.get();
  engine::Object* l = o ? o->findDeep(leaf) : nullptr;
  auto* a = l ? l->get<engine::Animator>() : nullptr;
  return a && a->getBool("open");
}

TEST(FieldPlacement, ADoorOpenAtTheStartShowsOpenOnEveryLeaf) {
  liveField play(R"(name Doors
map
  s . . . .
  . a . b .
  . . . . .
  . c . . g
  . . . . .
events
  s start
  g goal
  a door on
  b door on colour 5
  c door
)");
  dungeonController& f = play.field();
  eventAction* one = f.eventAt(play.cell(1, 1));
  eventAction* two = f.eventAt(play.cell(3, 1));
  eventAction* shut = f.eventAt(play.cell(1, 3));
  ASSERT_TRUE(one && two && shut);
  EXPECT_TRUE(play.walkable(1, 1));
  EXPECT_TRUE(leafOpen(*one, "door")) << "a one-leaf door";
  EXPECT_TRUE(leafOpen(*two, "door1") && leafOpen(*two, "door2")) << "both leaves of a double door";
  EXPECT_FALSE(leafOpen(*shut, "door")) << "a door shut at the start stays shut";
}

TEST(FieldPlacement, ASwitchOverAPitIsLeftOutButTheBlockOnItIsPlaced) {
  liveField play(R"(name Pit switch
map
  s . . . .
  . . _ . .
  . . . . .
  . . . . g
  . . . . .
events
  s start
  g goal
  at 2,1 switch
  at 2,1 box
)");
  dungeonController& f = play.field();
  EXPECT_TRUE(f.placeErr[7]) << "a switch in a pit is a placement error";
  EXPECT_EQ(f.map.events[static_cast<size_t>(play.cell(2, 1))], 0);
  EXPECT_NE(play.blockAt(2, 1), nullptr) << "the block that stood on it is there";
}

TEST(FieldPlacement, StairsOfAWarpStandInForTheirTile) {
  mapData m = testing::compiled(R"(name Stairs
map
  s . w . .
  . . . . .
  . . . . .
  . . . . g
  . . . . .
events
  s start
  g goal
  w warp target 0,4
)");
  for (eventTable& t : m.eventTableData)
    for (eventAction& a : t.eventActions)
      if (a.action == action::warp) a.option[slot::warp::look] = 2;
  liveField play;
  play.build(m);
  engine::Object* tiles = play.scene.find("mapMeshGroup");
  ASSERT_TRUE(tiles);
  play.run(0.02f);  // destruction is done at the end of the frame
  EXPECT_EQ(tiles->child("mp" + std::to_string(play.cell(2, 0))), nullptr);
  EXPECT_NE(tiles->child("mp" + std::to_string(play.cell(3, 0))), nullptr);
}

}  // namespace
}  // namespace zmk
