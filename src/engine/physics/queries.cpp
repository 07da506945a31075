// Queries: rays, sphere casts and overlaps.
#include <algorithm>

#include "engine/physics/world.h"

namespace engine {

// The grid may report the same index more than once, so each query takes a new stamp and skips
// bodies already carrying it. The test uses `reach`, which includes the sweep since the last pass,
// so callers must still test the body's current volume.
std::vector<uint32_t> Physics::Impl::near(const shapes::Aabb& box) {
  std::vector<uint32_t> found;
  uint32_t stamp = ++queryStamp;
  grid.query(box, [&](uint32_t i) {
    if (bodies[i].stamp == stamp) return;
    bodies[i].stamp = stamp;
    if (bodies[i].reach.overlaps(box)) found.push_back(i);
  });
  // Sorting makes the result independent of the order in which the grid visits its columns.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<RayHit> Physics::Impl::cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                                        bool nearestOnly) {
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too, along with a zero direction or a
  // negative distance.
  if (!(length > 1e-12f) || !(maxDistance >= 0.f)) return {};
  direction /= length;
  radius = std::max(0.f, radius);
  refreshIfStale();
  struct Found {
    RayHit hit;
    uint32_t serial;
    // Equal distances fall back to the serial, so ties always resolve the same way.
    bool operator<(const Found& o) const {
      return hit.distance != o.hit.distance ? hit.distance < o.hit.distance : serial < o.serial;
    }
  };
  std::vector<Found> found;
  uint32_t stamp = ++queryStamp;
  grid.walk(origin, direction, maxDistance, radius, [&](uint32_t i, float entry) {
    // Nothing further on can come nearer than the column being entered.
    if (nearestOnly && !found.empty() && found[0].hit.distance < entry) return false;
    Body& b = bodies[i];
    if (b.stamp == stamp) return true;
    b.stamp = stamp;
    Collider* c = usable(b);
    if (!c || !inMask(c->object(), mask)) return true;
    // Once something is hit at 3, later bodies are tested only up to 3. A body at exactly 3 still
    // passes, which lets the lower serial win.
    float reach = nearestOnly && !found.empty() ? found[0].hit.distance : maxDistance;
    std::optional<float> t = shapes::cast(b.volume, origin, direction, reach, radius);
    if (!t) return true;
    Vec3 at = origin + direction * *t;
    // For a sphere, `at` is its centre at contact, so the hit point is moved onto the volume. A
    // sphere of radius 0.5 starting at x = 0 and meeting a face at x = 2 has distance 1.5 but
    // reports a point at x = 2.
    Found f{{c, &c->object(), radius > 0.f ? shapes::closestPoint(b.volume, at) : at, *t}, b.serial};
    if (!nearestOnly)
      found.push_back(f);
    else if (found.empty() || f < found[0])
      found.assign(1, f);
    return true;
  });
  std::sort(found.begin(), found.end());
  std::vector<RayHit> hits;
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(f.hit);
  return hits;
}

// Refreshes unconditionally, whereas the queries go through refreshIfStale().
void Physics::sync() { impl_->refresh(); }

std::optional<RayHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask) const {
  auto hits = impl_->cast(origin, 0.f, direction, maxDistance, mask, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask) const {
  return impl_->cast(origin, 0.f, direction, maxDistance, mask, false);
}

std::optional<RayHit> Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                          uint32_t mask) const {
  auto hits = impl_->cast(origin, radius, direction, maxDistance, mask, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit> Physics::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                           uint32_t mask) const {
  return impl_->cast(origin, radius, direction, maxDistance, mask, false);
}

namespace {

// The refresh has to come first, because near() returns slots in `bodies` and reads their `reach`.
// Candidates then pass the cheap collider and mask checks before the exact volume test.
std::vector<Collider*> overlapping(Physics::Impl& w, const shapes::Volume& probe, uint32_t mask) {
  w.refreshIfStale();
  std::vector<Collider*> out;
  for (uint32_t i : w.near(probe.bounds())) {
    Collider* c = w.usable(w.bodies[i]);
    if (c && inMask(c->object(), mask) && shapes::overlap(probe, w.bodies[i].volume)) out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<Collider*> Physics::overlapBox(Vec3 center, Vec3 halfExtents, uint32_t mask) const {
  return overlapping(*impl_, shapes::aabbVolume(center, halfExtents), mask);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, uint32_t mask) const {
  return overlapping(*impl_, shapes::pointSphere(center, radius), mask);
}

}  // namespace engine
