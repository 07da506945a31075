/*
 * Moves the play cameras and the light each frame. The view-changing methods mostly store goals,
 * such as toOrtho, toY, toPos and toRot, and the update methods ease the lens and pose towards
 * them; initialize, init and setViewmode jump there at once. The modes are shared through the GM
 * flags: the main camera stands still while GM::viewMode3D is set, and the third-person one enters
 * its top view under that flag alone. The stick's look-ahead passes from camera::update through
 * offseXZ to cameraTarget::update.
 */
#include "play/control/camera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/system/preferences.h"
#include "app/global/gm.h"
#include "app/common/services.h"
#include "play/control/player.h"
#include "play/control/playerHost.h"

namespace zmk {
namespace {

constexpr float targetFollow = 0.2f, lookAhead = 10.f;
constexpr float birdSizePortrait = 30.f, birdSizeLandscapeLess = 4.f;

}  // namespace

// --- the target

engine::Vec3 cameraTarget::playerAt() const {
  engine::Object* p = player.get();
  return p ? p->position() : engine::Vec3(0.f);
}

void cameraTarget::initPosition() {
  offseXZ = engine::Vec3(0.f);
  object().setPosition(playerAt() + engine::Vec3(-0.5f, 0.f, 1.f));
}

void cameraTarget::setPosition() { object().setPosition(playerAt() + engine::Vec3(offsetX, 0.f, 1.f)); }

void cameraTarget::update() {
  if (!player.get()) player = scene().find("playerController");
  toPosition = playerAt() + offseXZ + engine::Vec3(offsetX, 0.f, 1.f);
  engine::Vec3 at = object().position();
  // The share is per frame and not scaled by frame time: 10 units away becomes 8, then 6.4.
  object().setPosition(at + (toPosition - at) * targetFollow);
}

// --- the main camera

engine::Camera* camera::lens() const { return object().get<engine::Camera>(); }

float camera::projectionSize() const {
  engine::Camera* c = lens();
  return c ? c->orthographicSize : toOrtho;
}

void camera::setProjectionSize(float s) {
  if (engine::Camera* c = lens()) c->orthographicSize = s;
}

void camera::awake() {
  if (!preferences) preferences = services::preferences;
  if (!target)
    if (engine::Object* o = scene().find("cameraTarget")) target = o->get<cameraTarget>();
}

void camera::setOrth() {
  if (GM::viewMode3D) return;
  // With Landscape at 1 the second layout gives 10 - 4 = 6, with 0 it gives 10.
  const float size = GM::viewRotMode ? GM::OrthographicSize - 3.f * static_cast<float>(GM::Landscape)
                                     : 10.f - 4.f * static_cast<float>(GM::Landscape);
  // The layout's size; the lens reaches it in the frames that follow, or at once through
  // setViewmode and initialize.
  toOrtho = OrthographicSize = size;
  Y1 = 28;
  Y2 = 42;
}

void camera::setParam() {
  if (GM::viewMode3D) return;
  // ty is set along with toY, so once a timed move is over and no longer writes ty, the new height
  // applies at once.
  ty = toY = static_cast<float>(GM::viewRotMode ? Y1 : Y2);
  setOrth();
}

void camera::setViewmode() {
  if (GM::viewMode3D) return;
  setParam();
  setProjectionSize(OrthographicSize);
}

void camera::lookAtTarget() {
  engine::Object& o = object();
  engine::Object* t = o.parent();
  engine::Vec3 aim = t ? t->position() : engine::Vec3(0.f);
  engine::Vec3 way = aim - o.position();
  // A zero-length vector cannot be normalized, so a camera sitting on its parent keeps its
  // rotation.
  if (glm::length(way) > 1e-4f) o.setRotation(glm::quatLookAtLH(glm::normalize(way), engine::Vec3(0.f, 1.f, 0.f)));
}

void camera::initialize() {
  if (GM::viewMode3D) return;
  setViewmode();
  shakeDuration = 0.f;
  shake = false;
  shakeTrans = engine::Vec3(0.f);
  if (engine::Camera* c = lens()) c->projection = engine::Camera::Projection::orthographic;
  setOrth();
  // 1.1 is past the one-second limit in update, so a timed move still under way is dropped.
  elapsedTime = 1.1f;
  // The target moves first because the camera hangs under it and is then aimed at it.
  if (target) target->initPosition();
  object().local().position = {cx, ty, distanceBehind};
  lookAtTarget();
  setProjectionSize(toOrtho);
}

void camera::shakeStart(float seconds) {
  // A shake already running is neither restarted nor lengthened.
  if (GM::viewMode3D || GM::viewMode || shake) return;
  shakeDuration = seconds;
  shake = true;
}

void camera::changeViewOn() {
  if (GM::viewMode || GM::viewMode3D) return;
  if (playerRef && (playerRef->nowMoving || playerRef->attack)) return;
  timemode = true;
  GM::viewMode = true;
  toOrtho = birdSizePortrait - birdSizeLandscapeLess * static_cast<float>(GM::Landscape);
  toY = birdHeight;
  // Starting from the present height lets a half-finished change turn round without a jump.
  stY = object().local().position.y;
  elapsedTime = 0.f;
}

void camera::changeViewOff() {
  if (!GM::viewMode) return;
  timemode = true;
  stY = object().local().position.y;
  elapsedTime = 0.f;
  GM::viewMode = false;
  setParam();
}

void camera::saveViewRot() {
  // The flag flips first because setViewmode and the saved value both read it.
  GM::viewRotMode = !GM::viewRotMode;
  setViewmode();
  if (playerRef) playerRef->viewModeChange();
  if (preferences) preferences->setInt("viewRotMode", GM::viewRotMode ? 1 : 0);
}

void camera::checkViewRot() {
  saveViewRot();
  GM::viewMode = false;
}

void camera::change3D() {
  GM::viewMode3D = !GM::viewMode3D;
  if (playerRef) playerRef->change3Dcam();
}

void camera::update() {
  if (!GC || !GC->nowPlaying() || GM::viewMode3D) return;
  const float dt = scene().time().delta;
  if (shakeDuration > 0.f) {
    // A random point inside the unit sphere.
    engine::Vec3 p;
    // Points of the surrounding cube are drawn again until one falls inside the sphere, which
    // keeps the directions evenly spread.
    do {
      p = {scene().random().range(-1.f, 1.f), scene().random().range(-1.f, 1.f), scene().random().range(-1.f, 1.f)};
    } while (glm::dot(p, p) > 1.f);
    shakeTrans = p * shakeAmount;
    shakeDuration -= dt * decreaseFactor;
    if (shakeDuration <= 0.f) {
      shakeDuration = 0.f;
      shakeTrans = engine::Vec3(0.f);
      shake = false;
    }
  }
  const float y = object().local().position.y;
  if (!timemode) {
    ty = y + (toY - y) * follow;
  } else if (elapsedTime <= 1.f) {
    elapsedTime += dt;
    // Smoothstep over changeSeconds: after 0.15 s t is 0.5 and rate 0.5, so a rise from 28 to 60
    // stands at 44. From 0.3 s on t stays 1 until the branch ends.
    t = std::min(1.f, elapsedTime / changeSeconds);
    rate = t * t * (3.f - 2.f * t);
    ty = toY * rate + stY * (1.f - rate);
  }
  object().local().position = engine::Vec3(cx, ty, distanceBehind) + shakeTrans;
  lookAtTarget();
  const float size = projectionSize();
  setProjectionSize(size + (toOrtho - size) * follow);
  if (target && input)
    target->offseXZ = {input->axis("RHORIZON") * lookAhead, 0.f, -input->axis("RVIRTICAL") * lookAhead};
}

bool camera::receive(std::string_view name, const engine::MessageArg&) {
  if (name == "setOrth") {
    setOrth();
    return true;
  }
  return false;
}

// --- the third-person camera

void cameraTP::apply() {
  object().local().position = nowPos;
  object().setEuler({nowRot, 0.f, 0.f});
}

void cameraTP::init() {
  nowPos = toPos = originalPos;
  nowRot = toRot = originalRot;
  apply();
}

void cameraTP::update() {
  if (!GC || !GC->nowPlaying()) return;
  nowPos += (toPos - nowPos) * camera::follow;
  nowRot += (toRot - nowRot) * camera::follow;
  apply();
}

void cameraTP::changeViewOn() {
  // The check is here and not in the overload, so a caller with its own p can move the goal while
  // the view is on.
  if (!GM::viewMode) changeViewOn(1.f);
}

void cameraTP::changeViewOn(float p) {
  if (!GM::viewMode3D) return;
  if (playerRef && (playerRef->nowMoving || playerRef->attack)) return;
  GM::viewMode = true;
  // p blends the two poses: 0.5 gives height 2.66 + 8.34 * 0.5 = 6.83 and, below, a tilt of 27.45.
  toPos = originalPos + (topPos - originalPos) * p;
  toRot = originalRot + (topRot - originalRot) * p;
}

void cameraTP::changeViewOff() {
  if (!GM::viewMode) return;
  GM::viewMode = false;
  toPos = originalPos;
  toRot = originalRot;
}

// --- the light

void playerLight::lateUpdate() {
  engine::Object* p = Player.get();
  if (!p) return;
  object().local().position = {p->local().position.x + x, 8.f, p->local().position.z + z};
}

}  // namespace zmk
