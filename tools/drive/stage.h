// What the driver sets up around the scene before a script runs: the templates of the game's
// content folder and of the tests' scenes, the screen metrics, the input the shared screens
// read, and the probes of the overlays.
#pragma once
#include "engine/system/app.h"

namespace drive {

void prepareScene(engine::App& app);
// The menu input context of a test scene, which has no launch to make one.
void addMenuInput(engine::App& app);

}  // namespace drive
