// Colliders and their bodies: enrolment, and bringing the bodies up to date.
#include <algorithm>

#include "engine/physics/world.h"

namespace engine {
namespace {

// Keeps a list of bodies in step with the scene's colliders and their world volumes. A collider
// enrols on waking or being enabled; withdrawing it only empties its slot, and refresh() later
// closes the gaps, recomputes the volumes and lists the bodies in the grid. Changes set dirty, and
// refreshIfStale() turns that, or a new frame or time, into a refresh. Collider and physics point
// at each other, so whichever goes first must clear the other's link.
shapes::Volume volumeOf(const Collider& c) {
  glm::mat4 world = c.object().worldMatrix();
  return c.shape == Collider::Shape::sphere ? shapes::sphereVolume(world, c.center, c.radius)
                                            : shapes::boxVolume(world, c.center, c.size);
}

}  // namespace

// Once onDestroy() has withdrawn the collider, physics_ is null and this does nothing; otherwise
// the slot would be left pointing at freed memory.
Collider::~Collider() {
  if (physics_) physics_->withdraw(*this);
}

// Worked out from the object's matrix on each call, so a move shows here before refresh() has
// copied it into the body.
Vec3 Collider::worldCenter() const { return volumeOf(*this).center; }
Vec3 Collider::worldHalfExtents() const { return volumeOf(*this).halfExtents(); }

bool Collider::live() const { return alive() && enabled() && present(object()); }

void Collider::resetSweep() {
  if (!physics_ || body_ < 0) return;
  Body& b = physics_->impl_->bodies[body_];
  // The next refresh() sets previous to the current centre, so the sweep has no length; clearing
  // passedPlaced makes contacts() test the collider as if it had moved.
  b.fresh = true;
  b.passedPlaced = false;
}

void Collider::awake() { object().scene().physics().enroll(*this); }
void Collider::onEnable() { object().scene().physics().enroll(*this); }

void Collider::onDisable() {
  if (!physics_ || body_ < 0) return;
  Body& b = physics_->impl_->bodies[body_];
  // Unlike withdraw(), this keeps the slot and serial. Dropping the touching pairs means an
  // overlap that still exists when the collider is enabled again is reported as new.
  physics_->impl_->forget(b.serial);
  b.fresh = true;
  b.passedPlaced = false;
  physics_->impl_->dirty = true;
}

void Collider::onDestroy() {
  if (physics_) physics_->withdraw(*this);
}

// The first walk starts at a itself, so it also covers a == b; the second starts above b. Two
// children of one parent are not related.
bool related(const Object& a, const Object& b) {
  for (const Object* o = &a; o; o = o->parent())
    if (o == &b) return true;
  for (const Object* o = b.parent(); o; o = o->parent())
    if (o == &a) return true;
  return false;
}

bool present(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (!p->alive() || !p->activeSelf()) return false;
  return true;
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {}

Physics::~Physics() {
  // Colliders can outlive the physics; with their links cleared, their destructors will not call
  // withdraw() on it.
  for (Body& b : impl_->bodies)
    if (b.collider) {
      b.collider->physics_ = nullptr;
      b.collider->body_ = -1;
    }
}

size_t Physics::colliderCount() const {
  size_t n = 0;
  for (const Body& b : impl_->bodies) n += b.collider != nullptr;
  return n;
}

void Physics::enroll(Collider& c) {
  Impl& w = *impl_;
  w.dirty = true;
  // Enrolling again, as when onEnable() follows awake(), keeps the slot and serial and only
  // restarts the sweep.
  if (c.physics_ == this && c.body_ >= 0) {
    w.bodies[c.body_].fresh = true;
    w.bodies[c.body_].passedPlaced = false;
    return;
  }
  if (!w.scene) w.scene = &c.object().scene();
  Body b;
  b.collider = &c;
  // Serials rise and new bodies go at the back, so the list stays sorted by serial; the binary
  // search in contacts() depends on that.
  b.serial = w.nextSerial++;
  w.bodies.push_back(b);
  c.physics_ = this;
  c.body_ = int(w.bodies.size() - 1);
}

void Physics::withdraw(Collider& c) {
  if (c.physics_ != this || c.body_ < 0) return;
  Impl& w = *impl_;
  Body& b = w.bodies[c.body_];
  w.forget(b.serial);
  // The slot stays in place because the grid and running report loops refer to bodies by index.
  b.collider = nullptr;
  b.placed = false;
  c.physics_ = nullptr;
  c.body_ = -1;
  w.dirty = true;
}

Collider* Physics::Impl::usable(const Body& b) const {
  // placed dates from the last refresh(), so live() is asked again for a collider switched off
  // since.
  return b.collider && b.placed && b.collider->live() ? b.collider : nullptr;
}

void Physics::Impl::forget(uint32_t serial) {
  // A key packs two 32-bit serials, so the one sought may sit in either half.
  std::erase_if(touching, [serial](uint64_t key) { return uint32_t(key >> 32) == serial || uint32_t(key) == serial; });
}

void Physics::Impl::refresh() {
  // holds is above zero while callbacks run; closing gaps then would shift the indices those loops
  // still use.
  if (holds == 0 && std::any_of(bodies.begin(), bodies.end(), [](const Body& b) { return !b.collider; })) {
    // Drop withdrawn slots, keeping the order of enrolment; the grid names slots, so it is
    // listed anew.
    std::erase_if(bodies, [](const Body& b) { return !b.collider; });
    grid.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i].collider->body_ = int(i);
      bodies[i].listed = false;
    }
  }
  for (uint32_t i = 0; i < bodies.size(); ++i) {
    Body& b = bodies[i];
    b.placed = b.collider && b.collider->live();
    if (b.placed) {
      b.volume = volumeOf(*b.collider);
      if (b.fresh) {
        b.previous = b.volume.center;
        b.fresh = false;
      }
      // A move longer than maxSweep counts as a jump and sweeps nothing.
      if (b.collider->swept && glm::length(b.volume.center - b.previous) > maxSweep) b.previous = b.volume.center;
      b.bounds = b.volume.bounds();
      b.reach = b.bounds;
      // Merges the volume's bounds at its old and new centres: for a move from x 0 to x 3, the
      // copy shifted by -3 brings the start into the box.
      if (b.collider->swept) b.reach = b.reach.merged(b.volume.movedBy(b.previous - b.volume.center).bounds());
    }
    // Most things stand still: only those that changed columns are listed again.
    GridHash::Range columns = b.placed ? GridHash::range(b.reach) : GridHash::Range{};
    // Removal needs the range used at insertion, so b.columns is replaced only after the old
    // entries are gone.
    if (b.listed && (!b.placed || columns != b.columns)) {
      grid.remove(i, b.columns);
      b.listed = false;
    }
    if (b.placed && !b.listed) {
      grid.insert(i, columns);
      b.columns = columns;
      b.listed = true;
    }
  }
  dirty = false;
  if (scene) {
    refreshedFrame = scene->time().frame;
    refreshedTime = scene->time().time;
  }
}

void Physics::Impl::refreshIfStale() {
  if (dirty || (scene && (scene->time().frame != refreshedFrame || scene->time().time != refreshedTime))) refresh();
}

}  // namespace engine
