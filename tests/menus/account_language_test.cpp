/*
 * Checks which row a content language name maps to, and what emptying the page cache deletes. Both
 * tests overwrite static settings of GM and put the old value back, since other tests in the
 * process share them.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "account/languageWin.h"

namespace zmk {
namespace {

namespace fs = std::filesystem;

TEST(contentLanguageTest, theChosenRowIsFoundAndAnUnknownOneIsOther) {
  std::string kept = GM::SERVERLANGUAGE;
  // Row 42 takes the empty name and unknown ones as well as "Other" itself; the last named
  // language here is row 41.
  for (auto [name, row] : {std::pair{"", 42}, {"Afrikaans", 0}, {"Hungarian", 41}, {"Klingon", 42}, {"Other", 42}}) {
    GM::SERVERLANGUAGE = name;
    EXPECT_EQ(languageWin::getLangID(), row) << name;
  }
  GM::SERVERLANGUAGE = kept;
}

// The page cache loses its files; a folder inside it and what lies beside it stay.
TEST(contentLanguageTest, aChangeEmptiesThePageCacheOnly) {
  // The process id keeps runs at the same time apart; what an earlier run left under that name is
  // removed first.
  fs::path root = fs::temp_directory_path() / ("zmk-language-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "search" / "inner");
  for (const char* name : {"search/a.bin", "search/b.bin", "search/inner/c.bin", "other.bin"})
    ASSERT_TRUE(engine::files::replace((root / name).string(), "x"));
  std::string kept = GM::temporaryFolder;
  GM::temporaryFolder = root.string();
  languageWin::cashdataRemoveAll();
  GM::temporaryFolder = kept;
  EXPECT_FALSE(fs::exists(root / "search/a.bin"));
  EXPECT_FALSE(fs::exists(root / "search/b.bin"));
  EXPECT_TRUE(fs::exists(root / "search/inner/c.bin"));
  EXPECT_TRUE(fs::exists(root / "other.bin"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace zmk
