/*
 * Keeps the play count, clear count, star word and last play date of each dungeon in one table.
 * countPlay and setStarWord read the row first, then insert or update it, and write nothing when
 * the read fails. After close() the methods answer their defaults.
 */
#include "data/localdb.h"
#include "data/timeUtil.h"

namespace zmk {

namespace {
constexpr std::string_view playSchema =
    "CREATE TABLE dungeon (id INTEGER, play INTEGER, clear INTEGER, star INTEGER, date INTEGER);";
}

connectDB::connectDB() { sqlDB.emplace(fileName, playSchema); }

int connectDB::countClear() {
  if (!sqlDB) return 0;
  auto rows = sqlDB->query("SELECT COUNT(*) AS n FROM dungeon WHERE clear > 0");
  return rows ? sqlDatabase::firstInt(*rows, "n").value_or(0) : 0;
}

bool connectDB::isClear(int64_t id) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT COUNT(*) AS n FROM dungeon WHERE id = ? AND clear > 0", {id});
  return rows && sqlDatabase::firstInt(*rows, "n").value_or(0) != 0;
}

int connectDB::getClear(int64_t id) {
  if (!sqlDB) return -1;
  // A row made by setStarWord alone has play 0 and is passed over: a dungeon rated but never
  // played gives -1, one played without a clear gives 0.
  auto rows = sqlDB->query("SELECT clear FROM dungeon WHERE id = ? AND play > 0", {id});
  return rows ? sqlDatabase::firstInt(*rows, "clear").value_or(-1) : -1;
}

int connectDB::getPlay(int64_t id) {
  if (!sqlDB) return 0;
  auto rows = sqlDB->query("SELECT play FROM dungeon WHERE id = ?", {id});
  return rows ? sqlDatabase::firstInt(*rows, "play").value_or(0) : 0;
}

// Returns the whole word with starSent still in it: a sent rating of 4 reads as 20.
int connectDB::getStar(int64_t id) {
  if (!sqlDB) return 0;
  auto rows = sqlDB->query("SELECT star FROM dungeon WHERE id = ?", {id});
  return rows ? sqlDatabase::firstInt(*rows, "star").value_or(0) : 0;
}

bool connectDB::addPlay(int64_t id) { return countPlay(id, false); }

bool connectDB::addPlayClear(int64_t id) { return countPlay(id, true); }

bool connectDB::countPlay(int64_t id, bool cleared) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT play, clear FROM dungeon WHERE id = ?", {id});
  if (!rows) return false;
  int64_t now = timeUtil::getUnixTime(timeUtil::now());
  // A first play that ends in a clear is stored as play 1, clear 1, star 0.
  if (rows->empty()) return sqlDB->execute("INSERT INTO dungeon VALUES (?, 1, ?, 0, ?)", {id, int64_t{cleared}, now});
  int64_t play = sqlDatabase::firstInt(*rows, "play").value_or(0) + 1;
  if (!cleared) return sqlDB->execute("UPDATE dungeon SET play = ?, date = ? WHERE id = ?", {play, now, id});
  int64_t clear = sqlDatabase::firstInt(*rows, "clear").value_or(0) + 1;
  return sqlDB->execute("UPDATE dungeon SET play = ?, clear = ?, date = ? WHERE id = ?", {play, clear, now, id});
}

// Replaces the whole word, so a new rating drops starSent: 0x14 becomes 3 after setStar(id, 3).
bool connectDB::setStar(int64_t id, int star) { return setStarWord(id, star); }

bool connectDB::setSend(int64_t id) { return setStarWord(id, std::nullopt); }

// Stores the given word, or without one the present word with starSent added.
bool connectDB::setStarWord(int64_t id, std::optional<int32_t> word) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT star FROM dungeon WHERE id = ?", {id});
  if (!rows) return false;
  // The | belongs to the last branch only, so a given word is stored unchanged. Without one, 4
  // becomes 0x14 and an absent row 0x10; repeating it changes nothing.
  int64_t value = word ? *word : sqlDatabase::firstInt(*rows, "star").value_or(0) | starSent;
  if (rows->empty()) return sqlDB->execute("INSERT INTO dungeon VALUES (?, 0, 0, ?, 0)", {id, value});
  return sqlDB->execute("UPDATE dungeon SET star = ? WHERE id = ?", {value, id});
}

}  // namespace zmk
