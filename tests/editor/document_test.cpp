#include <fstream>

#include "app/global/msg.h"
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

std::vector<char> bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EditorDocument, NewDungeonHoldsStartAndGoalAndIsWrittenAtOnce) {
  editorStage s;
  s.open(5, 5);
  ASSERT_TRUE(s.ed->map);
  ASSERT_EQ(s.map().eventData.size(), 2u);
  EXPECT_EQ(s.map().eventData[0].id, 1100);
  EXPECT_EQ(s.map().eventData[0].mapid, 0);
  EXPECT_EQ(s.map().eventData[1].id, 1101);
  EXPECT_EQ(s.map().eventData[1].mapid, 24);
  EXPECT_EQ(s.shownEvents(), (std::set<std::string>{"e0_1100", "e24_1101"}));
  EXPECT_TRUE(std::filesystem::exists(s.dungeonFolder() / "card.bin"));
  EXPECT_TRUE(std::filesystem::exists(s.dungeonFolder() / "map.bin"));
  EXPECT_EQ(MyData.myBox[1], s.ed->card.getName());
  EXPECT_EQ(s.stored, 1);
  EXPECT_FALSE(s.ed->lastModify);
  EXPECT_TRUE(s.ed->active);
}

TEST(EditorDocument, ANewDungeonsSidesAreFiveToTwentyFive) {
  editorStage s;
  s.ed->newFile("Test", "", 3, 40);
  EXPECT_EQ(s.map().xsize, 5);
  EXPECT_EQ(s.map().ysize, 25);
  EXPECT_EQ(s.ed->card.mapSizeX, 5);
  EXPECT_EQ(s.ed->card.mapSizeY, 25);
}

TEST(EditorDocument, ASavedMapOpensWithItsTerrainAndEvents) {
  editorStage s;
  s.open(6, 5);
  s.stroke(2, {{1, 1}, {2, 1}, {3, 4}});
  s.place(1060, 2, 2);
  ASSERT_TRUE(s.ed->save());
  mapDataLocal before = s.map();
  ASSERT_TRUE(s.reopen());
  EXPECT_EQ(s.map().mapchip, before.mapchip);
  EXPECT_EQ(s.map().eventData.size(), 3u);
  EXPECT_EQ(s.shownTerrain(), s.expectedTerrain());
  EXPECT_EQ(s.shownEvents(), s.expectedEvents());
  EXPECT_TRUE(s.ed->undoData.empty());
  EXPECT_FALSE(s.ed->lastModify);
}

TEST(EditorDocument, EnglishTakesTheEnglishTextOfAMessageWhenItOpens) {
  editorStage s;
  s.open(5, 5);
  s.place(1060, 2, 2);
  localEvent* sign = s.eventAt(2, 2, 1060);
  ASSERT_TRUE(sign);
  sign->message = std::string("hallo");
  sign->messageE = std::string("hello");
  ASSERT_TRUE(s.ed->save());
  std::string language = GM::LANGUAGE;
  GM::LANGUAGE = "English";
  ASSERT_TRUE(s.reopen());
  GM::LANGUAGE = language;
  sign = s.eventAt(2, 2, 1060);
  ASSERT_TRUE(sign);
  EXPECT_EQ(*sign->message, "hello");
  EXPECT_TRUE(sign->messageE->empty());
}

// A save that cannot write: the card's file name is taken by a folder.
void blockCard(editorStage& s) {
  std::filesystem::remove(s.dungeonFolder() / "card.bin");
  std::filesystem::create_directories(s.dungeonFolder() / "card.bin" / "x");
}

TEST(EditorDocument, AFailedSaveOnLeavingShowsTheMessageAndKeepsTheEditorOpen) {
  editorStage s;
  s.open(5, 5);
  s.stroke(3, {{2, 2}});
  ASSERT_TRUE(s.ed->lastModify);
  uint16_t painted = s.map().mapchip[12];
  ASSERT_NE(painted, 0);
  blockCard(s);
  s.ed->quit();  // "Save your changes?" OK
  EXPECT_EQ(s.told, std::vector<std::string>{msgText(msg::saveFailed)});
  EXPECT_TRUE(s.ed->map);
  EXPECT_TRUE(s.ed->lastModify);
  EXPECT_TRUE(s.detail.empty());
  EXPECT_EQ(s.map().mapchip[12], painted);
  // Once the folder can be written again, leaving saves and closes.
  std::filesystem::remove_all(s.dungeonFolder() / "card.bin");
  s.ed->quit();
  EXPECT_FALSE(s.ed->map);
  ASSERT_EQ(s.detail.size(), 1u);
}

TEST(EditorDocument, LeavingWithoutSavingReadsTheCardBack) {
  editorStage s;
  s.open(5, 5);
  s.ed->card.permit = true;
  s.ed->card.thumbKey = std::string("AA-BB");
  s.stroke(3, {{2, 2}});
  auto cardBytes = bytesOf(s.dungeonFolder() / "card.bin");
  auto mapBytes = bytesOf(s.dungeonFolder() / "map.bin");
  s.answer = false;
  s.ed->quit();
  ASSERT_EQ(s.detail.size(), 1u);
  EXPECT_FALSE(s.detail[0].permit);
  EXPECT_TRUE(!s.detail[0].thumbKey || s.detail[0].thumbKey->empty());
  EXPECT_EQ(bytesOf(s.dungeonFolder() / "card.bin"), cardBytes);
  EXPECT_EQ(bytesOf(s.dungeonFolder() / "map.bin"), mapBytes);
}

TEST(EditorDocument, LeavingWithoutChangesAsksNothing) {
  editorStage s;
  s.open(5, 5);
  s.ed->quit();
  EXPECT_TRUE(s.asked.empty());
  EXPECT_EQ(s.detail.size(), 1u);
  EXPECT_FALSE(s.ed->map);
}

TEST(EditorDocument, AFailedSaveButtonLeavesTheChangesUnsaved) {
  editorStage s;
  s.open(5, 5);
  s.stroke(3, {{2, 2}});
  blockCard(s);
  s.ed->clickSave();
  EXPECT_EQ(s.told.size(), 1u);
  EXPECT_TRUE(s.ed->lastModify);
  s.ed->quit();
  EXPECT_EQ(s.asked.back(), msgText(msg::unsavedQuestion));
}

// Stored maps the editor must refuse, each made from a good one.
struct hostileMap {
  const char* what;
  std::function<void(mapDataLocal&)> spoil;
};

class EditorRefuses : public ::testing::TestWithParam<hostileMap> {};

TEST_P(EditorRefuses, AStrangeMapAndLeavesItsFileAlone) {
  editorStage s;
  s.open(6, 6);
  s.place(1001, 2, 2);  // a lever
  s.place(1004, 4, 4);  // a door
  ASSERT_TRUE(s.ed->save());
  mapDataLocal m = s.map();
  GetParam().spoil(m);
  ASSERT_TRUE(saveRecord(m, GM::getPath()));
  auto stored = bytesOf(s.dungeonFolder() / "map.bin");
  dungeonCard c = s.ed->card;
  s.ed->deleteAll();
  EXPECT_FALSE(s.ed->loadAndInit(c)) << GetParam().what;
  EXPECT_FALSE(s.ed->map);
  EXPECT_EQ(s.told, std::vector<std::string>{msgText(msg::cannotOpenDungeon)});
  EXPECT_EQ(bytesOf(s.dungeonFolder() / "map.bin"), stored);
}

localEvent& ev(mapDataLocal& m, int id) {
  for (localEvent& e : m.eventData)
    if (e.id == id) return e;
  return m.eventData[0];
}

INSTANTIATE_TEST_SUITE_P(
    Maps, EditorRefuses,
    ::testing::Values(hostileMap{"unknown part", [](mapDataLocal& m) { ev(m, 1001).id = 1099; }},
                      hostileMap{"terrain part as event", [](mapDataLocal& m) { ev(m, 1001).id = 3; }},
                      hostileMap{"unknown terrain", [](mapDataLocal& m) { m.mapchip[3] = 60; }},
                      hostileMap{"colour", [](mapDataLocal& m) { ev(m, 1001).color = 9; }},
                      hostileMap{"rotation", [](mapDataLocal& m) { ev(m, 1001).rotation = 5; }},
                      hostileMap{"cell outside", [](mapDataLocal& m) { ev(m, 1004).x = 7; }},
                      hostileMap{"mapid not its cell", [](mapDataLocal& m) { ev(m, 1004).mapid = 3; }},
                      hostileMap{"target outside",
                                 [](mapDataLocal& m) { ev(m, 1004).targetx = 40, ev(m, 1004).targety = 2; }},
                      hostileMap{"short grid", [](mapDataLocal& m) { m.mapchip.pop_back(); }},
                      hostileMap{"too big",
                                 [](mapDataLocal& m) {
                                   m.xsize = m.ysize = 40;
                                   m.mapchip.assign(1600, 0);
                                 }},
                      hostileMap{"no goal", [](mapDataLocal& m) { m.eventData.removeAt(1); }},
                      hostileMap{"two on a cell",
                                 [](mapDataLocal& m) { ev(m, 1004).x = 2, ev(m, 1004).y = 2, ev(m, 1004).mapid = 14; }},
                      hostileMap{"loop of links",
                                 [](mapDataLocal& m) {
                                   localEvent& a = ev(m, 1001);
                                   localEvent& b = ev(m, 1004);
                                   localEvent toB, toA;
                                   toB.id = b.id, toB.mapid = b.mapid;
                                   toA.id = a.id, toA.mapid = a.mapid;
                                   a.linkTarget = toB;
                                   b.linkTarget = toA;
                                 }}),
    [](const ::testing::TestParamInfo<hostileMap>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// A stored facing of 4 (a quarter turn drawn at each play) is a map's own; the editor opens
// it and keeps it until the event is turned.
TEST(EditorDocument, AStoredRandomFacingOpensAndIsKept) {
  editorStage s;
  s.open(6, 6);
  s.place(1004, 4, 4);  // a door
  ASSERT_TRUE(s.ed->save());
  mapDataLocal m = s.map();
  ev(m, 1004).rotation = 4;
  ASSERT_TRUE(saveRecord(m, GM::getPath()));
  dungeonCard c = s.ed->card;
  s.ed->deleteAll();
  ASSERT_TRUE(s.ed->loadAndInit(c));
  s.frames(10);
  EXPECT_EQ(ev(s.map(), 1004).rotation, 4);
  EXPECT_TRUE(s.told.empty());
  ASSERT_TRUE(s.ed->save());
  auto stored = loadRecord<mapDataLocal>(mapDataLocal::make(c), GM::getPath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(ev(*stored, 1004).rotation, 4);
}

TEST(EditorDocument, AnUnreadableMapIsRefused) {
  editorStage s;
  s.open(5, 5);
  dungeonCard c = s.ed->card;
  s.ed->deleteAll();
  std::ofstream(s.dungeonFolder() / "map.bin", std::ios::binary) << "not a map";
  EXPECT_FALSE(s.ed->loadAndInit(c));
  EXPECT_EQ(s.told.size(), 1u);
}

// A test play leaves the scene torn down; a map that cannot be read back after it sends the
// maker to the dungeon's window on the list, told why, with the cleared run kept in the card.
TEST(EditorDocument, AMapUnreadableAfterATestPlayGoesBackToTheList) {
  editorStage s;
  s.open(5, 5);
  s.ed->deleteAll();
  std::ofstream(s.dungeonFolder() / "map.bin", std::ios::binary) << "not a map";
  s.ed->returnFromPreview(true);
  EXPECT_EQ(s.told, std::vector<std::string>{msgText(msg::cannotOpenDungeon)});
  ASSERT_EQ(s.detail.size(), 1u);
  EXPECT_TRUE(s.detail[0].permit);
  auto stored = loadRecord<dungeonCard>(s.ed->card, GM::getPath());
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->permit);
  EXPECT_FALSE(s.ed->map);
  EXPECT_FALSE(s.ed->active);
  EXPECT_EQ(bytesOf(s.dungeonFolder() / "map.bin").size(), 9u);
  s.frames(3);  // nothing on the closed editor waits for a map
}

// A cleared test play whose card cannot be written says so, and leaving asks to save it.
TEST(EditorDocument, AClearedRunThatCannotBeWrittenIsToldAndLeavingAsksToSave) {
  editorStage s;
  s.open(5, 5);
  s.ed->deleteAll();
  blockCard(s);
  s.ed->returnFromPreview(true);
  s.frames(10);
  EXPECT_EQ(s.told, std::vector<std::string>{msgText(msg::saveFailed)});
  EXPECT_TRUE(s.ed->card.permit);
  EXPECT_TRUE(s.ed->lastModify);
  std::filesystem::remove_all(s.dungeonFolder() / "card.bin");
  s.ed->quit();  // "Save your changes?" OK
  EXPECT_EQ(s.asked.back(), msgText(msg::unsavedQuestion));
  auto stored = loadRecord<dungeonCard>(s.ed->card, GM::getPath());
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->permit);
}

}  // namespace
}  // namespace zmk::testing

namespace zmk::testing {
namespace {

TEST(EditorDocument, AReopenedMapInEventsModeHoldsNoTerrainPartForThePen) {
  editorStage s;
  s.open(5, 5);
  s.ed->editMode = 1;
  ASSERT_TRUE(s.ed->loadAndInit(false));
  s.frames(10);
  EXPECT_TRUE(!s.ed->currentParts || s.ed->currentParts->mode == 1);
  // Even handed one, the pen places no terrain part as an event.
  s.ed->currentParts = s.ed->partById(1);
  s.ed->placeEventAt(2, 2);
  EXPECT_EQ(s.map().eventData.size(), 2u);
}

// A leave confirmed while another panel still slides (the play's pause menu fading out after
// a test play) used to drop the hide after the map was gone: the editor stayed on the screen
// with nothing in it and took no keys. It now waits for the slide and then leaves.
TEST(EditorDocument, ALeaveDuringASlideWaitsForItAndThenLeaves) {
  editorStage s;
  s.open(5, 5);
  GM::transitLock = true;
  s.ed->quit();
  s.frames(10);
  EXPECT_TRUE(s.ed->map) << "nothing is torn down while the slide runs";
  EXPECT_TRUE(s.detail.empty());
  GM::transitLock = false;
  s.frames(2);
  EXPECT_FALSE(s.ed->map);
  EXPECT_EQ(s.detail.size(), 1u) << "the card goes back to the maker's list once";
  GM::transitLock = false;
}

}  // namespace
}  // namespace zmk::testing
