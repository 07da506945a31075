// World-space volumes of colliders and the exact tests between them.
#pragma once
#include <optional>

#include "engine/scene/object.h"

namespace engine::shapes {

// An axis-aligned box, for the grid and quick rejection.
struct Aabb {
  Vec3 min{0.f}, max{0.f};
  bool overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
           o.min.z < max.z;
  }
  Aabb grown(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
  Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// A collider as the physics sees it: an oriented box or a sphere in world space.
struct Volume {
  bool sphere = false;
  Vec3 center{0.f};
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes, unit length
  Vec3 half{0.f};                                    // box half extents along the axes
  float radius = 0.f;                                // sphere

  Aabb bounds() const;
  Vec3 halfExtents() const;  // of bounds()
  Volume movedBy(Vec3 offset) const {
    Volume v = *this;
    v.center += offset;
    return v;
  }
};

// The volume of a box or sphere given in an object's space under its world matrix.
Volume boxVolume(const glm::mat4& world, Vec3 center, Vec3 size);
Volume sphereVolume(const glm::mat4& world, Vec3 center, float radius);
Volume aabbVolume(Vec3 center, Vec3 half);
Volume pointSphere(Vec3 center, float radius);

// Exactly the same volume.
bool same(const Volume& a, const Volume& b);
// Volumes overlap when they share more than a surface.
bool overlap(const Volume& a, const Volume& b);
bool contains(const Volume& v, Vec3 point);
Vec3 closestPoint(const Volume& v, Vec3 point);

// Distance along a unit direction at which a ray, or a sphere of the given radius, first
// meets the volume within maxDistance. Nothing when it starts inside, or misses.
std::optional<float> cast(const Volume& v, Vec3 origin, Vec3 direction, float maxDistance, float radius);

}  // namespace engine::shapes
