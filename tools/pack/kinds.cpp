#include "kinds.h"

#include "engine/content/engine_kinds.h"
#include "play/objects/kinds.h"

namespace pack {

// The engine's kinds and those the game's rooms define.
engine::content::Kinds allKinds() {
  engine::content::Kinds kinds = engine::content::engineKinds();
  zmk::registerObjectKinds(kinds);
  return kinds;
}

}  // namespace pack
