#include "kinds.h"

#include "app/common/input.h"
#include "app/common/kinds.h"
#include "browse/title_kinds.h"
#include "engine/content/engine_kinds.h"
#include "play/control/kinds.h"

namespace pack {

// The engine's kinds and those of the game's rooms, each added by its room's own function.
engine::content::Kinds allKinds() {
  engine::content::Kinds kinds = engine::content::engineKinds();
  zmk::registerCommonKinds(kinds);
  zmk::registerInputKinds(kinds);
  zmk::registerTitleKinds(kinds);
  zmk::registerControlKinds(kinds);
  return kinds;
}

}  // namespace pack
