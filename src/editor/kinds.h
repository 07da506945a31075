// The editor's components as content names them.
#pragma once
#include "engine/content/kinds.h"

namespace zmk {

void registerEditorKinds(engine::content::Kinds& kinds);

}  // namespace zmk
