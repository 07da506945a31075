/*
 * Animates the scene by computing every pose afresh from one running clock, so no drift builds up
 * in the objects, and blends the camera between a narrow and a wide setting. Parts are looked up
 * by path on each call, and one that is not found is skipped.
 */
#include "browse/title_diorama.h"

#include <algorithm>
#include <cmath>

#include "engine/render/components.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {

constexpr float wideFov = 34.f, narrowFov = 62.f;
constexpr float landscapeShift = -3.2f, cameraHeight = 7.2f, cameraDistance = 17.f;
constexpr float wideShape = 16.f / 9.f, narrowShape = 9.f / 16.f;

void place(engine::Object* o, engine::Vec3 at, float yaw = 0.f) {
  if (!o) return;
  o->local().position = at;
  o->setEuler({0.f, yaw, 0.f});
}

}  // namespace

void titleDiorama::fit(float widthOverHeight) {
  engine::Object* camera = object().find("camera");
  auto* c = camera ? camera->get<engine::Camera>() : nullptr;
  if (!c) return;
  // 0 at 9:16 or narrower, 1 at 16:9 or wider. A square screen gives about 0.36: a field of view
  // near 52 and a shift of about -1.15.
  float t = std::clamp((widthOverHeight - narrowShape) / (wideShape - narrowShape), 0.f, 1.f);
  c->fieldOfView = narrowFov + (wideFov - narrowFov) * t;
  // On a wide screen the menu takes the right, so the island moves left.
  camera->local().position = {t * landscapeShift, cameraHeight, cameraDistance};
}

void titleDiorama::update() {
  // Each call counts as a sixtieth of a second, whatever time really passed.
  time_ += 1.f / 60.f;
  float t = time_;
  engine::Object& o = object();
  place(o.find("world/hero"), {-0.2f, std::abs(std::sin(t * 2.2f)) * 0.12f, 1.8f}, 14.f + std::sin(t * 0.7f) * 25.f);
  float hop = std::max(0.f, std::sin(t * 3.1f));
  if (engine::Object* slime = o.find("world/slime")) {
    slime->local().position = {1.3f, hop * 0.45f, 2.5f};
    slime->local().scale = engine::Vec3(1.2f + (1.f - hop) * 0.08f, 1.2f - (1.f - hop) * 0.1f + hop * 0.06f, 1.2f);
  }
  for (const char* torch : {"world/torchL/flame", "world/torchR/flame"})
    if (engine::Object* flame = o.find(torch)) {
      // Character 11 of the path is the L or R, which sets the two flames out of step; a renamed
      // path must keep it there.
      float f = 1.f + 0.12f * std::sin(t * 13.f + (torch[11] == 'L' ? 0.f : 1.7f)) + 0.06f * std::sin(t * 29.f);
      flame->local().scale = {2.f - f, f, 2.f - f};
    }
  if (engine::Object* coin = o.find("world/chest/coin"))
    place(coin, {0.f, 1.35f + std::sin(t * 2.f) * 0.1f, 0.f}, t * 120.f);
  if (engine::Object* cloud = o.find("world/cloud0")) cloud->local().position.x = -7.f + std::sin(t * 0.15f) * 1.5f;
  if (engine::Object* cloud = o.find("world/cloud1"))
    cloud->local().position.x = 7.5f + std::sin(t * 0.12f + 2.f) * 1.2f;
}

}  // namespace zmk
