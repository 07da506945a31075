// Pictures of the equipment (swords and shields) for the menus, drawn from the same models
// the hero wears, so that a picture always matches what the hero holds.
#pragma once
#include <string>

#include "engine/render/painter.h"

namespace engine {
class Scene;
}

namespace zmk {

class itemPictures {
public:
  static constexpr int size = 128;  // pixels a side

  // The picture of the template at `path`, drawn once and kept; null without a renderer or
  // for a template that draws nothing. Draws outside the frame's own drawing only.
  static engine::TexturePtr get(engine::Scene& scene, const std::string& path);
};

}  // namespace zmk
