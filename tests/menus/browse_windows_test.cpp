#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"
#include "data/savedata.h"
#include "browse/playDungeonList.h"
#include "browse/playListPanel.h"
#include "browse/playWinTag.h"

namespace zmk {
namespace {

// A download cache of its own with one dungeon, 7, in the folder named by its id.
struct cacheFolder : ::testing::Test {
  engine::Scene scene;
  playDungeonList* list = nullptr;
  std::string keep;

  void SetUp() override {
    keep = GM::dataFolder;
    GM::dataFolder =
        (std::filesystem::temp_directory_path() / ("zmk-browse-cache-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(GM::getCashPath());
    std::string error;
    auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
    auto keys = settings ? cipherKeysFrom(*settings, error) : std::nullopt;
    ASSERT_TRUE(keys && Crypt::AES::configure(*keys)) << error;
    list = &scene.create("list").add<playDungeonList>();
    dungeonCard c = dungeonCard::make("Seven", "", 10, 10);
    c.id = 7;
    c.prefix = "7";
    c.dateMake = 0;
    ASSERT_TRUE(c.save(GM::getCashPath()));
    ASSERT_TRUE(engine::files::replace(folder() + "map.bin", std::string("map")));
    list->card = c;
  }
  void TearDown() override {
    std::filesystem::remove_all(GM::dataFolder);
    GM::dataFolder = keep;
  }
  static std::string folder() { return GM::getCashPath() + "7/"; }
};

// A play starts from the cache only when its card can be read there; otherwise it is
// downloaded again rather than started from the list's copy of the card.
TEST_F(cacheFolder, PlaysFromTheCacheOnlyWithAReadableCard) {
  EXPECT_TRUE(list->checkCache());
  ASSERT_TRUE(engine::files::replace(folder() + "card.bin", std::string("not a card")));
  EXPECT_FALSE(list->checkCache());
  std::filesystem::remove(folder() + "card.bin");
  EXPECT_FALSE(list->checkCache());
  list->card.id = 0;
  EXPECT_FALSE(list->checkCache());
}

// Cached dungeons 11 to 14, played in that order (14 last), each with the files a check wants.
void cacheDungeons() {
  for (int id = 11; id <= 14; ++id) {
    dungeonCard c = dungeonCard::make("D" + std::to_string(id), "", 10, 10);
    c.id = id;
    c.prefix = std::to_string(id);
    c.dateMake = 0;
    c.dateLastPlay = 1000 + id;
    ASSERT_TRUE(c.save(GM::getCashPath()));
    mapData m = mapData::make(c);
    m.filename = "mapData";
    ASSERT_TRUE(m.save(GM::getCashPath()));
    ASSERT_TRUE(engine::files::replace(GM::getCashPath() + c.prefix + "/thumb.png", std::string("png")));
  }
}

bool cached(int id) { return engine::files::exists(GM::getCashPath() + std::to_string(id) + "/card.bin"); }

// The check keeps the most recently played dungeons up to the history size, and a size of 0
// keeps none; the folder without a play map (7) goes whatever the size.
TEST_F(cacheFolder, TrimsToTheMostRecentlyPlayed) {
  cacheDungeons();
  int keepMax = GM::CACHEMAX;
  struct trim {
    int size;
    std::vector<int> kept, gone;
  };
  for (const trim& t : {trim{24, {11, 12, 13, 14}, {7}}, trim{2, {13, 14}, {11, 12}}, trim{0, {}, {13, 14}}}) {
    GM::CACHEMAX = t.size;
    list->manageCacheFolder();
    for (int id : t.kept) EXPECT_TRUE(cached(id)) << "size " << t.size << " lost " << id;
    for (int id : t.gone) EXPECT_FALSE(cached(id)) << "size " << t.size << " kept " << id;
  }
  GM::CACHEMAX = keepMax;
}

// The server's tags come without their mark; a tag picked for the play hub is searched as a
// tag, once, and goes into the search history.
TEST(TagPicker, PickedTagKeepsItsMark) {
  engine::Scene scene;
  scene.create("playListPanel").add<playListPanel>();
  playWinTag& picker = scene.create("winTag").add<playWinTag>();
  auto keepTags = playListPanel::tagList;
  auto keepHistory = MyData.serachHistory;
  MyData.serachHistory.clear();
  playListPanel::tagList = {"meadow", "#marked"};
  for (int n : {0, 1}) {
    picker.showStart(tagMode::search);
    picker.clickWord(n);
    picker.clickWord(1 - n);  // a second pick while it closes is ignored
    picker.hideDone();
  }
  picker.showStart(tagMode::search);
  picker.hideDone();  // closed with nothing picked
  EXPECT_EQ(MyData.serachHistory.items(), (std::vector<std::string>{"#meadow", "#marked"}));
  playListPanel::tagList = keepTags;
  MyData.serachHistory = keepHistory;
}

}  // namespace
}  // namespace zmk
