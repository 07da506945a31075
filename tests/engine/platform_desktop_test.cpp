#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/system/desktop.h"

namespace engine::desktop {
namespace {

TEST(Desktop, FoldersFollowTheDataOptionOrTheXdgVariables) {
  Folders f = folders(std::string("/tmp/zmk-run"));
  EXPECT_EQ(f.data, "/tmp/zmk-run");
  EXPECT_EQ(f.cache, "/tmp/zmk-run/cache");

  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  ::setenv("XDG_CACHE_HOME", "/x/cache", 1);
  ::setenv("HOME", "/home/p", 1);
  f = folders();
  EXPECT_EQ(f.data, "/x/data/zmk");
  EXPECT_EQ(f.cache, "/x/cache/zmk");
  // Unset or relative values fall back to the home folder, as the XDG rules say.
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("XDG_CACHE_HOME", "relative", 1);
  f = folders();
  EXPECT_EQ(f.data, "/home/p/.local/share/zmk");
  EXPECT_EQ(f.cache, "/home/p/.cache/zmk");
}

TEST(Desktop, LocalesGiveLanguageNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "Japanese"},
      {"en_US", "English"},
      {"en", "English"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh-Hant-HK", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"ko_KR.UTF-8", "Korean"},
      {"ru_RU@euro", "Russian"},
      {"pt-BR", "Portuguese"},
      {"C", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(languageOfLocale(locale), name) << locale;
}

TEST(Desktop, SystemLanguageComesFromTheEnvironment) {
  ::setenv("LANGUAGE", "ko_KR:en", 1);
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "Korean");
  ::unsetenv("LANGUAGE");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(systemLanguage(), "Japanese");
}

TEST(Desktop, OnlyWebAddressesAreOpened) {
  // Refused before anything is started; an accepted one is not tried here.
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "", "zmk://search", "/usr/bin/xterm", "http://host/\nfile:///x"})
    EXPECT_FALSE(openUrl(url)) << url;
}

}  // namespace
}  // namespace engine::desktop
