// The play side's components in the content notation.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {
void registerBrowseKinds(engine::content::Kinds& kinds);
}
