/*
 * Loads the pictures that differ between language editions and checks that they exist and start in
 * the right state. Both tests add assets by path to a fresh Stage and look up children by name, so
 * a renamed asset or child fails here. Each added object that is looked into is asserted first,
 * which ends the test at a missing asset, while the plain expectations let the remaining ones
 * still be reported.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "overlay_fixture.h"

namespace zmk::testing {
namespace {

// Gives an empty string both when the child is missing and when it has no Text, so the caller's
// check for words covers the two cases.
std::string ribbon(engine::Object& logo) {
  engine::Object* words = logo.find("ribbon/tx");
  auto* text = words ? words->get<engine::ui::Text>() : nullptr;
  return text ? text->text : "";
}

// The title shows "sprite/logo_" and the display language's name, the review edition its own.
TEST(EditionPictures, EveryDisplayLanguageAndTheReviewEditionHaveATitleLogo) {
  Stage s;
  std::vector<std::string> ribbons;
  for (std::string_view language : GM::languages) {
    SCOPED_TRACE(language);
    engine::Object* logo = s.add("sprite/logo_" + std::string(language));
    ASSERT_NE(logo, nullptr);
    ribbons.push_back(ribbon(*logo));
    EXPECT_FALSE(ribbons.back().empty());
    EXPECT_TRUE(logo->find("sword")->activeSelf());
  }
  // unique only drops equal neighbours, hence the sort; two languages with the same words would
  // make it return an iterator before end().
  std::sort(ribbons.begin(), ribbons.end());
  EXPECT_EQ(std::unique(ribbons.begin(), ribbons.end()), ribbons.end()) << "each in its own language";
  engine::Object* english = s.add("sprite/logo_english");  // for a language without one
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(ribbon(*english), "DUNGEON MAKER");
  engine::Object* review = s.add("sprite/logo_ChineseSimplified_check");
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(ribbon(*review), "地下城制作器");
  EXPECT_FALSE(review->find("sword")->activeSelf());
}

// The Chinese edition's game-over screen, loading screen and play hub take these in place of
// the pictures the other editions show.
TEST(EditionPictures, TheChineseEditionsReplacementsAndWhatTheyReplaceExist) {
  Stage s;
  for (const char* path : {"sprite/bloodscreen", "sprite/bloodscreenChinese", "sprite/graveIcon",
                           "sprite/graveIconChina", "sprite/menu7china"})
    EXPECT_NE(s.add(path), nullptr) << path;
  engine::Object* loading = s.add("screens/common/loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_NE(loading->find("mask/panel/zmk"), nullptr);
  // Both pictures lie in the one screen, so the Chinese one has to start switched off. It is
  // asserted because the next line follows the pointer.
  ASSERT_NE(loading->find("mask/panel/zmkChina"), nullptr);
  EXPECT_FALSE(loading->find("mask/panel/zmkChina")->activeSelf());
  engine::Object* gameOver = s.add("screens/play/gameover");
  ASSERT_NE(gameOver, nullptr);
  EXPECT_NE(gameOver->find("blood"), nullptr);
  EXPECT_NE(gameOver->find("backblack/graveButton/imgG"), nullptr);
  ASSERT_NE(gameOver->find("backblack/graveButton/imgGchina"), nullptr);
  EXPECT_FALSE(gameOver->find("backblack/graveButton/imgGchina")->activeSelf());
}

}  // namespace
}  // namespace zmk::testing
