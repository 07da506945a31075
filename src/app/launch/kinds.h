// Every component kind the game's content may name.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

const engine::content::Kinds& gameKinds();

}  // namespace zmk
