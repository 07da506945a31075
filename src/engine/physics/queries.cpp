// Queries: rays, sphere casts and overlaps.
#include <algorithm>

#include "engine/physics/world.h"

namespace engine {

std::vector<uint32_t> Physics::Impl::near(const shapes::Aabb& box) const {
  std::vector<uint32_t> found;
  uint32_t stamp = ++queryStamp;
  auto& all = const_cast<std::vector<Body>&>(bodies);
  grid.query(box, [&](uint32_t i) {
    if (all[i].stamp == stamp) return;
    all[i].stamp = stamp;
    if (all[i].reach.overlaps(box)) found.push_back(i);
  });
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<RayHit> Physics::Impl::cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                                        bool nearestOnly) const {
  std::vector<RayHit> hits;
  float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0.f)) return hits;
  direction /= length;
  radius = std::max(0.f, radius);
  const_cast<Impl*>(this)->refreshIfStale();
  uint32_t stamp = ++queryStamp;
  auto& all = const_cast<std::vector<Body>&>(bodies);
  std::vector<uint32_t> serials;
  float best = maxDistance;
  grid.walk(origin, direction, maxDistance, radius, [&](uint32_t i, float entry) {
    if (nearestOnly && !hits.empty() && best < entry) return false;
    Body& b = all[i];
    if (b.stamp == stamp) return true;
    b.stamp = stamp;
    Collider* c = usable(b);
    if (!c || !inMask(c->object(), mask)) return true;
    std::optional<float> t = shapes::cast(b.volume, origin, direction, nearestOnly ? best : maxDistance, radius);
    if (!t) return true;
    Vec3 at = origin + direction * *t;
    RayHit hit{c, &c->object(), radius > 0.f ? shapes::closestPoint(b.volume, at) : at, *t};
    if (nearestOnly) {
      if (hits.empty() || *t < best || (*t == best && b.serial < serials[0])) {
        hits.assign(1, hit);
        serials.assign(1, b.serial);
        best = *t;
      }
    } else {
      hits.push_back(hit);
      serials.push_back(b.serial);
    }
    return true;
  });
  if (!nearestOnly) {
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return hits[a].distance != hits[b].distance ? hits[a].distance < hits[b].distance : serials[a] < serials[b];
    });
    std::vector<RayHit> sorted;
    sorted.reserve(hits.size());
    for (size_t i : order) sorted.push_back(hits[i]);
    hits = std::move(sorted);
  }
  return hits;
}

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
