/*
 * Keeps a time for each dungeon id in a local SQL table, with the Unix time of its last write.
 * Both methods find the row by id.
 */
#include "data/localdb.h"
#include "data/timeUtil.h"

namespace zmk {

namespace {
// Four counts and a note that nothing reads or writes yet stand between the time and the
// date.
constexpr std::string_view recordSchema =
    "CREATE TABLE dungeons (id INTEGER, fasttime INTEGER, deaths INTEGER, retries INTEGER, items INTEGER, "
    "steps INTEGER, note TEXT, date INTEGER);";
}  // namespace

connectRecordDB::connectRecordDB() { sqlDB.emplace(fileName, recordSchema); }

// -1 stands alike for no open database, a failed query and no stored time.
int connectRecordDB::getFastest(int64_t id) {
  if (!sqlDB) return -1;
  auto rows = sqlDB->query("SELECT fasttime FROM dungeons WHERE id = ?", {id});
  return rows ? sqlDatabase::firstInt(*rows, "fasttime").value_or(-1) : -1;
}

bool connectRecordDB::setFastest(int64_t id, int tm) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT fasttime FROM dungeons WHERE id = ?", {id});
  if (!rows) return false;
  // The schema does not make id unique, so this lookup prevents a second row for one dungeon.
  if (rows->empty())
    return sqlDB->execute("INSERT INTO dungeons VALUES (?, ?, 0, 0, 0, 0, '', ?)",
                          {id, int64_t{tm}, timeUtil::getUnixTime(timeUtil::now())});
  // An existing time is replaced without comparison, even by a slower one.
  return sqlDB->execute("UPDATE dungeons SET fasttime = ?, date = ? WHERE id = ?",
                        {int64_t{tm}, timeUtil::getUnixTime(timeUtil::now()), id});
}

}  // namespace zmk
