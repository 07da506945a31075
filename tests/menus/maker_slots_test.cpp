// The maker's slots and the dungeon folders on disk stay in step: the start-up repair, copy,
// move, drag, sort and delete, also across a restart, with a broken folder among them and a
// disk that refuses writes.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "maker/makeListPanel.h"
#include "maker/makeWinDetail.h"
#include "../data/savedata_fixtures.h"

namespace zmk {
namespace {

using testing::memoryStore;

// A data folder of its own, the shipped keys, and a record that saves into memory.
struct makerDisk : ::testing::Test {
  memoryStore store;
  savedata saved;
  std::optional<std::string> oldData;
  // Paths that refuseWrites has made immutable. TearDown lifts the flag from them, also after a
  // failed ASSERT has ended a test early; a folder still flagged would stop the removeTree of the
  // next run.
  std::vector<std::string> locked;

  void SetUp() override {
    testing::useShippedKeys();
    saved = MyData;
    oldData = GM::dataFolder;
    // The folder carries the running test's name, so the tests of this fixture don't meet on disk.
    std::string base =
        ZMK_BINARY_DIR "/tests-maker-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // TearDown leaves the tree on disk, so whatever an earlier run of the same test left is
    // cleared here, before the folders are made anew.
    engine::files::removeTree(base);
    GM::setFolders(base);
    engine::files::makeDirectories(GM::getPath());
    savedata::attach(&store);
    MyData = savedata::fresh();
  }
  void TearDown() override {
    for (const auto& path : locked) std::system(("chattr -i '" + path + "' 2>/dev/null").c_str());
    // The record store is a member of the fixture, so it is detached before the fixture and the
    // store with it are destroyed.
    savedata::attach(nullptr);
    MyData = saved;
    GM::setFolders(oldData);
  }

  // A whole dungeon: card and editor map, modified at the given time.
  std::string dungeon(const std::string& name, int64_t modified = 0) {
    // The folder name comes from card.getName(). The loop asks for another prefix until no folder
    // has that name, so two dungeons of one test can't end up in the same folder.
    dungeonCard card = dungeonCard::make(name, "", 7, 7);
    while (engine::files::exists(GM::getPath() + card.getName())) card.setPrefix();
    EXPECT_TRUE(card.save());
    mapDataLocal map = mapDataLocal::make(card);
    map.initialize();
    EXPECT_TRUE(map.save(GM::getPath()));
    // The date is set after the ordinary save and the card is written directly with
    // writeRecordFile, so the time on disk is exactly the given one. Zero skips this second write.
    if (modified) {
      card.dateModify = modified;
      EXPECT_TRUE(writeRecordFile(card, pack(card), GM::getPath()));
    }
    return card.getName();
  }
  static std::string folder(const std::string& name) { return GM::getPath() + name; }
  static bool exists(const std::string& name) { return engine::files::isDirectory(folder(name)); }
  static void breakCard(const std::string& name) {
    // Only the card is overwritten and map.bin stays, so the folder still holds an editor map that
    // nothing can name by its card.
    ASSERT_TRUE(engine::files::replace(folder(name) + "/card.bin", std::string(64, 'x')));
  }
  // The disk refuses writes below the path (and deleting what is in it).
  bool refuseWrites(const std::string& path) {
    // Setting the immutable flag needs the privilege and a file system that knows it. Where chattr
    // fails this returns false, and the callers' ASSERT stops the test instead of letting it pass
    // without a refusing disk.
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0) return false;
    // Recorded before the probe, so TearDown unlocks the path even if the probe shows that writes
    // still go through.
    locked.push_back(path);
    bool refused = !engine::files::replace(path + "/probe", std::string("x"));
    return refused;
  }
  void allowWrites(const std::string& path) { std::system(("chattr -i '" + path + "' 2>/dev/null").c_str()); }

  // A restart: the record as stored, read back, and the start-up scan.
  void restart() {
    // Whatever lives only in memory is lost here: the global record is replaced by what load()
    // returns, and only then does the scan compare it with the folders, which stay as they are.
    ASSERT_TRUE(MyData.save(true));
    MyData = savedata::load();
    makeListPanel::checkLocalFolderAndAdd();
  }
  // Every filled slot names a folder that exists, no folder is named twice, and every whole
  // folder is named by a slot.
  void expectInStep() {
    // A multiset keeps duplicates across both boxes, so a folder named by two slots counts 2 and
    // is reported; a plain set would hide it.
    std::multiset<std::string> named;
    for (auto* slots : {&MyData.myBox, &MyData.publishedBox})
      for (int i = 0; i < savedata::getBoxMax(); ++i)
        if (!(*slots)[i].empty()) {
          EXPECT_TRUE(exists((*slots)[i])) << "slot " << i << " names " << (*slots)[i];
          named.insert((*slots)[i]);
        }
    for (const auto& f : named) EXPECT_EQ(named.count(f), 1u) << f << " is named twice";
    // Folders whose card can't be loaded are passed over, so a broken folder may lie on disk
    // without a slot.
    for (const auto& f : engine::files::list(GM::getPath()))
      if (makeListPanel::loadLocalFile(f)) {
        EXPECT_EQ(named.count(f), 1u) << f << " is whole and unlisted";
      }
  }
};

// One scan meets five cases: a card without a map, a broken card with a map, the same but named by
// slot 3, slot 5 naming a folder that doesn't exist, and a card that can't be read at all. The
// slot is what separates the second case from the third.
TEST_F(makerDisk, TheStartUpRepairDeletesNoWorkAndKeepsWhatASlotNames) {
  std::string noMap = dungeon("no map");
  engine::files::remove(folder(noMap) + "/map.bin");
  std::string unreadable = dungeon("wrong key");
  breakCard(unreadable);
  std::string namedBroken = dungeon("named, broken");
  breakCard(namedBroken);
  MyData.myBox[3] = namedBroken;
  MyData.myBox[5] = "Gone01600000000";
  std::string ioError = dungeon("card is a folder");
  engine::files::remove(folder(ioError) + "/card.bin");
  // A directory in the place of card.bin makes the read itself fail, unlike the 64 wrong bytes of
  // breakCard, which can be read but not understood. The scan has to tell the two apart.
  engine::files::makeDirectories(folder(ioError) + "/card.bin");

  makeListPanel::checkLocalFolderAndAdd();

  EXPECT_FALSE(exists(noMap)) << "a folder without an editor map holds no work";
  EXPECT_FALSE(exists(unreadable)) << "out of the dungeon folder";
  EXPECT_TRUE(engine::files::exists(makeListPanel::asideFolder() + unreadable + "/map.bin"))
      << "a folder holding an editor map is moved aside, never deleted";
  EXPECT_TRUE(exists(namedBroken));
  EXPECT_EQ(MyData.myBox[3], namedBroken) << "the slot shows it as unreadable";
  EXPECT_EQ(MyData.myBox[5], "") << "its folder is gone";
  EXPECT_TRUE(exists(ioError)) << "an input/output error never deletes";
}

TEST_F(makerDisk, UnlistedDungeonsFillTheFirstEmptySlotsNewestFirst) {
  std::string older = dungeon("older", 1000), newest = dungeon("newest", 3000), middle = dungeon("middle", 2000);
  for (int i = 0; i < savedata::getBoxMax(); ++i) MyData.myBox[i] = "X" + std::to_string(i);
  // The filler names need folders of their own: the scan empties a slot whose folder is gone, and
  // that would open more than the two places meant here.
  for (int i = 0; i < savedata::getBoxMax(); ++i) engine::files::makeDirectories(folder(MyData.myBox[i]));
  MyData.myBox[7].clear();
  MyData.myBox[2].clear();
  // With their slots cleared, X7 and X2 would be unlisted folders too; removing them leaves the
  // three dungeons as the only candidates.
  engine::files::removeTree(folder("X7"));
  engine::files::removeTree(folder("X2"));

  makeListPanel::checkLocalFolderAndAdd();

  // Three candidates meet two places: time 3000 goes to slot 2, time 2000 to slot 7, and time 1000
  // finds none.
  EXPECT_EQ(MyData.myBox[2], newest);
  EXPECT_EQ(MyData.myBox[7], middle);
  EXPECT_TRUE(exists(older)) << "with no empty slot it stays on disk, unlisted";
  EXPECT_FALSE(makeListPanel::checkExsistCard(older));
}

TEST_F(makerDisk, CopyDeletesTheReplacedDungeonOnlyOnceTheCopyIsMade) {
  std::string source = dungeon("Source");
  std::string replaced = dungeon("Replaced");
  MyData.myBox[0] = source;
  MyData.myBox[4] = replaced;
  dungeonCard card = *makeListPanel::loadLocalFile(source);

  // getPath() ends with a separator, which is cut off to name the folder itself. The flag isn't
  // recursive: no folder can be added to or removed from the dungeon folder, while files inside
  // the existing ones could still change.
  ASSERT_TRUE(refuseWrites(GM::getPath().substr(0, GM::getPath().size() - 1))) << "chattr is needed";
  EXPECT_FALSE(makeWinDetail::copyIntoSlot(4, card, "Copy_Source"));
  EXPECT_EQ(MyData.myBox[4], replaced);
  EXPECT_TRUE(makeListPanel::loadLocalFile(replaced)) << "the old dungeon is untouched";
  allowWrites(GM::getPath().substr(0, GM::getPath().size() - 1));
  // The two are Source and Replaced.
  EXPECT_EQ(engine::files::list(GM::getPath()).size(), 2u) << "no partial folder";

  ASSERT_TRUE(makeWinDetail::copyIntoSlot(4, card, "Copy_Source"));
  EXPECT_NE(MyData.myBox[4], replaced);
  EXPECT_FALSE(exists(replaced));
  auto copy = makeListPanel::loadLocalFile(MyData.myBox[4]);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name, "Copy_Source");
  EXPECT_TRUE(loadRecord<mapDataLocal>(mapDataLocal::make(*copy), GM::getPath())) << "the map belongs to the copy";
  restart();
  expectInStep();
}

TEST_F(makerDisk, ACopyOfAMissingMapLeavesNoFolder) {
  std::string source = dungeon("Source");
  engine::files::remove(folder(source) + "/map.bin");
  // The card loads although map.bin is gone, so the copy starts and fails only at the map. The one
  // folder left afterwards is the source.
  EXPECT_FALSE(makeWinDetail::copyIntoSlot(1, *makeListPanel::loadLocalFile(source), "Copy"));
  EXPECT_EQ(MyData.myBox[1], "");
  EXPECT_EQ(engine::files::list(GM::getPath()).size(), 1u);
}

TEST_F(makerDisk, ACopysNameKeepsThirtyFiveCharacters) {
  // The limit holds for the source's name alone; the prefix and underscore come on top, so "Copy_"
  // with 35 letters is 40 characters long.
  std::string exact(35, 'a');
  EXPECT_EQ(makeWinDetail::copyNameOf("Copy", exact), "Copy_" + exact);
  EXPECT_EQ(makeWinDetail::copyNameOf("Copy", exact + "b"), "Copy_" + exact);
  std::string kana;
  for (int i = 0; i < 36; ++i) kana += "あ";
  // A kana takes three bytes in UTF-8: 36 of them are 108 bytes, and the 35 that are kept are 105.
  // A cut at 35 bytes would split the twelfth.
  EXPECT_EQ(makeWinDetail::copyNameOf("コピー", kana), "コピー_" + kana.substr(0, 35 * 3)) << "characters, not bytes";
}

TEST_F(makerDisk, AFailedDeletionKeepsItsSlot) {
  std::string name = dungeon("Kept");
  MyData.myBox[2] = name;
  dungeonCard card = *makeListPanel::loadLocalFile(name);
  // The flag sits on the dungeon's own folder, so its files can't be removed. The slot may be
  // cleared only once the folder is gone, and the same call must succeed when repeated later.
  ASSERT_TRUE(refuseWrites(folder(name))) << "chattr is needed";
  EXPECT_FALSE(makeWinDetail::deleteSlot(boxTab::local, 2, card));
  EXPECT_EQ(MyData.myBox[2], name);
  allowWrites(folder(name));
  EXPECT_TRUE(makeWinDetail::deleteSlot(boxTab::local, 2, card));
  EXPECT_EQ(MyData.myBox[2], "");
  EXPECT_FALSE(exists(name));
  restart();
  expectInStep();
}

TEST_F(makerDisk, DragMovesOnlyIntoAnEmptySlotOfTheSameBox) {
  std::string a = dungeon("A"), b = dungeon("B");
  MyData.myBox[4] = a;
  MyData.myBox[6] = b;
  struct move {
    int from, to;
    bool moves;
  } moves[] = {{4, 9, true}, {9, 6, false}, {9, 9, false}, {3, 8, false}, {9, 120, false}};
  // The moves run in order on one box, each seeing the result of those before. 4 to 9 takes A;
  // then slot 6 is taken by B, 9 to 9 is no move, slot 3 has nothing to drag, and 120 is no valid
  // target.
  for (const move& m : moves) EXPECT_EQ(makeListPanel::moveSlot(boxTab::local, m.from, m.to), m.moves) << m.from;
  EXPECT_EQ(MyData.myBox[9], a);
  EXPECT_EQ(MyData.myBox[4], "");
  EXPECT_EQ(MyData.myBox[6], b);
  restart();
  EXPECT_EQ(MyData.myBox[9], a);
  expectInStep();
}

TEST_F(makerDisk, SortingPacksTheBoxNewestFirstAndStopsAtAnUnreadableCard) {
  MyData.myBox[3] = dungeon("first", 1000);
  MyData.myBox[7] = dungeon("second", 2000);
  MyData.myBox[12] = dungeon("third", 3000);
  // A copy, because sortBox rearranges the box in place. Slots 3, 7 and 12 hold times 1000, 2000
  // and 3000, so they end up in slots 2, 1 and 0.
  std::vector<std::string> before = MyData.myBox;
  ASSERT_TRUE(makeListPanel::sortBox(boxTab::local));
  EXPECT_EQ(MyData.myBox[0], before[12]);
  EXPECT_EQ(MyData.myBox[1], before[7]);
  EXPECT_EQ(MyData.myBox[2], before[3]);
  for (int i = 3; i < savedata::getBoxMax(); ++i) EXPECT_EQ(MyData.myBox[i], "") << i;

  // Slot 1 now holds "second". Its card gives no date to sort by, so the whole box has to stay as
  // it was, not just that slot.
  breakCard(MyData.myBox[1]);
  before = MyData.myBox;
  EXPECT_FALSE(makeListPanel::sortBox(boxTab::local));
  EXPECT_EQ(MyData.myBox, before);
  restart();
  EXPECT_EQ(MyData.myBox[1], before[1]) << "a broken folder that a slot names stays";
}

TEST_F(makerDisk, AWithdrawnCardIsUnpublishedAndMustBeClearedAgain) {
  std::string name = dungeon("Posted");
  dungeonCard card = *makeListPanel::loadLocalFile(name);
  // These values are set only in memory. The checks below read the card back from disk, so they
  // show what clearCard stored.
  card.active = card.permit = card.graveMessage = card.editable = true;
  card.id = 77, card.playCount = 3, card.clearCount = 1, card.star = 4.5f, card.firstPlayTime = 1234;
  ASSERT_TRUE(makeListPanel::clearCard(card));
  dungeonCard stored = *makeListPanel::loadLocalFile(name);
  EXPECT_FALSE(stored.active || stored.permit || stored.graveMessage || stored.editable);
  EXPECT_EQ(stored.id, 0);
  EXPECT_EQ(stored.playCount, 0);
  EXPECT_EQ(stored.star, 0.f);
  EXPECT_EQ(stored.firstPlayTime, 1234) << "kept";

  ASSERT_TRUE(refuseWrites(folder(name))) << "chattr is needed";
  EXPECT_FALSE(makeListPanel::clearCard(card)) << "a failed save is reported";
}

}  // namespace
}  // namespace zmk
