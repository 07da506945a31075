#include "kinds.h"

#include "engine/content/engine_kinds.h"

namespace pack {

// The engine's kinds; the game's rooms add theirs here once they define any.
engine::content::Kinds allKinds() { return engine::content::engineKinds(); }

}  // namespace pack
