// The terrain-variant table as written in content (a JSON list of rows, each key a field of
// the row) and its checks. Header-only, so that the packer reads it as the game does.
#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "play/field/terrain.h"

namespace zmk {

// Rows 1 to terrain::highest in order. Every problem, named by row and key, goes to problems;
// the table is usable only when there are none.
inline std::vector<mapTable> parseTerrainTable(const std::string& text, std::vector<std::string>& problems) {
  std::vector<mapTable> table;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_array()) {
    problems.push_back("not a JSON list");
    return table;
  }
  for (size_t row = 0; row < root.size(); ++row) {
    const nlohmann::json& o = root[row];
    std::string at = fmt::format("row {}", row + 1);
    if (!o.is_object()) {
      problems.push_back(at + ": not an object");
      continue;
    }
    for (auto& [key, value] : o.items())
      if (key != "id" && key != "chip" && key != "rand" && key != "walkable" && key != "pitfall")
        problems.push_back(at + ": unknown key " + key);
    mapTable r;
    auto numbers = [&](const char* key, std::vector<int32_t>& out) {
      const nlohmann::json& v = o.value(key, nlohmann::json());
      if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_number_integer(); }))
        return problems.push_back(at + " " + key + ": not a list of whole numbers");
      out = v.get<std::vector<int32_t>>();
    };
    auto flags = [&](const char* key, std::vector<bool>& out) {
      const nlohmann::json& v = o.value(key, nlohmann::json());
      if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_boolean(); }))
        return problems.push_back(at + " " + key + ": not a list of true and false");
      for (const auto& e : v) out.push_back(e.get<bool>());
    };
    if (!o.contains("id") || !o["id"].is_number_integer() || o["id"].get<int64_t>() != static_cast<int64_t>(row + 1))
      problems.push_back(at + ": id must be the row's terrain code");
    r.id = static_cast<int32_t>(row + 1);
    numbers("chip", r.chip);
    numbers("rand", r.rand);
    flags("walkable", r.walkable);
    flags("pitfall", r.pitfall);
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
    table.push_back(std::move(r));
  }
  if (table.size() != terrain::highest)
    problems.push_back(fmt::format("{} rows, not {}", table.size(), terrain::highest));
  return table;
}

}  // namespace zmk
