/*
 * Takes pictures of characters and equipment by putting a model on a private stage and capturing
 * it into a texture. The stage's camera and light are switched off when it is made; the light is
 * on only during a capture. A model is placed and sized by the method that makes it, then handed
 * to shoot, which draws it once and destroys it. Sword and shield pictures are kept by template
 * path until the stage goes, while a body is drawn anew for each call.
 */
#include "account/heroStage.h"

#include <string>

#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "play/control/character.h"
#include "play/control/jobLibrary.h"
#include "editor/partPictures.h"

namespace zmk {
namespace {

constexpr float turned = 20.f;  // about the vertical axis: the face looks a little past the camera

}  // namespace

std::string bodyTemplate(int n) { return "players/p" + std::to_string(n) + "/player"; }

void showTexture(engine::Object& card, std::string_view path, const engine::TexturePtr& texture) {
  engine::Object* image = card.find(path);
  auto* i = image ? image->get<engine::ui::Image>() : nullptr;
  if (!i) return;
  i->source.clear();
  i->texture = texture;
  i->setColor(texture ? engine::Color(1.f) : engine::Color(0.f));
}

std::optional<bodyValues> bodyOf(engine::Scene& scene, int n) {
  std::string path = bodyTemplate(n);
  if (!scene.templates() || !scene.templates()->has(path)) return std::nullopt;
  engine::Object* model = scene.instantiate(path);
  const bodyData* found = model ? model->get<bodyData>() : nullptr;
  std::optional<bodyValues> body;
  // The values are copied out before the model is destroyed, because `found` points into that
  // model.
  if (found) body = static_cast<const bodyValues&>(*found);
  if (model) model->destroy();
  return body;
}

bool heroStage::create(engine::Scene& scene, engine::Vec3 at) {
  // An earlier stage goes first, so calling create again leaves one stage and an empty picture
  // store.
  destroy();
  engine::Object* stage = scene.instantiate(templatePath);
  if (!stage) return false;
  stage->setName("heroView");
  stage->setPosition(at);
  stage->setLayer(layer, true);
  if (engine::Object* eye = stage->child("Camera"))
    if (auto* camera = eye->get<engine::Camera>()) camera->setEnabled(false);  // it draws only when asked
  if (engine::Object* sun = stage->child("sun"))
    if (auto* light = sun->get<engine::Light>()) light->setEnabled(false);
  stage_ = stage;
  return true;
}

void heroStage::destroy() {
  if (engine::Object* s = stage_.get()) s->destroy();
  stage_ = {};
  kept_.clear();
}

engine::TexturePtr heroStage::shoot(engine::Object& model) {
  engine::Object* stage = stage_.get();
  engine::Renderer* renderer = partPictures::renderer;
  engine::Object* eye = stage ? stage->child("Camera") : nullptr;
  auto* camera = eye ? eye->get<engine::Camera>() : nullptr;
  engine::TexturePtr texture;
  engine::Object* sun = stage ? stage->child("sun") : nullptr;
  auto* light = sun ? sun->get<engine::Light>() : nullptr;
  if (renderer && camera) {
    model.setLayer(layer, true);
    if (light) light->setEnabled(true);  // a light the scene meets first, the title's, still counts
    engine::Image shot = renderer->capture(stage->scene(), *camera, true);
    if (light) light->setEnabled(false);
    // A capture without width leaves the texture null, which callers take as no picture.
    if (shot.width > 0) texture = engine::uploadTexture(shot);
  }
  // The model goes whether or not a picture came out, so a caller must not touch it after shoot.
  model.destroy();
  return texture;
}

engine::TexturePtr heroStage::picture(const bodyValues& body) {
  engine::Object* stage = stage_.get();
  engine::Object* spot = stage ? stage->child("hero") : nullptr;
  if (!spot || !partPictures::renderer) return nullptr;
  if (engine::Object* old = spot->child("player")) old->destroy();
  characterModel c = initChara(stage->scene(), body.ID, false, 0, 0, false);
  if (!c.model) return nullptr;
  c.model->setParent(spot);
  // Reset after the move under the spot, so that only the body's own height and size and the turn
  // below shape the picture.
  c.model->local() = engine::Transform{};
  c.model->local().position = {0.f, body.captureYoffset, 0.f};
  c.model->local().scale = engine::Vec3(body.captureSize);
  c.model->setEuler({0.f, turned, 0.f});
  return shoot(*c.model);
}

engine::TexturePtr heroStage::piece(const std::string& path, engine::Vec3 at, engine::Vec3 euler, float scale) {
  if (auto found = kept_.find(path); found != kept_.end()) return found->second;
  engine::Object* stage = stage_.get();
  engine::Object* spot = stage ? stage->child("hero") : nullptr;
  if (!spot || !partPictures::renderer) return nullptr;
  engine::Object* model = stage->scene().instantiate(path, spot);
  if (!model) return nullptr;
  model->local().position = at;
  model->setEuler(euler);
  model->local().scale = engine::Vec3(scale);
  engine::TexturePtr t = shoot(*model);
  // Whatever shoot gave is kept, a null too, so this path is not drawn again until destroy empties
  // the store.
  kept_.emplace(path, t);
  return t;
}

// The sword across the picture, point up and to the right; the shield's face to the camera,
// turned a little so that its rim shows.
engine::TexturePtr heroStage::swordPicture(int n) {
  // Templates count from 1 while n counts from 0: sword 0 is "equip/sword1" and sword 11 is
  // "equip/sword12".
  return piece("equip/sword" + std::to_string(n + 1), {-0.55f, -0.05f, 0.f}, {-45.f, 0.f, -40.f}, 1.3f);
}

engine::TexturePtr heroStage::shieldPicture(int n) {
  return piece("equip/shield" + std::to_string(n + 1), {0.f, 0.56f, 0.f}, {-135.f, 15.f, 0.f}, 3.2f);
}

}  // namespace zmk
