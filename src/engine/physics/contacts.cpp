// Reports: trigger contacts between colliders, and hits of hurting particles.
#include <algorithm>

#include "engine/physics/world.h"

namespace engine {
namespace {

// Calls fn on every live, enabled component of the object, including any added meanwhile.
template <class F>
void eachComponent(Object& o, F fn) {
  // Indexed, with the size read each round, because a callback may add components and so
  // reallocate the vector.
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (c->alive() && c->enabled()) fn(*c);
    // A callback may have destroyed the object, so its remaining components are not called.
    if (!o.alive()) return;
  }
}

}  // namespace

void Physics::particleHits(Object& source, const std::vector<Vec3>& positions, float radius, uint32_t mask) {
  // Without ids nothing is remembered between calls, so a particle that stays inside a collider is
  // reported again by the next call.
  particleHits(source, positions, {}, radius, mask);
}

void Physics::particleHits(Object& source, const std::vector<Vec3>& positions, const std::vector<uint32_t>& ids,
                           float radius, uint32_t mask) {
  Impl& w = *impl_;
  w.refreshIfStale();
  // Ids count only when there is exactly one for each position; otherwise the call works as the
  // overload without them.
  bool lasting = ids.size() == positions.size() && !ids.empty();
  std::unordered_set<uint64_t>* reported = nullptr;
  if (lasting) {
    // Keyed by the source's slot; a new object in that slot starts with a clean record.
    auto& entry = w.particleReports[source.slot()];
    if (entry.generation != source.generation()) entry = {source.generation(), {}};
    std::unordered_set<uint32_t> liveIds(ids.begin(), ids.end());
    // Keys hold the particle id in the high half and the body's serial in the low half. Forgetting
    // ids no longer listed bounds the set and lets a reused id report afresh.
    std::erase_if(entry.reported, [&](uint64_t key) { return !liveIds.count(uint32_t(key >> 32)); });
    reported = &entry.reported;
  }
  // Keeps a refresh() set off by a callback from renumbering the bodies while i is in use.
  ++w.holds;
  for (size_t p = 0; p < positions.size() && source.alive(); ++p) {
    shapes::Volume probe = shapes::pointSphere(positions[p], radius);
    for (uint32_t i : w.near(probe.bounds())) {
      Collider* c = w.usable(w.bodies[i]);
      if (!c || !inMask(c->object(), mask) || related(source, c->object())) continue;
      if (!shapes::overlap(probe, w.bodies[i].volume)) continue;
      // Recorded only after the overlap test, so a near miss does not use up the particle's one
      // report for this collider.
      if (reported && !reported->insert((uint64_t(ids[p]) << 32) | w.bodies[i].serial).second) continue;
      eachComponent(c->object(), [&](Component& k) { k.onParticleHit(source); });
      if (!source.alive()) break;
    }
  }
  --w.holds;
}

void Physics::contacts() {
  Impl& w = *impl_;
  w.refresh();
  // Only pairs with a side that moved, turned, grew or came back can change: the others
  // keep what they had.
  std::vector<char> moved(w.bodies.size(), 0);
  for (uint32_t i = 0; i < w.bodies.size(); ++i) {
    const Body& b = w.bodies[i];
    // Compared with the volume kept at the end of the last pass; a body that was not placed then
    // counts as moved.
    moved[i] = b.placed && (!b.passedPlaced || !shapes::same(b.volume, b.passed));
  }
  // Finds a body's present index by its serial, since indices shift when slots are dropped; -1 if
  // the body is gone.
  auto indexOf = [&](uint32_t serial) -> int {
    auto it = std::lower_bound(w.bodies.begin(), w.bodies.end(), serial,
                               [](const Body& b, uint32_t s) { return b.serial < s; });
    return it != w.bodies.end() && it->serial == serial ? int(it - w.bodies.begin()) : -1;
  };
  std::unordered_set<uint64_t> now;
  for (uint64_t key : w.touching) {
    int a = indexOf(uint32_t(key >> 32)), b = indexOf(uint32_t(key));
    // Two bodies at rest keep their pair untested. If either moved, the pair must be found again
    // below or it ends.
    if (a >= 0 && b >= 0 && w.bodies[a].placed && w.bodies[b].placed && !moved[a] && !moved[b]) now.insert(key);
  }

  struct Meeting {
    uint64_t key;
    float when;  // 0..1 along this pass's sweep; 1 for things that overlap where they stand
    uint32_t a, b;
  };
  std::vector<Meeting> meetings;
  for (uint32_t i = 0; i < w.bodies.size(); ++i) {
    if (!moved[i]) continue;
    const Body& a = w.bodies[i];
    Vec3 moveA = a.collider->swept ? a.volume.center - a.previous : Vec3(0.f);
    for (uint32_t j : w.near(a.reach)) {
      // Two movers would find each other twice, so the lower index takes the pair: movers 2 and 5
      // are tested at i = 2 and skipped at i = 5.
      if (j == i || !w.bodies[j].placed || (moved[j] && j < i)) continue;
      const Body& b = w.bodies[j];
      if (related(a.collider->object(), b.collider->object())) continue;
      Vec3 moveB = b.collider->swept ? b.volume.center - b.previous : Vec3(0.f);
      float travel = std::max(glm::length(moveA), glm::length(moveB));
      float when = -1.f;
      if (travel < 1e-6f) {
        if (shapes::overlap(a.volume, b.volume)) when = 1.f;
      } else {
        // Steps no longer than the smaller thing's half thickness leave no gap to slip through.
        auto thickness = [](const shapes::Volume& v) {
          return v.sphere ? v.radius * 0.5f : std::min({v.half.x, v.half.y, v.half.z});
        };
        // Spheres of radius 0.5 and 1 have thicknesses 0.25 and 0.5, so the step is 0.25 and a
        // travel of 2 takes 8 samples. The floor of 0.01 avoids dividing by zero for a flat box,
        // and the cap of 1024 bounds the work.
        float step = std::max(0.01f, std::min(thickness(a.volume), thickness(b.volume)));
        int samples = std::clamp(int(std::ceil(travel / step)), 1, 1024);
        for (int k = 0; k <= samples && when < 0.f; ++k) {
          float t = float(k) / float(samples);
          // Offsets run back from the current place: t = 0 is the previous position, t = 0.5 is
          // halfway and t = 1 is where the body stands. Only the position is swept; a box keeps
          // its current turn throughout.
          if (shapes::overlap(a.volume.movedBy(moveA * (t - 1.f)), b.volume.movedBy(moveB * (t - 1.f)))) when = t;
        }
      }
      if (when >= 0.f) meetings.push_back({pairKey(a.serial, b.serial), when, std::min(i, j), std::max(i, j)});
    }
  }

  std::vector<Meeting> fresh;
  for (const Meeting& m : meetings) {
    now.insert(m.key);
    if (!w.touching.count(m.key)) fresh.push_back(m);
  }
  // Replaced before any callback runs, so a forget() made by a callback acts on the new set.
  w.touching = std::move(now);
  // Earliest contact first; ties go by index, which is enrolment order, so the order does not
  // depend on the hash sets.
  std::sort(fresh.begin(), fresh.end(), [](const Meeting& x, const Meeting& y) {
    return x.when != y.when ? x.when < y.when : x.a != y.a ? x.a < y.a : x.b < y.b;
  });

  // The meetings hold indices, which must stay valid through the callbacks. Bodies enrolled
  // meanwhile go at the back and disturb none.
  ++w.holds;
  for (const Meeting& m : fresh) {
    // Either side may have gone while earlier contacts were reported.
    auto both = [&]() -> std::pair<Collider*, Collider*> {
      Collider* a = w.bodies[m.a].collider;
      Collider* b = w.bodies[m.b].collider;
      if (!a || !b || !a->live() || !b->live()) return {nullptr, nullptr};
      return {a, b};
    };
    if (auto pair = both(); pair.first)
      eachComponent(pair.first->object(), [&](Component& k) {
        // Asked again before each component, because the one before it may have switched off or
        // destroyed either collider.
        if (both().first) k.onTriggerEnter(*pair.second);
      });
    if (auto pair = both(); pair.first)
      eachComponent(pair.second->object(), [&](Component& k) {
        if (both().first) k.onTriggerEnter(*pair.first);
      });
  }
  --w.holds;

  for (const Meeting& m : meetings) {
    Collider* a = w.bodies[m.a].collider;
    Collider* b = w.bodies[m.b].collider;
    // A pair that lost a side during the reports is dropped, so a later meeting counts as new.
    if (!a || !b || !a->live() || !b->live()) w.touching.erase(m.key);
  }
  for (Body& b : w.bodies) {
    // live() is asked again so that a collider switched off by a callback counts as moved when it
    // returns.
    b.passedPlaced = b.placed && b.collider && b.collider->live();
    if (b.placed) {
      // The next sweep starts from this centre.
      b.previous = b.volume.center;
      b.passed = b.volume;
    }
  }
  // Particle records of sources that are gone.
  std::erase_if(w.particleReports, [](const auto& entry) {
    // A slot can be reused, so the generation must match too before the record is kept.
    Tracked* t = Registry::lookup(entry.first, entry.second.generation);
    return !t || !t->alive();
  });
}

}  // namespace engine
