// Scene objects, their components, and messages by name.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/handle.h"

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Color = glm::vec4;  // linear RGBA, 0..1

class Object;
class Component;
class Scene;
class Collider;
class RoutineHandle;
class Routine;

// The one argument a message may carry.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vec3, Handle<Object>>;

// Position, rotation and scale relative to the parent. Rotations are degrees where they are
// Euler angles, applied Z, then X, then Y, as a level designer expects.
struct Transform {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
};

// Base of every behaviour. The object owns its components; hold a Handle to keep one.
// The frame calls the hooks of components whose object is active in the hierarchy.
class Component : public Tracked {
public:
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Scene& scene() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  // Lifecycle, in frame order (see Scene::frame).
  virtual void awake() {}        // once, when added
  virtual void start() {}        // once, before its first update
  virtual void fixedUpdate() {}  // every 0.02 s of scaled time
  virtual void update() {}       // every frame
  virtual void lateUpdate() {}   // every frame, after routines and tweens
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}  // when destroyed, if awake() ran

  // Contacts: a trigger pair fires once, when it begins to overlap (also at spawn).
  virtual void onTriggerEnter(Collider& other) {}
  // A hurting particle of `source` touched this object.
  virtual void onParticleHit(Object& source) {}

  // The receiver's table of named operations; see Messages below.
  virtual bool receive(std::string_view name, const MessageArg& arg) { return false; }

  // Starts a routine owned by this component's object. It stops when the object is
  // destroyed or deactivated, or through the handle.
  RoutineHandle start(Routine routine);

private:
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;  // awake() ran; until then onEnable and onDisable wait too
  bool started_ = false;
  friend class Object;
  friend class Scene;
};

// A class's table of messages it answers:
//   bool receive(std::string_view n, const MessageArg& a) override { return table.call(*this, n, a); }
//   static inline const Messages<lamp> table{{"setON", &lamp::setON}, {"setOFF", &lamp::setOFF}};
// An operation may take nothing, or one argument of a MessageArg alternative; a message whose
// argument has another type is ignored.
template <class T>
class Messages {
public:
  using Call = std::function<void(T&, const MessageArg&)>;
  struct Entry {
    std::string_view name;
    Call call;
    Entry(std::string_view n, void (T::*f)()) : name(n), call([f](T& t, const MessageArg&) { (t.*f)(); }) {}
    template <class A>
    Entry(std::string_view n, void (T::*f)(A))
        : name(n), call([f](T& t, const MessageArg& a) {
            using V = std::decay_t<A>;
            if (auto* v = std::get_if<V>(&a)) (t.*f)(*v);
          }) {}
  };
  Messages(std::initializer_list<Entry> entries) : entries_(entries) {}
  bool call(T& self, std::string_view name, const MessageArg& arg) const {
    for (const Entry& e : entries_)
      if (e.name == name) {
        e.call(self, arg);
        return true;
      }
    return false;
  }

private:
  std::vector<Entry> entries_;
};

// A named node of the scene tree. Created through Scene; destroyed with destroy(), which takes
// it (and its children) out of look-ups, queries and contacts at once and frees it at the end
// of the frame.
class Object : public Tracked {
public:
  ~Object() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }

  // Tags: a set of short words ("enemy", "pickup").
  bool hasTag(std::string_view tag) const;
  void addTag(std::string tag);
  void removeTag(std::string_view tag);
  const std::vector<std::string>& tags() const { return tags_; }
  // Layer 0..31, for cameras and physics masks.
  int layer() const { return layer_; }
  void setLayer(int layer, bool withChildren = false);

  // Activation: an inactive object, and all below it, neither updates, draws nor collides.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // Tree.
  Object* parent() const { return parent_; }
  void setParent(Object* parent, bool keepWorldPosition = false);
  const std::vector<Object*>& children() const { return children_; }
  Object* child(std::string_view name) const;     // direct child by name
  Object* find(std::string_view path) const;      // "a/b/c" below this object
  Object* findDeep(std::string_view name) const;  // first descendant of that name, depth first

  // Transform, local and world.
  Transform& local() { return local_; }
  const Transform& local() const { return local_; }
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Quat rotation() const;  // world
  void setRotation(Quat world);
  Vec3 euler() const;  // local Euler angles, degrees
  void setEuler(Vec3 degrees);
  glm::mat4 worldMatrix() const;
  Vec3 forward() const;  // world +Z of this object
  Vec3 right() const;
  Vec3 up() const;

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren(bool includeInactive = false) const;  // this object first, then depth first
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void removeComponent(Component& c);  // deferred like destroy

  // Messages: every component of this object that has the operation receives it.
  // Returns whether any did. Receivers may destroy this object meanwhile.
  bool send(std::string_view name, MessageArg arg = {});
  // The same for this object and every active descendant.
  void broadcast(std::string_view name, MessageArg arg = {});

  // Destruction, deferred to the end of the frame. Safe to call twice and from inside
  // this object's own update or message. With a delay, it happens at the end of the frame in
  // which that much scaled time has passed; cancelling the object's tweens does not stop it.
  void destroy(float delay = 0.f);

private:
  friend class Scene;
  explicit Object(Scene& scene, std::string name);
  void attach(std::unique_ptr<Component> c);
  // Calls onEnable or onDisable below this object after its activity in the hierarchy changed.
  void activityChanged(bool nowActive);
  void markDestroyed();
  glm::mat4 parentMatrix() const;
  Quat parentRotation() const;

  Scene* scene_;
  std::string name_;
  std::vector<std::string> tags_;
  int layer_ = 0;
  bool active_ = true;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Transform local_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::getInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = get<T>()) return t;
  for (Object* c : children_)
    if (T* t = c->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
  for (Object* c : children_) {
    auto more = c->getAllInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace engine
