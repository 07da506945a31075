// The account screens' components in the content notation: the bank and the presents window.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerAccountKinds(engine::content::Kinds& kinds);

}  // namespace zmk
