#include "browse/itemPictures.h"

#include <algorithm>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "editor/partPictures.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {

// The studio: a layer of its own far from everything, seen only by its camera for the
// moment a picture takes.
constexpr int studioLayer = 30;
const engine::Vec3 studioPlace{0.f, -900.f, 0.f};
// From the front, a little from above and from the side, so that a blade shows its edge.
const glm::vec3 lookingTowards = glm::normalize(glm::vec3(-0.35f, -0.45f, -1.f));

std::map<std::string, engine::TexturePtr>& cache() {
  static std::map<std::string, engine::TexturePtr> pictures;
  return pictures;
}

bool boundsOf(engine::Renderer& renderer, engine::Object& root, glm::vec3& lo, glm::vec3& hi) {
  bool any = false;
  lo = glm::vec3(1e9f), hi = glm::vec3(-1e9f);
  auto visit = [&](auto& self, engine::Object& o) -> void {
    if (!o.activeSelf()) return;
    if (auto* model = o.get<engine::Model>())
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
    for (engine::Object* c : o.children()) self(self, *c);
  };
  visit(visit, root);
  return any;
}

}  // namespace

engine::TexturePtr itemPictures::get(engine::Scene& scene, const std::string& path) {
  if (auto found = cache().find(path); found != cache().end()) return found->second;
  // The launch hands the one renderer to the editor's pictures; these use the same.
  engine::Renderer* renderer = partPictures::renderer;
  if (!renderer || path.empty()) return nullptr;
  engine::Object* model = scene.instantiate(path);
  if (!model) return nullptr;
  model->setPosition(studioPlace);
  model->setLayer(studioLayer, true);
  engine::TexturePtr texture;
  glm::vec3 lo, hi;
  if (boundsOf(*renderer, *model, lo, hi)) {
    engine::Object& eye = scene.create("itemStudio");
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
    engine::Image picture = renderer->capture(scene, camera, true);
    if (picture.width > 0) texture = engine::uploadTexture(picture);
    eye.destroy();
  }
  model->destroy();
  cache().emplace(path, texture);
  return texture;
}

}  // namespace zmk
