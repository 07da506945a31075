// The four local databases: play history with star ratings, favourites, best times and
// the one-time hints already shown. An access object is made for one task and closed
// after it. Every failure answers as an absent row does, and a write that depends on a
// read is skipped when the read failed; the writes say whether they happened.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/database.h"

namespace zmk {

// Play history ("playdata.db"). The star word holds the rating 1 to 5 in its low four
// bits, and starSent once the rating reached the server.
class connectDB {
public:
  static constexpr int32_t starSent = 0x10;
  static constexpr std::string_view fileName = "playdata.db";

  connectDB();
  int countClear();
  bool isClear(int64_t id);
  int getClear(int64_t id);  // -1 without a played row
  int getPlay(int64_t id);
  int getStar(int64_t id);
  bool addPlay(int64_t id);
  bool addPlayClear(int64_t id);
  bool setStar(int64_t id, int star);
  bool setSend(int64_t id);
  void close() { sqlDB.reset(); }

  std::optional<sqlDatabase> sqlDB;

private:
  bool countPlay(int64_t id, bool cleared);
  bool setStarWord(int64_t id, std::optional<int32_t> word);
};

// Favourite builders (kind 0, id a user id) and dungeons (kind 1, id a dungeon id).
class connectFavDB {
public:
  static constexpr int builder = 0, dungeon = 1;
  static constexpr std::string_view fileName = "favorit.db";

  connectFavDB();
  int countFavorit(int kind);
  bool isFavorit(int64_t id, int kind);
  sqlRows getFavorit(int kind);  // every column, newest first
  bool setFavorit(int64_t id, const std::string& bname, const std::string& dname, int kind);
  bool removeFavorit(int64_t id, int kind);
  void close() { sqlDB.reset(); }

  std::optional<sqlDatabase> sqlDB;
};

// The player's best clear time of each dungeon, in hundredths of a second.
class connectRecordDB {
public:
  static constexpr std::string_view fileName = "dungeonRecords.db";

  connectRecordDB();
  int getFastest(int64_t id);  // -1 without a row
  // Stores tm whatever the old time: the callers compare.
  bool setFastest(int64_t id, int tm);
  void close() { sqlDB.reset(); }

  std::optional<sqlDatabase> sqlDB;
};

// Keys of the hints, tutorials and news already shown.
class flagDB {
public:
  static constexpr std::string_view fileName = "flag.db";

  flagDB();
  bool check(const std::string& type);
  bool checkAndSet(const std::string& type);  // whether it was shown before
  void close() { sqlDB.reset(); }

  // True when f has not been shown yet.
  static bool checkFlag(const std::string& f);
  static void setFlag(const std::string& f);
  // False at the first key not shown yet; otherwise whether f has not been shown.
  static bool checkFlagWith(const std::vector<std::string>& key, const std::string& f);

  std::optional<sqlDatabase> sqlDB;
};

}  // namespace zmk
