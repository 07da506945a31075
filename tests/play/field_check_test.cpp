// The play map check: every fault refused, every compiled map passed, mutations harmless.
#include <numeric>
#include <random>

#include "engine/system/files.h"
#include "data/record.h"
#include "field_fixture.h"

namespace zmk {
namespace {

// A map of 9 x 5 cells with one of nearly every part, so that each fault below finds something to
// spoil. Doors and other targets need their letters to match the legend, and the last rows lay the
// two extra terrains under the drawbridge and the raft.
constexpr std::string_view everything = R"(name Everything
terrain
  ~ 23
  , 10
map
  s a b c e f h i j
  k l m n o p q r t
  u v w x y z d . .
  ~ ~ ~ , , , . . g
  ~ 1 ~ , 2 , . . .
events
  s start
  g goal
  a lever -> d
  b switch -> d
  c door
  d door on
  e sign says "hi"
  f notice says "n"
  h key-door
  i warp
  j warp target g
  k jump target g
  l lamp
  m any
  n parity
  o condenser
  p colour-lamp
  q barrel
  r box
  t chest
  u key
  v bomb
  w heart
  x item-box
  y candle
  z stop-panel
  1 drawbridge
  2 raft
)";

// Compiles anew on each call, so a map spoiled by one case never reaches the next.
mapData sample() { return testing::compiled(everything); }

TEST(PlayMapCheck, EveryCompiledSampleAndDrawingPasses) {
  EXPECT_EQ(checkPlayMap(sample()), std::nullopt);
  int samples = 0;
  for (std::string folder : {"/content/dungeons/", "/content/dungeons/official/", "/content/dungeons/samples/"})
    for (const auto& name : engine::files::list(ZMK_SOURCE_DIR + folder)) {
      if (!name.ends_with(".dungeon")) continue;
      std::string error;
      auto d = readDrawing(*engine::files::readText(ZMK_SOURCE_DIR + folder + name), name, error);
      ASSERT_TRUE(d) << error;
      // Goes the whole way from text to drawing to compiled map; a file that fails to read or
      // compile stops the test before the check is asked.
      auto play = ZMKcompiler(d->card).compile(d->map);
      ASSERT_TRUE(play) << name;
      EXPECT_EQ(checkPlayMap(*play), std::nullopt) << name;
      ++samples;
    }
  // Without this floor the test would pass even if the folders held no drawings.
  EXPECT_GE(samples, 3);
}

eventAction& first(mapData& m, int code) {
  for (eventTable& t : m.eventTableData)
    for (eventAction& a : t.eventActions)
      if (a.action == code) return a;
  ADD_FAILURE() << "no code " << code;
  static eventAction none;
  return none;
}

// One way to damage a good map: spoil edits it in place, and name tells a failed expectation which
// case it was.
struct fault {
  const char* name;
  std::function<void(mapData&)> spoil;
};

// Each case changes one thing in a map that has just passed, so a refusal can only come from that
// change. A new rule in checkPlayMap belongs here as one more entry.
TEST(PlayMapCheck, RefusesEachFault) {
  const fault faults[] = {
      {"narrow", [](mapData& m) { m.xsize = 4; }},
      {"huge", [](mapData& m) { m.xsize = 1000; }},
      {"short grid", [](mapData& m) { m.events.pop_back(); }},
      {"run-time grid", [](mapData& m) { m.walkable.assign(3, true); }},
      {"terrain", [](mapData& m) { m.mapchip[0] = 4; }},
      {"terrain past the table", [](mapData& m) { m.mapchip[7] = 500; }},
      {"rotation", [](mapData& m) { m.rotateEv[0] = 9; }},
      {"cell table", [](mapData& m) { m.events[1] = static_cast<uint16_t>(m.eventTableData.size() + 1); }},
      {"flag", [](mapData& m) { first(m, action::lever).option[0] = 550; }},
      {"negative flag", [](mapData& m) { first(m, action::doorClosed).option[5] = -3; }},
      {"chained table", [](mapData& m) { first(m, action::lever).option[3] = 9999; }},
      {"door style", [](mapData& m) { first(m, action::doorClosed).option[3] = 77; }},
      {"sound", [](mapData& m) { first(m, action::stepSwitch).option[1] = 300; }},
      {"barrel look", [](mapData& m) { first(m, action::barrel).option[3] = 7; }},
      {"lever look", [](mapData& m) { first(m, action::lever).option[5] = -1; }},
      {"option count", [](mapData& m) { first(m, action::lever).option.values().resize(2); }},
      {"warp target", [](mapData& m) { first(m, action::warp).option[0] = 40; }},
      {"jump target", [](mapData& m) { first(m, action::jumpPanel).option[4] = -2; }},
      {"no start",
       [](mapData& m) {
         // Cells number tables from one, so n - 1 is the index and n is tested first to skip empty
         // cells. Clearing every cell whose table opens with a start leaves a map with nowhere to
         // begin.
         for (uint16_t& n : m.events)
           if (n && m.eventTableData[n - 1u].eventActions[0].action == action::start) n = 0;
       }},
      {"circle",
       [](mapData& m) {
         eventAction& door = first(m, action::keyDoor);
         // Finds the key door's own table and writes its number, index plus one, into the door's
         // option, so the table chains to itself.
         for (size_t t = 0; t < m.eventTableData.size(); ++t)
           if (m.eventTableData[t].eventActions[0].action == action::keyDoor)
             door.option[0] = static_cast<int32_t>(t + 1);
       }},
      {"empty table", [](mapData& m) { m.eventTableData[0].eventActions.clear(); }},
  };
  for (const fault& f : faults) {
    mapData m = sample();
    ASSERT_EQ(checkPlayMap(m), std::nullopt);
    f.spoil(m);
    EXPECT_NE(checkPlayMap(m), std::nullopt) << f.name;
  }
}

// Mutated bytes of a packed play map: whatever still reads and passes the check builds and
// takes a poll and a touch of every cell without harm.
TEST(PlayMapCheck, MutatedMapsAreRefusedOrBuild) {
  const mapData original = sample();
  bytes packed = pack(original);
  // A fixed seed makes the generator give the same numbers on every run, so a failing round comes
  // back.
  std::mt19937 rng(7);
  auto pick = [&](size_t n) { return n == 0 ? 0 : rng() % n; };
  int built = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    std::optional<mapData> m;
    // Even rounds overwrite one to three random bytes, which may break the format itself; odd
    // rounds keep the format and change values inside the map.
    if (round % 2 == 0) {
      bytes b = packed;
      for (int e = 0, edits = 1 + static_cast<int>(rng() % 3); e < edits; ++e)
        b[pick(b.size())] = static_cast<uint8_t>(rng());
      m = unpack<mapData>(b);
    } else {
      // Numbers a stranger's file could hold where the compiler writes small ones.
      m = unpack<mapData>(packed);
      const int32_t odd[] = {-1, 0, 1, 4, 9, 99, 549, 550, 9999, 99999, INT32_MIN, INT32_MAX};
      // These bytes are unchanged and unpack to a map, so m can be used here without the test that
      // the even rounds need.
      for (int e = 0, edits = 1 + static_cast<int>(rng() % 3); e < edits; ++e) {
        switch (rng() % 4) {
          case 0: {
            eventAction& a = m->eventTableData[pick(m->eventTableData.size())].eventActions[0];
            // An action without options has nothing to change, and that edit is simply dropped.
            if (!a.option.empty()) a.option[pick(a.option.size())] = odd[pick(std::size(odd))];
            break;
          }
          case 1:
            m->mapchip[pick(m->cells())] = static_cast<uint16_t>(rng() % 60);
            break;
          case 2:
            // The range runs from 0 to two past the table count: zero empties the cell, the last
            // two name tables that do not exist and must be refused.
            m->events[pick(m->cells())] = static_cast<uint16_t>(rng() % (m->eventTableData.size() + 3));
            break;
          default:
            m->rotateEv[pick(m->cells())] = static_cast<uint8_t>(rng() % 6);
        }
      }
    }
    // checkPlayMap returns the fault, so a value means refused. The test of m comes first, as a
    // map that did not unpack must not be dereferenced.
    if (!m || checkPlayMap(*m)) {
      ++refused;
      continue;
    }
    testing::builtField f(*m);
    f.play.keyCount = 1;
    f.events->checkActiveEvents();
    // Looks each cell up again when its turn comes, because an earlier event may have changed or
    // cleared it.
    for (int c = 0; c < f.field->cells(); ++c)
      if (eventAction* ev = f.field->eventAt(c)) {
        f.events->actionEvent(*ev, true, true);
        f.events->checkAfterEvents(*ev);
      }
    // Runs the timers several times, so that work the touched events put off is exercised too,
    // before the field is destroyed.
    for (int round2 = 0; round2 < 3; ++round2) f.play.runTimers();
    f.field->destroyAll();
    ++built;
  }
  // Each round adds to one of the two counters. The floors make sure that neither outcome takes
  // over all 600 rounds and leaves the other untested.
  EXPECT_GT(built, 100) << "many mutations keep a buildable map";
  EXPECT_GT(refused, 100) << "many are refused";
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// Editor maps of random parts on random terrain, with links, targets (or none), colours,
// contents and texts as the editor sets them: whatever the compiler writes passes.
TEST(PlayMapCheck, WhatTheCompilerWritesFromAnyEditorMapPasses) {
  mapparts catalogue(partsEdition{}, [](int) { return std::string(); });
  std::vector<const parts*> terrains, pieces;
  // Splits the catalogue into terrains, mode 0, and everything else. The lists hold pointers into
  // partsList, so the catalogue has to stay alive and unchanged while they are used.
  for (const parts& p : catalogue.partsList) (p.mode == 0 ? terrains : pieces).push_back(&p);
  std::mt19937 rng(11);
  // Unlike the helper in the mutation test, this one has no guard for zero: n must be positive, or
  // the remainder is undefined.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  for (int round = 0; round < 200; ++round) {
    dungeonCard card;
    // Sides run from 5 to 25 cells, each drawn separately, so oblong maps occur too.
    card.mapSizeX = 5 + static_cast<int32_t>(pick(21));
    card.mapSizeY = 5 + static_cast<int32_t>(pick(21));
    mapDataLocal editor = mapDataLocal::make(card);
    int cells = card.mapSizeX * card.mapSizeY;
    editor.mapchip.assign(static_cast<size_t>(cells), 0);
    for (auto& t : editor.mapchip) t = static_cast<uint16_t>(terrains[pick(terrains.size())]->originalID);
    // Holds every cell number once. After the shuffle the first count entries are distinct random
    // cells, so no two parts land on the same one.
    std::vector<int> order(static_cast<size_t>(cells));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    // Asks for 2 to 61 parts, but a 5 x 5 map has only 25 cells, hence the cap.
    int count = std::min(cells, 2 + static_cast<int>(pick(60)));
    for (int i = 0; i < count; ++i) {
      int cell = order[static_cast<size_t>(i)];
      // Part 1100 is placed first on every map; only the others are left to chance.
      const parts& p = i == 0 ? *catalogue.getPartsByID(1100) : *pieces[pick(pieces.size())];
      int x = cell % card.mapSizeX, y = cell / card.mapSizeX;
      // Parts without colours take 0 here, which also keeps pick from being called with zero.
      int colour = p.color > 0 ? static_cast<int>(pick(static_cast<size_t>(p.color))) : 0;
      localEvent e = localEvent::make(p.id, x, y, static_cast<int32_t>(pick(5)), colour, cell, p.dualput, p.originalID,
                                      p.link, p.linkhole, p.raftput);
      e.initposition = p.initpos && rng() % 2;
      if (p.content) e.content = static_cast<int32_t>(pick(10));
      if (p.target) {
        // One draw decides for both coordinates, so a target is either wholly absent, one time in
        // three, or a full cell inside the map.
        bool none = rng() % 3 == 0;
        e.targetx = none ? localEvent::noTarget : static_cast<int32_t>(pick(static_cast<size_t>(card.mapSizeX)));
        e.targety = none ? localEvent::noTarget : static_cast<int32_t>(pick(static_cast<size_t>(card.mapSizeY)));
      }
      if (p.message) e.message = std::string("words"), e.messageE = std::string("english");
      editor.eventData.add(e);
    }
    // Links from linking parts to parts that take them, the way the editor draws them.
    for (auto& from : editor.eventData) {
      // About half of the linking parts stay unlinked on purpose; the compiler must cope with
      // those as well.
      if (!from.link || rng() % 2) continue;
      // A random partner may take no links or be the part itself. The tries are limited because a
      // map may hold no fitting partner, and then the part stays unlinked.
      for (int tries = 0; tries < 5; ++tries) {
        localEvent& to = editor.eventData[pick(editor.eventData.size())];
        if (!to.linkhole || &to == &from) continue;
        // The link carries only the partner's id and mapid; the other fields keep their defaults.
        localEvent stub;
        stub.id = to.id, stub.mapid = to.mapid;
        from.linkTarget = stub;
        break;
      }
    }
    auto play = ZMKcompiler(card).compile(editor);
    ASSERT_TRUE(play) << "round " << round;
    auto fault = checkPlayMap(*play);
    // value_or supplies a text when there is no fault, since the message may be built without one.
    EXPECT_EQ(fault, std::nullopt) << "round " << round << ": " << fault.value_or("");
  }
}

}  // namespace
}  // namespace zmk
