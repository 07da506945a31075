// Reading the scene's components into a frame.
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Walks the scene graph and flattens its live, active objects into a FrameList of cameras, draw
// items, lines, particles and at most one light. Reader does the walk, a parent's components
// before its children, and gets model meshes through Renderer::meshOf. For the screen, prepare()
// fills frame_ and reports whether its signature differs from the picture last drawn; the draw()
// overload without a scene paints that frame_, so prepare() has to run before it. capture() reads
// into a frame of its own, limited to one camera, and leaves frame_ alone.
struct Reader {
  Renderer& renderer;
  FrameList& frame;
  glm::vec2 surface;
  Camera* only = nullptr;  // a one-shot capture reads just this camera

  void read(Object& o) {
    // Returning here also skips the children, so an inactive or dying object hides its whole
    // subtree.
    if (!o.activeSelf() || !o.alive()) return;
    Outline* outline = nullptr;
    // The outline is found in a pass of its own because it may sit after the models it applies to.
    // With several enabled, the last one wins.
    for (const auto& c : o.components())
      if (auto* line = dynamic_cast<Outline*>(c.get()); line && line->alive() && line->enabled()) outline = line;
    for (const auto& owned : o.components()) {
      Component* c = owned.get();
      if (!c->alive()) continue;
      if (auto* camera = dynamic_cast<Camera*>(c)) {
        // Cameras are handled ahead of the enabled() test below, so a capture can read its camera
        // even when that is disabled.
        if ((only == nullptr && camera->enabled()) || camera == only) {
          if (!camera->target && camera->targetSize.x > 0 && camera->targetSize.y > 0)
            camera->target = RenderTarget::create(camera->targetSize.x, camera->targetSize.y);
          glm::vec2 size = camera->target ? glm::vec2(camera->target->width(), camera->target->height()) : surface;
          frame.cameras.push_back(camera->view(size));
        }
        continue;
      }
      if (!c->enabled()) continue;
      if (auto* model = dynamic_cast<Model*>(c)) {
        DrawItem d;
        d.mesh = renderer.meshOf(*model);
        if (!d.mesh) continue;
        d.world = o.worldMatrix();
        d.tint = model->tint;
        d.tint.a *= model->alpha;
        d.emission = model->emission;
        d.layer = o.layer();
        d.castShadows = model->castShadows;
        d.water = model->water;
        d.scroll = model->scroll;
        d.shift = model->shift;
        if (outline) {
          d.outline = outline->colour;
          d.outlineWidth = outline->width;
        }
        frame.items.push_back(d);
      } else if (auto* light = dynamic_cast<Light*>(c)) {
        // The first enabled light in walk order wins; later ones are ignored.
        if (frame.light) continue;
        LightView l;
        l.direction = o.forward();
        l.colour = light->colour;
        l.intensity = light->intensity;
        l.sky = light->sky;
        l.ground = light->ground;
        l.shadows = light->shadows;
        l.shadowStrength = light->shadowStrength;
        frame.light = l;
      } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
        LineItem item{line->points, line->startWidth, line->endWidth, line->colour, o.layer()};
        // Points relative to the object become world points here; w = 1 lets the object's
        // translation apply to them.
        if (!line->worldSpace) {
          glm::mat4 m = o.worldMatrix();
          for (Vec3& p : item.points) p = Vec3(m * glm::vec4(p, 1.f));
        }
        frame.lines.push_back(std::move(item));
      } else if (auto* particles = dynamic_cast<Particles*>(c)) {
        particles->collect(frame.particles);
      }
    }
    for (Object* child : o.children()) read(*child);
  }
};

}  // namespace

const GpuMesh* Renderer::meshOf(Model& model) {
  // A see-through model is built with no closed sides: alpha 0.5 times tint.a 1 is below 1 and
  // gives 0. An opaque one keeps its own bits, masked to the valid ones.
  unsigned sides = model.alpha * model.tint.a < 1.f ? 0u : model.closedSides & tileSide::all;
  // Fading across 1 changes the sides and so swaps the mesh. A null mesh is not remembered as a
  // result: it is requested again on the next call.
  if (model.meshFor_ != model.use || model.meshSides_ != sides || !model.mesh_) {
    model.mesh_ = this->model(model.use, sides);
    model.meshFor_ = model.use;
    model.meshSides_ = sides;
  }
  return model.mesh_.get();
}

bool Renderer::prepare(Scene& scene, glm::ivec2 surfaceSize) {
  frame_ = FrameList{};
  frame_.time = scene.time().time;
  Reader reader{*this, frame_, glm::vec2(surfaceSize)};
  for (Object* root : scene.roots()) reader.read(*root);
  preparedSignature_ = signature(frame_);
  preparedShadows_ = shadows_;
  prepared_ = true;
  // Until something has been drawn the answer is true, whatever the signatures say.
  return !drawnOnce_ || preparedSignature_ != drawnSignature_;
}

void Renderer::draw(const Surface& surface, const std::function<void(Painter&)>& ui, float canvasScale) {
  draw(frame_, surface, ui, canvasScale);
}

void Renderer::draw(Scene& scene, const Surface& surface, const std::function<void(Painter&)>& ui, float canvasScale) {
  prepare(scene, {surface.width, surface.height});
  draw(frame_, surface, ui, canvasScale);
}

Image Renderer::capture(Scene& scene, Camera& camera, bool alpha, glm::ivec2 fallback) {
  if (!camera.target && camera.targetSize.x > 0 && camera.targetSize.y > 0)
    camera.target = RenderTarget::create(camera.targetSize.x, camera.targetSize.y);
  std::shared_ptr<RenderTarget> target = camera.target;
  // This target is not stored in the camera, so it lasts only for this call. A fallback size that
  // create() refuses ends in an empty image.
  if (!target) target = RenderTarget::create(fallback.x, fallback.y);
  if (!target) return {};
  FrameList frame;
  frame.time = scene.time().time;
  Reader reader{*this, frame, glm::vec2(target->width(), target->height()), &camera};
  for (Object* root : scene.roots()) reader.read(*root);
  for (CameraView& v : frame.cameras) v.target = nullptr;  // the target is the surface here
  // The capture leaves the screen's picture as it was, so the next frame is still judged
  // against what the screen shows.
  uint64_t signature = drawnSignature_;
  bool once = drawnOnce_;
  draw(frame, {target->framebuffer(), target->width(), target->height()});
  drawnSignature_ = signature;
  drawnOnce_ = once;
  return target->read(alpha);
}

}  // namespace engine
