// Every room's component kinds, for the commands that read the content notation.
#pragma once
#include "engine/content/kinds.h"

namespace pack {

engine::content::Kinds allKinds();

}  // namespace pack
