// The game's probes: screen, gold and text.PATH.
#pragma once

namespace engine {
class Scene;
}

namespace drive {

void addProbes(engine::Scene& scene);

}  // namespace drive
