// The dungeon objects' components and layers, as object templates name them.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerObjectKinds(engine::content::Kinds& kinds);

}  // namespace zmk
