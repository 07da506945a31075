// A disk that is full or read-only destroys nothing: a save that cannot be written tells the
// maker so (message 671) and keeps the editor open with its work, the dungeon's files stay as
// they were, and the preferences keep their last good file.
#include <filesystem>

#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "app/global/msg.h"
#include "data/timeUtil.h"
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

using engine::files::Disk;

std::map<std::string, std::vector<uint8_t>> filesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<uint8_t>> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    out[entry.path().filename().string()] = engine::files::read(entry.path().string()).value_or(std::vector<uint8_t>{});
  return out;
}

struct normalDiskAfterwards {
  ~normalDiskAfterwards() { engine::files::simulateDisk(Disk::normal); }
};

// The local clock stands at a set time until the test moves it, and runs again afterwards.
struct heldClock {
  dateTime now = timeUtil::getDateTime(1'700'000'000);
  heldClock() {
    timeUtil::setClock([this] { return now; });
  }
  ~heldClock() { timeUtil::setClock({}); }
  heldClock(const heldClock&) = delete;
  heldClock& operator=(const heldClock&) = delete;
};

TEST(FullDisk, AFailedEditorSaveShowsTheMessageAndLeavesTheStoredDungeonAsItWas) {
  for (Disk disk : {Disk::full, Disk::readOnly}) {
    SCOPED_TRACE(disk == Disk::full ? "full" : "read-only");
    normalDiskAfterwards restore;
    editorStage s;
    s.open(6, 6);
    s.stroke(3, {{1, 1}});
    ASSERT_TRUE(s.ed->save());  // a first save, to have files that must survive
    auto before = filesIn(s.dungeonFolder());
    ASSERT_TRUE(before.count("card.bin") && before.count("map.bin"));

    s.stroke(3, {{2, 2}, {3, 3}});
    uint16_t painted = s.map().mapchip[2 + 2 * 6];
    s.told.clear();
    engine::files::simulateDisk(disk);
    s.ed->quit();  // "Save your changes?" OK
    EXPECT_EQ(s.told, std::vector<std::string>{msgText(msg::saveFailed)});
    EXPECT_TRUE(s.ed->map) << "the editor stays open with the work";
    EXPECT_EQ(s.map().mapchip[2 + 2 * 6], painted);
    EXPECT_EQ(filesIn(s.dungeonFolder()), before) << "nothing stored was touched";

    engine::files::simulateDisk(Disk::normal);
    s.ed->quit();
    EXPECT_FALSE(s.ed->map) << "once the disk has room the save goes through";
    auto map = loadRecord<mapDataLocal>(mapDataLocal::make(s.ed->card), GM::getPath());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapchip[2 + 2 * 6], painted);
  }
}

// The card and the map are one dungeon: a disk that fills part way through a save must not
// leave a new card beside an old map, nor a half-written file.
TEST(FullDisk, ADiskThatFillsPartWayLeavesTheCardAndTheMapAPair) {
  normalDiskAfterwards restore;
  heldClock clock;
  editorStage s;
  s.open(6, 6);
  ASSERT_TRUE(s.ed->save());
  auto before = filesIn(s.dungeonFolder());
  size_t card = before["card.bin"].size(), map = before["map.bin"].size();

  clock.now += std::chrono::minutes(5);  // a later save stamps both records anew
  s.stroke(3, {{2, 2}});
  for (size_t room : {size_t{0}, card / 2, card, card + map / 2, card + map - 1}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    s.told.clear();
    engine::files::simulateDiskRoom(room);
    EXPECT_FALSE(s.ed->save());
    engine::files::simulateDisk(Disk::normal);
    EXPECT_EQ(s.told, std::vector<std::string>{msgText(msg::saveFailed)});
    EXPECT_TRUE(s.ed->lastModify);
    EXPECT_EQ(filesIn(s.dungeonFolder()), before);
  }

  ASSERT_TRUE(s.ed->save());
  auto stored = loadRecord<mapDataLocal>(mapDataLocal::make(s.ed->card), GM::getPath());
  auto storedCard = loadRecord<dungeonCard>(s.ed->card, GM::getPath());
  ASSERT_TRUE(stored && storedCard);
  EXPECT_EQ(stored->mapchip[2 + 2 * 6], s.map().mapchip[2 + 2 * 6]);
  EXPECT_EQ(storedCard->dateModify, stored->dateModify);
}

// A save that fails stamps nothing: leaving afterwards hands back a card that shows the date
// of the last change that was stored.
TEST(FullDisk, AFailedSaveKeepsTheStoredDateOfChange) {
  normalDiskAfterwards restore;
  heldClock clock;
  editorStage s;
  s.open(6, 6);
  ASSERT_TRUE(s.ed->save());
  int64_t stored = s.ed->card.dateModify;

  clock.now += std::chrono::minutes(5);
  engine::files::simulateDisk(Disk::full);
  EXPECT_FALSE(s.ed->save());
  engine::files::simulateDisk(Disk::normal);
  EXPECT_EQ(s.ed->card.dateModify, stored);
  EXPECT_EQ(s.map().dateModify, stored);
  s.ed->quit();  // nothing was changed since the stored save: it leaves at once
  ASSERT_EQ(s.detail.size(), 1u);
  EXPECT_EQ(s.detail.back().dateModify, stored);
}

TEST(FullDisk, PreferencesKeepTheirLastGoodFile) {
  normalDiskAfterwards restore;
  auto path = std::filesystem::temp_directory_path() / ("zmk-full-disk-" + std::to_string(::getpid()) + ".json");
  {
    engine::Preferences p(path.string());
    p.setInt("gold", 100);
    ASSERT_TRUE(p.flush());
  }
  auto good = engine::files::read(path.string());
  for (Disk disk : {Disk::full, Disk::readOnly}) {
    engine::Preferences p(path.string());
    p.setInt("gold", 200);
    engine::files::simulateDisk(disk);
    EXPECT_FALSE(p.flush()) << "a flush that could not write says so";
    engine::files::simulateDisk(Disk::normal);
    EXPECT_EQ(engine::files::read(path.string()), good);
    EXPECT_EQ(engine::Preferences(path.string()).getInt("gold", 0), 100);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zmk::testing
