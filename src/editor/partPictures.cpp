/*
 * Turns a part's id and colour into a picture. The id and colour first become a template path, the
 * shared studio then takes that template's picture, and the texture is kept in a map under the
 * pair of numbers. show() relies on get(), and get() goes on to templateOf() and draw() only for a
 * pair it has not kept yet. The renderer has to be set before pictures can come out.
 */
#include "editor/partPictures.h"

#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "data/catalogue.h"
#include "app/common/studio.h"
#include "play/field/terrain.h"

namespace zmk {
namespace {

// Far below the board, and from the front and above, as a player looks at the board: from
// the near side, where the creatures turn their faces.
const studio partStudio{
    {0.f, -400.f, 0.f}, glm::normalize(glm::vec3(-0.45f, -0.75f, 1.f)), "partStudio", partPictures::size};

const mapparts& catalogue() {
  static const mapparts parts;
  return parts;
}

std::map<std::pair<int, int>, engine::TexturePtr>& cache() {
  static std::map<std::pair<int, int>, engine::TexturePtr> pictures;
  return pictures;
}

engine::TexturePtr draw(engine::Scene& scene, const std::string& path) {
  engine::Renderer* renderer = partPictures::renderer;
  if (!renderer) return nullptr;
  return partStudio.take(*renderer, scene, path).value_or(nullptr);
}

}  // namespace

engine::Object& partPictures::addBoardLight(engine::Scene& scene, engine::Object* parent) {
  engine::Object& sun = scene.create("sun", parent);
  sun.local().rotation = glm::quat(glm::radians(engine::Vec3(50.f, -40.f, 0.f)));
  auto& light = sun.add<engine::Light>();
  light.colour = {1.f, 0.95f, 0.86f, 1.f};
  light.intensity = 0.85f;
  light.sky = {0.81f, 0.91f, 1.f, 1.f};
  light.ground = {0.66f, 0.77f, 0.54f, 1.f};
  return sun;
}

std::string partPictures::templateOf(int id, int colour) {
  const parts* p = catalogue().getPartsByID(id);
  if (!p) return {};
  if (p->mode != partMode::terrain) return p->getEventResouce(colour);
  const std::vector<mapTable>& table = terrainTable();
  // originalID counts from one, so 1 reads row 0, while 0 gives -1 and is refused. A row whose
  // first chip is 7 yields "mapchips/m7".
  int row = p->originalID - 1;
  if (row < 0 || row >= static_cast<int>(table.size()) || table[static_cast<size_t>(row)].chip.empty()) return {};
  return "mapchips/m" + std::to_string(table[static_cast<size_t>(row)].chip.front());
}

engine::TexturePtr partPictures::get(engine::Scene& scene, int id, int colour) {
  auto key = std::make_pair(id, colour);
  auto found = cache().find(key);
  if (found != cache().end()) return found->second;
  engine::TexturePtr t = draw(scene, templateOf(id, colour));
  // A null picture is kept too, so a template that draws nothing is not tried again. Without a
  // renderer nothing is stored, and the part can still be drawn once one is set.
  if (renderer) cache().emplace(key, t);
  return t;
}

void partPictures::show(engine::Object* image, engine::Scene& scene, int id, int colour) {
  if (!image) return;
  if (auto* i = image->get<engine::ui::Image>()) {
    i->source.clear();
    i->texture = get(scene, id, colour);
    // The colour is set on both paths because an element may be shown again: white undoes the zero
    // that an earlier empty picture left.
    i->setColor(i->texture ? engine::Color(1.f) : engine::Color(0.f));
  }
}

}  // namespace zmk
