#include "kinds.h"

#include "browse/title_kinds.h"
#include "engine/content/engine_kinds.h"

namespace pack {

// The engine's kinds; the game's rooms add theirs here once they define any.
engine::content::Kinds allKinds() {
  engine::content::Kinds kinds = engine::content::engineKinds();
  zmk::registerTitleKinds(kinds);
  return kinds;
}

}  // namespace pack
