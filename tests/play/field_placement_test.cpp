// Placement on the live field: what the objects show at the start and what a cell keeps.
#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "data/catalogue.h"
#include "live_field.h"

namespace zmk {
namespace {

using testing::liveField;

// Walks from the event's object to the named leaf and its animator. A missing link anywhere gives
// false, so a caller that expects true also checks that the object, the leaf and the animator
// exist.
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
  // An entry of 0 means the cell has no event, so the refused switch must not leave its number
  // behind in the map.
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
  // The look is written into the compiled map, so this has to come before the build, which places
  // the stairs from it.
  for (eventTable& t : m.eventTableData)
    for (eventAction& a : t.eventActions)
      if (a.action == action::warp) a.option[slot::warp::look] = 2;
  liveField play;
  play.build(m);
  engine::Object* tiles = play.scene.find("mapMeshGroup");
  ASSERT_TRUE(tiles);
  play.run(0.02f);  // destruction is done at the end of the frame
  EXPECT_EQ(tiles->child("mp" + std::to_string(play.cell(2, 0))), nullptr);
  // The neighbouring tile is the control: the warp at 2,0 takes away its own tile and leaves the
  // one at 3,0, so the first check cannot pass merely because tiles are missing or named
  // differently.
  EXPECT_NE(tiles->child("mp" + std::to_string(play.cell(3, 0))), nullptr);
}

// Every event part of the catalogue, in each of its colours, on floor and over a pit: what
// its placement makes has a template to make it from.
TEST(FieldPlacement, EveryPartInEveryColourFindsItsTemplate) {
  // Codes whose placement makes no object of the event's own (the start, a flag preset, an
  // invisible warp) or keeps it elsewhere (monsters, blocks, rafts).
  const std::set<int32_t> noOwnObject = {action::start, action::flagPreset, action::monster,    action::npc,
                                         action::block, action::raft,       action::turningRaft};
  mapparts catalogue;
  int built = 0;
  for (const parts& p : catalogue.partsList) {
    if (p.mode != 1) continue;
    // A part that lists no colours still gets one pass, with colour 0.
    for (int colour = 0; colour < std::max(1, p.color); ++colour)
      for (bool pit : {false, true}) {
        dungeonCard card;
        card.mapSizeX = card.mapSizeY = 5;
        mapDataLocal editor = mapDataLocal::make(card);
        editor.mapchip.assign(25, 1);
        // Cell 12 is the centre of the 5 by 5 map, 2 + 5 * 2, the same cell the tested part is put
        // on below.
        if (pit) editor.mapchip[12] = 0;
        // Adds a part as the editor would store it, copying the placement traits from its
        // catalogue entry. The entry is used without a check, so the id must exist in the
        // catalogue.
        auto put = [&](int id, int x, int y, int c) {
          const parts* q = catalogue.getPartsByID(id);
          localEvent e =
              localEvent::make(id, x, y, 0, c, x + 5 * y, q->dualput, q->originalID, q->link, q->linkhole, q->raftput);
          editor.eventData.add(e);
        };
        put(1100, 0, 0, 0);  // the start
        put(1101, 4, 4, 0);  // the goal
        put(p.id, 2, 2, colour);
        auto play = ZMKcompiler(card).compile(editor);
        // Some parts cannot stand alone or on this ground. A map that does not compile or pass the
        // check is skipped here, and one with a placement error further down. The count at the end
        // keeps these skips from emptying the test.
        if (!play || checkPlayMap(*play)) continue;
        testing::liveField live;
        live.build(*play);
        dungeonController& f = live.field();
        std::string what = fmt::format("part {} colour {}{}", p.id, colour, pit ? " over a pit" : "");
        bool refused = std::any_of(f.placeErr.begin(), f.placeErr.end(), [](bool e) { return e; });
        if (refused) continue;
        ++built;
        for (const eventTable& t : f.eventTables)
          for (const eventAction& a : t.eventActions) {
            // Looks just at the tested part's cell, which leaves out the start and the goal, and
            // passes over the codes that have no object of their own.
            if (a.x != 2 || a.y != 2 || noOwnObject.count(a.action)) continue;
            if (a.action == action::warp && a.opt(slot::warp::look) == 0) continue;
            if (a.action == action::monster && a.opt(5) == -1) continue;
            // The object may hang on the event itself or on an entry of the active list for the
            // same cell; either one is enough.
            EXPECT_TRUE(a.eventObj.value.get() ||
                        std::any_of(f.activeEvents.begin(), f.activeEvents.end(),
                                    [&](const eventAction* c) { return c->xy == f.cellOf(2, 2) && c->eventObj.value; }))
                << what << ": code " << a.action << " has no object";
          }
        // Monsters and blocks were passed over in the loop above, so they are looked for in the
        // lists that the field keeps for them.
        if (p.originalID == action::monster || p.originalID == action::npc) {
          EXPECT_FALSE(f.monster.empty()) << what;
        }
        if (p.originalID == action::block) {
          EXPECT_FALSE(f.boxes.empty()) << what;
        }
      }
  }
  // Counts each combination of part, colour and ground that was really built, so a change that
  // made most maps be skipped would fail here.
  EXPECT_GT(built, 150) << "most parts and colours were built on one ground or the other";
}

}  // namespace
}  // namespace zmk
