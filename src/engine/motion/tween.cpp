/*
 * Changes properties over time with one record per tween, held in Impl and found by id. A builder
 * adds a record and gives it two functions: begin, which takes any start values it needs, and
 * apply, which writes the value for an eased progress. The Tween setters then adjust that record
 * for as long as it can be found. step() advances the records present when it began and erases the
 * dropped ones only after its loop, because callbacks may start or cancel tweens in the middle of
 * it.
 */
#include "engine/motion/tween.h"

#include <numbers>
#include <unordered_map>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace engine {

// Eases.

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1, with low points of 0, 0.75, 0.9375 and 0.984375. The comma
// expression shifts t to the middle of its arc before it is squared. At t = 1 the last arc gives
// 0.125 * 0.125 + 0.984375 = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Plays the curve at double speed and half height, then the same curve turned about the middle.
// With inQuad, 0.25 gives 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
float inOut(float (*in)(float), float t) { return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f; }

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
float inSine(float t) { return 1.f - std::cos(t * pi / 2.f); }
// The power alone gives 2^-10, about 0.001, at t = 0, so zero is returned outright to begin
// exactly on the start value.
float inExpo(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f); }
float inCirc(float t) { return 1.f - std::sqrt(std::max(0.f, 1.f - t * t)); }
// Negative until t reaches c / (c + 1), about 0.63, so a property first backs away from its
// target; t = 0.5 gives about -0.09.
float inBack(float t) {
  constexpr float c = 1.70158f;
  return (c + 1.f) * t * t * t - c * t * t;
}
float inElastic(float t) {
  if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
  return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * pi / 3.f));
}
float inBounce(float t) { return 1.f - outBounce(1.f - t); }
float out(float (*in)(float), float t) { return 1.f - in(1.f - t); }

}  // namespace

// Clamps t first, so the curves can count on 0 to 1. Results may still leave that range, as with
// the back and elastic curves, and between() then goes past its end values.
float ease(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::linear:
      return t;
    case Ease::inQuad:
      return inQuad(t);
    case Ease::outQuad:
      return out(inQuad, t);
    case Ease::inOutQuad:
      return inOut(inQuad, t);
    case Ease::inCubic:
      return inCubic(t);
    case Ease::outCubic:
      return out(inCubic, t);
    case Ease::inOutCubic:
      return inOut(inCubic, t);
    case Ease::inQuart:
      return inQuart(t);
    case Ease::outQuart:
      return out(inQuart, t);
    case Ease::inOutQuart:
      return inOut(inQuart, t);
    case Ease::inQuint:
      return inQuint(t);
    case Ease::outQuint:
      return out(inQuint, t);
    case Ease::inOutQuint:
      return inOut(inQuint, t);
    case Ease::inSine:
      return inSine(t);
    case Ease::outSine:
      return out(inSine, t);
    case Ease::inOutSine:
      return inOut(inSine, t);
    case Ease::inExpo:
      return inExpo(t);
    case Ease::outExpo:
      return out(inExpo, t);
    case Ease::inOutExpo:
      return inOut(inExpo, t);
    case Ease::inCirc:
      return inCirc(t);
    case Ease::outCirc:
      return out(inCirc, t);
    case Ease::inOutCirc:
      return inOut(inCirc, t);
    case Ease::inBack:
      return inBack(t);
    case Ease::outBack:
      return out(inBack, t);
    case Ease::inOutBack:
      return inOut(inBack, t);
    case Ease::inElastic:
      return inElastic(t);
    case Ease::outElastic:
      return out(inElastic, t);
    case Ease::inOutElastic:
      return inOut(inElastic, t);
    case Ease::inBounce:
      return inBounce(t);
    case Ease::outBounce:
      return outBounce(t);
    case Ease::inOutBounce:
      return inOut(inBounce, t);
    // Out and back to the start, shaking less each time.
    case Ease::punch:
      // Two full sine swings under a falling factor: t = 0.125 gives 1 * 0.875. The test at 1
      // returns an exact 0, so a finished punch leaves the start value.
      return t >= 1.f ? 0.f : std::sin(t * pi * 4.f) * (1.f - t);
    // Overshoots the end a few times and settles on it.
    case Ease::spring:
      return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
  }
  return t;
}

// Paths with an even speed: a table of lengths along a sampled curve.

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents there.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f *
         (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 + (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Vec3 cubic(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
  float u = 1.f - t;
  return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

// lengths_[i] is the distance along the samples from the first to number i. It never falls, which
// the binary search in at() relies on.
class Path {
public:
  Path(std::vector<Vec3> samples) : samples_(std::move(samples)) {
    lengths_.push_back(0.f);
    for (size_t i = 1; i < samples_.size(); ++i)
      lengths_.push_back(lengths_.back() + glm::distance(samples_[i - 1], samples_[i]));
  }
  static Path spline(std::vector<Vec3> p) {
    // Doubles the end points so that a short list has neighbours on both sides: a, b becomes a, a,
    // b, b, one segment from a to b. A single point becomes three and yields one sample.
    if (p.size() < 4 && !p.empty()) {
      p.insert(p.begin(), p.front());
      p.push_back(p.back());
    }
    std::vector<Vec3> s;
    for (size_t i = 1; i + 2 < p.size(); ++i)
      for (int k = 0; k < samplesPerSegment; ++k)
        s.push_back(catmullRom(p[i - 1], p[i], p[i + 1], p[i + 2], float(k) / samplesPerSegment));
    if (p.size() >= 2) s.push_back(p[p.size() - 2]);
    return Path(std::move(s));
  }
  static Path bezier(const std::vector<Vec3>& p) {
    std::vector<Vec3> s;
    for (size_t i = 0; i + 3 < p.size(); i += 3)
      for (int k = 0; k < samplesPerSegment; ++k)
        s.push_back(cubic(p[i], p[i + 1], p[i + 2], p[i + 3], float(k) / samplesPerSegment));
    // Segments share end points, so each further one takes three more. Six points hold one whole
    // segment, and (6 - 1) / 3 * 3 = 3 picks its end, leaving out the two spare points.
    if (!p.empty()) s.push_back(p[(p.size() - 1) / 3 * 3]);
    return Path(std::move(s));
  }
  // The point at a share of the whole length (clamped), and the way the path runs there.
  std::pair<Vec3, Vec3> at(float share) const {
    if (samples_.empty()) return {Vec3(0.f), Vec3(0.f, 0.f, 1.f)};
    if (samples_.size() == 1) return {samples_[0], Vec3(0.f, 0.f, 1.f)};
    float want = std::clamp(share, 0.f, 1.f) * lengths_.back();
    // Finds the first sample beyond the wanted length. With lengths 0, 2, 6 and a share of 0.5,
    // want is 3, i is 2 and f is (3 - 2) / 4 = 0.25.
    size_t i = std::upper_bound(lengths_.begin(), lengths_.end(), want) - lengths_.begin();
    // At a share of 1 no sample lies beyond, and i would be one past the last.
    i = std::clamp<size_t>(i, 1, samples_.size() - 1);
    float span = lengths_[i] - lengths_[i - 1];
    float f = span > 0.f ? (want - lengths_[i - 1]) / span : 0.f;
    return {glm::mix(samples_[i - 1], samples_[i], f), samples_[i] - samples_[i - 1]};
  }

private:
  static constexpr int samplesPerSegment = 24;
  std::vector<Vec3> samples_;
  std::vector<float> lengths_;
};

// The matrix is Y * X * Z, so a vector turns about z first, then x, then y.
Quat fromEuler(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

}  // namespace

// Records.

struct Record {
  Tween handle;
  Handle<Object> owner;
  float duration = 0.f;
  float delay = 0.f;
  float elapsed = 0.f;
  Ease ease = Ease::linear;
  bool real = false;
  int loops = 1;
  int played = 0;
  bool pingPong = false;
  bool orient = false;
  bool begun = false;
  bool cancelled = false;
  std::function<void(Object&)> begin;               // takes the start values
  std::function<void(Object&, float, bool)> apply;  // eased progress; whether to orient
  std::function<void()> finish;                     // a delayed call's own work
  std::function<void()> complete;
  std::function<void(float)> update;
};

struct Tweens::Impl {
  // Held by pointer, so references to a record stay valid when a callback starts a tween and the
  // vector grows.
  std::vector<std::unique_ptr<Record>> records;
  std::unordered_map<uint64_t, Record*> byId;
  uint64_t nextId = 1;
  int stepping = 0;

  Record* find(uint64_t id) const {
    auto it = byId.find(id);
    return it == byId.end() || it->second->cancelled ? nullptr : it->second;
  }

  Record& add(Tweens* self, Object& o, float seconds) {
    auto r = std::make_unique<Record>();
    r->handle.id_ = nextId++;
    r->handle.owner_ = self;
    r->owner = &o;
    r->duration = std::max(0.f, seconds);
    Record& ref = *r;
    byId[ref.handle.id_] = &ref;
    records.push_back(std::move(r));
    return ref;
  }

  // Ends the tween for lookups at once but leaves the record in the list, since one of its own
  // callbacks may be running.
  void drop(Record& r) {
    r.cancelled = true;
    byId.erase(r.handle.id_);
  }

  // Sets the end values and runs the callbacks, unless the object dies on the way.
  void finishNow(Record& r, Object& o) {
    // Dropped first, so a callback that cancels this tween finds it gone and cannot finish it a
    // second time.
    drop(r);
    // A tween completed before its first step or during its delay has not taken its start values
    // yet, and apply may need them.
    if (!r.begun) r.begin(o);
    r.apply(o, ease(r.ease, 1.f), r.orient);
    if (r.update && r.owner) r.update(1.f);
    if (r.finish && r.owner) r.finish();
    if (r.complete && r.owner) r.complete();
  }

  void advance(Record& r, float dt) {
    Object* o = r.owner.get();
    if (!o) return drop(r);
    if (r.delay > 0.f) {
      r.delay -= dt;
      if (r.delay > 0.f) return;
      // What is left of the step after the delay counts towards the tween: a delay of 0.5 and a
      // step of 0.7 leave 0.2.
      dt = -r.delay;
      r.delay = 0.f;
    }
    // Start values are taken here, not when the tween is built, so a delayed tween starts from
    // wherever the object is by then.
    if (!r.begun) {
      r.begun = true;
      r.begin(*o);
    }
    r.elapsed += dt;
    if (r.elapsed >= r.duration) {
      ++r.played;
      if (r.loops >= 0 && r.played >= r.loops) {
        // An even number of ping-pong plays ends back at the start: with loop(2) the second play
        // runs backwards. finishNow() would jump to the far end, so this case applies ease(0)
        // itself.
        bool backwards = r.pingPong && r.played % 2 == 0;
        if (!backwards) return finishNow(r, *o);
        drop(r);
        r.apply(*o, ease(r.ease, 0.f), r.orient);
        if (r.update && r.owner) r.update(0.f);
        if (r.complete && r.owner) r.complete();
        return;
      }
      // Carries the overrun into the next play so that loops keep time: 2.3 seconds into a play of
      // 2 goes on at 0.3.
      r.elapsed = r.duration > 0.f ? std::fmod(r.elapsed - r.duration, r.duration) : 0.f;
    }
    float t = r.duration > 0.f ? r.elapsed / r.duration : 1.f;
    // played counts finished plays, so an odd count means this one runs backwards. Turning t
    // before easing makes the way back retrace the same curve.
    if (r.pingPong && r.played % 2 == 1) t = 1.f - t;
    float e = ease(r.ease, t);
    r.apply(*o, e, r.orient);
    if (r.update && r.owner) r.update(e);
  }
};

// Tween.

Tween& Tween::ease(Ease e) {
  // Once the tween has ended, find() returns null and the call does nothing; the other setters
  // work the same way.
  if (Record* r = owner_->impl_->find(id_)) r->ease = e;
  return *this;
}
Tween& Tween::delay(float seconds) {
  if (Record* r = owner_->impl_->find(id_)) r->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::realTime(bool on) {
  if (Record* r = owner_->impl_->find(id_)) r->real = on;
  return *this;
}
Tween& Tween::loop(int times) {
  // Any negative count is stored as -1, and 0 becomes 1.
  if (Record* r = owner_->impl_->find(id_)) r->loops = times < 0 ? -1 : std::max(1, times);
  return *this;
}
Tween& Tween::pingPong(bool on) {
  if (Record* r = owner_->impl_->find(id_)) r->pingPong = on;
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (Record* r = owner_->impl_->find(id_)) r->complete = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void(float)> fn) {
  if (Record* r = owner_->impl_->find(id_)) r->update = std::move(fn);
  return *this;
}
Tween& Tween::orientToPath(bool on) {
  if (Record* r = owner_->impl_->find(id_)) r->orient = on;
  return *this;
}

// Tweens.

Tweens::Tweens() : impl_(std::make_unique<Impl>()) {}
Tweens::~Tweens() = default;

namespace {

// A tween between two values of one property, read at the start and written as it goes.
template <class V, class Get, class Set>
void between(Record& r, V to, Get get, Set set) {
  auto from = std::make_shared<V>();
  r.begin = [from, get](Object& o) { *from = get(o); };
  r.apply = [from, to, set](Object& o, float e, bool) { set(o, *from + (to - *from) * e); };
}

// Keeps a start value for each live component of type T. They are held by handle, so a component
// gone by the time apply runs is skipped.
template <class T, class V, class Get, class Set>
void acrossComponents(Record& r, V to, Get get, Set set) {
  auto from = std::make_shared<std::vector<std::pair<Handle<Component>, V>>>();
  r.begin = [from, get](Object& o) {
    for (auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) from->push_back({Handle<Component>(c.get()), get(*t)});
  };
  r.apply = [from, to, set](Object&, float e, bool) {
    for (auto& [c, start] : *from)
      if (auto* live = dynamic_cast<T*>(c.get())) set(*live, start + (to - start) * e);
  };
}

void alongPath(Record& r, std::shared_ptr<Path> path, bool local) {
  // advance() calls begin without testing it, and an empty std::function throws, so builders with
  // nothing to read still set one.
  r.begin = [](Object&) {};
  r.apply = [path, local](Object& o, float e, bool orient) {
    auto [point, way] = path->at(e);
    if (local)
      o.local().position = point;
    else
      o.setPosition(point);
    // Coinciding samples give a zero direction, which cannot be normalised; the object then keeps
    // its rotation.
    if (orient && glm::length(way) > 1e-6f) {
      Quat look = glm::quatLookAtLH(glm::normalize(way), Vec3(0.f, 1.f, 0.f));
      if (local)
        o.local().rotation = look;
      else
        o.setRotation(look);
    }
  };
}

}  // namespace

Tween& Tweens::move(Object& o, Vec3 to, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  between(
      r, to, [](Object& o) { return o.position(); }, [](Object& o, Vec3 v) { o.setPosition(v); });
  return r.handle;
}

Tween& Tweens::moveLocal(Object& o, Vec3 to, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  between(
      r, to, [](Object& o) { return o.local().position; }, [](Object& o, Vec3 v) { o.local().position = v; });
  return r.handle;
}

Tween& Tweens::moveBy(Object& o, Vec3 by, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  auto from = std::make_shared<Vec3>();
  r.begin = [from](Object& o) { *from = o.position(); };
  r.apply = [from, by](Object& o, float e, bool) { o.setPosition(*from + by * e); };
  return r.handle;
}

Tween& Tweens::scale(Object& o, Vec3 to, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  between(
      r, to, [](Object& o) { return o.local().scale; }, [](Object& o, Vec3 v) { o.local().scale = v; });
  return r.handle;
}

Tween& Tweens::rotate(Object& o, Vec3 eulerTo, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  auto from = std::make_shared<Quat>();
  Quat to = fromEuler(eulerTo);
  r.begin = [from](Object& o) { *from = o.local().rotation; };
  // Computed from the start rotation each time, so rounding does not build up over frames. slerp
  // takes the shorter way round, never more than half a turn.
  r.apply = [from, to](Object& o, float e, bool) { o.local().rotation = glm::normalize(glm::slerp(*from, to, e)); };
  return r.handle;
}

Tween& Tweens::rotateBy(Object& o, Vec3 eulerBy, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  auto from = std::make_shared<Quat>();
  r.begin = [from](Object& o) { *from = o.local().rotation; };
  // Scales the angles before building the quaternion, so large turns survive: 360 degrees about y
  // is 180 at e = 0.5. Multiplying on the right turns about the object's own axes.
  r.apply = [from, eulerBy](Object& o, float e, bool) { o.local().rotation = *from * fromEuler(eulerBy * e); };
  return r.handle;
}

Tween& Tweens::spline(Object& o, std::vector<Vec3> points, float seconds, bool local) {
  Record& r = impl_->add(this, o, seconds);
  alongPath(r, std::make_shared<Path>(Path::spline(std::move(points))), local);
  return r.handle;
}

Tween& Tweens::bezier(Object& o, std::vector<Vec3> points, float seconds, bool local) {
  Record& r = impl_->add(this, o, seconds);
  alongPath(r, std::make_shared<Path>(Path::bezier(points)), local);
  return r.handle;
}

Tween& Tweens::color(Object& o, Color to, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  acrossComponents<Colorable>(
      r, to, [](Colorable& c) { return c.color(); }, [](Colorable& c, Color v) { c.setColor(v); });
  return r.handle;
}

Tween& Tweens::alpha(Object& o, float to, float seconds) {
  Record& r = impl_->add(this, o, seconds);
  acrossComponents<Fadable>(
      r, to, [](Fadable& c) { return c.alpha(); }, [](Fadable& c, float v) { c.setAlpha(v); });
  return r.handle;
}

Tween& Tweens::value(Object& owner, float from, float to, float seconds, std::function<void(float)> set) {
  Record& r = impl_->add(this, owner, seconds);
  r.begin = [](Object&) {};
  r.apply = [from, to, set = std::move(set)](Object&, float e, bool) { set(from + (to - from) * e); };
  return r.handle;
}

Tween& Tweens::value(Object& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) {
  Record& r = impl_->add(this, owner, seconds);
  r.begin = [](Object&) {};
  r.apply = [from, to, set = std::move(set)](Object&, float e, bool) { set(from + (to - from) * e); };
  return r.handle;
}

Tween& Tweens::delayedCall(Object& owner, float seconds, std::function<void()> fn) {
  Record& r = impl_->add(this, owner, seconds);
  r.begin = [](Object&) {};
  r.apply = [](Object&, float, bool) {};
  // Kept apart from complete, so a caller can still add onComplete(); finish runs first.
  r.finish = std::move(fn);
  return r.handle;
}

// With complete set and the owner alive, the end value and the callbacks are applied inside this
// call. Otherwise the tween stops where it is and no callback runs.
void Tweens::cancel(uint64_t id, bool complete) {
  Record* r = impl_->find(id);
  if (!r) return;
  Object* o = r->owner.get();
  if (complete && o)
    impl_->finishNow(*r, *o);
  else
    impl_->drop(*r);
}

void Tweens::cancel(Object& o, bool complete) {
  Handle<Object> h(&o);
  // Tweens started by a completion callback land beyond n and keep running.
  size_t n = impl_->records.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = *impl_->records[i];
    if (!r.cancelled && r.owner == h) cancel(r.handle.id_, complete);
  }
}

bool Tweens::running(uint64_t id) const { return impl_->find(id) != nullptr; }

bool Tweens::running(Object& o) const {
  Handle<Object> h(&o);
  for (auto& r : impl_->records)
    if (!r->cancelled && r->owner == h) return true;
  return false;
}

// Dropped records leave byId at once, so they are not counted while they wait in the list to be
// erased.
size_t Tweens::count() const { return impl_->byId.size(); }

void Tweens::step(float scaledDelta, float realDelta) {
  Impl& s = *impl_;
  ++s.stepping;
  // Tweens started by a callback during this loop get their first step in the next call.
  size_t n = s.records.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = *s.records[i];
    if (!r.cancelled) s.advance(r, r.real ? realDelta : scaledDelta);
  }
  // A nested step() leaves the erasing to the outermost one, whose loop still indexes the list.
  if (--s.stepping == 0) std::erase_if(s.records, [](const std::unique_ptr<Record>& r) { return r->cancelled; });
}

// Runs no callbacks. During a step the records are only marked, and that step erases them when it
// ends.
void Tweens::clear() {
  for (auto& r : impl_->records) r->cancelled = true;
  impl_->byId.clear();
  if (impl_->stepping == 0) impl_->records.clear();
}

}  // namespace engine
