// What one picture is made of, once the scene has been read: cameras, the light, and the
// things to draw in world space. The renderer draws a FrameList; the scene's components
// produce one (see components.h), and a tool may build one by hand, as the shop does for
// its pictures of models.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/painter.h"

namespace engine {

class GpuMesh;
class RenderTarget;

enum class ClearMode { colour, depth, nothing };

struct CameraView {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 position{0.f};
  uint32_t layerMask = ~0u;
  int depth = 0;  // lower draws first
  ClearMode clear = ClearMode::colour;
  Color clearColour{0.f, 0.f, 0.f, 1.f};
  Rect viewport{0.f, 0.f, 1.f, 1.f};  // fractions of the target, top-left origin
  RenderTarget* target = nullptr;     // null: the surface
  bool orthographic = true;

  // A camera at `position` looking along `forward` (world), with +Y of the engine's world up
  // on the screen and +X to the right, as a level designer sees it.
  static glm::mat4 lookAlong(glm::vec3 position, glm::vec3 forward, glm::vec3 up);
  static glm::mat4 orthographicProjection(float halfHeight, float aspect, float nearClip, float farClip);
  static glm::mat4 perspectiveProjection(float fovDegrees, float aspect, float nearClip, float farClip);
};

struct LightView {
  glm::vec3 direction{0.f, -1.f, 0.f};  // where the light travels
  Color colour{1.f, 0.95f, 0.85f, 1.f};
  float intensity = 0.78f;
  Color sky{0.44f, 0.47f, 0.55f, 1.f};    // ambient from above
  Color ground{0.3f, 0.27f, 0.25f, 1.f};  // ambient from below
  bool shadows = true;
  float shadowStrength = 0.75f;  // 1 is black shadow
};

struct DrawItem {
  const GpuMesh* mesh = nullptr;
  glm::mat4 world{1.f};
  Color tint{1.f};       // alpha below 1 draws it faded, after the solid things
  float emission = 1.f;  // how brightly the glowing parts glow; 0 lights them like the rest
  int layer = 0;
  bool castShadows = true;
  bool water = false;  // the scrolling water material
  glm::vec2 scroll{0.f};
  glm::vec2 shift{0.f};
  Color outline{0.f};        // drawn when outlineWidth > 0
  float outlineWidth = 0.f;  // pixels
};

struct LineItem {
  std::vector<glm::vec3> points;  // world
  float startWidth = 0.1f, endWidth = 0.1f;
  Color colour{1.f};
  int layer = 0;
};

struct ParticleItem {
  glm::vec3 position;
  float size;
  Color colour;
  int layer;
};

struct FrameList {
  std::vector<CameraView> cameras;
  std::optional<LightView> light;
  std::vector<DrawItem> items;
  std::vector<LineItem> lines;
  std::vector<ParticleItem> particles;
  double time = 0.;  // seconds, for water
};

// An off-screen picture a camera can draw into; its colour is a Texture the UI can show.
class RenderTarget : public Texture {
public:
  // Null when the size is absurd (0 or over 8192) or the framebuffer is refused.
  static std::shared_ptr<RenderTarget> create(int width, int height);
  ~RenderTarget() override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  uint32_t glName() const override { return colour_; }
  uint32_t framebuffer() const { return framebuffer_; }
  // The picture, top row first. Without alpha every pixel is opaque.
  Image read(bool alpha = false) const;

private:
  RenderTarget() = default;
  int width_ = 0, height_ = 0;
  uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace engine
