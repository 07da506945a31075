// The settings side's components, as content names them.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerAccountKinds(engine::content::Kinds& kinds);

}  // namespace zmk
