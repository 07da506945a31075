#include "account/heroStage.h"

#include <string>

#include "editor/partPictures.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "play/control/character.h"
#include "play/control/jobLibrary.h"

namespace zmk {
namespace {

constexpr float turned = 20.f;  // about the vertical axis: the face looks a little past the camera

}  // namespace

bool heroStage::create(engine::Scene& scene, engine::Vec3 at) {
  destroy();
  engine::Object* stage = scene.instantiate(templatePath);
  if (!stage) return false;
  stage->setName("heroView");
  stage->setPosition(at);
  stage->setLayer(layer, true);
  if (engine::Object* eye = stage->child("Camera"))
    if (auto* camera = eye->get<engine::Camera>()) camera->setEnabled(false);  // it draws only when asked
  stage_ = stage;
  return true;
}

void heroStage::destroy() {
  if (engine::Object* s = stage_.get()) s->destroy();
  stage_ = {};
}

engine::TexturePtr heroStage::picture(const bodyValues& body) {
  engine::Object* stage = stage_.get();
  engine::Renderer* renderer = partPictures::renderer;
  engine::Object* spot = stage ? stage->child("hero") : nullptr;
  engine::Object* eye = stage ? stage->child("Camera") : nullptr;
  auto* camera = eye ? eye->get<engine::Camera>() : nullptr;
  if (!renderer || !spot || !camera) return nullptr;
  if (engine::Object* old = spot->child("player")) old->destroy();
  engine::Scene& scene = stage->scene();
  characterModel c = initChara(scene, body.ID, false, 0, 0, false);
  if (!c.model) return nullptr;
  c.model->setParent(spot);
  c.model->local() = engine::Transform{};
  c.model->local().position = {0.f, body.captureYoffset, 0.f};
  c.model->local().scale = engine::Vec3(body.captureSize);
  c.model->setEuler({0.f, turned, 0.f});
  c.model->setLayer(layer, true);
  engine::Image shot = renderer->capture(scene, *camera, true);
  c.model->destroy();
  return shot.width > 0 ? engine::uploadTexture(shot) : nullptr;
}

engine::TexturePtr swordPicture(engine::Scene& scene, int n) {
  return partPictures::ofTemplate(scene, "equip/sword" + std::to_string(n + 1));
}

engine::TexturePtr shieldPicture(engine::Scene& scene, int n) {
  return partPictures::ofTemplate(scene, "equip/shield" + std::to_string(n + 1));
}

}  // namespace zmk
