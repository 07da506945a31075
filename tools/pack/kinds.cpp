#include "kinds.h"

#include "app/common/kinds.h"
#include "engine/physics/kinds.h"
#include "engine/ui/kinds.h"

namespace pack {

// Each room that defines kinds registers them here with its own function, such as
// registerPhysicsKinds(kinds).
engine::content::Kinds allKinds() {
  engine::content::Kinds kinds;
  engine::registerPhysicsKinds(kinds);
  engine::registerUiKinds(kinds);
  zmk::registerCommonKinds(kinds);
  return kinds;
}

}  // namespace pack
