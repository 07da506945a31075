// The shared screens' components in the content notation.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerCommonKinds(engine::content::Kinds& kinds);

}  // namespace zmk
