/*
 * Opens the database and turns prepared statements into plain values. Calls go through rows or
 * run, which compile the SQL, bind the arguments and step the statement; row takes the first
 * result of rows, and number the first column of row. open must have succeeded before any of them
 * is used. The last inserted id belongs to the one shared connection, so it has to be read before
 * another insert.
 */
#include "store.h"

namespace zmkserver {

namespace {

// This runs at every start. IF NOT EXISTS leaves existing tables as they are, so a column added
// here does not reach a database that already has the table. The keys on dungeon and user allow
// one row per player and dungeon in firsts, stars and reports, while plays takes any number.
constexpr const char* schema = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, token TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS dungeons (
  id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, name TEXT NOT NULL, comment TEXT NOT NULL,
  language TEXT NOT NULL, editable INTEGER NOT NULL, official INTEGER NOT NULL, removed INTEGER NOT NULL DEFAULT 0,
  published INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tags (dungeon INTEGER NOT NULL, tag TEXT NOT NULL, PRIMARY KEY (dungeon, tag));
CREATE TABLE IF NOT EXISTS plays (
  id INTEGER PRIMARY KEY AUTOINCREMENT, dungeon INTEGER NOT NULL, user TEXT NOT NULL, kind INTEGER NOT NULL,
  time INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS firsts (
  dungeon INTEGER NOT NULL, user TEXT NOT NULL, time INTEGER NOT NULL, at INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY (dungeon, user));
CREATE TABLE IF NOT EXISTS stars (dungeon INTEGER NOT NULL, user TEXT NOT NULL, star INTEGER NOT NULL,
  PRIMARY KEY (dungeon, user));
CREATE TABLE IF NOT EXISTS reports (dungeon INTEGER NOT NULL, user TEXT NOT NULL, at INTEGER NOT NULL,
  PRIMARY KEY (dungeon, user));
CREATE TABLE IF NOT EXISTS graves (
  id INTEGER PRIMARY KEY AUTOINCREMENT, dungeon INTEGER NOT NULL, user TEXT NOT NULL, message TEXT NOT NULL,
  x INTEGER NOT NULL, y INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS earnings (
  id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, dungeon INTEGER NOT NULL, kind INTEGER NOT NULL,
  gold INTEGER NOT NULL, at INTEGER NOT NULL, withdrawn INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS withdrawals (
  key TEXT PRIMARY KEY, owner TEXT NOT NULL, last INTEGER NOT NULL, spent INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS transfers (
  base TEXT PRIMARY KEY, user TEXT NOT NULL, pass TEXT NOT NULL, folders TEXT NOT NULL, files TEXT NOT NULL,
  spent INTEGER NOT NULL DEFAULT 0, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

void bind(sqlite3_stmt* s, const std::vector<Value>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    // SQLite counts parameters from 1, so args[0] fills the first question mark.
    int at = static_cast<int>(i + 1);
    const Value& v = args[i];
    if (auto* n = std::get_if<int64_t>(&v))
      sqlite3_bind_int64(s, at, *n);
    else if (auto* d = std::get_if<double>(&v))
      sqlite3_bind_double(s, at, *d);
    else if (auto* t = std::get_if<std::string>(&v))
      sqlite3_bind_text(s, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(s, at);
  }
}

Value column(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(s, i);
    case SQLITE_FLOAT:
      return sqlite3_column_double(s, i);
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      // The length comes from SQLite and not from a terminating zero, so bytes after an embedded
      // zero are kept.
      return std::string(reinterpret_cast<const char*>(sqlite3_column_blob(s, i)),
                         static_cast<size_t>(sqlite3_column_bytes(s, i)));
    default:
      return std::monostate{};
  }
}

}  // namespace

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Null gives 0, and so does text,
// even "12".
int64_t asInt(const Value& v) {
  if (auto* n = std::get_if<int64_t>(&v)) return *n;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  return 0;
}

// Integers become decimal text; null and floating point values give an empty string.
std::string asText(const Value& v) {
  if (auto* t = std::get_if<std::string>(&v)) return *t;
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  return {};
}

bool Store::open(const std::string& path, std::string& error) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. The message is read from it,
    // and the destructor closes it.
    error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    return false;
  }
  // A statement that meets another connection's lock retries for up to 2000 milliseconds before it
  // fails.
  sqlite3_busy_timeout(db_, 2000);
  char* message = nullptr;
  // sqlite3_exec runs the whole list of statements, whereas the prepared calls below compile just
  // the first statement of their text.
  if (sqlite3_exec(db_, schema, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : "cannot lay out the database";
    sqlite3_free(message);
    return false;
  }
  return true;
}

Store::~Store() {
  if (db_) sqlite3_close(db_);
}

std::vector<Row> Store::rows(std::string_view sql, const std::vector<Value>& args) {
  std::vector<Row> out;
  sqlite3_stmt* s = nullptr;
  // The length is passed along because a string_view need not end in a zero. SQL that does not
  // compile is printed and gives an empty list, which callers see as no match.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "zmk-server: %s\n", sqlite3_errmsg(db_));
    return out;
  }
  bind(s, args);
  while (sqlite3_step(s) == SQLITE_ROW) {
    Row r;
    for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) r.push_back(column(s, i));
    out.push_back(std::move(r));
  }
  sqlite3_finalize(s);
  return out;
}

bool Store::run(std::string_view sql, const std::vector<Value>& args) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "zmk-server: %s\n", sqlite3_errmsg(db_));
    return false;
  }
  bind(s, args);
  int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  // A statement that returns a row counts as success too, but it is stepped just once, so later
  // rows are never fetched. A broken constraint gives false.
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

std::optional<Row> Store::row(std::string_view sql, const std::vector<Value>& args) {
  // All matching rows are read before the first is taken, so a query that can match many should
  // carry its own LIMIT.
  auto all = rows(sql, args);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

int64_t Store::number(std::string_view sql, const std::vector<Value>& args, int64_t fallback) {
  auto r = row(sql, args);
  // An aggregate such as SUM over no rows still returns one row, holding null; it gets the
  // fallback just as an empty result does.
  if (!r || r->empty() || std::holds_alternative<std::monostate>(r->front())) return fallback;
  return asInt(r->front());
}

int64_t Store::lastId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace zmkserver
