// How the dungeon objects find one another's components on what a contact, ray or overlap
// hands them.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

// The live component of kind T, or of a kind built on it, on the object itself; none without.
template <class T>
T* componentOf(engine::Object& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
  return nullptr;
}

// The component of kind T on the object or the nearest object above it; none without.
template <class T>
T* above(engine::Object& o) {
  for (engine::Object* p = &o; p; p = p->parent())
    if (T* t = p->get<T>()) return t;
  return nullptr;
}

// The object's component of kind T, added when it has none yet.
template <class T>
T& componentOn(engine::Object& o) {
  if (T* c = o.get<T>()) return *c;
  return o.add<T>();
}

}  // namespace zmk
