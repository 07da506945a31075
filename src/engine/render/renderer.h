// The 3D renderer: draws the scene's cameras, then the UI's painter, over OpenGL ES 3.0.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/frame.h"
#include "engine/render/model.h"
#include "engine/render/painter.h"
#include "engine/scene/resources.h"

namespace engine {

class Scene;
class Camera;
class Model;
class GlPainter;
struct Frustum;

// A model on the GPU: its triangles and bounds.
class GpuMesh {
public:
  // The shadow mesh, when given, is what the shadow pass draws.
  explicit GpuMesh(const MeshData& data, const MeshData* shadow = nullptr);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Binds the mesh and draws its triangles with the program in use.
  void draw() const;
  // The same in two steps, so that attributes can be pointed into the bound vertex array in
  // between: bind(), then drawBound() draws the mesh `instances` times.
  void bind() const;
  void drawBound(int instances) const;
  void drawShadow() const;
  int shadowVertexCount() const { return shadow_ ? shadow_->vertexCount() : count_; }
  int vertexCount() const { return count_; }
  glm::vec3 centre() const { return centre_; }
  float radius() const { return radius_; }
  glm::vec3 min() const { return min_; }
  glm::vec3 max() const { return max_; }
  // A model that does not rise above the ground it lies on (floor tiles, water): it casts no
  // shadow worth its drawing.
  bool lying() const { return max_.y <= 0.05f; }
  // Tells this mesh from every other one made before or after it, even at the same address.
  uint64_t serial() const { return serial_; }

private:
  uint64_t serial_ = 0;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::unique_ptr<GpuMesh> shadow_;
  int count_ = 0;
  glm::vec3 centre_, min_, max_;
  float radius_ = 0.f;
};

// Where the picture goes: a framebuffer (0 is the window's) of a size in pixels. It needs a
// depth and a stencil buffer.
struct Surface {
  uint32_t framebuffer = 0;
  int width = 0, height = 0;
};

struct RenderStats {
  int draws = 0;  // models drawn, in every pass
  int calls = 0;  // the draw calls they took: models of one mesh are drawn together
  int triangles = 0;
  int culled = 0;
};

class Renderer {
public:
  // Needs a current OpenGL ES 3.0 context. Compiles and warms up every shader, so that no
  // first use stalls later, and reads the palette under contentRoot. On failure returns null
  // and sets error to one line.
  static std::unique_ptr<Renderer> create(const std::string& contentRoot, std::string& error);
  ~Renderer();

  // The model "name" (content/models/name.model), loaded once and kept until nothing refers
  // to it at a release of unused resources. Null when it is missing or faulty; modelError()
  // then says why.
  std::shared_ptr<const GpuMesh> model(std::string_view name);
  // The same floor tile with the faces that neighbours on `closedSides` hide left out
  // (withoutHiddenFaces); with no side closed, model(name).
  std::shared_ptr<const GpuMesh> model(std::string_view name, unsigned closedSides);
  const std::string& modelError() const { return modelError_; }
  const Palette& palette() const { return palette_; }
  // The mesh of a Model component, kept in it until its `use` or its closed sides change; null
  // as model() is. A faded model shows what its neighbours hide, and is drawn whole.
  const GpuMesh* meshOf(Model& model);

  // Shadows everywhere on or off (the picture-quality setting); a light's own switch also holds.
  void setShadows(bool on) { shadows_ = on; }
  bool shadows() const { return shadows_; }
  void setShadowMapSize(int pixels);

  // Reads the scene's components into a frame. True when its picture differs from the last
  // one drawn: something visible moved or changed, particles are alive or water flows.
  bool prepare(Scene& scene, glm::ivec2 surfaceSize);
  // Draws the prepared frame's cameras, by depth, into their targets or the surface; then the
  // UI through the painter at canvasScale surface pixels per canvas pixel.
  void draw(const Surface& surface, const std::function<void(Painter&)>& ui = {}, float canvasScale = 1.f);
  // prepare() then draw().
  void draw(Scene& scene, const Surface& surface, const std::function<void(Painter&)>& ui = {},
            float canvasScale = 1.f);
  // Renders one camera of the scene once, even a disabled one, into its target (or, without one,
  // a picture of `fallback` pixels) and reads it back.
  Image capture(Scene& scene, Camera& camera, bool alpha = false, glm::ivec2 fallback = {256, 256});

  // A picture of one model, size × size, seen from the front and above against nothing (alpha
  // 0), lit as the board is: the palette's and the shop's pictures. Empty when the model is.
  Image modelPicture(std::string_view name, int size, Color tint = Color(1.f));

  // The same from a frame built by hand.
  void draw(const FrameList& frame, const Surface& surface, const std::function<void(Painter&)>& ui = {},
            float canvasScale = 1.f);
  const FrameList& frame() const { return frame_; }
  // Whether that frame's picture differs from the last one drawn.
  bool differsFromDrawn(const FrameList& frame) const { return !drawnOnce_ || signature(frame) != drawnSignature_; }

  // The pixels of a framebuffer, top row first.
  static Image readPixels(const Surface& surface, bool alpha = false);
  const RenderStats& stats() const { return stats_; }

private:
  Renderer();
  struct Programs;
  struct Streams;
  bool build(const std::string& contentRoot, std::string& error);
  void warmUp();
  // A model of the models folder built from its file at full detail, with its coarse shadow
  // form beside it when that builds; nothing, with the reason, when the name is unsafe or the
  // file is missing or faulty.
  struct BuiltModel {
    MeshData full;
    std::optional<MeshData> coarse;
  };
  std::optional<BuiltModel> buildNamed(std::string_view name, std::string& error) const;
  void drawCamera(const FrameList& frame, const CameraView& camera, const Surface& surface);
  glm::mat4 renderShadows(const FrameList& frame, const std::vector<int>& visible, const Frustum& seen);
  void drawItems(const FrameList& frame, const std::vector<int>& order, const CameraView& camera,
                 const glm::mat4& lightMatrix, bool faded);
  unsigned streamInstances(const FrameList& frame, const std::vector<int>& order, bool faded);
  void drawOutlines(const FrameList& frame, const std::vector<int>& visible, const CameraView& camera,
                    glm::vec2 viewportPixels);
  void drawLinesAndParticles(const FrameList& frame, const CameraView& camera);
  uint64_t signature(const FrameList& frame) const;

  std::unique_ptr<Programs> programs_;
  std::unique_ptr<Streams> streams_;
  std::unique_ptr<GlPainter> painter_;
  std::string contentRoot_;
  Palette palette_;
  // The loaded models. Releasing some also forgets the prepared frame, which points at them,
  // and its signature.
  struct Models : SharedCache<std::string, const GpuMesh> {
    explicit Models(Renderer& r) : renderer(r) {}
    size_t releaseUnused() override;
    Renderer& renderer;
  };
  Models models_{*this};
  std::string modelError_;
  FrameList frame_;
  uint64_t drawnSignature_ = 0;
  bool drawnOnce_ = false;
  // frame_'s signature as prepare() took it, with the shadow switch it took it under: drawing
  // that frame takes it over instead of hashing every model again.
  uint64_t preparedSignature_ = 0;
  bool preparedShadows_ = true, prepared_ = false;
  bool shadows_ = true;
  int shadowSize_ = 1024;
  uint32_t shadowFramebuffer_ = 0, shadowTexture_ = 0, rippleTexture_ = 0;
  // What the shadow map holds: the light's view and its casters, as a signature.
  bool shadowMapValid_ = false;
  uint64_t shadowSignature_ = 0;
  RenderStats stats_;
};

}  // namespace engine
