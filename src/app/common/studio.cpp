#include "app/common/studio.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {

constexpr int studioLayer = 30;

// The box round every model below `root`, in world space; false when there is none.
bool boundsOf(engine::Renderer& renderer, engine::Object& root, glm::vec3& lo, glm::vec3& hi) {
  bool any = false;
  lo = glm::vec3(1e9f), hi = glm::vec3(-1e9f);
  auto visit = [&](auto& self, engine::Object& o) -> void {
    if (!o.activeSelf()) return;
    if (auto* model = o.get<engine::Model>()) {
      if (const engine::GpuMesh* mesh = renderer.meshOf(*model)) {
        glm::mat4 m = o.worldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
          glm::vec3 p{corner & 1 ? mesh->max().x : mesh->min().x, corner & 2 ? mesh->max().y : mesh->min().y,
                      corner & 4 ? mesh->max().z : mesh->min().z};
          glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.f));
          lo = glm::min(lo, w), hi = glm::max(hi, w);
          any = true;
        }
      }
    }
    for (engine::Object* c : o.children()) self(self, *c);
  };
  visit(visit, root);
  return any;
}

}  // namespace

std::optional<engine::TexturePtr> studio::take(engine::Renderer& renderer, engine::Scene& scene,
                                               const std::string& path) const {
  if (path.empty()) return std::nullopt;
  engine::Object* model = scene.instantiate(path);
  if (!model) return std::nullopt;
  model->setPosition(place);
  model->setLayer(studioLayer, true);
  glm::vec3 lo, hi;
  engine::TexturePtr texture;
  if (boundsOf(renderer, *model, lo, hi)) {
    engine::Object& eye = scene.create(eyeName);
    auto& camera = eye.add<engine::Camera>();
    glm::vec3 centre = 0.5f * (lo + hi);
    float reach = std::max(0.05f, 0.5f * glm::length(hi - lo));
    eye.setPosition(centre - lookingTowards * (reach * 4.f));
    eye.setRotation(glm::quatLookAtLH(lookingTowards, glm::vec3(0.f, 1.f, 0.f)));
    camera.orthographicSize = reach * 1.02f;
    camera.nearClip = 0.01f;
    camera.farClip = reach * 8.f;
    camera.layerMask = engine::layerBit(studioLayer);
    camera.clearColour = engine::Color(0.f);
    camera.targetSize = {size, size};
    camera.setEnabled(false);
    engine::Image picture = renderer.capture(scene, camera, true);
    if (picture.width > 0) texture = engine::uploadTexture(picture);
    eye.destroy();
  }
  model->destroy();
  return texture;
}

}  // namespace zmk
