// The thin layer over SQLite that the local databases share. A database is one file in
// the persistent data folder, made from its schema when it is missing. Every statement
// opens the file, runs and closes it again, so no connection outlives an operation and an
// error leaves nothing behind for the next one.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zmk {

// A column's value as read: an integer keeps its low 32 bits; a null is monostate.
using sqlValue = std::variant<std::monostate, int32_t, double, std::string, std::vector<uint8_t>>;
using sqlRow = std::map<std::string, sqlValue, std::less<>>;
using sqlRows = std::vector<sqlRow>;
// A value bound to a statement's "?" in order; nothing is ever spliced into the text.
using sqlParam = std::variant<int64_t, std::string>;

class sqlDatabase {
public:
  // The file fileName under GM::dataFolder. When it does not exist it is built from schema
  // beside it and moved into place whole; when that fails the database is unusable, runs
  // nothing and every query gives no rows.
  sqlDatabase(std::string_view fileName, std::string_view schema);

  bool usable() const { return usable_; }
  const std::string& path() const { return path_; }

  // One statement. False, with the error logged, when the file cannot be opened or SQLite
  // rejects or cannot finish the statement.
  bool execute(std::string_view sql, std::initializer_list<sqlParam> params = {});
  // One query's rows by column name; nothing when it fails as above (an unusable database
  // gives no rows, not a failure).
  std::optional<sqlRows> query(std::string_view sql, std::initializer_list<sqlParam> params = {});

  const std::string& lastError() const { return error_; }

  // The first row's integer column, if there is such a row and the column holds an integer.
  static std::optional<int32_t> firstInt(const sqlRows& rows, std::string_view column);

private:
  template <typename RowSink>
  bool run(std::string_view sql, std::initializer_list<sqlParam> params, RowSink&& sink);
  void fail(std::string message);

  std::string path_;
  bool usable_ = false;
  std::string error_;
};

}  // namespace zmk
