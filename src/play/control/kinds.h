// The play controller's and the player character's components in the content notation.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerControlKinds(engine::content::Kinds& kinds);

}  // namespace zmk
