// The content notation's elements for colliders and animators.
#pragma once
#include "engine/content/kinds.h"

namespace engine {

// <collider shape="box" size="1 1 1" center="0 0 0" radius="0.5" swept="false" enabled="true"/>
// <pose when="open" target="door" move="0 0 0" rotate="0 0 0" scale="1 1 1" time="0.2" ease="inOutQuad"/>
//   poses the object it stands in (or the object at the path below it); the object gets an
//   animator if it has none.
// <animator speed="1"><state name="burst" length="0.5" loop="false"/></animator>
void registerPhysicsKinds(content::Kinds& kinds);

}  // namespace engine
