// The local server's database: one SQLite file in its data folder, kept across restarts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <sqlite3.h>

namespace zmkserver {

using Value = std::variant<std::monostate, int64_t, double, std::string>;
using Row = std::vector<Value>;

int64_t asInt(const Value& v);
std::string asText(const Value& v);

// A thin layer over one connection: every statement is prepared with bound values, so no
// text from a request ever becomes part of the SQL.
class Store {
public:
  // Opens (creating when missing) and lays out the schema; false with error set on failure.
  bool open(const std::string& path, std::string& error);
  ~Store();

  // Runs a statement; false on failure.
  bool run(std::string_view sql, const std::vector<Value>& args = {});
  std::vector<Row> rows(std::string_view sql, const std::vector<Value>& args = {});
  std::optional<Row> row(std::string_view sql, const std::vector<Value>& args = {});
  // The first column of the first row, or the fallback.
  int64_t number(std::string_view sql, const std::vector<Value>& args = {}, int64_t fallback = 0);
  int64_t lastId() const;

  // Everything in fn commits together or not at all.
  template <class F>
  bool transaction(F&& fn) {
    run("BEGIN IMMEDIATE");
    if (fn()) return run("COMMIT");
    run("ROLLBACK");
    return false;
  }

private:
  sqlite3* db_ = nullptr;
};

}  // namespace zmkserver
