/*
 * Checks the message tables from their JSON source to the sealed file that the build writes. Small
 * tables written in the tests exercise the parser, the reader of the header's names and the checks
 * on English and on translations; these report through a list of problems that the caller owns and
 * that grows from call to call. The last two tests run the same functions on the shipped files and
 * compare the built English table with its source.
 */
#include "app/global/textTable.h"

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/record.h"

namespace zmk::texts {
namespace {

// True when one of the problems contains the word.
bool mentions(const std::vector<std::string>& problems, std::string_view word) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(word) != p.npos; });
}

TEST(TextTable, ParsesNumbersToTexts) {
  std::vector<std::string> problems;
  auto texts = parse(R"({"23": "OK", "0": "", "638": "Key used!", "9999": "last"})", problems);
  // The streamed text is evaluated only when the assertion fails, so front() relies on parse
  // having reported a reason whenever it returns nothing.
  ASSERT_TRUE(texts) << problems.front();
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(texts->size(), 4u);
  EXPECT_EQ(texts->at(638), "Key used!");

  // The array is indexed by message number and has a place for each number from 0 to 9999. A
  // number without a text, such as 24 here, reads as an empty string.
  auto array = asArray(*texts);
  EXPECT_EQ(array.size(), 10000u);
  EXPECT_EQ(array[23], "OK");
  EXPECT_EQ(array[24], "");
}

TEST(TextTable, RefusesWhatIsNotATable) {
  struct fault {
    const char* json;
    const char* said;
  };
  // A key must be the plain decimal form of a number from 0 to 9999, so "023" is refused even
  // though it would read as 23. The last case matters because many JSON parsers silently keep just
  // one of two equal keys.
  const fault faults[] = {
      {R"({"23": "OK",})", "not valid JSON"},
      {R"(["OK"])", "not one JSON object"},
      {R"({"023": "OK"})", "\"023\" is not a message number"},
      {R"({"ok": "OK"})", "\"ok\" is not a message number"},
      {R"({"-1": "OK"})", "\"-1\" is not a message number"},
      {R"({"10000": "OK"})", "\"10000\" is not a message number"},
      {R"({"23": 23})", "number 23: the value is not a text"},
      {R"({"23": "OK", "24": "Cancel", "23": "Yes"})", "\"23\" stands twice"},
  };
  for (const auto& f : faults) {
    std::vector<std::string> problems;
    EXPECT_FALSE(parse(f.json, problems)) << f.json;
    EXPECT_TRUE(mentions(problems, f.said)) << f.json << " gave " << (problems.empty() ? "nothing" : problems[0]);
  }
}

TEST(TextTable, ReadsTheNamesOfTheHeader) {
  std::vector<std::string> problems;
  auto named =
      parseNames("namespace zmk::msg {\n// Play.\nconstexpr int keyUsed = 638;\nconstexpr int ok = 23;\n}", problems);
  ASSERT_TRUE(named);
  EXPECT_EQ(*named, (names{{23, "ok"}, {638, "keyUsed"}}));

  // One number under two names is refused, and the message gives the names in the order they stand
  // in the header.
  EXPECT_FALSE(parseNames("constexpr int ok = 23;\nconstexpr int yes = 23;\n", problems));
  EXPECT_TRUE(mentions(problems, "number 23 has two names, ok and yes"));
  problems.clear();
  EXPECT_FALSE(parseNames("namespace zmk::msg {}", problems));
  EXPECT_TRUE(mentions(problems, "no message number"));
}

TEST(TextTable, EnglishNeedsEveryNamedNumber) {
  const names named{{23, "ok"}, {24, "cancel"}, {290, "boxTutorial"}};
  std::vector<std::string> problems;
  checkEnglish({{23, "OK"}, {24, "Cancel"}, {290, "One\n|\nTwo"}}, named, problems);
  EXPECT_TRUE(problems.empty());

  // One call reports all three faults, so a checker must carry on after the first. Number 500 is
  // at fault because no name in the header leads to it.
  checkEnglish({{23, "OK"}, {24, ""}, {290, "One|Two"}, {500, "Spare"}}, named, problems);
  EXPECT_TRUE(mentions(problems, "number 24 (cancel) has an empty text"));
  EXPECT_TRUE(mentions(problems, "number 290: a \"|\" needs a line break on each side"));
  EXPECT_TRUE(mentions(problems, "number 500 has no name"));
  problems.clear();
  // Windows line breaks around the page mark are accepted too. The single problem left is the
  // absent 24, which is worded differently from the empty 24 above.
  checkEnglish({{23, "OK"}, {290, "One\r\n|\r\nTwo"}}, named, problems);
  EXPECT_EQ(problems, std::vector<std::string>{"number 24 (cancel) has no text"});
}

TEST(TextTable, TranslationKeepsPagesAndFillInMarks) {
  const table english{{23, "OK"}, {264, "* gold is waiting!"}, {290, "One\n|\nTwo"}, {349, "* steps: @, # off"}};
  std::vector<std::string> problems;
  // Fill-in marks are compared by kind and count, not by position: number 349 has them as @, *, #
  // here and as *, @, # in English, and passes. This leaves a translation free to follow its own
  // word order.
  checkTranslation(english,
                   {{23, "确定"}, {264, "*ゴールドが待っています！"}, {290, "一\n|\n二"}, {349, "@！*歩、#%引き"}},
                   problems);
  EXPECT_TRUE(problems.empty()) << problems.front();

  // The doubled * in number 349 is a fault although each kind of mark is present. The marks are
  // reported grouped by kind, so "* @ * #" becomes "**@#".
  checkTranslation(english, {{23, "OK"}, {264, "Gold is waiting!"}, {290, "One"}, {349, "* @ * #"}, {77, "Extra"}},
                   problems);
  EXPECT_TRUE(mentions(problems, "number 264: fill-in marks \"\", English has \"*\""));
  EXPECT_TRUE(mentions(problems, "number 290: 1 page, English has 2"));
  EXPECT_TRUE(mentions(problems, "number 349: fill-in marks \"**@#\", English has \"*@#\""));
  EXPECT_TRUE(mentions(problems, "number 77 is not in English"));
  EXPECT_EQ(problems.size(), 4u);
}

// A language's own table is refused when it lacks a number or leaves one empty; the review
// edition's list of differences holds only some numbers, and an empty one shows English.
TEST(TextTable, WholeTranslationHasEveryNumber) {
  const table english{{23, "OK"}, {24, "Cancel"}, {264, "* gold is waiting!"}};
  std::vector<std::string> problems;
  // The list is not cleared between these two calls, so the comparison below sees one problem from
  // each: first 24 is absent, then it is empty.
  checkTranslation(english, {{23, "确定"}, {264, "*金币"}}, problems);
  checkTranslation(english, {{23, "确定"}, {24, ""}, {264, "*金币"}}, problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"number 24 has no text", "number 24 has an empty text"}));

  problems.clear();
  checkTranslation(english, {{24, ""}, {264, "*金币"}}, problems, coverage::differences);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(TextTable, ReviewTableIsItsBaseWithItsDifferences) {
  // Where both tables have a number, the difference wins, as with 24. Number 23 stays from the
  // base and 30 is added.
  table review = overlay({{23, "确定"}, {24, "取消"}}, {{24, "返回"}, {30, "通关！"}});
  EXPECT_EQ(review, (table{{23, "确定"}, {24, "返回"}, {30, "通关！"}}));
}

// The shipped tables pass the build's check, so every number the code names has its text.
TEST(TextTable, ShippedTablesPassTheCheck) {
  std::vector<std::string> problems;
  auto named = parseNames(*engine::files::readText(ZMK_SOURCE_DIR "/src/app/global/msg.h"), problems);
  ASSERT_TRUE(named) << problems.front();
  // The left side is the constant as compiled and the right side comes from reading the header as
  // text, so this ties the two readings of the header together.
  EXPECT_EQ(named->at(msg::keyUsed), "keyUsed");
  auto english = parse(*engine::files::readText(ZMK_SOURCE_DIR "/content/text/English.json"), problems);
  ASSERT_TRUE(english) << problems.front();
  checkEnglish(*english, *named, problems);
  for (std::string_view language : GM::languages) {
    std::string file = fmt::format(ZMK_SOURCE_DIR "/content/text/{}.json", language);
    if (language == "English") continue;
    auto translation = parse(*engine::files::readText(file), problems);
    ASSERT_TRUE(translation) << file;
    checkTranslation(*english, *translation, problems);
  }
  auto review = parse(*engine::files::readText(ZMK_SOURCE_DIR "/content/text/chinesereview.json"), problems);
  ASSERT_TRUE(review);
  checkTranslation(*english, *review, problems, coverage::differences);
  // Problems from all the tables are gathered first and each becomes its own failure, so one run
  // shows the whole list.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// The build's tables are the string array of the stored record form under the server-data
// pair, as the launch reads them back.
TEST(TextTable, BuiltTableReadsBackAsTheArray) {
  std::string error;
  auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  ASSERT_TRUE(settings) << error;
  auto keys = cipherKeysFrom(*settings, error);
  ASSERT_TRUE(keys) << error;
  auto sealed = engine::files::read(ZMK_BINARY_DIR "/data/message/English");
  ASSERT_TRUE(sealed) << "the build writes data/message/English";
  auto plain = Crypt::AES::DecryptAES(*sealed, keys->key, keys->iv);
  ASSERT_TRUE(plain);
  auto back = unpack<std::vector<std::string>>(*plain);
  ASSERT_TRUE(back);

  std::vector<std::string> problems;
  auto english = parse(*engine::files::readText(ZMK_SOURCE_DIR "/content/text/English.json"), problems);
  ASSERT_TRUE(english);
  // The built file is compared with the JSON as it stands now, so a table left over from an
  // earlier build fails here once the texts have changed.
  EXPECT_EQ(*back, asArray(*english));
  EXPECT_EQ((*back)[msg::keyUsed], english->at(msg::keyUsed));
  EXPECT_EQ((*back)[0], "");
  EXPECT_EQ(GM::splitMessage((*back)[msg::welcomeTutorial]).size(), 3u);
}

}  // namespace
}  // namespace zmk::texts
