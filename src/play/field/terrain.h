// The terrain-variant table: for each terrain code, the tiles that may stand for it, drawn by
// weight, and whether the ground can be walked and is a pit.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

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

// The built-in table: row n-1 serves terrain code n. Codes that no terrain part writes have
// a row with no variants.
const std::vector<mapTable>& terrainTable();
// True when the map's terrain code is one the editor can place (0 or a row with variants).
bool knownTerrain(uint16_t code);

}  // namespace zmk
