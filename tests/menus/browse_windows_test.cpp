#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"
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

// The server's tags come without their mark; a picked one is searched as a tag, once.
TEST(TagPicker, PickedTagKeepsItsMark) {
  engine::Scene scene;
  playWinTag& picker = scene.create("winTag").add<playWinTag>();
  std::vector<std::string> searched;
  auto keepSearch = playWinTag::serachStart;
  auto keepTags = playListPanel::tagList;
  playWinTag::serachStart = [&searched](const std::string& v) { searched.push_back(v); };
  playListPanel::tagList = {"meadow", "#marked"};
  for (int n : {0, 1}) {
    picker.showStart(tagMode::search);
    picker.clickWord(n);
    picker.clickWord(1 - n);  // a second pick while it closes is ignored
    picker.hideDone();
  }
  picker.showStart(tagMode::search);
  picker.hideDone();  // closed with nothing picked
  EXPECT_EQ(searched, (std::vector<std::string>{"#meadow", "#marked"}));
  playWinTag::serachStart = keepSearch;
  playListPanel::tagList = keepTags;
}

}  // namespace
}  // namespace zmk
