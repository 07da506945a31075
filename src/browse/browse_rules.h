// The rules of finding and playing other players' dungeons, apart from their screens: the
// page cache's file names, rank numbers, the back history, the search history, play prices,
// the history list's order, the step medal and the texts a card shows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/dungeon.h"
#include "data/record.h"
#include "server/searchList.h"

namespace zmk {

namespace browseRule {
constexpr size_t searchHistoryMax = 30;
constexpr size_t backHistoryMax = 24;
constexpr int64_t pageCacheSeconds = 5 * 60;
constexpr int medalThresholds[5] = {500, 1000, 2500, 5000, 10000};
constexpr int maxMedal = 5;
}  // namespace browseRule

// One entry of the dungeon list's back history.
struct wordHistoryData {
  std::string listName;
  std::string searchString;
  std::string userName;  // put in front of the title of a user search; may be empty
  int32_t page = 0;
  bool operator==(const wordHistoryData&) const = default;
};

// A search value as one name inside a folder: letters, digits and '-' stay, every other
// byte becomes '_' and two hex digits, so two values never share a name and none can leave
// the folder ("..", "/", NUL and the like are written out).
std::string escapeFileName(std::string_view value);

// The page cache's file name of a page of a list.
std::string pageCacheName(std::string_view listName, std::string_view searchValue, bool world, bool spData, int version,
                          int page);

// Whether a cached page written at `written` (local seconds) may still be used at `now`.
bool pageCacheFresh(int64_t written, int64_t now);

// The rank number of the card at `index` of the shown page: the cards on earlier pages plus
// its place. A shorter last page counts the earlier ones from the list's total.
int rankNumber(const searchList& page, size_t index);

// The back history's push: appended; past 24 entries the second-oldest goes, so the list as
// opened stays first.
void pushWordHistory(std::vector<wordHistoryData>& history, wordHistoryData entry);

// After pull-to-refresh shows page 1 again: the entries of later pages of the same list are
// dropped, so "previous" never leads forward.
void refreshWordHistory(std::vector<wordHistoryData>& history, std::string_view listName, std::string_view searchValue);

// The search-history rule: the value moves to the newest end, never held twice, at most 30.
void addSearchHistory(List<std::string>& history, const std::string& value);

// The play price of a card at a step medal level (0 none, 1 to 5): the price less 10 percent
// a level, rounded up to whole gold, in whole numbers. A negative price costs nothing.
int playPrice(int price, int medalLevel);
// The discount in whole percent: 10 a level.
int medalDiscount(int medalLevel);

// The medal level that `steps` walked have earned, 0 to 5.
int medalLevelFor(int64_t steps);

// The history list's order: by last play, newest first, each card kept with its extension
// record. A missing extension record is made from the card's last play.
void sortHistoryPairs(List<dungeonCard>& cards, List<extendCard>& extCards);

// Texts of a card: the fall rate in whole percent ("-" without plays) and a time in
// hundredths as minutes, seconds and hundredths ("-" below 1).
std::string deathRateText(int32_t playCount, int32_t clearCount);
bool deathRateFull(int32_t playCount, int32_t clearCount);
std::string timeText(int64_t hundredths, std::string_view minuteMark, std::string_view secondMark);

// The coin chips that carry a gold pack's gold to the counter.
int goldPackChips(int gold);

}  // namespace zmk

namespace zmk {
// Rank numbers of the first-clear rows, in the order received: equal times share a number
// and the next time takes its place number (1, 2, 2, 4).
std::vector<int> firstClearRanks(const std::vector<int32_t>& times);
}  // namespace zmk
