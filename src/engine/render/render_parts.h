// What the renderer's setup and its drawing passes share: the vertex of lines and particles,
// bounding spheres, the view frustum, and the programs and buffers the renderer owns.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace engine::renderParts {

// The vertex of lines and particles.
struct FlatVertex {
  glm::vec3 position;
  glm::u8vec4 colour;
  glm::vec2 disc;
};

// FNV-1a over raw bytes, eight at a time: the signatures that tell whether a picture, or the
// shadow map, would come out as the one drawn before. Each step is a bijection of the hash,
// so two inputs of one length that differ in one word never hash alike.
inline void hashMix(uint64_t& h, const void* data, size_t size) {
  auto* p = static_cast<const uint8_t*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}
template <class T>
void hashMix(uint64_t& h, const T& value) {
  hashMix(h, &value, sizeof value);
}

inline glm::u8vec4 bytes(Color c) { return glm::u8vec4(glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

// What the lit program reads for each model it draws, from the instance stream.
struct ModelInstance {
  glm::mat4 world;
  glm::mat3 normal;
  glm::vec4 tint;
  float emission;
};

struct Sphere {
  glm::vec3 centre;
  float radius;
};

inline Sphere bounds(const DrawItem& item) {
  glm::vec3 c = glm::vec3(item.world * glm::vec4(item.mesh->centre(), 1.f));
  float scale = std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                          glm::length(glm::vec3(item.world[2]))});
  return {c, item.mesh->radius() * scale};
}

}  // namespace engine::renderParts

namespace engine {

// The six planes of a view-projection, pointing inward.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool sees(glm::vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

struct Renderer::Programs {
  gl::Program lit, water, depth, outline, flat;
};

// Buffers refilled each frame: lines and particles, and the models' instances.
struct Renderer::Streams {
  gl::VertexArray vao;
  gl::Buffer vbo;
  std::vector<renderParts::FlatVertex> vertices;
  gl::Buffer instanceBuffer;
  std::vector<renderParts::ModelInstance> instances;
};

}  // namespace engine
