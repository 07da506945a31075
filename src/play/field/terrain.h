// The terrain-variant table: for each terrain code, the tiles that may stand for it, drawn by
// weight, and whether the ground can be walked and is a pit.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/record.h"

namespace zmk {

// One row: the variants of one terrain code, in parallel arrays.
struct mapTable {
  int32_t id = 0;
  std::vector<int32_t> chip;  // tile template numbers ("mapchips/m" followed by it)
  std::vector<int32_t> rand;  // weight of each variant out of 10000
  std::vector<bool> walkable;
  std::vector<bool> pitfall;

  struct variant {
    int32_t chip;
    bool walkable, pitfall;
  };
  // One variant drawn by weight; range(lo, hiExclusive) is the play's generator.
  variant getChip(const std::function<int(int, int)>& range) const;

  static constexpr auto fields() {
    return std::tuple{field("id", &mapTable::id), field("chip", &mapTable::chip), field("rand", &mapTable::rand),
                      field("walkable", &mapTable::walkable), field("pitfall", &mapTable::pitfall)};
  }
};

namespace terrain {
constexpr uint16_t none = 0;  // no tile: an open pit
constexpr uint16_t shallowWater = 10, deepWater = 23, lava = 26, ice = 31;
constexpr uint16_t hardWallFirst = 35, hardWallLast = 37;
constexpr uint16_t highest = 49;  // the highest terrain code a map may hold
constexpr int maxTiles = 100;
inline bool isHardWall(uint16_t t) { return t >= hardWallFirst && t <= hardWallLast; }
// The water depth a terrain code gives, 0 for dry ground.
inline uint8_t waterDepth(uint16_t t) { return t == shallowWater ? 1 : t == deepWater ? 2 : t == lava ? 3 : 0; }
}  // namespace terrain

// The built-in resource that holds the table, enciphered, under the built-in folder.
constexpr std::string_view terrainResource = "partsTable/1";

// The built-in table: row n-1 serves terrain code n. Codes that no terrain part writes have
// a row with no variants. It is read from terrainResource the first time it is asked for;
// while the resource cannot be read or deciphered the table is empty and lays no tiles.
const std::vector<mapTable>& terrainTable();
// The table to use from now on in place of the built-in one, for tools and tests that read
// the content's own.
void useTerrainTable(std::vector<mapTable> table);
// The built-in resource, read and deciphered now; nothing when it is missing, does not
// decipher or unpack, or has a row whose arrays differ in length or name a tile past the
// last one.
std::optional<std::vector<mapTable>> readTerrainResource();
// True when the map's terrain code is one the editor can place (0 or a row with variants).
bool knownTerrain(uint16_t code);

}  // namespace zmk
