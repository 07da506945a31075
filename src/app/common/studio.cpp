/*
 * Takes a picture of a model template by placing a temporary copy on the studio's layer and
 * capturing it with a temporary camera. take makes the copy, growBounds measures it in world
 * space, and eyeFor fits an orthographic camera to that box. Both temporary objects are destroyed
 * before take returns.
 */
#include "app/common/studio.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace zmk {

void studio::growBounds(engine::Renderer& renderer, engine::Object& root, glm::vec3& lo, glm::vec3& hi, bool& any) {
  // An inactive object ends the walk here, so its children are not measured either.
  if (!root.activeSelf()) return;
  if (auto* model = root.get<engine::Model>())
    if (const engine::GpuMesh* mesh = renderer.meshOf(*model)) {
      glm::mat4 m = root.worldMatrix();
      // Each bit of corner picks min or max on one axis: 5 is binary 101, so max x, min y, max z.
      // All eight are needed because a rotation can make any of them the outermost.
      for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p{corner & 1 ? mesh->max().x : mesh->min().x, corner & 2 ? mesh->max().y : mesh->min().y,
                    corner & 4 ? mesh->max().z : mesh->min().z};
        glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.f));
        lo = glm::min(lo, w), hi = glm::max(hi, w);
        any = true;
      }
    }
  for (engine::Object* c : root.children()) growBounds(renderer, *c, lo, hi, any);
}

engine::Camera& studio::eyeFor(engine::Scene& scene, glm::vec3 lo, glm::vec3 hi) const {
  engine::Object& eye = scene.create(eyeName);
  auto& camera = eye.add<engine::Camera>();
  glm::vec3 centre = 0.5f * (lo + hi);
  // Half the diagonal is the radius of a sphere round the box, so the box fits from any direction.
  // A box 3 by 4 by 0 gives 2.5: the eye stands 10 back, the box lies between 7.5 and 12.5, and
  // the far plane is at 20. The floor of 0.05 keeps a single point from giving an empty view.
  float reach = std::max(0.05f, 0.5f * glm::length(hi - lo));
  eye.setPosition(centre - lookingTowards * (reach * 4.f));
  // The direction must have length 1 and must not run straight up or down, as the up vector would
  // then be parallel to it.
  eye.setRotation(glm::quatLookAtLH(lookingTowards, glm::vec3(0.f, 1.f, 0.f)));
  camera.orthographicSize = reach * 1.02f;
  camera.nearClip = 0.01f;
  camera.farClip = reach * 8.f;
  camera.layerMask = engine::layerBit(layer);
  camera.clearColour = engine::Color(0.f);
  camera.targetSize = {size, size};
  camera.setEnabled(false);
  return camera;
}

std::optional<engine::TexturePtr> studio::take(engine::Renderer& renderer, engine::Scene& scene,
                                               const std::string& path) const {
  if (path.empty()) return std::nullopt;
  engine::Object* model = scene.instantiate(path);
  if (!model) return std::nullopt;
  model->setPosition(place);
  model->setLayer(layer, true);
  // The box starts inside out, so the first corner measured replaces both ends.
  glm::vec3 lo(1e9f), hi(-1e9f);
  bool any = false;
  growBounds(renderer, *model, lo, hi, any);
  engine::TexturePtr texture;
  if (any) {
    engine::Camera& camera = eyeFor(scene, lo, hi);
    engine::Image picture = renderer.capture(scene, camera, true);
    if (picture.width > 0) texture = engine::uploadTexture(picture);
    camera.object().destroy();
  }
  model->destroy();
  return texture;
}

}  // namespace zmk
