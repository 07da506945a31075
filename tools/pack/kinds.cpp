#include "kinds.h"

#include "app/launch/kinds.h"

namespace pack {

// The engine's kinds and those of the game's rooms: the game's own table.
engine::content::Kinds allKinds() { return zmk::gameKinds(); }

}  // namespace pack
