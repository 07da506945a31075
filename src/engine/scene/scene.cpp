/*
 * Runs a world of objects one frame at a time, with its own random numbers and clock. The scene
 * owns objects through owned_, while roots_, components_ and the child lists hold plain pointers
 * that must be dropped before their targets are freed. A frame advances time, starts waiting
 * components, runs the hooks in a fixed order and leaves freeing to collect() at the end, so a
 * component destroyed by a hook stays readable for the loops still running.
 */
#include "engine/scene/scene.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/motion/routine.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"

namespace engine {

// Random.

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // Widening to 64 bits first keeps the span from overflowing, even from INT_MIN to INT_MAX.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
  // The high half of the 128-bit product scales the draw into 0..span-1: with span 6, a draw of
  // 2^63 gives 3.
  auto pick = static_cast<uint64_t>((static_cast<unsigned __int128>(gen_()) * span) >> 64);
  return static_cast<int>(lo + static_cast<int64_t>(pick));
}

float Random::range(float lo, float hiInclusive) {
  // The top 24 bits fit a float exactly; dividing by 2^24 - 1 lets unit reach 1, so hiInclusive
  // can come up. value() divides by 2^24 and stays below 1.
  float unit = static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
  return lo + (hiInclusive - lo) * unit;
}

float Random::value() { return static_cast<float>(gen_() >> 40) / static_cast<float>(1u << 24); }

// Clock.

int64_t Clock::now() const {
  if (fixed_) return static_cast<int64_t>(value_);
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(t) + local.tm_gmtoff;
}

int Clock::millisecond() const {
  // A set clock takes the fraction of its own value: 12.25 gives 250. The remainder guards against
  // a product that rounds up to 1000.
  if (fixed_) return static_cast<int>((value_ - std::floor(value_)) * 1000.) % 1000;
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
}

void Clock::set(int64_t localSeconds) {
  fixed_ = true;
  value_ = static_cast<double>(localSeconds);
}

void Clock::release() { fixed_ = false; }

void Clock::advance(double seconds) {
  if (fixed_) value_ += seconds;
}

// Scene.

Scene::Scene()
    : physics_(std::make_unique<Physics>()),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<Tweens>()) {}

Scene::~Scene() {
  // Routines and tweens go first: their frames and callbacks may still name objects.
  scheduler_->clear();
  tweens_->clear();
  // Walks a copy, since destruction hooks may change roots_. The lists are then emptied by hand
  // while physics, scheduler and tweens still exist.
  for (Object* root : std::vector<Object*>(roots_))
    if (root->alive()) root->markDestroyed();
  later_.clear();
  components_.clear();
  owned_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
  owned_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
  Object* o = owned_.back().get();
  ++liveObjects_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    if (!parent->alive()) o->markDestroyed();  // goes with its parent
  } else {
    roots_.push_back(o);
  }
  return *o;
}

Object* Scene::instantiate(std::string_view path, Object* parent) {
  return templates_ ? templates_->instantiate(*this, path, parent) : nullptr;
}

Object* Scene::instantiate(std::string_view path, Vec3 position, Quat rotation, Object* parent) {
  Object* o = instantiate(path, parent);
  if (o) {
    o->setPosition(position);
    o->setRotation(rotation);
  }
  return o;
}

Object* Scene::find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : owned_)
      if (o->alive() && o->name() == nameOrPath) return o.get();
    return nullptr;
  }
  std::string_view first = nameOrPath.substr(0, slash);
  // Several roots may share the first name, so a root without the rest of the path does not end
  // the search. "Canvas/title" looks for "title" below each live "Canvas".
  for (Object* root : roots_)
    if (root->alive() && root->name() == first)
      if (Object* o = root->find(nameOrPath.substr(slash + 1))) return o;
  return nullptr;
}

std::vector<Object*> Scene::findWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& o : owned_)
    if (o->alive() && o->hasTag(tag)) out.push_back(o.get());
  return out;
}

size_t Scene::objectCount() const { return liveObjects_; }

void Scene::later(std::function<void()> fn) {
  if (inFrame_)
    later_.push_back(std::move(fn));
  else
    fn();
}

void Scene::holdAwake() { ++awakeHolds_; }

void Scene::releaseAwake() {
  // An unmatched release does nothing, and with two holds the first release only lowers the count
  // to 1.
  if (awakeHolds_ == 0 || --awakeHolds_ > 0) return;
  std::vector<Component*> waking;
  // Swapped out first, so an awake() that holds again and adds components fills a fresh list, not
  // the one being walked.
  waking.swap(sleeping_);
  for (Component* c : waking) wake(c);
}

void Scene::wake(Component* c) {
  if (!c->alive()) return;
  c->awake_ = true;
  c->awake();
  // Checked anew because awake() may have destroyed or disabled the component. An inactive
  // object's component still gets awake(), but not onEnable() here.
  if (c->alive() && c->enabled_ && c->object_->activeInHierarchy()) c->onEnable();
}

void Scene::destroyNow(Object* o) { o->markDestroyed(); }

// Calls hook on every started, enabled component of an active object, in order of creation.
// Components added meanwhile wait for the next frame.
template <class Hook>
void Scene::each(Hook hook) {
  // The count is taken once and the loop goes by index, because a hook may add components and make
  // the vector reallocate.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->alive() && c->enabled_ && c->object_->activeInHierarchy()) hook(*c);
  }
}

void Scene::startComponents() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Whatever is skipped here is tried again next frame, so a component on an inactive object
    // starts once that object is active.
    if (c->started_ || !c->awake_ || !c->alive() || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    c->started_ = true;
    c->start();
  }
}

void Scene::frame(float realSeconds) {
  inFrame_ = true;
  time_.unscaledDelta = realSeconds;
  time_.delta = realSeconds * time_.timeScale;
  time_.unscaledTime += realSeconds;
  time_.time += time_.delta;
  ++time_.frame;
  clock_.advance(realSeconds);
  scheduler_->newFrame();

  startComponents();
  // A slow frame runs at most a few fixed steps rather than falling ever further behind.
  constexpr int maxFixedSteps = 8;
  // Time short of a full step carries over: at 1/60 s a frame, the first runs no step, the second
  // reaches 0.033, runs one and keeps 0.013. The small tolerance absorbs float rounding.
  fixedAccumulator_ += time_.delta;
  for (int steps = 0; fixedAccumulator_ >= Time::fixedSeconds - 1e-6f; ++steps) {
    // A 0.5 s frame at normal scale runs 8 steps, 0.16 s, and drops the remaining 0.34.
    if (steps == maxFixedSteps) {
      fixedAccumulator_ = 0.f;
      break;
    }
    fixedAccumulator_ -= Time::fixedSeconds;
    each([](Component& c) { c.fixedUpdate(); });
  }
  physics_->contacts();
  each([](Component& c) { c.update(); });
  scheduler_->step(time_.delta, time_.unscaledDelta);
  tweens_->step(time_.delta, time_.unscaledDelta);
  each([](Component& c) { c.lateUpdate(); });
  collect();

  inFrame_ = false;
  std::vector<std::function<void()>> pending;
  // inFrame_ is already false, so a later() made by one of these functions runs at once instead of
  // joining the list.
  pending.swap(later_);
  for (auto& fn : pending) fn();
}

void Scene::collect() {
  std::vector<Handle<Object>> due;
  std::erase_if(timedDestroy_, [&](const std::pair<Handle<Object>, double>& timed) {
    // An entry not yet due is dropped early if its object is already gone.
    if (timed.second > time_.time + 1e-6) return !timed.first;
    due.push_back(timed.first);
    return true;
  });
  // The handle is tested again because destroying one object may have taken another due one, such
  // as its child, along.
  for (Handle<Object>& o : due)
    if (o) o->destroy();
  if (doomed_.empty()) return;
  doomed_.clear();
  // Routines of freed components are ended before the components go.
  scheduler_->sweep();
  // The pointer lists are filtered before the owning ones, as each test reads the object or
  // component it points to.
  std::erase_if(components_, [](Component* c) { return !c->alive(); });
  std::erase_if(roots_, [](Object* o) { return !o->alive(); });
  for (auto& o : owned_) {
    if (!o->alive()) continue;
    std::erase_if(o->children_, [](Object* c) { return !c->alive(); });
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
  }
  std::erase_if(owned_, [](const std::unique_ptr<Object>& o) { return !o->alive(); });
}

}  // namespace engine
