/*
 * Builds the table of component kinds once, starting from the engine's own and adding those of
 * each side of the game.
 */
#include "app/launch/kinds.h"

#include "engine/content/engine_kinds.h"
#include "app/common/input.h"
#include "app/common/kinds.h"
#include "play/control/kinds.h"
#include "play/objects/kinds.h"
#include "editor/kinds.h"
#include "maker/makerKinds.h"
#include "browse/browse_kinds.h"
#include "browse/title_kinds.h"
#include "account/kinds.h"

namespace zmk {

const engine::content::Kinds& gameKinds() {
  // Filled on the first call and kept for the whole run; C++ guards the initialisation against
  // concurrent first calls.
  static const engine::content::Kinds kinds = [] {
    engine::content::Kinds k = engine::content::engineKinds();
    registerCommonKinds(k);
    registerInputKinds(k);
    registerControlKinds(k);
    registerTitleKinds(k);
    registerObjectKinds(k);
    registerBrowseKinds(k);
    registerMakerKinds(k);
    registerEditorKinds(k);
    registerAccountKinds(k);
    return k;
  }();
  return kinds;
}

}  // namespace zmk
