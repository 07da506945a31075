// The title's 3D scene: keeps its little world moving (the hero breathes and looks about, the
// slime hops, the flames flicker, the coin over the chest spins, the clouds drift) and fits
// the camera to the screen's shape.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

class titleDiorama : public engine::Component {
public:
  // Narrow screens see the island from further away, so that it fits across.
  void fit(float widthOverHeight);
  void update() override;

private:
  float time_ = 0.f;
};

}  // namespace zmk
