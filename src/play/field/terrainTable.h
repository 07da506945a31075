// The terrain-variant table as written in content, and its checks.
#pragma once
#include <string>
#include <vector>

#include "data/contentTable.h"
#include "play/field/terrain.h"

namespace zmk {

// Rows 1 to terrain::highest in order. Every problem, named by row and key, goes to problems;
// the table is usable only when there are none.
inline std::vector<mapTable> parseTerrainTable(const std::string& text, std::vector<std::string>& problems) {
  auto check = [&](size_t row, const std::string& at, const nlohmann::json& o, mapTable& r) {
    for (const char* key : {"chip", "rand", "walkable", "pitfall"})
      if (!o.contains(key)) problems.push_back(at + ": no " + key);
    if (!o.contains("id") || !o["id"].is_number_integer() || o["id"].get<int64_t>() != static_cast<int64_t>(row))
      problems.push_back(at + ": id must be the row's terrain code");
    r.id = static_cast<int32_t>(row);
    size_t n = r.chip.size();
    if (r.rand.size() != n || r.walkable.size() != n || r.pitfall.size() != n)
      problems.push_back(at + ": chip, rand, walkable and pitfall differ in length");
    int sum = 0;
    for (int32_t w : r.rand) sum += w;
    if (n > 0 && sum != 10000)
      problems.push_back(at + ": the weights add up to " + std::to_string(sum) + ", not 10000");
    for (int32_t chip : r.chip)
      if (chip < 1 || chip > terrain::maxTiles)
        problems.push_back(at + ": tile " + std::to_string(chip) + " out of range");
  };
  return readContentTable<mapTable>(text, 1, terrain::highest, problems, check);
}

}  // namespace zmk
