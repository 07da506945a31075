/*
 * Checks how dungeon records are named, made, saved and read back under a base folder. A record's
 * folder comes from its prefix and creation time, and its filename picks the file inside, so card,
 * editor map and play map of one dungeon lie together. Most tests start from the known card and
 * map, save them and compare packed bytes. Others feed in names that must not lead to a path,
 * files that cannot be read, and a process killed while it saves.
 */
#include "data/dungeon.h"

#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "record_fixtures.h"

namespace zmk {
namespace {

// Clears the folder but does not create it, which saving a record does by itself. The name ends
// with a slash, so callers can append to it directly.
std::string freshFolder(const std::string& name) {
  std::string base = ZMK_BINARY_DIR "/tests-data-" + name + "/";
  engine::files::removeTree(base);
  return base;
}

TEST(DungeonFolders, NamesComeFromPrefixAndCreationTime) {
  dungeonCard card = testing::knownCard();
  EXPECT_EQ(card.getName(), "AbCdE1600000000");
  // A creation time of 0 adds no digits, so the folder is named by the prefix alone.
  card.dateMake = 0;
  EXPECT_EQ(card.getName(), "AbCdE");
  EXPECT_EQ(*card.filePath("/base/"), "/base/AbCdE/card.bin");

  // The fixed seed gives the same prefixes on every run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 50; ++i) {
    std::string p = _localIO::getPrefix(random);
    ASSERT_EQ(p.size(), 5u);
    for (char c : p) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << p;
  }
}

TEST(DungeonFolders, NewRecordsHaveTheirFirstValues) {
  timeUtil::setClock([] { return timeUtil::getDateTime(1600000000); });
  dungeonCard card = dungeonCard::make("name", "comment", 25, 25, 3, "Japanese");
  // The clock is shared with the other tests. Left at 1600000000, it would break the later check
  // that a save stamps a greater time.
  timeUtil::setClock({});
  EXPECT_EQ(card.dateMake, 1600000000);
  EXPECT_EQ(card.id, -1);
  EXPECT_EQ(card.price, 10);
  EXPECT_EQ(card.filename, "card");
  EXPECT_EQ(card.version, 3);
  EXPECT_EQ(card.prefix.size(), 5u);
  EXPECT_FALSE(card.userName);

  dungeonCard copy = dungeonCard::make("copy", "", 5, 5, true, "someone", "U1", 3, "English");
  EXPECT_TRUE(copy.permit);
  EXPECT_EQ(copy.originalUserID, "U1");

  mapDataLocal map = mapDataLocal::make(card);
  EXPECT_EQ(map.mapchip, std::vector<uint16_t>(625, 0));
  EXPECT_TRUE(map.eventData.empty());
  EXPECT_EQ(map.getName(), card.getName());

  mapData play = mapData::make(card);
  EXPECT_EQ(play.events.size(), 625u);
  EXPECT_EQ(play.ball.size(), 625u);
  EXPECT_TRUE(play.walkable.empty());
  play.water[3] = 2;
  // The walkable grid is empty until this call gives it one entry for each of the 25 * 25 = 625
  // cells; grids that already have their size are kept.
  play.initialize();
  EXPECT_EQ(play.walkable.size(), 625u);
  EXPECT_EQ(play.water[3], 2) << "initialize keeps what the grids hold";
}

TEST(DungeonFolders, EveryRecordSurvivesTheFolder) {
  std::string base = freshFolder("records");
  dungeonCard card = testing::knownCard();
  card.userName = "author";
  ASSERT_TRUE(card.save(base));
  mapDataLocal map = testing::knownMap();
  ASSERT_TRUE(map.saveMapData(base));
  mapData play = mapData::make(card);
  play.eventTableData.add(eventTable::make(-1, eventAction::make(49, {2}, {""})));
  ASSERT_TRUE(play.save(base));
  extendCard ex = extendCard::make(5);
  ex.stringData.add("first");
  ex.stringData.add("U2");
  // Too large for 32 bits, so a reader that narrows the number would be noticed.
  ex.longData.add(int64_t{1} << 40);
  ex.boolData.add(true);
  ASSERT_TRUE(ex.saveExtend(card, base));

  auto cardBack = loadRecord<dungeonCard>(card, base);
  ASSERT_TRUE(cardBack);
  // The bytes match although saving stamps a new time, because the stamp is set on the card object
  // as well as in the file.
  EXPECT_EQ(pack(*cardBack), pack(card));
  EXPECT_GT(cardBack->dateModify, 1600000000) << "save stamps the time";
  auto mapBack = loadRecord<mapDataLocal>(map, base);
  ASSERT_TRUE(mapBack);
  EXPECT_EQ(pack(*mapBack), pack(map));
  auto playBack = loadRecord<mapData>(play, base);
  ASSERT_TRUE(playBack);
  EXPECT_EQ(pack(*playBack), pack(play));
  EXPECT_EQ(playBack->eventTableData[0].eventActions[0].option[0], 2);
  auto exBack = loadRecord<extendCard>(ex, base);
  ASSERT_TRUE(exBack);
  EXPECT_EQ(pack(*exBack), pack(ex));
  EXPECT_EQ(exBack->getName(), "AbCdE") << "an extension without a creation time lies under the prefix";

  EXPECT_FALSE(loadRecord<mapData>(card, base)) << "a card is not a play map";
  // Exactly these three files: saving leaves nothing temporary behind, and the extension lies in
  // its own folder.
  EXPECT_EQ(engine::files::list(base + "AbCdE1600000000"),
            (std::vector<std::string>{"card.bin", "map.bin", "mapData.bin"}));
}

TEST(DungeonFolders, SavingCutsLinksToStubs) {
  std::string base = freshFolder("stubs");
  mapDataLocal map = testing::knownMap();
  map.eventData[3].linkTarget = map.eventData[2];  // the lever holds a full copy of the door
  ASSERT_TRUE(map.saveMapData(base));
  // Saving stamped the present time on the map, so the known time is put back before comparing.
  // The comparison is with the object in memory, which shows that save cuts the link there and not
  // just in the file.
  map.dateModify = 1600000000;
  EXPECT_EQ(pack(map), pack(testing::knownMap())) << "stored as the known answer, the time aside";
  auto back = loadRecord<mapDataLocal>(map, base);
  ASSERT_TRUE(back);
  // The stub is looked up in the list that was read back, so the result points at that list's own
  // door.
  EXPECT_EQ(back->linkedEvent(back->eventData[3]), &back->eventData[2]);
  EXPECT_EQ(back->linkedEvent(back->eventData[2]), nullptr);
}

TEST(DungeonFolders, EventLookUps) {
  mapDataLocal map = testing::knownMap();
  // A box joins the door at (2, 2), cell 12, as the fifth event. A search by position alone now
  // finds the door, the earlier of the two; the box has to be asked for by id.
  map.eventData.add(localEvent::make(1014, 2, 2, 0, 0, 12, 2, 11, false, false, 2));
  EXPECT_EQ(map.isEventExist(2, 2), &map.eventData[2]);
  EXPECT_EQ(map.isEventExist(2, 2, 1014), &map.eventData[4]);
  EXPECT_EQ(map.isEventExist(map.eventData[4]), &map.eventData[4]);
  EXPECT_EQ(map.isEventExistLinkHole(2, 2), &map.eventData[2]);
  EXPECT_EQ(map.isEventExistLinkHole(0, 0), nullptr);
  EXPECT_EQ(map.isEventExists(2, 2).size(), 2u);
  EXPECT_EQ(map.isEventExist(3, 3), nullptr);
  // The start (dualput 2) at (0, 2): a switch of class 1 may join it, a door may not.
  EXPECT_EQ(map.isEventExist(0, 2, 1, 0, nullptr), nullptr);
  // This form returns the event that stands in the way, so nullptr means the new one may be
  // placed.
  EXPECT_EQ(map.isEventExist(0, 2, 0, 0, nullptr), &map.eventData[0]);
  EXPECT_EQ(map.isEventExist(0, 2, 0, 0, &map.eventData[0]), nullptr) << "an event never blocks itself";

  // Two events may share a cell if their dual classes are 1 and 2, or their raft classes are, in
  // either order. The row 0, 2, 2, 1 passes through the raft classes alone, while 1, 0, 0, 2 fails
  // because a dual class does not pair with a raft class.
  struct row {
    int32_t dualA, raftA, dualB, raftB;
    bool share;
  };
  row rows[] = {{1, 0, 2, 0, true},  {2, 0, 1, 0, true},  {0, 1, 0, 2, true},  {0, 2, 2, 1, true},
                {0, 0, 0, 0, false}, {1, 0, 1, 0, false}, {2, 2, 2, 2, false}, {1, 0, 0, 2, false}};
  for (const row& r : rows)
    EXPECT_EQ(mapDataLocal::mayShare(r.dualA, r.raftA, r.dualB, r.raftB), r.share)
        << r.dualA << r.raftA << r.dualB << r.raftB;
}

TEST(DungeonFolders, RecordsFromOutsideNeverNameAPathBeyondTheirFolder) {
  std::string base = freshFolder("outside");
  // Created first, so that the empty listing at the end means nothing was written and not that the
  // folder is missing.
  engine::files::makeDirectories(base);
  struct row {
    const char* prefix;
    int64_t dateMake;
    const char* filename;
  };
  row rows[] = {{"..", 0, "card"},     {"../x", 0, "card"}, {"", 0, "card"},  {"AbCdE", 0, "../../card"},
                {"AbCdE", 0, "/card"}, {"a/b", 1, "card"},  {"AbCdE", 0, ""}, {"Ab\\Cd", 0, "card"}};
  for (const row& r : rows) {
    dungeonCard card = testing::knownCard();
    card.prefix = r.prefix, card.dateMake = r.dateMake, card.filename = r.filename;
    EXPECT_FALSE(card.filePath(base)) << r.prefix << " " << r.filename;
    EXPECT_FALSE(card.save(base));
    EXPECT_FALSE(card.load(base));
    EXPECT_FALSE(card.deleteFolder(base));
  }
  EXPECT_EQ(engine::files::list(base), std::vector<std::string>{}) << "nothing was written";
  EXPECT_EQ(engine::files::list(ZMK_BINARY_DIR "/tests-data-outside").size(), 0u);
}

TEST(DungeonFolders, DeleteRemovesTheFolderUnlessItHoldsAnother) {
  std::string base = freshFolder("delete");
  dungeonCard card = testing::knownCard();
  ASSERT_TRUE(card.save(base));
  std::string folder = *card.folderPath(base);
  engine::files::replace(folder + "/thumb.png", std::string_view("png"));
  engine::files::makeDirectories(folder + "/foreign");
  // Deleting is not all or nothing: the files go first, and a folder inside then keeps the
  // dungeon's folder in place. After a false result the card may be gone already.
  EXPECT_FALSE(card.deleteFolder(base));
  EXPECT_TRUE(engine::files::isDirectory(folder + "/foreign"));
  EXPECT_FALSE(engine::files::exists(folder + "/card.bin")) << "the files went";
  engine::files::remove(folder + "/foreign");
  EXPECT_TRUE(card.deleteFolder(base));
  EXPECT_FALSE(engine::files::exists(folder));
}

TEST(DungeonFolders, UnreadableFilesGiveNothing) {
  std::string base = freshFolder("unreadable");
  dungeonCard card = testing::knownCard();
  EXPECT_FALSE(card.load(base)) << "absent";
  ASSERT_TRUE(card.save(base));
  std::string path = *card.filePath(base);
  auto enciphered = *engine::files::read(path);
  engine::files::replace(path, enciphered.data(), enciphered.size() - 1);
  EXPECT_FALSE(card.load(base)) << "not whole blocks";
  // The array still has its full length, so this file gets past the check for whole blocks and it
  // is the reader that refuses the changed content.
  enciphered[5] ^= 0x40;
  engine::files::replace(path, enciphered);
  EXPECT_FALSE(loadRecord<dungeonCard>(card, base)) << "a flipped bit fails the reader";
}

TEST(DungeonFolders, PlayedCardsAndBuiltInResources) {
  std::string cache = freshFolder("cache");
  dungeonCard card = testing::knownCard();
  timeUtil::setClock([] { return timeUtil::getDateTime(1700000000); });
  ASSERT_TRUE(card.saveLastPlaytime(cache));
  timeUtil::setClock({});
  EXPECT_EQ(loadRecord<dungeonCard>(card, cache)->dateLastPlay, 1700000000);

  localData::root = ZMK_SOURCE_DIR "/content";
  EXPECT_TRUE(localData::load("dungeons/lever.dungeon"));
  // Refused are names that climb with two dots, even after a valid first part, and those that are
  // absolute, empty or have an empty part.
  for (const char* path : {"../config/default.json", "/etc/passwd", "dungeons/../../config/default.json", "", "a//b"})
    EXPECT_FALSE(localData::load(path)) << path;
}

// A saving process killed at any moment leaves the old file or the new one.
TEST(DungeonFolders, KilledWhileSavingLeavesAWholeFile) {
  std::string base = freshFolder("killed");
  mapDataLocal map = testing::knownMap();
  ASSERT_TRUE(map.save(base));
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      mapDataLocal m = testing::knownMap();
      // The loop has no end, so the child never returns into the test runner and keeps saving
      // until it is killed.
      for (int i = 0;; ++i) {
        // A different number each time makes every save write new content.
        m.eventData[0].content = i;
        // Fifty copies on top of the four known events make 54, and the list is cut back to four
        // after the save. Every file the child completes therefore holds 54 events.
        for (int k = 0; k < 50; ++k) m.eventData.add(m.eventData[0]);
        m.save(base);
        if (i == 0) (void)!write(saved[1], "s", 1);
        while (m.eventData.size() > 4) m.eventData.removeAt(4);
      }
    }
    // The kill comes at a random moment after the first save, however slow the child runs.
    close(saved[1]);
    char ignored;
    // Waits for the byte that the child sends after its first save. If the child dies earlier,
    // read returns 0, but only because the parent has closed its own writing end; otherwise it
    // would wait forever.
    ASSERT_EQ(read(saved[0], &ignored, 1), 1) << "the child died before its first save";
    close(saved[0]);
    usleep(std::uniform_int_distribution<unsigned>(500, 20000)(random));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so it cannot save once more while the file is read.
    waitpid(child, nullptr, 0);
    auto back = loadRecord<mapDataLocal>(map, base);
    ASSERT_TRUE(back) << "round " << round;
    EXPECT_EQ(back->eventData.size(), 54u) << "round " << round;
  }
}

}  // namespace
}  // namespace zmk
