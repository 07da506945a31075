/*
 * Checks how an editor map becomes a play map: an accepted event gets a table with one action, a
 * grid cell names its table by a number counted from 1, and links turn into flag numbers stored in
 * the options. Most tests place parts through the fixture, compile, and read the result with
 * actionOf. What an option position means depends on the part, so expected values are tied to the
 * part they are listed for. Further tests give the compiler maps that it must refuse, and the last
 * one does the same for the check on finished play maps.
 */
#include "data/compiler.h"

#include <gtest/gtest.h>

#include "record_fixtures.h"

namespace zmk {
namespace {

// A 5 x 5 dungeon whose events are placed as the editor places them: flags and stacking
// classes from the catalogue.
struct fixture {
  // Must stand before map: members are initialised in the order they are declared, and map is made
  // from this card.
  dungeonCard card = testing::knownCard();
  mapDataLocal map = mapDataLocal::make(card);
  mapparts catalogue;

  // Returns the event as it lies in the map's list, so a test can change it before compiling. The
  // tests here do so before they place the next event.
  localEvent& place(int32_t id, int32_t x, int32_t y, int32_t color = 0, int32_t rotation = 0) {
    // The id must be one the catalogue knows, since the flags are read through p. A test that
    // needs an unknown code changes the placed event afterwards.
    const parts* p = catalogue.getPartsByID(id);
    // The sixth argument is the cell number, counted row by row: (1, 1) on this grid is 1 + 1 * 5
    // = 6, the index under which the tests look the event up.
    map.eventData.add(localEvent::make(id, x, y, rotation, color, x + y * map.xsize, p->dualput, p->originalID, p->link,
                                       p->linkhole, p->raftput));
    return map.eventData.back();
  }
  // Links event number from to event number to, both counted from 1 in list order.
  void link(size_t from, size_t to) { linkTo(map.eventData[from - 1], map.eventData[to - 1]); }
  // A link is a stub that carries just the target's id and cell number. It names the target by
  // what it is and where it lies, not by its place in the list.
  static void linkTo(localEvent& from, const localEvent& to) {
    localEvent stub;
    stub.id = to.id;
    stub.mapid = to.mapid;
    from.linkTarget = stub;
  }
  // Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in a
  // function that returns something. After a failed compile the test is marked as failed and goes
  // on with an empty map.
  mapData compile() {
    ZMKcompiler compiler(card);
    auto out = compiler.compile(map);
    EXPECT_TRUE(out);
    return out ? *out : mapData{};
  }
};

// Takes the table number as grid cells store it, so 1 is the first table. A cell's 0 stands for no
// table and must not be passed, since 0 - 1 wraps to the largest size_t. The reference points into
// m, which has to outlive it.
const eventAction& actionOf(const mapData& m, size_t table) { return m.eventTableData[table - 1].eventActions[0]; }

TEST(Compiler, TranslatesEachPart) {
  struct row {
    int32_t part;
    int32_t color, init, content, targetx, targety;
    // From here on the fields hold the expected result; those above are set on the placed event.
    int32_t action;
    std::vector<int32_t> options;
    std::vector<std::string> texts;
  };
  // An action without text still has one empty string, not an empty list. The rows also pin how
  // targets are stored: part 1013 adds one, so target (3, 4) becomes 4 and 5, while part 1012
  // keeps (2, 3) unchanged at positions 3 and 4.
  const std::vector<std::string> none{""};
  // Message texts typed for every part: only signs and talking characters keep them.
  row rows[] = {
      {1100, 0, 0, 0, -1, -1, 1, {0}, none},
      {1032, 0, 1, 3, -1, -1, 2, {0, 2, 0, 3, 1, 0, 1}, none},
      {1049, 0, 0, 0, -1, -1, 65, {0, 0, 0}, none},
      {1064, 0, 0, 0, -1, -1, 65, {10, 0, 0}, none},
      {1060, 2, 0, 0, -1, -1, 3, {0, 0, 0, 0, 0, 2}, {"hello", "english"}},
      {1004, 3, 0, 0, -1, -1, 9, {0, 0, 0, 3, 0, 0}, none},
      {1004, 3, 1, 0, -1, -1, 10, {0, 0, 0, 3, 0, 0}, none},
      {1075, 0, 0, 0, -1, -1, 9, {0, 0, 0, 1000, 0, 0}, none},
      {1010, 0, 0, 5, -1, -1, 11, {0, 2, 5, 1, 0, 0}, none},
      {1014, 0, 0, 5, -1, -1, 11, {0, 0, 0, 0, 0, 0}, none},
      {1047, 0, 0, 6, -1, -1, 11, {0, 1, 6, 1, 0, 0}, none},
      {1073, 0, 0, 0, -1, -1, 11, {0, 4, 0, 0, 0, 0}, none},
      {1015, 0, 0, 0, -1, -1, 12, {25, 0, 0, 0, 0, 0}, none},
      {1020, 1, 0, 0, -1, -1, 13, {0, 0, 0, 1}, none},
      {1019, 4, 1, 0, -1, -1, 17, {0, 0, 0, 4, 0, 0, 0, 0}, none},
      {1019, 4, 0, 0, -1, -1, 30, {0, 0, 0, 4, 0, 0, 0, 0}, none},
      {1016, 0, 0, 0, -1, -1, 19, {10, 1, 0}, none},
      {1017, 2, 1, 0, -1, -1, 20, {10, 10, 0, 2, 0, 0, 0, 0}, none},
      {1023, 1, 0, 0, -1, -1, 26, {0, 0, 0, 20, 25, 1, 0}, none},
      {1023, 1, 1, 0, -1, -1, 26, {0, 0, 0, 20, 0, 1, 0}, none},
      {1065, 7, 1, 0, -1, -1, 28, {0, 0, 0, 0, 1, 0, 7}, {"hello", "second"}},
      {1002, 3, 0, 0, -1, -1, 34, {0, 0, 0, 2, 1, 3, 0, 0}, none},
      {1003, 0, 0, 0, -1, -1, 34, {0, 0, 0, 0, 1, 4, 0, 0}, none},
      {1066, 5, 0, 0, -1, -1, 34, {0, 6, 0, 2, 1, 0, 0, 0}, none},
      {1001, 4, 0, 0, -1, -1, 35, {0, 0, 0, 0, 0, 4}, none},
      {1008, 0, 0, 0, -1, -1, 37, {1}, none},
      {1007, 0, 0, 0, -1, -1, 38, {1}, none},
      {1011, 0, 0, 0, -1, -1, 39, {1}, none},
      {1006, 0, 0, 0, -1, -1, 40, {1}, none},
      {1005, 0, 0, 0, -1, -1, 41, {0, 0}, none},
      {1018, 6, 0, 0, -1, -1, 42, {10, 20, 6, 0, 0, 0, 0, 0}, none},
      {1018, 6, 1, 0, -1, -1, 42, {10, 0, 6, 0, 0, 0, 0, 0}, none},
      {1061, 2, 0, 0, -1, -1, 44, {0, 0, 2, 0}, {"hello", "english"}},
      {1101, 2, 0, 0, -1, -1, 49, {2}, none},
      {1028, 0, 1, 0, -1, -1, 51, {30, 40, 20, 0, 0, 1, 0}, none},
      {1024, 0, 0, 9, -1, -1, 52, {9, 0, 0, 0}, none},
      {1013, 0, 0, 0, 3, 4, 78, {4, 5, 0, 1, 0}, none},
      {1013, 0, 0, 0, 99999, 99999, 78, {100000, 100000, 0, 1, 0}, none},
      {1009, 0, 0, 0, -1, -1, 88, {1}, none},
      {1022, 0, 1, 0, -1, -1, 118, {0, 0, 0, 0, 0, 1}, none},
      {1025, 0, 0, 0, -1, -1, 131, std::vector<int32_t>(8), none},
      {1026, 0, 0, 0, -1, -1, 132, std::vector<int32_t>(8), none},
      {1027, 0, 0, 0, -1, -1, 133, std::vector<int32_t>(8), none},
      {1029, 3, 0, 0, -1, -1, 134, {0, 0, 0, 0, 0, 3, 1}, none},
      {1012, 0, 0, 0, 2, 3, 135, {0, 0, 0, 2, 3}, none},
      {1021, 0, 0, 0, -1, -1, 138, {}, none},
      {1070, 2, 1, 0, -1, -1, 141, {0, 0, 0, 2, 1, 0}, none},
      {1071, 2, 0, 0, -1, -1, 142, {0, 0, 0, 2, 0, 0}, none},
      {1067, 0, 1, 0, -1, -1, 143, {0, 0, 0, 0, 0, 0}, none},
      {1068, 0, 0, 0, -1, -1, 144, {0, 0, 0, 0, 1, 0}, none},
      {1069, 5, 0, 0, -1, -1, 145, {0, 0, 0, 5, 0, 0}, none},
      {1072, 1, 0, 0, -1, -1, 146, {1}, none},
      {1074, 0, 1, 0, -1, -1, 147, {0, 0, 0, 1, 0, 0, 0}, none},
      {1076, 0, 0, 0, -1, -1, 148, {0, 0, 0, 0, 0, 0}, none},
      {1077, 0, 1, 0, -1, -1, 149, {1, 0, 0}, none},
  };
  for (const row& r : rows) {
    // A new fixture for each row keeps the part alone on the map, so its table number is 1 and
    // neither a link nor a partner alters its options.
    fixture f;
    localEvent& e = f.place(r.part, 1, 1, r.color, 2);
    e.initposition = r.init;
    e.content = r.content;
    e.targetx = r.targetx;
    e.targety = r.targety;
    // Three different texts show which ones a part takes: 1060 and 1061 keep message and messageE,
    // while 1065 keeps message and message2.
    e.message = "hello", e.messageE = "english", e.message2 = "second";
    mapData m = f.compile();
    // Has to stop the test on failure, because actionOf reads table 1 without checking that it
    // exists.
    ASSERT_EQ(m.eventTableData.size(), 1u) << "part " << r.part;
    const eventAction& a = actionOf(m, 1);
    EXPECT_EQ(a.action, r.action) << "part " << r.part;
    EXPECT_EQ(a.option.values(), r.options) << "part " << r.part;
    EXPECT_EQ(a.message.values(), r.texts) << "part " << r.part;
    // A lone alternative carries the full weight, the upper end of the range from which
    // getEventNum draws.
    EXPECT_EQ(a.random, 10000);
    EXPECT_EQ(m.events[6], 1);
    EXPECT_EQ(m.rotateEv[6], 2);
  }
}

TEST(Compiler, StartAndGoalMakeTwoTablesInListOrder) {
  fixture f;
  // The grid starts out as zeros, so one odd value is enough to show that terrain is carried into
  // the play map.
  f.map.mapchip[3] = 17;
  f.place(1100, 0, 2);
  f.place(1101, 4, 2, 2);
  mapData m = f.compile();
  ASSERT_EQ(m.eventTableData.size(), 2u);
  // Ids do not match the numbers in the grid: the table that cells call 1 has id -1 and the one
  // they call 2 has id 0.
  EXPECT_EQ(m.eventTableData[0].id, -1);
  EXPECT_EQ(m.eventTableData[1].id, 0);
  // The value -1 means that no alternative has been drawn yet.
  EXPECT_EQ(m.eventTableData[0].selectedEventnum, -1);
  EXPECT_EQ(actionOf(m, 2).option.values(), std::vector<int32_t>{2});
  // Cell 10 is (0, 2), from 0 + 2 * 5, and cell 14 is (4, 2), from 4 + 2 * 5.
  EXPECT_EQ(m.events[10], 1);
  EXPECT_EQ(m.events[14], 2);
  EXPECT_EQ(m.mapchip[3], 17);
  EXPECT_EQ(m.water.size(), 25u);
  // This grid is left empty by the compiler; mapData::initialize gives it its size.
  EXPECT_TRUE(m.walkable.empty());
  EXPECT_EQ(m.getName(), f.card.getName());
}

// A cell can name just one table, so of two stacked events it names the one of class 1. That event
// carries its partner: the switch has the box's table number 2 in option 6 and the box's rotation
// 3 in option 7. The second pair is placed the other way round and still shows the class 1 event,
// table 4, so the order of placing does not decide.
TEST(Compiler, StackedEventsShowTheClassOneEventCarryingItsPartner) {
  fixture f;
  f.place(1002, 1, 1, 0, 1);  // switch, class 1
  f.place(1014, 1, 1, 0, 3);  // box after it, class 2
  f.place(1008, 3, 3, 0, 0);  // bomb, class 2
  f.place(1019, 3, 3, 0, 2);  // fall floor after it, class 1
  mapData m = f.compile();
  EXPECT_EQ(m.events[6], 1);
  // The rotation grid follows the event that is shown: 1 comes from the switch, not 3 from the
  // box.
  EXPECT_EQ(m.rotateEv[6], 1);
  EXPECT_EQ(actionOf(m, 1).option[6], 2);
  EXPECT_EQ(actionOf(m, 1).option[7], 3);
  EXPECT_EQ(m.events[18], 4);
  EXPECT_EQ(actionOf(m, 4).option[6], 3);
}

TEST(Compiler, RaftCarriesWhatRidesIt) {
  fixture f;
  f.place(1008, 2, 1, 0, 3);  // bomb first: the cell would show it after the first pass
  f.place(1015, 2, 1, 0, 1);
  // Overrides what place took from the catalogue, so that the raft and the bomb pair up through
  // raftput and not through dualput.
  f.map.eventData[1].raftput = 1;
  mapData m = f.compile();
  EXPECT_EQ(m.events[7], 2);
  EXPECT_EQ(m.rotateEv[7], 1);
  const eventAction& raft = actionOf(m, 2);
  // The raft describes its rider in three options: 37 is the bomb's action code, 1 equals its
  // table number and 3 is its rotation.
  EXPECT_EQ(raft.option[3], 37);
  EXPECT_EQ(raft.option[4], 1);
  EXPECT_EQ(raft.option[5], 3);
}

// A linked target gets a flag number, and whatever links to it stores the same number. Numbers 1
// to 4 go to events 2, 4, 7 and 9. A target also counts its links, usually in option 2: door 2 is
// linked from events 1 and 7, door 4 from 5 and 6, so both hold 2, while the logic part is linked
// from event 8 alone and holds 1. The meteor point has its count, 2, in option 4.
TEST(Compiler, LinksBecomeFlagNumbersInListOrder) {
  fixture f;
  f.place(1001, 0, 0);  // 1: lever
  f.place(1004, 2, 2);  // 2: door
  f.place(1070, 4, 4);  // 3: a lamp nobody links to: no number used up
  f.place(1004, 3, 0);  // 4: second door
  f.place(1002, 0, 4);  // 5, 6: two switches
  f.place(1002, 1, 4);
  f.place(1067, 4, 0);  // 7: logic part linked to the first door, itself linked from a switch
  f.place(1003, 4, 1);  // 8
  f.place(1028, 0, 3);  // 9: meteor point
  f.place(1001, 1, 3);  // 10
  f.place(1023, 2, 4);  // 11: shooter
  f.link(1, 2), f.link(5, 4), f.link(6, 4), f.link(7, 2), f.link(8, 7), f.link(10, 9), f.link(11, 9);

  mapData m = f.compile();
  EXPECT_EQ(actionOf(m, 2).option[0], 1) << "door 1";
  EXPECT_EQ(actionOf(m, 2).option[2], 2) << "lever and logic part";
  EXPECT_EQ(actionOf(m, 1).option[0], 1);
  EXPECT_EQ(actionOf(m, 3).option[0], 0) << "unlinked lamp";
  EXPECT_EQ(actionOf(m, 4).option[0], 2);
  EXPECT_EQ(actionOf(m, 4).option[2], 2);
  EXPECT_EQ(actionOf(m, 5).option[0], 2);
  EXPECT_EQ(actionOf(m, 6).option[0], 2);
  // A logic part is a target and a source at once, so it needs two numbers: its own, 3, in option
  // 0 and that of door 2 in option 5.
  EXPECT_EQ(actionOf(m, 7).option[5], 1) << "the logic part's target";
  EXPECT_EQ(actionOf(m, 7).option[0], 3) << "its own number";
  EXPECT_EQ(actionOf(m, 7).option[2], 1);
  EXPECT_EQ(actionOf(m, 8).option[0], 3);
  EXPECT_EQ(actionOf(m, 9).option[3], 4) << "a meteor point keeps its number at 3";
  EXPECT_EQ(actionOf(m, 9).option[4], 2);
  EXPECT_EQ(actionOf(m, 10).option[0], 4);
  EXPECT_EQ(actionOf(m, 11).option[6], 4) << "a shooter keeps its target's number at 6";
}

TEST(Compiler, SkippedEventsStaySkippedInEveryPass) {
  fixture f;
  // An unknown code and a chest of a part that is no chest: both get no table. Their color
  // (3) must not be taken for a table number by the later passes.
  f.place(1002, 1, 1, 3).originalID = 7;
  f.place(1014, 1, 1, 3).id = 1015;  // code 11 on a raft's id
  f.place(1004, 2, 2, 0);
  f.place(1014, 3, 3, 0);
  // The link starts at the skipped switch, so it must give the door neither a flag number nor a
  // count.
  f.link(1, 3);
  mapData m = f.compile();
  // Four events leave two tables. Skipped events use up no table number, so the door is table 1
  // and the box is table 2.
  ASSERT_EQ(m.eventTableData.size(), 2u);
  EXPECT_EQ(m.events[6], 0);
  EXPECT_EQ(actionOf(m, 1).option.values(), std::vector<int32_t>(6, 0)) << "the door got no number";
  EXPECT_EQ(actionOf(m, 2).option.values(), std::vector<int32_t>(6, 0));
}

TEST(Compiler, MapsThatDoNotFitFailAndWriteNothing) {
  auto editorMaps = [] {
    std::vector<std::pair<const char*, mapDataLocal>> cases;
    fixture f;
    f.place(1100, 0, 0);
    mapDataLocal m = f.map;
    m.mapchip.pop_back();
    cases.emplace_back("a grid of the wrong length", m);
    m = f.map;
    m.xsize = 6;
    cases.emplace_back("a size that is not the card's", m);
    m = f.map;
    // One past the last column. The cell number is changed along with it, and 5 is a valid cell,
    // namely (0, 1), so a check of mapid against the grid length alone would let this event
    // through.
    m.eventData[0].x = 5, m.eventData[0].mapid = 5;
    cases.emplace_back("an event outside the grid", m);
    m = f.map;
    // Here too mapid agrees with the coordinates: 0 + -1 * 5 = -5.
    m.eventData[0].y = -1, m.eventData[0].mapid = -5;
    cases.emplace_back("an event above the grid", m);
    m = f.map;
    // Cell 24 lies inside the grid, but the event stands at (0, 0), whose cell number is 0.
    m.eventData[0].mapid = 24;
    cases.emplace_back("a mapid that is not its cell", m);

    return cases;
  };
  std::string user = ZMK_BINARY_DIR "/tests-data-compiler/";
  engine::files::removeTree(user);
  for (auto& [why, m] : editorMaps()) {
    fixture f;
    ZMKcompiler compiler(f.card);
    EXPECT_FALSE(compiler.compile(m)) << why;
    // Saving a map that does not fit has to work, so that compileAndSave finds it on disk and must
    // refuse it there.
    ASSERT_TRUE(m.save(user));
    EXPECT_FALSE(ZMKcompiler(f.card).compileAndSave(user)) << why;
    // Copying the card into a _localIO keeps the parts that name the dungeon's folder. Changing
    // the filename then points it at the play map in that same folder.
    _localIO where = f.card;
    where.filename = "mapData";
    EXPECT_FALSE(engine::files::exists(*where.filePath(user))) << why;
  }
}

TEST(Compiler, HugeSizesFailBeforeAnythingIsSized) {
  fixture f;
  // The product 65535 * 65535 is 4294836225, too large for int32_t, so a cell count taken in 32
  // bits would be wrong, and grids of the true size would need gigabytes.
  f.card.mapSizeX = f.card.mapSizeY = 65535;
  // The fixture made its map before the card was enlarged. The first call therefore has matching
  // sizes over a 25 cell grid, the second a 5 x 5 map under a huge card.
  mapDataLocal m = f.map;
  m.xsize = m.ysize = 65535;  // the grid is still 25 cells
  EXPECT_FALSE(ZMKcompiler(f.card).compile(m));
  EXPECT_FALSE(ZMKcompiler(f.card).compile(f.map));
}

TEST(Compiler, TooManyLinksForTheFlagsFail) {
  dungeonCard card = dungeonCard::make("big", "", 25, 25, 1, "English");
  mapDataLocal map = mapDataLocal::make(card);
  mapparts catalogue;
  // 550 doors each opened by its own lever need flags 1 to 550.
  for (int i = 0; i < 550; ++i) {
    // The last pair, i = 549, lands on (24, 21), so all of them fit on the grid.
    int x = i % 25, y = i / 25;
    map.eventData.add(localEvent::make(1004, x, y, 0, 0, x + y * 25, 0, 9, true, true, 0));
    localEvent lever = localEvent::make(1001, x, y, 0, 0, x + y * 25, 0, 35, true, false, 0);
    // Door and lever lie in the same cell and share one cell number, so it takes the id 1004 to
    // single out the door as the target.
    localEvent stub;
    stub.id = 1004, stub.mapid = x + y * 25;
    lever.linkTarget = stub;
    map.eventData.add(lever);
  }
  EXPECT_FALSE(ZMKcompiler(card).compile(map));
  // Two removals from the end take away the last lever and its door, which leaves 549 whole pairs.
  for (int i = 0; i < 2; ++i) map.eventData.removeAt(map.eventData.size() - 1);
  EXPECT_TRUE(ZMKcompiler(card).compile(map)) << "549 flags fit";
}

TEST(Compiler, LinkFlagsOnPartsWithFewOptionsWriteNothingOutside) {
  fixture f;
  localEvent& raft = f.place(1021, 1, 1);  // no options at all
  // With link and dualput set, both the link to event 2 and the part stacked on the same cell
  // would have something to store in this event, whose option list has no room for either.
  raft.link = true;
  raft.dualput = 1;
  f.place(1101, 2, 2).linkhole = true;
  f.link(1, 2);
  f.place(1006, 1, 1);
  mapData m = f.compile();
  EXPECT_TRUE(actionOf(m, 1).option.empty());
  // The single option of part 1101 starts as its color, 0 here, and is replaced by flag number 1.
  // The count belongs at position 2, which this list does not have.
  EXPECT_EQ(actionOf(m, 2).option.values(), std::vector<int32_t>{1}) << "the number fits, the count does not";
}

TEST(Compiler, CompileAndSaveWritesThePlayMapBesideTheEditorMap) {
  std::string user = ZMK_BINARY_DIR "/tests-data-compiler-save/";
  engine::files::removeTree(user);
  mapDataLocal m = testing::knownMap();
  ASSERT_TRUE(m.saveMapData(user));
  dungeonCard card = testing::knownCard();
  // The compiler is given the card alone, so the editor map has to be saved in the card's folder
  // beforehand.
  ASSERT_TRUE(ZMKcompiler(card).compileAndSave(user));
  _localIO where = card;
  where.filename = "mapData";
  auto play = loadRecord<mapData>(where, user);
  ASSERT_TRUE(play);
  ASSERT_EQ(play->eventTableData.size(), 4u);
  // Cell 12 is (2, 2), where the known map has its door as the third event.
  EXPECT_EQ(play->events[12], 3);
  EXPECT_EQ(actionOf(*play, 3).option[0], 1) << "the door is linked from the lever";
  EXPECT_EQ(actionOf(*play, 4).option[0], 1);
  EXPECT_EQ(play->filename, "mapData");
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// Compiles a good map, then spoils one thing at a time and expects playMapFits to refuse the
// result. The values changed are the ones a reader would use as an index or a length.
TEST(PlayMapCheck, RefusesPlayMapsThatWouldBeReadOutside) {
  fixture f;
  f.place(1100, 0, 2);
  f.place(1060, 1, 1);
  f.place(1101, 4, 2);
  const mapData good = f.compile();
  ASSERT_TRUE(playMapFits(good));

  std::vector<std::pair<const char*, mapData>> bad;
  auto add = [&](const char* why, auto change) {
    mapData m = good;
    m.eventTableData = List<eventTable>();
    for (const eventTable& t : good.eventTableData) {  // own arrays, so a change stays in this copy
      eventTable copy = t;
      copy.eventActions = List<eventAction>();
      // The round trip through pack and unpack gives the action option and text arrays of its own.
      // With shared arrays, clearing them for one case would also spoil good and the cases built
      // from it later.
      for (const eventAction& a : t.eventActions) copy.eventActions.add(*unpack<eventAction>(pack(a)));
      m.eventTableData.add(copy);
    }
    change(m);
    bad.emplace_back(why, m);
  };
  // The three placed parts give tables 1 to 3, so 4 is the first number with nothing behind it.
  add("a cell naming a table that is not there", [](mapData& m) { m.events[0] = 4; });
  add("a short event grid", [](mapData& m) { m.events.pop_back(); });
  add("a short rotation grid", [](mapData& m) { m.rotateEv.clear(); });
  add("a table without alternatives", [](mapData& m) { m.eventTableData[1].eventActions.clear(); });
  // A sign has two texts, and with the second gone, reading it would go past the end of the list.
  add("a sign with one text", [](mapData& m) { m.eventTableData[1].eventActions[0].message.values().pop_back(); });
  add("a goal without options", [](mapData& m) { m.eventTableData[2].eventActions[0].option.values().clear(); });
  add("an empty map", [](mapData& m) { m.xsize = 0; });
  for (const auto& [why, m] : bad) EXPECT_FALSE(playMapFits(m)) << why;

  // A plain copy is enough here, since good is not read again.
  mapData odd = good;
  odd.eventTableData[0].eventActions[0].action = 999;  // no compiled code: its options are the play's concern
  odd.eventTableData[0].eventActions[0].option.values().clear();
  EXPECT_TRUE(playMapFits(odd));
  // A position that is not there reads as 0, so an action with an empty option list can still be
  // asked for its options.
  EXPECT_EQ(odd.eventTableData[0].eventActions[0].opt(3), 0);
}

}  // namespace
}  // namespace zmk
