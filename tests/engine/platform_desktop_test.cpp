#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/system/desktop.h"

namespace engine::desktop {
namespace {

// Sets environment variables for one test and puts the old values back, so that later tests
// in the same process (and the GL driver's cache) see the real ones.
class DesktopEnvironment : public testing::Test {
protected:
  void set(const char* name, const char* value) {
    keep(name);
    ::setenv(name, value, 1);
  }
  void unset(const char* name) {
    keep(name);
    ::unsetenv(name);
  }
  void TearDown() override {
    for (auto& [name, value] : kept_)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
  }

private:
  void keep(const char* name) {
    if (std::any_of(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == name; })) return;
    const char* v = std::getenv(name);
    kept_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST_F(DesktopEnvironment, FoldersFollowTheDataOptionOrTheXdgVariables) {
  Folders f = folders(std::string("/tmp/zmk-run"));
  EXPECT_EQ(f.data, "/tmp/zmk-run");
  EXPECT_EQ(f.cache, "/tmp/zmk-run/cache");

  set("XDG_DATA_HOME", "/x/data");
  set("XDG_CACHE_HOME", "/x/cache");
  set("HOME", "/home/p");
  f = folders();
  EXPECT_EQ(f.data, "/x/data/zmk");
  EXPECT_EQ(f.cache, "/x/cache/zmk");
  // Unset or relative values fall back to the home folder, as the XDG rules say.
  unset("XDG_DATA_HOME");
  set("XDG_CACHE_HOME", "relative");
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

TEST_F(DesktopEnvironment, SystemLanguageComesFromTheEnvironment) {
  set("LANGUAGE", "ko_KR:en");
  set("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(systemLanguage(), "Korean");
  unset("LANGUAGE");
  unset("LC_ALL");
  unset("LC_MESSAGES");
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
