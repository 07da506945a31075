/*
 * Runs SQL against one local file, opening a fresh connection for each statement. The constructor
 * decides once whether the file is there or can be built, and execute and query return at once
 * when it is not. Both go through run, which opens, prepares, binds and steps, handing each result
 * row to its sink; execute ignores the rows, query collects them. A failure inside run is logged
 * and kept as the last error.
 */
#include "data/database.h"

#include <cstdio>

#include <sqlite3.h>

#include "engine/system/files.h"
#include "app/global/gm.h"

namespace zmk {

namespace {

// Owns one open file for the length of one operation.
struct connection {
  sqlite3* db = nullptr;
  // Closing is needed after a failed open too, since SQLite may still have handed back a handle; a
  // null one is a no-op.
  ~connection() { sqlite3_close_v2(db); }
};

struct statement {
  sqlite3_stmt* stmt = nullptr;
  ~statement() { sqlite3_finalize(stmt); }
};

// SQLite counts parameters from 1 and refuses an index beyond the last one, so too many params
// fail here; a "?" left without a param stays null.
bool bindAll(sqlite3_stmt* stmt, std::initializer_list<sqlParam> params) {
  int index = 1;
  for (const sqlParam& p : params) {
    int rc = std::holds_alternative<int64_t>(p)
                 ? sqlite3_bind_int64(stmt, index, std::get<int64_t>(p))
                 : sqlite3_bind_text(stmt, index, std::get<std::string>(p).data(),
                                     static_cast<int>(std::get<std::string>(p).size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) return false;
    ++index;
  }
  return true;
}

sqlValue column(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      // Drops the high half: 4294967297 reads as 1, and 4294967295 as -1.
      return static_cast<int32_t>(static_cast<uint32_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
      auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, i));
      return std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt, i));
    }
    default:
      return std::monostate{};
  }
}

// Builds the file from its schema beside the path and renames it into place, so a crash
// leaves either no database or a whole one.
bool create(const std::string& path, std::string_view schema, std::string& error) {
  std::string temp = path + ".new";
  // A leftover from a run that died midway could already hold some tables, and the schema could
  // then fail on them.
  engine::files::remove(temp);
  {
    // The inner scope closes the connection before the rename, so the file is complete and
    // released by then.
    connection c;
    if (sqlite3_open_v2(temp.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      error = "Could not open database file: " + temp;
      return false;
    }
    char* message = nullptr;
    if (sqlite3_exec(c.db, std::string(schema).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      error = message ? message : "Could not execute SQL statement.";
      sqlite3_free(message);
      engine::files::remove(temp);
      return false;
    }
  }
  if (!engine::files::rename(temp, path)) {
    error = "Could not move the new database into place: " + path;
    engine::files::remove(temp);
    return false;
  }
  return true;
}

}  // namespace

sqlDatabase::sqlDatabase(std::string_view fileName, std::string_view schema)
    : path_(GM::dataFolder + "/" + std::string(fileName)) {
  // A file already there is taken as it is: schema is not run on it, so a changed schema does not
  // reach existing data.
  usable_ = engine::files::exists(path_) || create(path_, schema, error_);
  if (!usable_) std::fprintf(stderr, "database %s is unusable: %s\n", path_.c_str(), error_.c_str());
}

void sqlDatabase::fail(std::string message) {
  error_ = std::move(message);
  std::fprintf(stderr, "database %s: %s\n", path_.c_str(), error_.c_str());
}

template <typename RowSink>
bool sqlDatabase::run(std::string_view sql, std::initializer_list<sqlParam> params, RowSink&& sink) {
  connection c;
  // Never created here: a file that vanished since the constructor has no tables.
  if (sqlite3_open_v2(path_.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    fail("Could not open database file: " + path_);
    return false;
  }
  sqlite3_busy_timeout(c.db, 1000);
  statement s;
  // Only the first statement of sql is prepared. Empty or comment-only text succeeds with a null
  // statement, which counts as a failure here.
  if (sqlite3_prepare_v2(c.db, sql.data(), static_cast<int>(sql.size()), &s.stmt, nullptr) != SQLITE_OK || !s.stmt) {
    fail(sqlite3_errmsg(c.db));
    return false;
  }
  if (!bindAll(s.stmt, params)) {
    fail(sqlite3_errmsg(c.db));
    return false;
  }
  for (;;) {
    int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) {
      fail(fmt::format("Could not execute SQL statement. ({})", sqlite3_errmsg(c.db)));
      return false;
    }
    sink(s.stmt);
  }
}

bool sqlDatabase::execute(std::string_view sql, std::initializer_list<sqlParam> params) {
  if (!usable_) return false;
  return run(sql, params, [](sqlite3_stmt*) {});
}

std::optional<sqlRows> sqlDatabase::query(std::string_view sql, std::initializer_list<sqlParam> params) {
  if (!usable_) return sqlRows{};
  sqlRows rows;
  bool ok = run(sql, params, [&rows](sqlite3_stmt* stmt) {
    sqlRow row;
    // With two columns of one name the first wins, as emplace does not overwrite; give them
    // aliases in the SQL.
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
      row.emplace(sqlite3_column_name(stmt, i), column(stmt, i));
    rows.push_back(std::move(row));
  });
  if (!ok) return std::nullopt;
  return rows;
}

std::optional<int32_t> sqlDatabase::firstInt(const sqlRows& rows, std::string_view name) {
  if (rows.empty()) return std::nullopt;
  auto it = rows.front().find(name);
  if (it == rows.front().end() || !std::holds_alternative<int32_t>(it->second)) return std::nullopt;
  return std::get<int32_t>(it->second);
}

}  // namespace zmk
