#include "data/ngword.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "app/global/gm.h"

namespace zmk {
namespace {

class WordFilter : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string error;
    auto lists = ngwordLists::load(ZMK_SOURCE_DIR "/content/ngword", error);
    ASSERT_TRUE(lists) << error;
    ngwordLists::use(lists);
  }
  static void TearDownTestSuite() { ngwordLists::use(nullptr); }
  void SetUp() override { languages("English", "English", "English"); }
  void TearDown() override { languages("", "English", ""); }

  static void languages(const char* system, const char* display, const char* server) {
    GM::SYSYTEMLANGUAGE = system;
    GM::LANGUAGE = display;
    GM::SERVERLANGUAGE = server;
  }
};

TEST_F(WordFilter, TableOfTexts) {
  struct {
    const char* text;
    bool acceptable;
  } cases[] = {
      {"", true},
      {"Blue sky cave", true},
      {"visit example.com", false},
      {"my.net", false},
      {"go http://x", false},
      {"https://", false},
      {"ftp://files", false},
      {"write ab@cd.jp", false},
      {"write ab@c.jp", true},  // one character before the domain's first dot
      {"090-1234-5678", false},
      {"09012345678", false},
      {"090 1234 5678", true},  // blanks break the number
      {"チンコ", false},        // katakana is tested as hiragana
      {"ち○こ", false},
      {"shit", false},
      {"oh SHIT!", false},
      {"shitake mushrooms", true},  // whole words only
      {"Scunthorpe", true},
      {"f@ck", false},
      {"fuuuck", false},
      {"СУКА", false},  // Cyrillic is lowered too
      {"сто рублей и рубля", true},
      {"씨발놈아", false},
      {"死ね", false},
      {"しねぇ!!", false},
      {"さっさと死ね", false},
      {"死ねばいいのに", true},
      {"ばかり言う", true},
      {"ばか", false},
      {"このところすごい", true},
      {"ころすぞ", false},
      {"お前きもいよ", false},
      {"寝るときもいっしょ", true},
      {"page one|*pg-~|shit", false},   // the page marker is a break
      {"\xff\xfe abc \xe3\x81", true},  // stray bytes pass through
  };
  for (const auto& c : cases) EXPECT_EQ(ngword(c.text).result, c.acceptable) << c.text;
}

TEST_F(WordFilter, ChineseSetFollowsTheLanguageSettings) {
  EXPECT_TRUE(ngword("傻逼").result);
  languages("English", "ChineseTraditional", "Japanese");
  EXPECT_TRUE(ngword("傻逼").result);
  for (auto set : {+[] { languages("Chinese", "English", ""); }, +[] { languages("", "ChineseSimplified", ""); },
                   +[] { languages("", "English", "ChineseSimplified"); }}) {
    set();
    EXPECT_FALSE(ngword("你是傻逼").result);
    EXPECT_FALSE(ngword("幹你娘").result);
    EXPECT_TRUE(ngword("你好").result);
  }
}

TEST_F(WordFilter, PreparesTheText) {
  EXPECT_EQ(ngword::normalised("Ab C!\r\nカ"), "_ab_c___か_");
  EXPECT_EQ(ngword::normalised("ヶー"), "_\u3096ー_");  // the long-vowel sign stays
  EXPECT_EQ(ngword::escaped("a.b*c#(d)\t"), "a\\.b\\*c\\#\\(d\\)\\t");
}

TEST_F(WordFilter, BadPatternNamesItsLine) {
  auto folder = std::filesystem::temp_directory_path() / fmt::format("zmk-ng-{}", ::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::copy(ZMK_SOURCE_DIR "/content/ngword", folder);
  ASSERT_TRUE(engine::files::replace((folder / "patterns.txt").string(), std::string_view("# fine\nabc\n(unclosed\n")));
  std::string error;
  EXPECT_FALSE(ngwordLists::load(folder.string(), error));
  EXPECT_NE(error.find("patterns.txt:3"), std::string::npos) << error;
  std::filesystem::remove(folder / "Korean.txt");
  EXPECT_FALSE(ngwordLists::load(folder.string(), error));
  EXPECT_NE(error.find("Korean.txt"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

// The text's blanks become "_" before the test, and so do those of a listed word.
TEST_F(WordFilter, ListedWordsWithBlanksAreFound) {
  auto folder = std::filesystem::temp_directory_path() / fmt::format("zmk-ng-blank-{}", ::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::copy(ZMK_SOURCE_DIR "/content/ngword", folder);
  ASSERT_TRUE(engine::files::replace((folder / "English.txt").string(), std::string_view("Bad Word\n")));
  ASSERT_TRUE(engine::files::replace((folder / "Japanese.txt").string(), std::string_view("ダメ な\n")));
  std::string error;
  auto lists = ngwordLists::load(folder.string(), error);
  ASSERT_TRUE(lists) << error;
  ngwordLists::use(lists);
  EXPECT_FALSE(ngword("a bad word here").result);
  EXPECT_FALSE(ngword("bad word!").result);
  EXPECT_TRUE(ngword("abad wordy").result);
  EXPECT_FALSE(ngword("それはだめ なこと").result);
  ngwordLists::use(ngwordLists::load(ZMK_SOURCE_DIR "/content/ngword", error));
  std::filesystem::remove_all(folder);
}

// Texts that make a backtracking matcher take exponential or quadratic time.
TEST_F(WordFilter, TimeGrowsLinearlyWithTheText) {
  languages("", "ChineseSimplified", "");
  auto seconds = [](size_t length) {
    std::string text;
    while (text.size() < length) text += "ab-0_12-3";  // one long run of address characters without "@"
    double best = 1e9;                                 // the quickest of three, so that a busy machine does not count
    for (int run = 0; run < 3; ++run) {
      auto start = std::chrono::steady_clock::now();
      EXPECT_TRUE(ngword(text).result);
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  seconds(1000);  // warm up
  double small = seconds(20'000), large = seconds(320'000);
  // Sixteen times the text: a linear test takes about sixteen times as long, a quadratic one 256.
  EXPECT_LT(large, 40 * small + 0.05) << small << " s for 20k, " << large << " s for 320k";
}

}  // namespace
}  // namespace zmk
