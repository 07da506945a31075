/*
 * Turns camera settings into matrices and pixel conversions, and runs the particle simulation.
 * Camera::view() takes a snapshot of the object's pose and the settings; screenRay() and
 * worldToScreen() both build on it, so they agree with each other for the same picture size.
 * Particles start in start(), advance through update() and step(), and are read out by collect()
 * and live(), which leave the simulation untouched.
 */
#include "engine/render/components.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"

namespace engine {

CameraView Camera::view(glm::vec2 pictureSize) const {
  CameraView v;
  Object& o = object();
  v.position = o.position();
  v.view = CameraView::lookAlong(v.position, o.forward(), o.up());
  // The shape of the viewport in pixels, not of the whole picture: half the width of 1600 by 900
  // gives 800 / 900. A zero height falls back to 1.
  float aspect = pictureSize.y > 0 && viewport.h > 0 ? pictureSize.x * viewport.w / (pictureSize.y * viewport.h) : 1.f;
  v.orthographic = projection == Projection::orthographic;
  v.projection = v.orthographic ? CameraView::orthographicProjection(orthographicSize, aspect, nearClip, farClip)
                                : CameraView::perspectiveProjection(fieldOfView, aspect, nearClip, farClip);
  v.layerMask = layerMask;
  v.depth = depth;
  v.clear = clear;
  v.clearColour = clearColour;
  v.viewport = viewport;
  v.target = target.get();
  return v;
}

Camera::Ray Camera::screenRay(glm::vec2 pixel, glm::vec2 pictureSize) const {
  CameraView v = view(pictureSize);
  glm::mat4 inverse = glm::inverse(v.projection * v.view);
  glm::vec2 local = (pixel / pictureSize - glm::vec2(viewport.x, viewport.y)) / glm::vec2(viewport.w, viewport.h);
  // Pixels count downwards and clip space upwards, so y is flipped: a quarter of the way down the
  // viewport is 0.5.
  glm::vec2 ndc(local.x * 2.f - 1.f, 1.f - local.y * 2.f);
  // Unprojecting the pixel at both ends of the depth range serves either projection; the ray
  // starts at the nearer end.
  glm::vec4 a = inverse * glm::vec4(ndc, -1.f, 1.f), b = inverse * glm::vec4(ndc, 1.f, 1.f);
  Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
  return {from, glm::normalize(to - from)};
}

Vec3 Camera::worldToScreen(Vec3 world, glm::vec2 pictureSize) const {
  CameraView v = view(pictureSize);
  glm::vec4 eye = v.view * glm::vec4(world, 1.f);
  glm::vec4 clip = v.projection * eye;
  glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.f ? clip.w : 1.f);
  glm::vec2 local((ndc.x + 1.f) * 0.5f, (1.f - ndc.y) * 0.5f);
  glm::vec2 p = (local * glm::vec2(viewport.w, viewport.h) + glm::vec2(viewport.x, viewport.y)) * pictureSize;
  // View space looks along -Z, so the negated value is positive in front of the camera. Points
  // behind still get pixel coordinates, so check z before using them.
  return {p, -eye.z};
}

void Particles::play() {
  emitting_ = true;
  emittedFor_ = 0.f;
  owed_ = 0.f;
}

void Particles::stop() { emitting_ = false; }

// `nextId_` keeps counting, so later particles do not take over the ids of removed ones.
void Particles::clear() {
  emitting_ = false;
  particles_.clear();
}

void Particles::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void Particles::start() {
  if (playOnStart) play();
  // The burst does not depend on `playOnStart`.
  emit(burstOnStart);
}

void Particles::update() { step(scene().time().delta); }

void Particles::spawn() {
  // At the limit the request is dropped, not postponed.
  if (particles_.size() >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // A direction inside the cone about the object's up.
  float angle = glm::radians(spread) * std::sqrt(unit(random_)), turn = 6.2831853f * unit(random_);
  // Angle 0 is straight along +Y. The square root in the angle keeps directions from crowding
  // around the axis.
  Vec3 local(std::sin(angle) * std::cos(turn), std::cos(angle), std::sin(angle) * std::sin(turn));
  Vec3 direction = object().rotation() * local;
  float v = std::max(0.f, speed + (unit(random_) * 2.f - 1.f) * speedSpread);
  // The lower bound keeps `life` above zero, which collect() divides by.
  float life = std::max(0.05f, lifetime + (unit(random_) * 2.f - 1.f) * lifetimeSpread);
  particles_.push_back({object().position(), direction * v, 0.f, life, nextId_++});
}

void Particles::step(float seconds) {
  if (seconds <= 0.f) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  float span = seconds;
  if (duration > 0.f) {
    // Only the part of the step within `duration` emits: with 0.1 s left, a 0.25 s step at rate 20
    // owes 2 particles, not 5.
    span = std::min(seconds, duration - emittedFor_);
    emittedFor_ += seconds;
    if (emittedFor_ >= duration) emitting_ = false;
  }
  owed_ += std::max(span, 0.f) * rate;
  // The fraction carries over between steps. At rate 20 and 0.016 s a step, 0.32 is owed each
  // time, so the fourth step spawns one and keeps 0.28.
  for (; owed_ >= 1.f; owed_ -= 1.f) spawn();
}

void Particles::collect(std::vector<ParticleItem>& out) const {
  int layer = object().layer();
  for (const Particle& p : particles_) {
    float t = glm::clamp(p.age / p.life, 0.f, 1.f);
    out.push_back({p.position, glm::mix(startSize, endSize, t), glm::mix(startColour, endColour, t), layer});
  }
}

void Particles::live(std::vector<Vec3>& positions, std::vector<uint32_t>& ids) const {
  for (const Particle& p : particles_) {
    positions.push_back(p.position);
    ids.push_back(p.id);
  }
}

}  // namespace engine
