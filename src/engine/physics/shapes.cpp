// The tests between volumes.
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {

// Overlaps shallower than this are touching, not overlapping.
constexpr float touchEpsilon = 1e-4f;

// The axes are unit length, so the dot products are true distances along each axis and can be
// compared directly with `half`.
Vec3 toLocal(const Volume& v, Vec3 p) {
  Vec3 d = p - v.center;
  return {glm::dot(d, v.axis[0]), glm::dot(d, v.axis[1]), glm::dot(d, v.axis[2])};
}

// The first three columns are the images of the object's axes, so their lengths are the scale
// along each.
Vec3 axisLengths(const glm::mat4& m) {
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

bool boxesOverlap(const Volume& a, const Volume& b) {
  // Separating axes: three of each box and their nine cross products.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      // The small padding enlarges the projected radii, so rounding on nearly parallel axes cannot
      // invent a separation.
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  Vec3 d = b.center - a.center;
  float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  const float* ha = &a.half.x;
  const float* hb = &b.half.x;
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    // Two cubes of half extent 0.5 with centres 1 apart give 1 >= 0.9999, so resting face to face
    // is no overlap; at 0.99 apart this axis no longer separates them.
    if (std::abs(t[i]) >= ha[i] + rb - touchEpsilon) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    // `t` is in a's axes; the matching column of `r` turns it into the distance along b's axis j.
    float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tb) >= ra + hb[j] - touchEpsilon) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is the cross product of a's edge i and b's edge j. Edges i and j are
      // perpendicular to it and add nothing, so only the other two extents of each box count.
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float tt = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      // Nearly parallel edges give a degenerate axis; the face axes have decided those.
      float axisLength = std::sqrt(std::max(0.f, 1.f - r[i][j] * r[i][j]));
      if (axisLength < 1e-3f) continue;
      // The cross product is not normalised: both sides are scaled by its length, so the tolerance
      // must be scaled as well.
      if (std::abs(tt) >= ra + rb - touchEpsilon * axisLength) return false;
    }
  }
  return true;
}

// Slab test of a ray in a box's own space against half extents h. Returns the entry distance.
std::optional<float> rayLocalBox(Vec3 o, Vec3 d, Vec3 h, float maxDistance) {
  // Starting at 0 discards entries behind the origin; an origin already within the box yields 0.
  float tMin = 0.f, tMax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      // A ray parallel to this pair of faces never crosses them, so it must start strictly between
      // them. This also avoids dividing by almost zero.
      if (o[i] <= -h[i] || o[i] >= h[i]) return std::nullopt;
      continue;
    }
    float inv = 1.f / d[i];
    // With o = -3, d = 1 and h = 1 the slab is entered at 2 and left at 4. A negative d gives them
    // in reverse, hence the swap.
    float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

// Solves the quadratic for |m + d * t| = r, with the leading coefficient taken as 1, so `d` must
// be unit length. From 5 away, straight at a sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4.
std::optional<float> raySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxDistance) {
  Vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  // The origin is outside and the ray points away from the centre.
  if (cc > 0.f && b > 0.f) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0.f) return std::nullopt;
  float t = std::max(0.f, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  return t;
}

}  // namespace

Aabb Volume::bounds() const {
  Vec3 h = halfExtents();
  return {center - h, center + h};
}

Vec3 Volume::halfExtents() const {
  if (sphere) return Vec3(radius);
  // Sums what each box axis contributes to each world axis. A cube of half extent 1 turned 45
  // degrees about Y reaches about 1.414 along X and Z.
  return glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
}

Volume boxVolume(const glm::mat4& world, Vec3 center, Vec3 size) {
  Volume v;
  v.center = Vec3(world * Vec4(center, 1.f));
  Vec3 lengths = axisLengths(world);
  // An axis scaled to nothing keeps its default direction instead of dividing by zero; its half
  // extent comes out as practically 0.
  for (int i = 0; i < 3; ++i) v.axis[i] = lengths[i] > 1e-12f ? Vec3(world[i]) / lengths[i] : v.axis[i];
  v.half = glm::abs(size) * 0.5f * lengths;
  return v;
}

Volume sphereVolume(const glm::mat4& world, Vec3 center, float radius) {
  Volume v;
  v.sphere = true;
  v.center = Vec3(world * Vec4(center, 1.f));
  Vec3 lengths = axisLengths(world);
  // A sphere stays a sphere under uneven scale by taking the largest: radius 0.5 under scale (1,
  // 2, 1) becomes 1.
  v.radius = std::abs(radius) * std::max({lengths.x, lengths.y, lengths.z});
  return v;
}

Volume aabbVolume(Vec3 center, Vec3 half) {
  Volume v;
  v.center = center;
  v.half = glm::abs(half);
  return v;
}

Volume pointSphere(Vec3 center, float radius) {
  Volume v;
  v.sphere = true;
  v.center = center;
  v.radius = std::abs(radius);
  return v;
}

Vec3 closestPoint(const Volume& v, Vec3 p) {
  if (v.sphere) {
    Vec3 d = p - v.center;
    float len = glm::length(d);
    // A point within the sphere is its own closest point. This also covers a point at the centre,
    // where dividing by `len` would fail.
    return len <= v.radius ? p : v.center + d * (v.radius / len);
  }
  Vec3 local = glm::clamp(toLocal(v, p), -v.half, v.half);
  return v.center + v.axis[0] * local.x + v.axis[1] * local.y + v.axis[2] * local.z;
}

// The comparisons are strict, so a point on the surface is outside and a box with a zero half
// extent contains nothing.
bool contains(const Volume& v, Vec3 p) {
  if (v.sphere) return glm::dot(p - v.center, p - v.center) < v.radius * v.radius;
  Vec3 local = glm::abs(toLocal(v, p));
  return local.x < v.half.x && local.y < v.half.y && local.z < v.half.z;
}

bool same(const Volume& a, const Volume& b) {
  return a.sphere == b.sphere && a.center == b.center && a.axis[0] == b.axis[0] && a.axis[1] == b.axis[1] &&
         a.axis[2] == b.axis[2] && a.half == b.half && a.radius == b.radius;
}

bool overlap(const Volume& a, const Volume& b) {
  if (a.sphere && b.sphere) {
    float r = a.radius + b.radius - touchEpsilon;
    // The sign is checked before squaring, since a negative `r` would square to a positive limit
    // and let tiny spheres overlap.
    return r > 0.f && glm::dot(a.center - b.center, a.center - b.center) < r * r;
  }
  if (a.sphere || b.sphere) {
    const Volume& s = a.sphere ? a : b;
    const Volume& box = a.sphere ? b : a;
    // When the sphere's centre is inside the box, the closest point is the centre itself and `d`
    // is zero.
    Vec3 d = s.center - closestPoint(box, s.center);
    float r = s.radius - touchEpsilon;
    return r > 0.f && glm::dot(d, d) < r * r;
  }
  return boxesOverlap(a, b);
}

std::optional<float> cast(const Volume& v, Vec3 origin, Vec3 direction, float maxDistance, float radius) {
  if (v.sphere) {
    float r = v.radius + radius;
    if (glm::dot(origin - v.center, origin - v.center) < r * r) return std::nullopt;
    return raySphere(origin, direction, v.center, r, maxDistance);
  }
  if (radius > 0.f ? overlap(v, pointSphere(origin, radius)) : contains(v, origin)) return std::nullopt;
  Vec3 o = toLocal(v, origin);
  Vec3 d{glm::dot(direction, v.axis[0]), glm::dot(direction, v.axis[1]), glm::dot(direction, v.axis[2])};
  // Growing the box by the radius lets the sphere's centre be traced as a ray. Starting 4 from the
  // centre of a box of half extent 1, a sphere of radius 0.5 heading straight at a face travels
  // 2.5.
  return rayLocalBox(o, d, v.half + Vec3(radius), maxDistance);
}

}  // namespace engine::shapes
