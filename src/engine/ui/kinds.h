// The UI's elements in the content notation, so that screens are content files.
#pragma once
#include "engine/content/kinds.h"

namespace engine {

// <canvas>, <rect>, <image>, <panel>, <text>, <button>, <toggle>, <slider>, <dropdown>,
// <scroll>, <grid>, <mask>, <group> and <field>.
void registerUiKinds(content::Kinds& kinds);

}  // namespace engine
