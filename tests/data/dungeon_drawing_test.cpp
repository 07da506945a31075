/*
 * Checks the text format in which dungeons are drawn. readDrawing turns the text into a card and
 * an editor map, and on failure returns nothing and fills the caller's error string with file
 * name, line and reason. saveDrawing then writes the dungeon's folder, from which the play map can
 * be loaded. The tests compare one sample with a stored answer, take every sample through the
 * whole path, and follow single words of the format into the events they produce.
 */
#include <gtest/gtest.h>

#include "data/compiler.h"
#include "data/drawing.h"
#include "record_fixtures.h"

namespace zmk {
namespace {

// The fixed file name is the one that every expected error message below begins with.
std::optional<dungeonDrawing> drawn(std::string_view text, std::string& error) {
  return readDrawing(text, "test.dungeon", error);
}

TEST(DungeonDrawing, TheLeverSampleIsTheKnownEditorMap) {
  std::string error;
  auto text = engine::files::readText(ZMK_SOURCE_DIR "/content/dungeons/lever.dungeon");
  ASSERT_TRUE(text);
  auto d = readDrawing(*text, "lever.dungeon", error);
  ASSERT_TRUE(d) << error;
  // Comparing the packed bytes covers every stored field of the map at once, including the order
  // of the events.
  EXPECT_EQ(testing::toHex(pack(d->map)), testing::knownCase("editor map")["plain"].get<std::string>());
  EXPECT_EQ(d->card.getName(), "AbCdE1600000000");
  EXPECT_EQ(d->card.name, "Lever 試練");
}

TEST(DungeonDrawing, EverySampleBecomesAPlayableFolder) {
  std::string user = ZMK_BINARY_DIR "/tests-data-drawings/";
  engine::files::removeTree(user);
  int samples = 0;
  for (const auto& name : engine::files::list(ZMK_SOURCE_DIR "/content/dungeons")) {
    if (!name.ends_with(".dungeon")) continue;  // the shipped dungeons' folders have tests of their own
    std::string error;
    auto d = readDrawing(*engine::files::readText(ZMK_SOURCE_DIR "/content/dungeons/" + name), name, error);
    ASSERT_TRUE(d) << error;
    auto folder = saveDrawing(*d, user, error);
    ASSERT_TRUE(folder) << error;
    _localIO where = d->card;
    where.filename = "mapData";
    auto play = loadPlayMap(where, user);
    ASSERT_TRUE(play) << name << ": read and fit to build";
    // An event that the compiler skips gets no table, so equal counts mean that none was dropped.
    EXPECT_EQ(play->eventTableData.size(), d->map.eventData.size()) << name << ": every event compiled";
    EXPECT_TRUE(loadRecord<dungeonCard>(d->card, user)) << name;
    ++samples;
  }
  // Without this the test would also pass if the folder held no samples and the loop did nothing.
  EXPECT_GE(samples, 3);
}

TEST(DungeonDrawing, EventsTakeTheirWords) {
  std::string error;
  // The map is four cells wide, so label n at (2, 1) is cell 2 + 1 * 4 = 6. Events keep the order
  // of their lines, and a label found in several cells gives one event for each.
  auto d = drawn(R"(name Words
comment  a comment with  spaces
price 30
editable yes

terrain
  ~ 23

map
  s a b ~
  c c n g

events
  s start facing up
  a switch colour 2 -> n
  b 1014
  a box
  c lever -> 2,1
  n door on
  g goal
  at 3,0 sign says "two\nlines" english "quote \" here"
)",
                 error);
  ASSERT_TRUE(d) << error;
  const auto& events = d->map.eventData;
  // Eight event lines give nine events, because label c stands in two cells.
  ASSERT_EQ(events.size(), 9u);
  // Runs of spaces between the words of a comment shrink to one.
  EXPECT_EQ(d->card.comment, "a comment with spaces");
  EXPECT_EQ(d->card.price, 30);
  EXPECT_TRUE(d->card.editable);
  EXPECT_EQ(d->map.mapchip[3], 10) << "part 23, stored by its saved id";
  EXPECT_EQ(d->map.mapchip[1], 2) << "labels stand on floor";
  EXPECT_EQ(events[0].rotation, 2);
  EXPECT_EQ(events[1].id, 1002);
  EXPECT_EQ(events[1].color, 2);
  EXPECT_EQ(events[2].id, 1014);
  EXPECT_EQ(events[3].id, 1014) << "a label may carry several events";
  EXPECT_EQ(events[3].x, 1);
  EXPECT_EQ(events[4].x, 0);
  EXPECT_EQ(events[5].x, 1) << "a label of two cells places one event on each";
  ASSERT_TRUE(events[4].linkTarget);
  EXPECT_EQ(events[4].linkTarget->mapid, 6);
  EXPECT_TRUE(events[6].initposition);
  EXPECT_EQ(events[7].id, 1101);
  // The drawing is a raw string, so it holds a backslash and the letter n; the reader turns the
  // two into a line break.
  EXPECT_EQ(*events[8].message, "two\nlines");
  EXPECT_EQ(*events[8].messageE, "quote \" here");
  auto play = ZMKcompiler(d->card).compile(d->map);
  ASSERT_TRUE(play);
  // The links come from the switch at a and the levers on the two c cells, which makes three.
  // Index 6 fits the door in both lists because every event here gets a table.
  EXPECT_EQ(play->eventTableData[6].eventActions[0].option[2], 3) << "the door counts its three levers and switch";
}

TEST(DungeonDrawing, MistakesNameTheirLine) {
  struct row {
    const char* text;
    const char* error;
  };
  const char* good = "name x\nmap\n  s g\nevents\n  s start\n  g goal\n";
  row rows[] = {
      {"map\n  s g\nevents\n  s start\n  g goal\n", "test.dungeon:1: the dungeon has no name"},
      {"name x\nmap\n  s g\n  s\nevents\n  s start\n  g goal\n",
       "test.dungeon:4: the row is 1 cells wide, the first 2"},
      {"name x\nmap\n  s ?\nevents\n  s start\n", "test.dungeon:3: '?' is no terrain symbol; name it under terrain"},
      {"name x\nmap\n  s g\nevents\n  s start\n  g goal\n  x door\n", "test.dungeon:7: label 'x' is not in the map"},
      {"name x\nmap\n  s g\nevents\n  s start\n  g goalpost\n", "test.dungeon:6: \"goalpost\" is no event part"},
      {"name x\nmap\n  s g\nevents\n  s start\n  g goal on\n", "test.dungeon:6: this part has no on state"},
      {"name x\nmap\n  s g\nevents\n  s start -> g\n  g goal\n", "test.dungeon:5: this part links to nothing"},
      {"name x\nmap\n  s g a\nevents\n  s start\n  g goal\n  a lever -> g\n",
       "test.dungeon:7: nothing at 1,0 can be linked to"},
      {"name x\nmap\n  s g\nevents\n  s start\n  g goal\n  g door\n",
       "test.dungeon:7: this part cannot share 1,0 with the one of line 6"},
      {"name x\nmap\n  s g\nevents\n  s start\n  g goal colour 3\n", "test.dungeon:6: colours of this part are 0 to 2"},
      {"name x\nmap\n  s g\nevents\n  s start\n  g goal\n  at 2,0 key\n",
       "test.dungeon:7: at takes a cell x,y inside the map"},
      {"name x\nmap\n  s g\nevents\n  s sign says \"open\n  g goal\n", "test.dungeon:5: a quoted text is not closed"},
      {"name x\nmap\n  g g\nevents\n  g goal\n", "test.dungeon:4: a dungeon has exactly one start"},
      {"name x\nmap\n  s g\nevents\n  s start\n",
       "test.dungeon:2: label 'g' stands in the map but no event line names it"},
      {"name x\nsize 5\n", "test.dungeon:2: unknown line \"size\""},
      {"name x\nprefix ab/cd\n", "test.dungeon:2: a prefix is five letters"},
  };
  std::string error;
  // The good text has to pass first; otherwise the rows below could be failing for a reason they
  // all share.
  ASSERT_TRUE(drawn(good, error)) << error;
  for (const row& r : rows) {
    EXPECT_FALSE(drawn(r.text, error)) << r.text;
    // The error string is not cleared between rows. As the expected messages all differ, a match
    // shows that this read wrote its own.
    EXPECT_EQ(error, r.error);
  }
}

}  // namespace
}  // namespace zmk
