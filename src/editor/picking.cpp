// Turning touch 0 into a map cell: a ray from the editor's camera through the touch, against
// the pick plane under the map or against the edit scene's objects of one layer.
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/services.h"
#include "play/objects/codes.h"
#include "editor/editMapController.h"

namespace zmk {
namespace {

constexpr float rayLength = 10000.f;

// The centre of the cell a point of the edit scene lies in, setting the cell. Cells past
// the map's edges get their own numbers; column and row 0 reach half a cell further out,
// as the truncation toward zero gives.
engine::Vec3 snap(engine::Vec3 p, int& px, int& py) {
  float sx = std::trunc((p.x + 0.8f) / editMapController::cellSize) * editMapController::cellSize;
  px = static_cast<int>(std::trunc((sx + 0.08f) / editMapController::cellSize));
  float sz = std::trunc((p.z - 0.8f) / editMapController::cellSize) * editMapController::cellSize;
  py = -static_cast<int>(std::trunc((sz - 0.08f) / editMapController::cellSize));
  return {sx, p.y, sz};
}

}  // namespace

glm::vec2 editMapController::pictureSize() {
  return GM::Landscape == 1 ? glm::vec2(GM::screenLong, GM::screenShort) : glm::vec2(GM::screenShort, GM::screenLong);
}

std::optional<engine::Camera::Ray> editMapController::touchRay() const {
  engine::Camera* camera = mapCamera.get();
  if (!camera || !services::input || services::input->touches().empty()) return std::nullopt;
  return camera->screenRay(services::input->touches().front().position, pictureSize());
}

engine::Vec3 editMapController::toEditScene(engine::Vec3 world) const {
  engine::Object* root = mapEdit.get();
  return root ? engine::Vec3(glm::inverse(root->worldMatrix()) * glm::vec4(world, 1.f)) : world;
}

engine::Vec3 editMapController::checkGrid() {
  auto ray = touchRay();
  if (!ray) return {miss, miss, miss};
  auto hit = scene().physics().raycast(ray->origin, ray->direction, rayLength, engine::layerBit(layer::editPlane));
  if (!hit) return {miss, miss, miss};
  return snap(toEditScene(hit->point), px, py);
}

engine::Vec3 editMapController::checkObj(std::string_view layername) {
  int bit = layername == "eventLayer" ? layer::editEvent : layer::editMap;
  auto ray = touchRay();
  auto hit =
      ray ? scene().physics().raycast(ray->origin, ray->direction, rayLength, engine::layerBit(bit)) : std::nullopt;
  if (!hit || !hit->object) {
    checkObjTrue = false;
    return {miss, miss, miss};
  }
  const auto& touch = services::input->touches().front().position;
  lastErasePoint = {touch.x, touch.y, 0.f};
  engine::Object* o = hit->object;
  if (o->name() == "wall" && o->parent()) o = o->parent();
  checkObjTrue = true;
  return snap(o->local().position, px, py);
}

}  // namespace zmk
