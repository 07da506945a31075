// Every component kind the engine's rooms define, in one table the game extends with its own.
#pragma once
#include "engine/content/kinds.h"

namespace engine::content {

Kinds engineKinds();

}  // namespace engine::content
