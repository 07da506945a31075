/*
 * Checks GM's flags, folders, language choice and message text, and the buildFlags that GM::create
 * takes its edition from. fromSettings turns JSON into buildFlags, or fills error and returns
 * nothing. GM's members are static, so what one test sets is still there in the next; the tests
 * that change CHINESELOGIN or the message tables reset them before they end.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/system/files.h"
#include "app/global/gm.h"

namespace zmk {
namespace {

TEST(GlobalFlags, CopiesTheEditionButNeverDebug) {
  std::string error;
  auto flags = buildFlags::fromSettings(
      nlohmann::json{{"DEBUG_MODE", true}, {"DEMO_MODE", true}, {"VERSION_NUM", 120}, {"key", "ignored"}}, error);
  ASSERT_TRUE(flags) << error;
  // Set beforehand, so that the check below shows create clearing it and not merely leaving it
  // false.
  GM::DEBUG = true;
  GM::create(*flags);
  EXPECT_FALSE(GM::DEBUG);
  EXPECT_TRUE(GM::DEMO);
  EXPECT_EQ(GM::VERSION, 120);
  GM::create(buildFlags{});

  EXPECT_FALSE(buildFlags::fromSettings(nlohmann::json{{"CHINESE_MODE", "yes"}}, error));
  EXPECT_NE(error.find("CHINESE_MODE"), std::string::npos);
  // The low 32 bits of 2^40 are all zero, so cutting the number down would give version 0; it is
  // refused instead.
  EXPECT_FALSE(buildFlags::fromSettings(nlohmann::json{{"VERSION_NUM", 1ll << 40}}, error));

  auto shipped = nlohmann::json::parse(*engine::files::readText(ZMK_SOURCE_DIR "/config/default.json"));
  flags = buildFlags::fromSettings(shipped, error);
  ASSERT_TRUE(flags) << error;
  EXPECT_GT(flags->VERSION_NUM, 0);
  EXPECT_FALSE(flags->CHINESE_MODE);
}

TEST(GlobalFolders, FollowTheDataFolder) {
  GM::setFolders("/tmp/z");
  EXPECT_EQ(GM::temporaryFolder, "/tmp/z/cache");
  EXPECT_EQ(GM::getPath(), "/tmp/z/zmkdata/");
  EXPECT_EQ(GM::getCashPath(), "/tmp/z/zmkchache/");
  GM::CHINESELOGIN = true;
  EXPECT_EQ(GM::getCashPath(), "/tmp/z/userdata/zmkchache/");
  GM::CHINESELOGIN = false;
}

TEST(GlobalLanguage, UnknownChoiceShowsEnglish) {
  EXPECT_EQ(GM::displayLanguage("Korean"), "Korean");
  EXPECT_EQ(GM::displayLanguage("German"), "English");
  EXPECT_EQ(GM::displayLanguage(""), "English");
}

TEST(GlobalText, MissingNumbersFallBackToEnglish) {
  GM::englishMessage = {"OK", "Cancel", "Back"};
  GM::message = {"はい", ""};
  EXPECT_EQ(GM::text(0), "はい");
  EXPECT_EQ(GM::text(1), "Cancel");  // empty in the display table
  EXPECT_EQ(GM::text(2), "Back");    // beyond the display table
  EXPECT_EQ(GM::text(3), "");
  EXPECT_EQ(GM::text(-1), "");
  GM::message.clear();
  GM::englishMessage.clear();
}

TEST(GlobalText, SplitsPages) {
  using pages = std::vector<std::string>;
  // A line break on either side of a bar goes with the bar.
  EXPECT_EQ(GM::splitMessage("one\r\n|\r\ntwo|three"), (pages{"one", "two", "three"}));
  EXPECT_EQ(GM::splitMessage("one\n|\ntwo"), (pages{"one", "two"}));
  // The empty page between two bars is kept, so later pages keep their place.
  EXPECT_EQ(GM::splitMessage("a||b"), (pages{"a", "", "b"}));
  EXPECT_EQ(GM::splitMessage("plain"), (pages{"plain"}));
  EXPECT_EQ(GM::RemoveNewLine("a\r\nb\nc"), "abc");
}

TEST(GlobalText, ZeroText) {
  EXPECT_EQ(GM::zeroText(7, 3), "007");
  EXPECT_EQ(GM::zeroText(1234, 3), "1234");
  // "-5" is already two characters, so one zero goes in front, before the sign.
  EXPECT_EQ(GM::zeroText(-5, 3), "0-5");
}

}  // namespace
}  // namespace zmk
