// The studio pictures of models are taken in: a layer of its own far from everything, which
// only its camera sees, for the moment a picture takes.
#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/painter.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace zmk {

struct studio {
  glm::vec3 place;           // where the model stands while it is taken
  glm::vec3 lookingTowards;  // the camera's direction, of length 1
  const char* eyeName;       // the camera's object, while it lives
  int size;                  // pixels a side

  // The picture of the template at `path`, framed round its models, with a clear background;
  // null for a template that draws nothing, and nothing for an empty path or a template that
  // cannot be made. Draws outside the frame's own drawing only.
  std::optional<engine::TexturePtr> take(engine::Renderer& renderer, engine::Scene& scene,
                                         const std::string& path) const;
};

}  // namespace zmk
