// The physics' own state: the bodies that stand for colliders, the grid over them and the
// pairs in contact. Shared by the files of the physics only.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/grid.h"
#include "engine/physics/physics.h"
#include "engine/physics/shapes.h"
#include "engine/scene/scene.h"

namespace engine {

struct Body {
  Collider* collider = nullptr;  // null once withdrawn; the slot goes at the next refresh
  uint32_t serial = 0;           // order of enrolment: results and contacts follow it
  shapes::Volume volume;
  shapes::Aabb bounds;
  shapes::Aabb reach;         // bounds with the sweep since the last pass, as listed in the grid
  Vec3 previous{0.f};         // centre at the last contacts pass, for sweeping
  shapes::Volume passed;      // the volume at the last contacts pass
  bool passedPlaced = false;  // live at the last contacts pass; false asks for its pairs anew
  bool fresh = true;          // not yet placed: sweeps nothing at its first pass
  bool placed = false;        // live at the last refresh
  bool listed = false;        // in the grid, over `columns`
  GridHash::Range columns;
  uint32_t stamp = 0;  // last query that looked at it
};

struct Physics::Impl {
  // A swept collider that moved further than this between two passes jumped there.
  static constexpr float maxSweep = 8.f;

  std::vector<Body> bodies;
  GridHash grid;
  uint32_t nextSerial = 1;
  uint32_t queryStamp = 0;

  // When the bodies were last brought up to date: refreshed again when the scene's frame or
  // time moved on, or colliders came and went.
  const Scene* scene = nullptr;
  uint64_t refreshedFrame = ~0ull;
  double refreshedTime = -1.;
  bool dirty = true;
  // Reports under way: slots keep their places until they end.
  int holds = 0;

  // Pairs in contact at the last pass, by serials (smaller first).
  std::unordered_set<uint64_t> touching;
  // Particle ids of each source that already reported a collider.
  struct ParticleRecord {
    uint32_t generation = 0;
    std::unordered_set<uint64_t> reported;  // particle id << 32 | body serial
  };
  std::unordered_map<uint32_t, ParticleRecord> particleReports;

  void refresh();
  void refreshIfStale();
  // The body's collider when queries may see it now.
  Collider* usable(const Body& b) const;
  // Bodies near a box, each once, in enrolment order.
  std::vector<uint32_t> near(const shapes::Aabb& box);
  std::vector<RayHit> cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                           bool nearestOnly);
  void forget(uint32_t serial);
};

inline uint64_t pairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

inline bool inMask(const Object& o, uint32_t mask) {
  int layer = o.layer();
  return layer >= 0 && layer < 32 && (layerBit(layer) & mask);
}

// Whether one object is the other or lies below it.
bool related(const Object& a, const Object& b);
// Whether the object and all above it are alive and active.
bool present(const Object& o);

}  // namespace engine
