// The maker screens' components in the content notation.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerMakerKinds(engine::content::Kinds& kinds);

}  // namespace zmk
