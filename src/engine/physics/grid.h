// The broad phase: a hash of square columns over the ground plane (x, z), one dungeon cell
// wide, whose borders run between cell centres so that a thing on a cell sits in one column.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/physics/shapes.h"

namespace engine {

class GridHash {
public:
  static constexpr float columnSize = 1.6f;
  static constexpr float columnOffset = 0.8f;
  // Bodies spanning more columns than this are kept aside and tested by every query.
  static constexpr int maxColumns = 64;

  // The columns a box touches.
  struct Range {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const Range&) const = default;
  };
  static Range range(const shapes::Aabb& b);

  void clear();
  void insert(uint32_t body, const Range& r);
  void remove(uint32_t body, const Range& r);
  // Calls visit for every body listed in a column the box touches; a body may come twice.
  void query(const shapes::Aabb& bounds, const std::function<void(uint32_t)>& visit) const;
  // Walks the columns a segment crosses, in order; visit returns false to stop early. It is
  // given the distance along the segment at which the column is entered.
  void walk(Vec3 origin, Vec3 direction, float length, float widen,
            const std::function<bool(uint32_t, float)>& visit) const;
  const std::vector<uint32_t>& large() const { return large_; }

private:
  static int column(float v);
  static bool wide(const Range& r) { return int64_t(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > maxColumns; }
  static uint64_t key(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }
  void visitColumn(int x, int z, const std::function<void(uint32_t)>& visit) const;

  std::unordered_map<uint64_t, std::vector<uint32_t>> columns_;
  std::vector<uint32_t> large_;
};

}  // namespace engine
