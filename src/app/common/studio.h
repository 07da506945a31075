// The studio pictures of models are taken in: a layer of its own far from everything, which
// only its camera sees, for the moment a picture takes.
#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/painter.h"

namespace engine {
class Camera;
class Object;
class Renderer;
class Scene;
}  // namespace engine

namespace zmk {

struct studio {
  static constexpr int layer = 30;  // the studio's own layer, seen by its camera only

  glm::vec3 place;           // where the model stands while it is taken
  glm::vec3 lookingTowards;  // the camera's direction, of length 1
  const char* eyeName;       // the camera's object, while it lives
  int size;                  // pixels a side

  // The picture of the template at `path`, framed round its models, with a clear background;
  // null for a template that draws nothing, and nothing for an empty path or a template that
  // cannot be made. Draws outside the frame's own drawing only.
  std::optional<engine::TexturePtr> take(engine::Renderer& renderer, engine::Scene& scene,
                                         const std::string& path) const;

  // A camera named `eyeName`, switched off until a capture asks for it, that looks along
  // `lookingTowards` at the box lo..hi and frames it whole in a picture `size` pixels a side.
  engine::Camera& eyeFor(engine::Scene& scene, glm::vec3 lo, glm::vec3 hi) const;

  // Widens lo..hi by the world box of every active model below `root`; `any` becomes true
  // once one is found.
  static void growBounds(engine::Renderer& renderer, engine::Object& root, glm::vec3& lo, glm::vec3& hi, bool& any);
};

}  // namespace zmk
