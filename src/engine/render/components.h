// The scene's drawing components: cameras, the light, models, lines, outlines and particles.
// They hold settings only; the renderer reads them every frame (Renderer::prepare).
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/scene/object.h"

namespace engine {

// Looks along its object's +Z with the object's +Y up.
class Camera : public Component {
public:
  enum class Projection { orthographic, perspective };
  Projection projection = Projection::orthographic;
  float orthographicSize = 5.f;  // half the height of the view, in world units
  float fieldOfView = 60.f;      // vertical, degrees
  float nearClip = 0.3f, farClip = 1000.f;
  uint32_t layerMask = ~0u;  // bit n: objects of layer n are seen
  int depth = 0;             // lower draws first
  ClearMode clear = ClearMode::colour;
  Color clearColour{0.55f, 0.78f, 0.93f, 1.f};
  Rect viewport{0.f, 0.f, 1.f, 1.f};     // fractions of the picture, top-left origin
  std::shared_ptr<RenderTarget> target;  // null: the screen
  // When set and target is null, the renderer makes a target of this size the first time
  // it reads the camera.
  glm::ivec2 targetSize{0};

  // What this camera sees on a picture of that size.
  CameraView view(glm::vec2 pictureSize) const;

  struct Ray {
    Vec3 origin, direction;
  };
  // The ray through a pixel (top-left origin) of a picture of that size.
  Ray screenRay(glm::vec2 pixel, glm::vec2 pictureSize) const;
  // Where a world point lands in pixels (top-left origin); z is its distance in front.
  Vec3 worldToScreen(Vec3 world, glm::vec2 pictureSize) const;
};

// The one directional light: it shines along its object's +Z. When a scene has several, the
// first enabled one found counts.
class Light : public Component {
public:
  Color colour{1.f, 0.93f, 0.8f, 1.f};  // warm
  float intensity = 0.78f;
  Color sky{0.44f, 0.47f, 0.55f, 1.f};
  Color ground{0.3f, 0.27f, 0.25f, 1.f};
  bool shadows = true;
  float shadowStrength = 0.75f;
};

// Draws a model of content/models at its object's transform.
class Model : public Component {
public:
  Model() = default;
  explicit Model(std::string use) : use(std::move(use)) {}
  std::string use;       // the model's name, "lever_base"
  Color tint{1.f};       // multiplies the palette colours
  float alpha = 1.f;     // fade: below 1 draws it see-through
  float emission = 1.f;  // how brightly its glowing parts glow; 0 is off
  bool castShadows = true;
  bool water = false;  // the water material: ripples that move by `scroll` a second
  Vec2 scroll{0.f};
  Vec2 shift{0.f};  // water: where its ripples stand, as a texture offset that code moves
  // A floor tile's sides (tileSide bits, in its own axes) that abut a tile of the same model
  // edge to edge, along a seam that runs on between tiles of that model at both its ends: the
  // faces they hide are not drawn.
  unsigned closedSides = 0;

private:
  friend class Renderer;
  // The renderer's mesh for `use` and the closed sides, looked up again when either changes.
  std::shared_ptr<const GpuMesh> mesh_;
  std::string meshFor_;
  unsigned meshSides_ = 0;
};

// A ribbon through points that turns to face the camera, its width eased from start to end.
class LineRenderer : public Component {
public:
  std::vector<Vec3> points;
  bool worldSpace = true;  // false: the points move with the object
  float startWidth = 0.1f, endWidth = 0.1f;
  Color colour{1.f};
};

// Outlines the models of its object in a colour, `width` pixels wide, seen through whatever
// stands in front.
class Outline : public Component {
public:
  Outline() = default;
  Outline(Color colour, float width) : colour(colour), width(width) {}
  Color colour{1.f, 1.f, 0.f, 1.f};
  float width = 3.f;
};

// A visual particle system: round soft particles emitted along its object's +Y within a
// cone, living a while and falling. Nothing hits anything; hurting particles are logic.
class Particles : public Component {
public:
  float rate = 20.f;     // a second while emitting
  float duration = 0.f;  // seconds of emission after play(); 0 runs until stop()
  float lifetime = 1.f, lifetimeSpread = 0.25f;
  float speed = 2.f, speedSpread = 0.5f;
  float spread = 25.f;  // cone half-angle, degrees
  Vec3 gravity{0.f, -4.f, 0.f};
  float startSize = 0.3f, endSize = 0.05f;
  Color startColour{1.f}, endColour{1.f, 1.f, 1.f, 0.f};
  bool playOnStart = true;
  int burstOnStart = 0;  // particles emitted at once when the component starts
  size_t maxParticles = 512;

  void play();
  void stop();   // stops emitting; live particles run out
  void clear();  // stops and removes every particle
  void emit(int count);
  bool emitting() const { return emitting_; }
  bool anyAlive() const { return !particles_.empty(); }
  size_t count() const { return particles_.size(); }

  void start() override;
  void update() override;
  // One step of `seconds` of the simulation; update() calls it with the frame's scaled time.
  void step(float seconds);
  void collect(std::vector<ParticleItem>& out) const;
  // Where the live particles are, each with an id it keeps for its life: what hurting
  // particles test against colliders.
  void live(std::vector<Vec3>& positions, std::vector<uint32_t>& ids) const;

private:
  struct Particle {
    Vec3 position, velocity;
    float age, life;
    uint32_t id;
  };
  uint32_t nextId_ = 0;
  void spawn();
  std::vector<Particle> particles_;
  std::minstd_rand random_{0x5eed};
  float owed_ = 0.f, emittedFor_ = 0.f;
  bool emitting_ = false;
};

}  // namespace engine
