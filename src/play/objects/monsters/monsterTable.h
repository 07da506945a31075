// The monster table as written in content (a JSON list of kinds, one object a row, each key a
// field of the kind) and its checks. Header-only, so that the packer reads it as the game does.
#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "play/objects/monsters/monsterLibrary.h"

namespace zmk {

namespace monsterTableDetail {

template <class T>
void readValue(const nlohmann::json& v, T& out, const std::string& where, std::vector<std::string>& problems) {
  bool fits = false;
  if constexpr (std::is_same_v<T, bool>)
    fits = v.is_boolean();
  else if constexpr (std::is_integral_v<T>)
    fits = v.is_number_integer();
  else if constexpr (std::is_floating_point_v<T>)
    fits = v.is_number();
  else if constexpr (std::is_same_v<T, std::string>)
    fits = v.is_string();
  else
    fits = v.is_array() && std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_number_integer(); });
  if (!fits) {
    problems.push_back(where + ": wrong kind of value");
    return;
  }
  out = v.get<T>();
}

}  // namespace monsterTableDetail

// Rows 0 to kind::count - 1, each with id and objectID equal to its row. Every problem, named
// by row and key, goes to problems; the table is usable only when there are none.
inline std::vector<monsterLibrary> parseMonsterTable(const std::string& text, std::vector<std::string>& problems) {
  std::vector<monsterLibrary> table;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_array()) {
    problems.push_back("not a JSON list");
    return table;
  }
  for (size_t row = 0; row < root.size(); ++row) {
    const nlohmann::json& o = root[row];
    std::string at = fmt::format("row {}", row);
    monsterLibrary kind;
    if (!o.is_object()) {
      problems.push_back(at + ": not an object");
      continue;
    }
    for (auto& item : o.items()) {
      const std::string& key = item.key();
      auto& value = item.value();
      bool known = false;
      std::apply(
          [&](auto... f) {
            ((f.name == key
                  ? (known = true, monsterTableDetail::readValue(value, kind.*(f.member), at + " " + key, problems))
                  : void()),
             ...);
          },
          monsterLibrary::fields());
      if (!known) problems.push_back(at + ": unknown key " + key);
    }
    if (kind.id != static_cast<int32_t>(row) || kind.objectID != static_cast<int32_t>(row))
      problems.push_back(at + ": id and objectID must be the row");
    if (kind.maxhp <= 0) problems.push_back(at + ": maxhp must be above 0");
    if (kind.maxAttack < kind.minAttack || kind.maxDefence < kind.minDefence)
      problems.push_back(at + ": a bound lies below its lowest value");
    if (kind.speed < 0 || kind.speed > 100) problems.push_back(at + ": speed lies outside 0 to 100");
    if (kind.moveanime != moveAnime::slide && kind.moveanime != moveAnime::hop)
      problems.push_back(at + ": moveanime is neither 0 nor 1");
    if (kind.interval <= 0 || kind.moveSpeed <= 0) problems.push_back(at + ": interval and moveSpeed must be above 0");
    table.push_back(std::move(kind));
  }
  if (table.size() != static_cast<size_t>(kind::count))
    problems.push_back(fmt::format("{} rows, not {}", table.size(), kind::count));
  return table;
}

}  // namespace zmk
