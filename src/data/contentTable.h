// A table as written in content: a JSON list of rows, one object a row, each key a field that
// the row's type lists in fields(). Header-only, so that the packer reads a table as the game
// does.
#pragma once
#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace zmk {
namespace contentTableDetail {

// Puts v into out when it is the field's kind of value; otherwise names the problem.
template <class T>
void readValue(const nlohmann::json& v, T& out, const std::string& where, std::vector<std::string>& problems) {
  auto all = [&v](auto is) { return v.is_array() && std::all_of(v.begin(), v.end(), is); };
  const char* wrong = "wrong kind of value";
  bool fits = false;
  if constexpr (std::is_same_v<T, bool>) {
    fits = v.is_boolean();
  } else if constexpr (std::is_integral_v<T>) {
    fits = v.is_number_integer();
  } else if constexpr (std::is_floating_point_v<T>) {
    fits = v.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    fits = v.is_string();
  } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
    fits = all([](auto& e) { return e.is_boolean(); });
    wrong = "not a list of true and false";
  } else {
    fits = all([](auto& e) { return e.is_number_integer(); });
    wrong = "not a list of whole numbers";
  }
  if (!fits) return problems.push_back(where + ": " + wrong);
  out = v.get<T>();
}

}  // namespace contentTableDetail

// The table's rows, which must be `rows` many, numbered from firstRow up. check(number, at,
// object, row) adds what the table asks of a row beyond the kinds of its values; `at` is
// "row N". Every problem, named by row and key, goes to problems; the table is usable only
// when there are none.
template <class Row, class Check>
std::vector<Row> readContentTable(const std::string& text, size_t firstRow, size_t rows,
                                  std::vector<std::string>& problems, Check check) {
  std::vector<Row> table;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_array()) {
    problems.push_back("not a JSON list");
    return table;
  }
  for (size_t row = 0; row < root.size(); ++row) {
    const nlohmann::json& o = root[row];
    std::string at = fmt::format("row {}", row + firstRow);
    if (!o.is_object()) {
      problems.push_back(at + ": not an object");
      continue;
    }
    Row r;
    for (auto& item : o.items()) {
      const std::string& key = item.key();
      bool known = false;
      std::apply(
          [&](auto... f) {
            ((f.name == key
                  ? (known = true, contentTableDetail::readValue(item.value(), r.*(f.member), at + " " + key, problems))
                  : void()),
             ...);
          },
          Row::fields());
      if (!known) problems.push_back(at + ": unknown key " + key);
    }
    check(row + firstRow, at, o, r);
    table.push_back(std::move(r));
  }
  if (table.size() != rows) problems.push_back(fmt::format("{} rows, not {}", table.size(), rows));
  return table;
}

}  // namespace zmk
