/*
 * Remembers keys as table rows: a key counts as shown once a row with its text exists. The static
 * helpers open the database for their own call only.
 */
#include "data/localdb.h"

namespace zmk {

namespace {
constexpr std::string_view flagSchema = "CREATE TABLE tutrial (type TEXT, count INTEGER);";
}

flagDB::flagDB() { sqlDB.emplace(fileName, flagSchema); }

bool flagDB::check(const std::string& type) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT COUNT(*) AS n FROM tutrial WHERE type = ?", {type});
  return rows && sqlDatabase::firstInt(*rows, "n").value_or(0) > 0;
}

bool flagDB::checkAndSet(const std::string& type) {
  if (!sqlDB) return false;
  auto rows = sqlDB->query("SELECT COUNT(*) AS n FROM tutrial WHERE type = ?", {type});
  if (!rows) return false;
  if (sqlDatabase::firstInt(*rows, "n").value_or(0) > 0) return true;
  // Reached only when the read worked and found no row. The answer stays false, as it tells the
  // state before this insert.
  sqlDB->execute("INSERT INTO tutrial VALUES (?, 1)", {type});
  return false;
}

bool flagDB::checkFlag(const std::string& f) { return !flagDB().check(f); }

void flagDB::setFlag(const std::string& f) { flagDB().checkAndSet(f); }

// A failed look-up counts as not shown: for a key it gives false, for f true.
bool flagDB::checkFlagWith(const std::vector<std::string>& key, const std::string& f) {
  flagDB db;
  for (const std::string& k : key)
    if (!db.check(k)) return false;
  return !db.check(f);
}

}  // namespace zmk
