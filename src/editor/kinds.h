// The editor's components, as its screens name them.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerEditorKinds(engine::content::Kinds& kinds);

}  // namespace zmk
