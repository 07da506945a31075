// Queries and trigger contacts over a grid hash. No dynamics.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

constexpr uint32_t allLayers = 0xffffffffu;
constexpr uint32_t layerBit(int layer) { return 1u << layer; }

class Physics;

// A box or sphere volume on its object, in the object's space (scaled by its world scale).
// Every collider is a trigger: contacts are reported, nothing is pushed. A box turns with its
// object; a sphere's radius grows with the largest axis of the object's scale.
// Switching the collider or its object off, and destroying either, takes it out of queries
// and contacts at once; a moved, turned or resized one is seen where it is from the physics'
// next look at the scene (see Physics).
class Collider : public Component {
public:
  enum class Shape { box, sphere };
  Shape shape = Shape::box;
  Vec3 center{0.f};
  Vec3 size{1.f};       // box
  float radius = 0.5f;  // sphere
  // Fast movers are swept between their last and current position in contacts.
  bool swept = false;

  ~Collider() override;

  // World-space bounds as the physics sees them now.
  Vec3 worldCenter() const;
  Vec3 worldHalfExtents() const;
  // Whether queries and contacts see this collider: alive, enabled, its object active.
  bool live() const;
  // A swept collider that jumped (put somewhere rather than moved there) sweeps nothing
  // between its old and new place.
  void resetSweep();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  friend class Physics;
  Physics* physics_ = nullptr;
  int body_ = -1;
};

struct RayHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Vec3 point{0.f};
  float distance = 0.f;
};

// The scene's queries and contacts. The physics looks at where colliders stand at the
// frame's first query, again at its contacts (after the fixed steps), and at the next query
// after a collider was added or switched; sync() makes it look now, for code that moves
// something and asks about it at once.
class Physics {
public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Casts see triggers and skip colliders they start inside. Results are nearest first.
  // The direction need not be of unit length; a zero direction finds nothing.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask = allLayers) const;
  std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask = allLayers) const;
  // Against a box the cast sphere is taken as the box grown by the radius, so a cast that
  // grazes a corner may hit up to 0.41 radius early.
  std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                   uint32_t mask = allLayers) const;
  std::vector<RayHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    uint32_t mask = allLayers) const;
  // Colliders overlapping an unrotated box or a sphere, in the order they were made.
  // Touching faces do not overlap.
  std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, uint32_t mask = allLayers) const;
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t mask = allLayers) const;

  // Hurting particles are logic: each live particle is a small sphere tested against colliders.
  // Reports onParticleHit once per particle and collider in this call; colliders of the
  // source itself are passed over.
  void particleHits(Object& source, const std::vector<Vec3>& positions, float radius, uint32_t mask);
  // The same for particles known by a lasting id: a particle reports each collider once in
  // its life, however many frames it stays inside.
  void particleHits(Object& source, const std::vector<Vec3>& positions, const std::vector<uint32_t>& ids, float radius,
                    uint32_t mask);

  // Called by the scene: finds pairs that began to overlap and calls onTriggerEnter on both.
  // Parts of one object (the same object, or one below the other) never meet.
  void contacts();

  void sync();

  // Colliders known to the physics, live or not; for tests and the benchmark.
  size_t colliderCount() const;

  struct Impl;

private:
  friend class Collider;
  void enroll(Collider& c);
  void withdraw(Collider& c);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
