#include "app/launch/kinds.h"

#include "app/common/input.h"
#include "engine/physics/kinds.h"
#include "engine/ui/kinds.h"

namespace zmk {

const engine::content::Kinds& gameKinds() {
  static const engine::content::Kinds kinds = [] {
    engine::content::Kinds k;
    engine::registerPhysicsKinds(k);
    engine::registerUiKinds(k);
    k.component<controllerButton>("controllerButton");
    return k;
  }();
  return kinds;
}

}  // namespace zmk
