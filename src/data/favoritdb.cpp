/*
 * Stores favourites as rows of one SQL table, where kind separates builders from dungeons, so
 * equal ids of the two kinds do not clash. The constructor opens the database; after close() or a
 * failed query the methods answer zero, false or no rows.
 */
#include "data/localdb.h"
#include "data/timeUtil.h"

namespace zmk {

namespace {
constexpr std::string_view favoritSchema =
    "CREATE TABLE favorits (kind INTEGER, id INTEGER, dname TEXT, bname TEXT, date INTEGER);";
}

connectFavDB::connectFavDB() { sqlDB.emplace(fileName, favoritSchema); }

int connectFavDB::countFavorit(int kind) {
  if (!sqlDB) return 0;
  auto rows = sqlDB->query("SELECT COUNT(*) AS n FROM favorits WHERE kind = ?", {int64_t{kind}});
  return rows ? sqlDatabase::firstInt(*rows, "n").value_or(0) : 0;
}

bool connectFavDB::isFavorit(int64_t id, int kind) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT COUNT(*) AS n FROM favorits WHERE id = ? AND kind = ?", {id, int64_t{kind}});
  return rows && sqlDatabase::firstInt(*rows, "n").value_or(0) > 0;
}

sqlRows connectFavDB::getFavorit(int kind) {
  if (!sqlDB) return {};
  auto rows = sqlDB->query("SELECT * FROM favorits WHERE kind = ? ORDER BY date DESC", {int64_t{kind}});
  return rows ? std::move(*rows) : sqlRows{};
}

bool connectFavDB::setFavorit(int64_t id, const std::string& bname, const std::string& dname, int kind) {
  if (!sqlDB) return false;
  // The values follow the column order of the schema, so dname is bound before bname although the
  // parameters arrive the other way round.
  return sqlDB->execute("INSERT INTO favorits VALUES (?, ?, ?, ?, ?)",
                        {int64_t{kind}, id, dname, bname, timeUtil::getUnixTime(timeUtil::now())});
}

bool connectFavDB::removeFavorit(int64_t id, int kind) {
  if (!sqlDB) return false;
  // Deletes every row of the pair, so a favourite stored twice goes in one call.
  return sqlDB->execute("DELETE FROM favorits WHERE kind = ? AND id = ?", {int64_t{kind}, id});
}

}  // namespace zmk
