/*
 * Checks the rules behind the play lists without opening a screen: page cache names, ranks,
 * histories, prices, medals, card texts and the step track. Most tests run a table of inputs
 * through one function and stream the input into the failure message. The edges matter most here,
 * such as an empty list, a short last page, a value past its limit or a clock set back. The step
 * track test also needs a random generator, and shows that its state has no influence on the
 * pieces.
 */
#include "browse/browse_rules.h"

#include <set>

#include <gtest/gtest.h>

#include "server/apiClient.h"
#include "browse/map2dview.h"

namespace zmk {
namespace {

TEST(PageCache, EveryValueHasItsOwnPlainFileName) {
  // '_' is 5f in hex, so a_b and a_5fb would meet if only some underscores were escaped. The \x01
  // literal is split because a hex escape would swallow the b after it.
  const char* values[] = {"",
                          "a",
                          "a_b",
                          "a_5fb",
                          "../x",
                          "/",
                          "..",
                          ".",
                          "a/b",
                          "a b",
                          "A",
                          "#夏",
                          "@12",
                          "@12-f",
                          "*3",
                          "x\\y",
                          "a\x01"
                          "b",
                          "%2e",
                          "_",
                          "__"};
  std::set<std::string> names;
  for (const char* v : values) {
    std::string name = pageCacheName("search", v, false, true, 100, 1);
    EXPECT_TRUE(apiClient::isValidFileName(name)) << v << " -> " << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), std::size(values)) << "two search values share a cache file";
  EXPECT_NE(pageCacheName("search", "a", false, true, 100, 1), pageCacheName("search", "a", true, true, 100, 1));
  EXPECT_NE(pageCacheName("search", "a", false, true, 100, 0), pageCacheName("search", "a", false, true, 100, 1));
  // Kind and value joined by bare underscores could read the same here, so the border between them
  // has to survive in the name.
  EXPECT_NE(pageCacheName("a___b", "", false, true, 100, 1), pageCacheName("a", "b", false, true, 100, 1));
}

TEST(PageCache, FreshForFiveMinutes) {
  // Saved time first, then now, in seconds: an age of 299 is fresh, 300 is not.
  EXPECT_TRUE(pageCacheFresh(1000, 1000 + 299));
  EXPECT_FALSE(pageCacheFresh(1000, 1000 + 300));
  EXPECT_TRUE(pageCacheFresh(1000, 990)) << "a clock set back keeps the page";
}

searchList pageOf(int current, int max, int cards, int total) {
  searchList s;
  s.currentPage = current, s.maxPage = max, s.totalCount = total;
  for (int i = 0; i < cards; ++i) s.cards.add(dungeonCard{});
  return s;
}

TEST(DungeonList, RankNumbers) {
  struct row {
    int current, max, cards, total;
    size_t index;
    int rank;
  };
  // Page 3 of 5 with 20 cards starts at 2 * 20 + 1 = 41. On a short last page the card count is
  // not the page size: 2 * 5 + 1 would give 11, while 45 - 5 + 1 gives 41. Page 0 counts as the
  // first.
  for (row r : {row{1, 1, 4, 4, 0, 1},
                {3, 5, 20, 100, 0, 41},
                {3, 5, 20, 100, 19, 60},
                {3, 3, 5, 45, 0, 41},  // a shorter last page
                {3, 3, 5, 45, 4, 45},
                {2, 2, 20, 40, 0, 21},
                {0, 1, 3, 3, 2, 3}})
    EXPECT_EQ(rankNumber(pageOf(r.current, r.max, r.cards, r.total), r.index), r.rank)
        << "page " << r.current << "/" << r.max << " with " << r.cards << " of " << r.total << ", card " << r.index;
}

TEST(DungeonList, BackHistoryKeepsTheListAsOpened) {
  std::vector<wordHistoryData> history;
  // The 25th push passes the limit of 24, and the entry dropped is the one at index 1, not the
  // front.
  for (int i = 0; i < 25; ++i) pushWordHistory(history, {"new", "", "", i});
  ASSERT_EQ(history.size(), 24u);
  EXPECT_EQ(history[0].page, 0) << "the first entry stays";
  EXPECT_EQ(history[1].page, 2) << "the second-oldest went";
  EXPECT_EQ(history.back().page, 24);
}

TEST(DungeonList, RefreshDropsLaterPagesOfTheList) {
  std::vector<wordHistoryData> history{{"search", "dog", "", 0}, {"search", "dog", "", 2}, {"search", "dog", "", 3}};
  refreshWordHistory(history, "search", "dog");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].page, 0);
  std::vector<wordHistoryData> other{{"new", "", "", 0}, {"search", "cat", "", 0}, {"search", "cat", "", 2}};
  refreshWordHistory(other, "search", "cat");
  ASSERT_EQ(other.size(), 2u) << "entries of other lists stay";
  EXPECT_EQ(other.back().searchString, "cat");
}

TEST(PlayHub, SearchHistoryRule) {
  List<std::string> history;
  // w0 to w29 fill the list to its limit of 30. Adding w3 again moves it without growing the list,
  // so it is the next new value that pushes w0 out.
  for (int i = 0; i < 30; ++i) addSearchHistory(history, "w" + std::to_string(i));
  addSearchHistory(history, "w3");
  ASSERT_EQ(history.size(), 30u);
  EXPECT_EQ(history.back(), "w3") << "a saved value moves to the newest end";
  int threes = 0;
  for (const std::string& v : history) threes += v == "w3";
  EXPECT_EQ(threes, 1);
  addSearchHistory(history, "new");
  EXPECT_EQ(history.size(), 30u);
  EXPECT_EQ(history[0], "w1") << "the oldest went";
  addSearchHistory(history, "   ");
  EXPECT_EQ(history.back(), "   ") << "blanks are kept as typed";
}

TEST(PlayPrice, WholeGoldRoundedUp) {
  struct row {
    int price, medal, pays, discount;
  };
  // A medal takes 10 percent per level: 15 at medal 1 is 13.5 and pays 14. Levels outside 1 to 5
  // give no discount, and a negative price pays 0. Two billion times 90 does not fit a 32-bit int,
  // so the last row guards the arithmetic.
  for (row r : {row{50, 4, 30, 40},
                {15, 1, 14, 10},
                {15, 2, 12, 20},
                {30, 3, 21, 30},
                {10, 0, 10, 0},
                {0, 5, 0, 50},
                {-20, 0, 0, 0},
                {-20, 3, 0, 30},
                {1, 5, 1, 50},
                {99, 5, 50, 50},
                {10, 9, 10, 0},
                {2000000000, 1, 1800000000, 10}})
    EXPECT_EQ(playPrice(r.price, r.medal), r.pays) << r.price << " at medal " << r.medal;
  for (row r : {row{0, 1, 0, 10}, {0, 5, 0, 50}, {0, 0, 0, 0}, {0, 6, 0, 0}})
    EXPECT_EQ(medalDiscount(r.medal), r.discount) << r.medal;
}

TEST(StepMedal, LevelsByStepsWalked) {
  struct row {
    int64_t steps;
    int level;
  };
  // Levels 1, 2 and 5 are tested on both sides of their border; 3 and 4 are only sampled at 2600
  // and 5000.
  for (row r :
       {row{0, 0}, {499, 0}, {500, 1}, {999, 1}, {1000, 2}, {2600, 3}, {5000, 4}, {9999, 4}, {10000, 5}, {500000, 5}})
    EXPECT_EQ(medalLevelFor(r.steps), r.level) << r.steps;
}

TEST(HistoryList, SortsCardsWithTheirExtensionRecords) {
  List<dungeonCard> cards;
  List<extendCard> exts;
  for (int64_t t : {30, 10, 20}) {
    dungeonCard c;
    c.id = t;
    c.dateLastPlay = t;
    cards.add(c);
    extendCard e;
    e.id = t;
    e.dateModify = 100 - t;  // sorting these apart would break the pairs
    exts.add(e);
  }
  // The latest play comes first, and the extension records must follow their cards by the same
  // moves.
  sortHistoryPairs(cards, exts);
  ASSERT_EQ(cards.size(), 3u);
  ASSERT_EQ(exts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cards[i].id, exts[i].id);
  EXPECT_EQ(cards[0].id, 30);
  EXPECT_EQ(cards[2].id, 10);

  List<extendCard> fewer;
  fewer.add(exts[0]);
  sortHistoryPairs(cards, fewer);
  ASSERT_EQ(fewer.size(), cards.size()) << "a missing extension record is made";
  List<dungeonCard> none;
  List<extendCard> noExt;
  sortHistoryPairs(none, noExt);
  EXPECT_TRUE(none.empty());
}

TEST(CardTexts, FallRateAndTimes) {
  struct rate {
    int plays, clears;
    const char* text;
    bool full;
  };
  // The rate is the share of plays not cleared, cut to a whole percent: 2 of 3 gives 66. More
  // clears than plays gives 0, and no plays gives a dash.
  for (rate r : {rate{0, 0, "-", false},
                 {10, 0, "100", true},
                 {10, 5, "50", false},
                 {3, 1, "66", false},
                 {10, 12, "0", false},
                 {-4, 0, "-", false}})
    EXPECT_EQ(deathRateText(r.plays, r.clears), r.text) << r.plays << "/" << r.clears;
  for (rate r : {rate{0, 0, "", false}, {10, 0, "", true}, {10, 1, "", false}})
    EXPECT_EQ(deathRateFull(r.plays, r.clears), r.full);
  EXPECT_EQ(timeText(0, ":", "."), "-");
  // Times are in hundredths of a second: 6543 is 65.43 s, so 1:05.43.
  EXPECT_EQ(timeText(6543, ":", "."), "1:05.43");
  EXPECT_EQ(timeText(99, ":", "."), "0:00.99");
}

TEST(FirstClears, EqualTimesShareARank) {
  // A tie uses up the places it covers, so the time after two at rank 2 gets rank 4.
  EXPECT_EQ(firstClearRanks({100, 200, 200, 300}), (std::vector<int>{1, 2, 2, 4}));
  EXPECT_EQ(firstClearRanks({}), std::vector<int>{});
  EXPECT_EQ(firstClearRanks({5, 5, 5}), (std::vector<int>{1, 1, 1}));
}

TEST(StepTrack, PiecesFollowThePositionAlone) {
  // a is asked twice per position and b once, so pieces drawn from a generator's running state
  // would soon differ.
  engine::Random a, b;
  for (int p = 0; p < 200; ++p) {
    trackPiece x = map2dview::piece(a, p, 5), y = map2dview::piece(b, p, 5);
    EXPECT_EQ(x.front, y.front);
    EXPECT_EQ(x.back, y.back);
    EXPECT_EQ(x.gold, y.gold);
    EXPECT_EQ(map2dview::piece(a, p, 5).gold, x.gold) << "a second build gives the same pack";
  }
  // The front stays the same over a block of 16 positions.
  for (int block : {0, 16}) {
    int front = map2dview::piece(a, block, 5).front;
    for (int p = block; p < block + 16; ++p) EXPECT_EQ(map2dview::piece(a, p, 5).front, front) << p;
  }
  for (int i = 0; i <= 2; ++i)
    for (int p = 0; p < 64; ++p) EXPECT_EQ(map2dview::piece(a, p, i).gold, 0) << "no pack at or behind the hero";
  EXPECT_EQ(map2dview::piece(a, 8, 5).chest, 0) << "sword 0 lies at 8";
  EXPECT_EQ(map2dview::piece(a, 980, 5).chest, 23);
  int packs = 0;
  for (int p = 0; p < 400; ++p) {
    int g = map2dview::piece(a, p, 5).gold;
    if (g) {
      EXPECT_TRUE(g >= 10 && g < 50) << g;
    }
    packs += g > 0;
  }
  // The count of packs over 400 positions is held to a range, not to an exact number.
  EXPECT_GT(packs, 50);
  EXPECT_LT(packs, 150);
}

TEST(StepTrack, GoldPackChips) {
  struct row {
    int gold, chips;
  };
  // One chip per 4 gold, rounded down and capped at 15: 59 gives 14, and 200 would give 50 but
  // stops at 15.
  for (row r : {row{59, 14}, {60, 15}, {200, 15}, {3, 0}, {4, 1}, {0, 0}}) EXPECT_EQ(goldPackChips(r.gold), r.chips);
}

}  // namespace
}  // namespace zmk
