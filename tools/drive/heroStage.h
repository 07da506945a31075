// A stand for test scenes that puts the player character's model together, as a play does,
// from the body, sword and shield it names.
#pragma once
#include "engine/content/kinds.h"

namespace drive {

void registerHeroStageKinds(engine::content::Kinds& kinds);

}  // namespace drive
