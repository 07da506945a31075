// The monster table as written in content, one kind a row, and its checks.
#pragma once
#include <string>
#include <vector>

#include "data/contentTable.h"
#include "play/objects/monsters/monsterLibrary.h"

namespace zmk {

// Rows 0 to kind::count - 1, each with id and objectID equal to its row. Every problem, named
// by row and key, goes to problems; the table is usable only when there are none.
inline std::vector<monsterLibrary> parseMonsterTable(const std::string& text, std::vector<std::string>& problems) {
  auto check = [&](size_t row, const std::string& at, const nlohmann::json&, const monsterLibrary& kind) {
    if (kind.id != static_cast<int32_t>(row) || kind.objectID != static_cast<int32_t>(row))
      problems.push_back(at + ": id and objectID must be the row");
    if (kind.maxhp <= 0) problems.push_back(at + ": maxhp must be above 0");
    if (kind.maxAttack < kind.minAttack || kind.maxDefence < kind.minDefence)
      problems.push_back(at + ": a bound lies below its lowest value");
    if (kind.speed < 0 || kind.speed > 100) problems.push_back(at + ": speed lies outside 0 to 100");
    if (kind.moveanime != moveAnime::slide && kind.moveanime != moveAnime::hop)
      problems.push_back(at + ": moveanime is neither 0 nor 1");
    if (kind.interval <= 0 || kind.moveSpeed <= 0) problems.push_back(at + ": interval and moveSpeed must be above 0");
  };
  return readContentTable<monsterLibrary>(text, 0, static_cast<size_t>(kind::count), problems, check);
}

}  // namespace zmk
