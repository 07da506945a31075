/*
 * Keeps one terrain table for the whole program and answers weighted draws and code look-ups from
 * it. The slot is filled from the deciphered resource at the first request, or by a caller through
 * useTerrainTable. A failed read leaves the slot empty, so the next request tries the resource
 * again.
 */
#include "play/field/terrain.h"

#include <optional>
#include <utility>

#include "data/cipher.h"
#include "data/dungeon.h"

namespace zmk {
namespace {

std::optional<std::vector<mapTable>>& loaded() {
  static std::optional<std::vector<mapTable>> table;
  return table;
}

// A row whose arrays differ in length or whose tiles lie outside the loaded ones is refused
// with the whole table.
bool wellFormed(const std::vector<mapTable>& table) {
  if (table.size() > terrain::highest) return false;
  for (const mapTable& r : table) {
    size_t n = r.chip.size();
    if (r.rand.size() != n || r.walkable.size() != n || r.pitfall.size() != n) return false;
    for (int32_t chip : r.chip)
      if (chip < 1 || chip > terrain::maxTiles) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<mapTable>> readTerrainResource() {
  auto stored = localData::load(terrainResource);
  auto plain = stored ? Crypt::AES::DecryptAES(*stored) : std::nullopt;
  auto table = plain ? unpack<std::vector<mapTable>>(*plain) : std::nullopt;
  if (table && !wellFormed(*table)) table.reset();
  return table;
}

mapTable::variant mapTable::getChip(const std::function<int(int, int)>& range) const {
  // A row without variants has nothing to index, so it yields tile 0, walkable and no pit.
  if (chip.empty()) return {0, true, false};
  int a = range(0, 10000);
  // Stays on the first variant when the weights add up to less than the draw. With weights 3000
  // and 7000, a draw of 3000 takes the first and 3001 the second.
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
  static const std::vector<mapTable> none;
  std::optional<std::vector<mapTable>>& table = loaded();
  if (!table) table = readTerrainResource();
  return table ? *table : none;
}

void useTerrainTable(std::vector<mapTable> table) { loaded() = std::move(table); }

bool knownTerrain(uint16_t code) {
  if (code == terrain::none) return true;
  const auto& table = terrainTable();
  // Code 0 has already returned, so code - 1 cannot wrap around.
  return code <= table.size() && !table[code - 1u].chip.empty();
}

}  // namespace zmk
