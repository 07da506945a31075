/*
 * Implements the scene tree: objects with local transforms, tags, layers and children, and the
 * components attached to them. Changes of activity, parent or lifetime run down the tree and reach
 * awake components as onEnable, onDisable and onDestroy. Destruction has two stages: things are
 * marked dead and told at once, while the scene's doomed_ list holds their objects for later
 * cleanup. Objects share the scene's lists of roots, components and sleepers, so these change
 * together with the objects' own links.
 */
#include "engine/scene/object.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "engine/motion/routine.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"

namespace engine {

// Components.

Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is stored even when no callback is due. A component that is asleep or under an
  // inactive object gets no call from here.
  if (!alive() || !awake_ || !object_->activeInHierarchy()) return;
  if (on)
    onEnable();
  else
    onDisable();
}

RoutineHandle Component::start(Routine routine) { return scene().scheduler().start(*this, std::move(routine)); }

// Objects.

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::hasTag(std::string_view tag) const { return std::find(tags_.begin(), tags_.end(), tag) != tags_.end(); }

void Object::addTag(std::string tag) {
  if (!hasTag(tag)) tags_.push_back(std::move(tag));
}

void Object::removeTag(std::string_view tag) {
  std::erase_if(tags_, [&](const std::string& t) { return t == tag; });
}

void Object::setLayer(int layer, bool withChildren) {
  // Children receive the unclamped value and clamp it themselves, with the same result: 40 becomes
  // 31 throughout.
  layer_ = std::clamp(layer, 0, 31);
  if (withChildren)
    for (Object* c : children_) c->setLayer(layer, true);
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::setActive(bool on) {
  if (on == active_) return;
  bool was = activeInHierarchy();
  active_ = on;
  // Only a change in effective activity is passed on. Switching an object under an inactive parent
  // alters its flag and calls nothing.
  if (was != activeInHierarchy()) activityChanged(!was);
}

void Object::activityChanged(bool nowActive) {
  if (!alive()) return;
  if (!nowActive) scene_->scheduler().stopAll(*this);
  // Callbacks may attach components and so reallocate the vector; counting by index with a fresh
  // size stays valid where iterators would not.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->alive() || !c->enabled_ || !c->awake_) continue;
    if (nowActive)
      c->onEnable();
    else
      c->onDisable();
  }
  // A copy, because callbacks may reparent children while the loop runs. Children switched off
  // themselves are skipped, as they were inactive before and remain so.
  std::vector<Object*> below = children_;
  for (Object* c : below)
    if (c->active_) c->activityChanged(nowActive);
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
  if (parent == parent_ || !alive()) return;
  if (parent && !parent->alive()) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // World values must be read before the relinking, while the old parent still defines them.
  Vec3 worldPosition = position();
  Quat worldRotation = rotation();
  bool was = activeInHierarchy();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(from, this);
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(this);

  // The setters now work against the new parent. Local scale is left as it is, so the size in the
  // world can change; without keepWorldPosition the whole local transform stays and the object
  // moves.
  if (keepWorldPosition) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  if (was != activeInHierarchy()) activityChanged(!was);
}

Object* Object::child(std::string_view name) const {
  for (Object* c : children_)
    if (c->alive() && c->name_ == name) return c;
  return nullptr;
}

Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    // Takes one path segment per turn, among live direct children only: "a/b" looks for a, then
    // for b below it. A missing segment ends the loop with null.
    at = at->child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null, not the object itself.
  return at == this ? nullptr : const_cast<Object*>(at);
}

Object* Object::findDeep(std::string_view name) const {
  for (Object* c : children_) {
    if (!c->alive()) continue;
    if (c->name_ == name) return c;
    // Depth first: a match deep under an early child comes before a later direct child of that
    // name.
    if (Object* d = c->findDeep(name)) return d;
  }
  return nullptr;
}

// Transform.

glm::mat4 Object::parentMatrix() const { return parent_ ? parent_->worldMatrix() : glm::mat4(1.f); }

Quat Object::parentRotation() const { return parent_ ? parent_->rotation() : Quat(1.f, 0.f, 0.f, 0.f); }

glm::mat4 Object::worldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), local_.position) * glm::mat4_cast(local_.rotation);
  m = glm::scale(m, local_.scale);
  return parent_ ? parent_->worldMatrix() * m : m;
}

Vec3 Object::position() const { return Vec3(parentMatrix() * Vec4(local_.position, 1.f)); }

// Needs an invertible parent matrix, so no ancestor may have a scale of zero on an axis.
void Object::setPosition(Vec3 world) { local_.position = Vec3(glm::inverse(parentMatrix()) * Vec4(world, 1.f)); }

Quat Object::rotation() const { return parentRotation() * local_.rotation; }

void Object::setRotation(Quat world) { local_.rotation = glm::normalize(glm::inverse(parentRotation()) * world); }

Vec3 Object::euler() const {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(local_.rotation), y, x, z);
  Vec3 degrees = glm::degrees(Vec3(x, y, z));
  // Extraction can yield negative angles; they are shifted into the positive turn, so -90 reads as
  // 270.
  for (int i = 0; i < 3; ++i)
    if (degrees[i] < 0.f) degrees[i] += 360.f;
  return degrees;
}

void Object::setEuler(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  local_.rotation = glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

Vec3 Object::forward() const { return rotation() * Vec3(0.f, 0.f, 1.f); }
Vec3 Object::right() const { return rotation() * Vec3(1.f, 0.f, 0.f); }
Vec3 Object::up() const { return rotation() * Vec3(0.f, 1.f, 0.f); }

// Components.

void Object::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  scene_->components_.push_back(raw);
  // A component added to a dying object is stored, so its ownership is settled, but it never wakes
  // and gets no callbacks.
  if (!alive()) {
    raw->markDead();
    return;
  }
  // While the scene holds waking back, new components queue in sleeping_ instead of waking before
  // the caller has finished setting up.
  if (scene_->awakeHolds_ > 0)
    scene_->sleeping_.push_back(raw);
  else
    scene_->wake(raw);
}

void Object::removeComponent(Component& c) {
  if (&c.object() != this || !c.alive()) return;
  // onDisable goes only to a component that was in effect enabled, while onDestroy goes to any
  // awake one. Both run before markDead(), so handles to the component still resolve inside them.
  if (c.awake_ && c.enabled_ && activeInHierarchy()) c.onDisable();
  if (c.awake_) c.onDestroy();
  c.markDead();
  // The component is not freed here, since it may be the one making this call; its object is
  // queued instead.
  scene_->doomed_.push_back(this);
}

// Messages.

bool Object::send(std::string_view name, MessageArg arg) {
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Does not stop at the first taker, and disabled components receive messages too.
    if (c->alive() && c->receive(name, arg)) any = true;
  }
  return any;
}

void Object::broadcast(std::string_view name, MessageArg arg) {
  if (!alive() || !activeInHierarchy()) return;
  send(name, arg);
  std::vector<Object*> below = children_;
  for (Object* c : below)
    if (c->alive()) c->broadcast(name, arg);
}

// Destruction.

void Object::destroy(float delay) {
  if (!alive()) return;
  if (delay > 0.f) {
    // Stored as a handle, so an object destroyed earlier simply no longer resolves. At time 10 a
    // delay of 2.5 falls due at 12.5.
    scene_->timedDestroy_.push_back({Handle<Object>(this), scene_->time_.time + delay});
    return;
  }
  scene_->destroyNow(this);
}

void Object::markDestroyed() {
  bool wasActive = activeInHierarchy();
  // Marked before the callbacks run, so a destroy() on this object from inside them returns at
  // once. The active_ flags stay untouched, which lets children still work out their former
  // activity after the parent has died.
  markDead();
  --scene_->liveObjects_;
  scene_->doomed_.push_back(this);
  scene_->scheduler().stopAll(*this);
  scene_->tweens().cancel(*this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->alive()) continue;
    if (wasActive && c->enabled_ && c->awake_) c->onDisable();
    if (c->awake_) c->onDestroy();
    c->markDead();
  }
  std::vector<Object*> below = children_;
  // Checked again at each turn, because a callback of an earlier sibling may already have
  // destroyed this child.
  for (Object* c : below)
    if (c->alive()) c->markDestroyed();
}

}  // namespace engine
