#include "kinds.h"

namespace pack {

// Each room that defines kinds registers them here with its own function, such as
// registerPhysicsKinds(kinds).
engine::content::Kinds allKinds() {
  engine::content::Kinds kinds;
  return kinds;
}

}  // namespace pack
