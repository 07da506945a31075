/*
 * Computes the rules of browsing and playing from the values passed in and keeps no state between
 * calls. The functions that change something work in place on the caller's lists, while the others
 * return a number, a text or a yes/no. Limits and thresholds come from browseRule, and
 * pageCacheName builds its names through escapeFileName.
 */
#include "browse/browse_rules.h"

#include <algorithm>

#include <fmt/format.h>

namespace zmk {

std::string escapeFileName(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  // Read as unsigned, a byte above 127 such as 0xc3 gives "_c3"; a negative char would be written
  // with a minus sign.
  for (unsigned char c : value) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (plain)
      out += static_cast<char>(c);
    else
      out += fmt::format("_{:02x}", c);
  }
  return out;
}

std::string pageCacheName(std::string_view listName, std::string_view searchValue, bool world, bool spData, int version,
                          int page) {
  // For example "new", "a b", true, false, 3, 2 gives "new___a_20b_1_0_3__2.bin". An escaped '_'
  // is followed by a hex digit, so "___" cannot arise inside either name.
  return fmt::format("{}___{}_{}_{}_{}__{}.bin", escapeFileName(listName), escapeFileName(searchValue), world ? 1 : 0,
                     spData ? 1 : 0, version, page);
}

// A page written at 1000 is fresh up to 1299 and stale at 1300.
bool pageCacheFresh(int64_t written, int64_t now) { return written + browseRule::pageCacheSeconds > now; }

int rankNumber(const searchList& page, size_t index) {
  int64_t shown = static_cast<int64_t>(page.cards.size());
  int64_t current = std::max<int64_t>(page.currentPage, 1);
  int64_t earlier = shown * (current - 1);
  // With 24 cards in pages of 10, page 3 shows 4, and 4 * 2 = 8 would be too few; 24 - 4 = 20
  // earlier cards gives its first card number 21.
  if (current >= page.maxPage && page.maxPage > 1 && page.totalCount >= shown) earlier = page.totalCount - shown;
  return static_cast<int>(earlier + static_cast<int64_t>(index) + 1);
}

void pushWordHistory(std::vector<wordHistoryData>& history, wordHistoryData entry) {
  history.push_back(std::move(entry));
  if (history.size() > browseRule::backHistoryMax) history.erase(history.begin() + 1);
}

void refreshWordHistory(std::vector<wordHistoryData>& history, std::string_view listName,
                        std::string_view searchValue) {
  // Stops at the first entry of another list or of page 1, and leaves the first entry in place
  // whatever it holds.
  while (history.size() > 1) {
    const wordHistoryData& last = history.back();
    if (last.listName != listName || last.searchString != searchValue || last.page <= 1) break;
    history.pop_back();
  }
}

void addSearchHistory(List<std::string>& history, const std::string& value) {
  for (size_t i = 0; i < history.size(); ++i)
    if (history[i] == value) {
      history.removeAt(i);
      break;
    }
  history.add(value);
  if (history.size() > browseRule::searchHistoryMax) history.removeAt(0);
}

int playPrice(int price, int medalLevel) {
  if (price <= 0) return 0;
  int level = medalLevel >= 1 && medalLevel <= browseRule::maxMedal ? medalLevel : 0;
  // Counted in tenths so that the rounding is exact: price 15 at level 1 is 135 tenths, and (135 +
  // 9) / 10 gives 14.
  int64_t tenths = static_cast<int64_t>(price) * (10 - level);
  return static_cast<int>((tenths + 9) / 10);
}

int medalDiscount(int medalLevel) {
  return medalLevel >= 1 && medalLevel <= browseRule::maxMedal ? medalLevel * 10 : 0;
}

int medalLevelFor(int64_t steps) {
  int level = 0;
  for (int threshold : browseRule::medalThresholds)
    if (steps >= threshold) ++level;
  return level;
}

void sortHistoryPairs(List<dungeonCard>& cards, List<extendCard>& extCards) {
  struct pair {
    dungeonCard card;
    extendCard ext;
  };
  std::vector<pair> pairs;
  pairs.reserve(cards.size());
  for (size_t i = 0; i < cards.size(); ++i) {
    // The two lists belong together by index, so they are joined before the sort moves anything.
    const dungeonCard& c = cards[i];
    pairs.push_back({c, i < extCards.size() ? extCards[i] : extendCard::make(c.dateLastPlay)});
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const pair& a, const pair& b) { return a.card.dateLastPlay > b.card.dateLastPlay; });
  cards.clear();
  extCards.clear();
  for (pair& p : pairs) {
    cards.add(std::move(p.card));
    extCards.add(std::move(p.ext));
  }
}

bool deathRateFull(int32_t playCount, int32_t clearCount) {
  // Whole division rounds down, so 1 clear in 1000 plays gives 99 and is not full.
  return playCount >= 1 && (static_cast<int64_t>(playCount) - clearCount) * 100 / playCount == 100;
}

std::string deathRateText(int32_t playCount, int32_t clearCount) {
  if (playCount < 1) return "-";
  int64_t falls = std::clamp<int64_t>(static_cast<int64_t>(playCount) - clearCount, 0, playCount);
  return std::to_string(falls * 100 / playCount);
}

std::string timeText(int64_t hundredths, std::string_view minuteMark, std::string_view secondMark) {
  if (hundredths < 1) return "-";
  int64_t minutes = hundredths / 6000;
  // 7545 hundredths are 1 minute, 75 - 60 = 15 seconds and 45 hundredths.
  int64_t secs = hundredths / 100 - minutes * 60;
  return fmt::format("{}{}{:02}{}{:02}", minutes, minuteMark, secs, secondMark, hundredths % 100);
}

int goldPackChips(int gold) { return gold >= 60 ? 15 : std::max(0, gold / 4); }

}  // namespace zmk

namespace zmk {
std::vector<int> firstClearRanks(const std::vector<int32_t>& times) {
  std::vector<int> ranks(times.size());
  // Compares neighbours, so equal times share a number just when they stand next to each other.
  for (size_t i = 0; i < times.size(); ++i)
    ranks[i] = i > 0 && times[i] == times[i - 1] ? ranks[i - 1] : static_cast<int>(i) + 1;
  return ranks;
}
}  // namespace zmk
