// The title's components, as content names them.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerTitleKinds(engine::content::Kinds& kinds);

}  // namespace zmk
