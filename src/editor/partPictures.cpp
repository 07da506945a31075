#include "editor/partPictures.h"

#include <algorithm>
#include <map>

#include <glm/gtc/quaternion.hpp>
#include "data/catalogue.h"

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "play/field/terrain.h"

namespace zmk {
namespace {

// The studio: a layer of its own far below the board, which only its camera sees, for the
// moment a picture takes.
constexpr int studioLayer = 30;
const engine::Vec3 studioPlace{0.f, -400.f, 0.f};
// From the front and above, as a player looks at the board.
const glm::vec3 lookingTowards = glm::normalize(glm::vec3(-0.45f, -0.75f, -1.f));

const mapparts& catalogue() {
  static const mapparts parts;
  return parts;
}

std::map<std::pair<int, int>, engine::TexturePtr>& cache() {
  static std::map<std::pair<int, int>, engine::TexturePtr> pictures;
  return pictures;
}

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

engine::TexturePtr draw(engine::Scene& scene, const std::string& path) {
  engine::Renderer* renderer = partPictures::renderer;
  if (!renderer || path.empty()) return nullptr;
  engine::Object* model = scene.instantiate(path);
  if (!model) return nullptr;
  model->setPosition(studioPlace);
  model->setLayer(studioLayer, true);
  glm::vec3 lo, hi;
  engine::TexturePtr texture;
  if (boundsOf(*renderer, *model, lo, hi)) {
    engine::Object& eye = scene.create("partStudio");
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
    camera.targetSize = {partPictures::size, partPictures::size};
    camera.setEnabled(false);
    engine::Image picture = renderer->capture(scene, camera, true);
    if (picture.width > 0) texture = engine::uploadTexture(picture);
    eye.destroy();
  }
  model->destroy();
  return texture;
}

}  // namespace

std::string partPictures::templateOf(int id, int colour) {
  const parts* p = catalogue().getPartsByID(id);
  if (!p) return {};
  if (p->mode != 0) return p->getEventResouce(colour);
  const std::vector<mapTable>& table = terrainTable();
  int row = p->originalID - 1;
  if (row < 0 || row >= static_cast<int>(table.size()) || table[static_cast<size_t>(row)].chip.empty()) return {};
  return "mapchips/m" + std::to_string(table[static_cast<size_t>(row)].chip.front());
}

engine::TexturePtr partPictures::get(engine::Scene& scene, int id, int colour) {
  auto key = std::make_pair(id, colour);
  auto found = cache().find(key);
  if (found != cache().end()) return found->second;
  engine::TexturePtr t = draw(scene, templateOf(id, colour));
  if (renderer) cache().emplace(key, t);
  return t;
}

void partPictures::show(engine::Object* image, engine::Scene& scene, int id, int colour) {
  if (!image) return;
  if (auto* i = image->get<engine::ui::Image>()) {
    i->source.clear();
    i->texture = get(scene, id, colour);
    i->setColor(i->texture ? engine::Color(1.f) : engine::Color(0.f));
  }
}

}  // namespace zmk
