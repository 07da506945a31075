#include "play/field/terrain.h"

#include <array>

namespace zmk {
namespace {

enum class ground { floor, wall, water };

struct terrainRow {
  uint16_t code;
  ground kind;
  int variants;  // tiles that differ only in looks
};

// Every terrain part's code; the floors most often seen have a few looks.
constexpr terrainRow rows[] = {
    {1, ground::floor, 3},  {2, ground::floor, 3},  {3, ground::wall, 2},   {5, ground::floor, 1},
    {6, ground::wall, 1},   {8, ground::floor, 1},  {9, ground::wall, 1},   {10, ground::water, 1},
    {11, ground::floor, 1}, {12, ground::floor, 1}, {13, ground::floor, 1}, {14, ground::wall, 1},
    {17, ground::floor, 2}, {20, ground::wall, 1},  {21, ground::floor, 1}, {23, ground::water, 1},
    {25, ground::floor, 1}, {26, ground::water, 1}, {27, ground::floor, 1}, {28, ground::wall, 1},
    {29, ground::wall, 1},  {31, ground::floor, 1}, {32, ground::wall, 1},  {33, ground::wall, 1},
    {34, ground::floor, 1}, {35, ground::wall, 1},  {36, ground::wall, 1},  {37, ground::wall, 1},
    {38, ground::floor, 1}, {39, ground::floor, 1}, {40, ground::floor, 1}, {41, ground::floor, 1},
    {42, ground::wall, 1},  {43, ground::wall, 1},  {44, ground::wall, 1},  {45, ground::wall, 1},
    {46, ground::wall, 1},  {47, ground::wall, 1},  {48, ground::wall, 1},  {49, ground::wall, 1},
};

std::vector<mapTable> build() {
  std::vector<mapTable> table(terrain::highest);
  int32_t nextChip = 1;
  for (size_t i = 0; i < table.size(); ++i) table[i].id = static_cast<int32_t>(i + 1);
  for (const terrainRow& r : rows) {
    mapTable& row = table[r.code - 1u];
    int left = 10000;
    for (int v = 0; v < r.variants; ++v) {
      int share = v + 1 == r.variants ? left : 10000 / r.variants;
      left -= share;
      row.chip.push_back(nextChip++);
      row.rand.push_back(share);
      row.walkable.push_back(r.kind != ground::wall);
      row.pitfall.push_back(r.kind == ground::water);
    }
  }
  return table;
}

}  // namespace

mapTable::variant mapTable::getChip(const std::function<int(int, int)>& range) const {
  if (chip.empty()) return {0, true, false};
  int a = range(0, 10000);
  size_t chosen = 0;
  int sum = 0;
  for (size_t i = 0; i < rand.size(); ++i) {
    sum += rand[i];
    if (sum >= a) {
      chosen = i;
      break;
    }
  }
  return {chip[chosen], walkable[chosen], pitfall[chosen]};
}

const std::vector<mapTable>& terrainTable() {
  static const std::vector<mapTable> table = build();
  return table;
}

bool knownTerrain(uint16_t code) {
  if (code == terrain::none) return true;
  const auto& table = terrainTable();
  return code <= table.size() && !table[code - 1u].chip.empty();
}

}  // namespace zmk
