/*
 * Builds one table by passing the same Kinds through physics, render and UI registration in turn.
 */
#include "engine/content/engine_kinds.h"

#include "engine/physics/kinds.h"
#include "engine/render/kinds.h"
#include "engine/ui/kinds.h"

namespace engine::content {

Kinds engineKinds() {
  Kinds kinds;
  registerPhysicsKinds(kinds);
  registerRenderKinds(kinds);
  registerUiKinds(kinds);
  return kinds;
}

}  // namespace engine::content
