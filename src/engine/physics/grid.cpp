// The grid of columns.
#include "engine/physics/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Sorts body numbers into square columns so that queries and casts look only at bodies nearby.
// Bodies that span too many columns go into a separate list that every lookup visits first or
// last. Insertion and removal must be given the same range, because it decides which lists hold
// the body. Lookups yield candidates by column, possibly repeated, and leave the exact shape test
// to the caller.
int GridHash::column(float v) {
  // Column 0 runs from -0.8 up to but not including 0.8: 0 gives floor(0.5) = 0, and 0.8 gives
  // floor(1) = 1.
  float c = std::floor((v + columnOffset) / columnSize);
  // Clamped before the cast, since converting a float too large for an int is undefined.
  return int(std::clamp(c, -1e6f, 1e6f));
}

GridHash::Range GridHash::range(const shapes::Aabb& b) {
  return {column(b.min.x), column(b.min.z), column(b.max.x), column(b.max.z)};
}

void GridHash::clear() {
  // The keys stay with empty lists, so their storage is reused and columns_.size() still counts
  // them.
  for (auto& [k, list] : columns_) list.clear();
  large_.clear();
}

void GridHash::insert(uint32_t body, const Range& r) {
  if (wide(r)) {
    large_.push_back(body);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) columns_[key(x, z)].push_back(body);
}

void GridHash::remove(uint32_t body, const Range& r) {
  auto drop = [body](std::vector<uint32_t>& list) {
    auto it = std::find(list.begin(), list.end(), body);
    if (it == list.end()) return;
    *it = list.back();
    // The last entry fills the gap, which avoids shifting the list but does not keep its order.
    list.pop_back();
  };
  if (wide(r)) {
    drop(large_);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z)
      if (auto it = columns_.find(key(x, z)); it != columns_.end()) drop(it->second);
}

void GridHash::visitColumn(int x, int z, const std::function<void(uint32_t)>& visit) const {
  auto it = columns_.find(key(x, z));
  if (it == columns_.end()) return;
  for (uint32_t b : it->second) visit(b);
}

void GridHash::query(const shapes::Aabb& bounds, const std::function<void(uint32_t)>& visit) const {
  Range r = range(bounds);
  // A box of 10 by 10 columns with 30 known columns checks those 30 rather than looking up 100
  // keys.
  if (int64_t(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > int64_t(columns_.size())) {
    // A box wider than the occupied world: going through the occupied columns is cheaper.
    for (auto& [k, list] : columns_) {
      // The casts bring back negative columns: z = -1 is stored as 0xffffffff in the low half and
      // read as -1 again.
      int x = int32_t(k >> 32), z = int32_t(uint32_t(k));
      if (x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1)
        for (uint32_t b : list) visit(b);
    }
  } else {
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) visitColumn(x, z, visit);
  }
  for (uint32_t b : large_) visit(b);
}

void GridHash::walk(Vec3 origin, Vec3 direction, float length, float widen,
                    const std::function<bool(uint32_t, float)>& visit) const {
  // These have no column to be reached at, so they come first with distance 0.
  for (uint32_t b : large_)
    if (!visit(b, 0.f)) return;
  // A widened segment (a sphere cast) covers a band of columns: visit the columns of each
  // step's box grown by the width. Plain rays walk one column at a time.
  float dx = direction.x, dz = direction.z;
  int x = column(origin.x), z = column(origin.z);
  int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
  constexpr float inf = std::numeric_limits<float>::infinity();
  auto boundary = [](int c, int step) { return (c + (step > 0 ? 1 : 0)) * columnSize - columnOffset; };
  // Distance to the next border on each axis, provided the direction has unit length. From x = 0
  // heading along +x the border is at 0.8, and later ones follow every 1.6. An axis with almost no
  // movement gets infinity and is not stepped.
  float tMaxX = std::abs(dx) > 1e-9f ? (boundary(x, stepX) - origin.x) / dx : inf;
  float tMaxZ = std::abs(dz) > 1e-9f ? (boundary(z, stepZ) - origin.z) / dz : inf;
  float tDeltaX = std::abs(dx) > 1e-9f ? columnSize / std::abs(dx) : inf;
  float tDeltaZ = std::abs(dz) > 1e-9f ? columnSize / std::abs(dz) : inf;
  // A width of 0.5 gives ceil(0.3125) = 1, so a block of 3 by 3 columns is visited at each step.
  int reach = widen > 0.f ? int(std::ceil(widen / columnSize)) : 0;
  float t = 0.f;
  bool going = true;
  auto around = [&](uint32_t b) {
    // A widened cast can touch a body up to widen before its centre line enters the column, so the
    // smaller distance is passed on. visitColumn() cannot stop early, hence the check of going.
    if (going && !visit(b, std::max(0.f, t - widen))) going = false;
  };
  // For a vertical ray both borders are at infinity, so t becomes infinite after the first columns
  // and the walk ends; the guard bounds the loop in any case.
  for (int guard = 0; going && guard < 100000; ++guard) {
    for (int ox = -reach; ox <= reach && going; ++ox)
      for (int oz = -reach; oz <= reach && going; ++oz) visitColumn(x + ox, z + oz, around);
    if (!going) return;
    if (tMaxX < tMaxZ) {
      t = tMaxX;
      tMaxX += tDeltaX;
      x += stepX;
    } else {
      t = tMaxZ;
      tMaxZ += tDeltaZ;
      z += stepZ;
    }
    if (t > length + widen) return;
  }
}

}  // namespace engine
