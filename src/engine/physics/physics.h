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

// A box or sphere volume on its object, in the object's space (scaled by its world scale).
// Every collider is a trigger: contacts are reported, nothing is pushed.
class Collider : public Component {
public:
  enum class Shape { box, sphere };
  Shape shape = Shape::box;
  Vec3 center{0.f};
  Vec3 size{1.f};       // box
  float radius = 0.5f;  // sphere
  // Fast movers are swept between their last and current position in contacts.
  bool swept = false;

  // World-space bounds as the physics sees them now.
  Vec3 worldCenter() const;
  Vec3 worldHalfExtents() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

struct RayHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Vec3 point{0.f};
  float distance = 0.f;
};

class Physics {
public:
  Physics();
  ~Physics();
  // Casts see triggers and skip colliders they start inside. Results are nearest first.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask = allLayers) const;
  std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask = allLayers) const;
  std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                   uint32_t mask = allLayers) const;
  std::vector<RayHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    uint32_t mask = allLayers) const;
  std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, uint32_t mask = allLayers) const;
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t mask = allLayers) const;

  // Hurting particles are logic: each live particle is a small sphere tested against colliders.
  // Reports onParticleHit once per particle and collider.
  void particleHits(Object& source, const std::vector<Vec3>& positions, float radius, uint32_t mask);

  // Called by the scene: finds pairs that began to overlap and calls onTriggerEnter on both.
  void contacts();

  struct Impl;

private:
  friend class Collider;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
