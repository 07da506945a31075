/*
 * Checks a store of named values that lives in memory and reaches its JSON file only through
 * flush(). Several tests open a second Preferences on the same path, which shows what the file
 * holds apart from what the first object has in memory. The fixture gives each test an empty
 * folder of its own, since some of them put other files beside prefs.json.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "engine/system/preferences.h"

namespace engine {
namespace {

class PreferencesTest : public testing::Test {
protected:
  void SetUp() override {
    folder = std::string(ZMK_BINARY_DIR) + "/test-data/preferences-" +
             testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clearing the folder before the test rather than after it leaves the files of the last run to
    // look at, and a rerun still starts empty.
    files::removeTree(folder);
    files::makeDirectories(folder);
    path = folder + "/prefs.json";
  }
  std::string folder, path;
};

TEST_F(PreferencesTest, ValuesSurviveAReopenWithTheirKinds) {
  {
    Preferences p(path);
    p.setInt("shadow", 1);
    p.setFloat("bgmVolume", 1.f);  // a whole float must come back as a float
    p.setFloat("seVolume", 0.3f);
    p.setString("configLanguage", "Japanese");
    p.setString("savedata", "ZmsgP/+=\n日本語");
    EXPECT_TRUE(p.unsaved());
    ASSERT_TRUE(p.flush());
    EXPECT_FALSE(p.unsaved());
  }
  // The first store ended with its block, so these values can come only from the file.
  Preferences p(path);
  EXPECT_EQ(p.getInt("shadow", 7), 1);
  EXPECT_EQ(p.getFloat("bgmVolume", 0.f), 1.f);
  EXPECT_FLOAT_EQ(p.getFloat("seVolume", 0.f), 0.3f);
  EXPECT_EQ(p.getString("configLanguage"), "Japanese");
  EXPECT_EQ(p.getString("savedata"), "ZmsgP/+=\n日本語");
  // A missing key and a key of another kind read as the default.
  EXPECT_EQ(p.getInt("touchDistance", 28), 28);
  // The key holds a float, and getInt() does not convert it.
  EXPECT_EQ(p.getInt("bgmVolume", 5), 5);
  EXPECT_EQ(p.getString("shadow", "none"), "none");
}

TEST_F(PreferencesTest, NothingReachesTheFileBeforeAFlush) {
  Preferences p(path);
  p.setInt("sound", 0);
  ASSERT_TRUE(p.flush());
  p.setInt("sound", 1);
  p.remove("sound");
  p.setInt("tapMode", 1);
  // The file still holds the flushed 0: neither the later 1 nor the removal, which would give the
  // default 9, has reached it.
  EXPECT_EQ(Preferences(path).getInt("sound", 9), 0);
  EXPECT_FALSE(Preferences(path).has("tapMode"));
  ASSERT_TRUE(p.flush());
  EXPECT_FALSE(Preferences(path).has("sound"));
  EXPECT_TRUE(Preferences(path).has("tapMode"));
}

TEST_F(PreferencesTest, FlushReplacesTheFileWholeAndLeavesNoTemporary) {
  Preferences p(path);
  p.setString("savedata", std::string(200000, 'a'));
  ASSERT_TRUE(p.flush());
  std::filesystem::path old = path + ".old";
  // The link keeps the old inode reachable. Had flush() written in place, both names would show
  // the new content.
  std::filesystem::create_hard_link(path, old);  // the inode the old file had
  p.setString("savedata", "b");
  ASSERT_TRUE(p.flush());
  // The old inode is untouched (a new file was renamed over the name), and no ".new" is left.
  EXPECT_EQ(std::filesystem::file_size(old), std::filesystem::file_size(path) + 200000 - 1);
  EXPECT_EQ(files::list(folder), (std::vector<std::string>{"prefs.json", "prefs.json.old"}));
}

TEST_F(PreferencesTest, AFailedFlushKeepsTheValuesAndTheOldFile) {
  Preferences p(path);
  p.setInt("shadow", 1);
  ASSERT_TRUE(p.flush());
  p.setInt("shadow", 0);
  // A folder where the temporary file would go makes the write fail, even for root.
  files::makeDirectories(path + ".new");
  EXPECT_FALSE(p.flush());
  files::removeTree(path + ".new");
  // The change still counts as unsaved, so a later flush() can write it once the obstacle is gone.
  EXPECT_TRUE(p.unsaved());
  EXPECT_EQ(Preferences(path).getInt("shadow"), 1);
  EXPECT_TRUE(p.flush());
  // The default is 1 here, so a 0 can only have been read from the file.
  EXPECT_EQ(Preferences(path).getInt("shadow", 1), 0);
}

TEST_F(PreferencesTest, AFlushIntoAMissingFolderFails) {
  Preferences p(folder + "/gone/prefs.json");
  p.setInt("shadow", 1);
  EXPECT_FALSE(p.flush());
  // The failure costs only the file; the value can still be read from memory.
  EXPECT_EQ(p.getInt("shadow"), 1);
}

TEST_F(PreferencesTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  for (std::string_view broken : {"{\"shadow\": 1,", "[1, 2]", "\xff\xfe", ""}) {
    ASSERT_TRUE(files::replace(path, broken));
    Preferences p(path);
    EXPECT_FALSE(p.has("shadow")) << broken;
    // Each round must find its own text here, so a corrupt file kept earlier is replaced.
    EXPECT_EQ(files::readText(path + ".corrupt"), std::string(broken));
    EXPECT_FALSE(files::exists(path));
  }
}

TEST_F(PreferencesTest, NeitherAnOddValueNorANanCostsTheOtherKeys) {
  ASSERT_TRUE(files::replace(
      path, R"({"shadow": 1, "edited": true, "list": [1], "gone": null, "huge": 99999999999, "savedata": "x"})"));
  Preferences p(path);
  EXPECT_EQ(p.getInt("shadow"), 1);
  EXPECT_EQ(p.getString("savedata"), "x");
  EXPECT_FALSE(p.has("edited"));
  // The number is beyond a 32-bit int, whose largest value is 2147483647, and is dropped rather
  // than cut down.
  EXPECT_FALSE(p.has("huge"));
  p.setFloat("bgmVolume", 0.5f);
  // JSON has no form for NaN or infinity. Setting one is ignored: an earlier value stays, and a
  // new key is not made.
  p.setFloat("bgmVolume", std::nanf(""));
  p.setFloat("seVolume", INFINITY);
  EXPECT_EQ(p.getFloat("bgmVolume"), 0.5f);
  EXPECT_FALSE(p.has("seVolume"));
  ASSERT_TRUE(p.flush());
  Preferences reopened(path);
  EXPECT_EQ(reopened.getFloat("bgmVolume"), 0.5f);
  EXPECT_EQ(reopened.getString("savedata"), "x");
}

}  // namespace
}  // namespace engine
