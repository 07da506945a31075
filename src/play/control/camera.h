// The cameras of a play: the main play camera looking down at the grid from above and behind,
// with two layouts, a held bird's-eye view, a shake and a right-stick look-ahead; the point it
// looks at, trailing the player; the third-person camera under the player; and the light
// that hovers over the player.
#pragma once
#include "engine/input/input.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class Preferences;
}  // namespace engine

namespace zmk {

class playerController;
class playerHost;

// The point the play camera looks at (object "cameraTarget"). The main camera is its child.
class cameraTarget : public engine::Component {
public:
  engine::Handle<engine::Object> player;  // the object "playerController"
  engine::Vec3 toPosition{0.f};
  engine::Vec3 offseXZ{0.f};
  float offsetX = -0.5f;

  // Snap to the player: at placement (without look-ahead), and after a warp.
  void initPosition();
  void setPosition();
  // Eases 20 % of the way toward the player (plus look-ahead) every frame.
  void update() override;

private:
  engine::Vec3 playerAt() const;
};

// The main play camera (tagged "MainCamera").
class camera : public engine::Component {
public:
  static constexpr float distanceBehind = -26.f;
  static constexpr float sideOffset = 10.f;
  static constexpr float birdHeight = 60.f, changeSeconds = 0.3f, follow = 0.3f;
  static constexpr float shakeAmount = 0.2f;

  cameraTarget* target = nullptr;  // found by the name "cameraTarget" when active, unless set
  playerHost* GC = nullptr;
  playerController* playerRef = nullptr;
  const engine::Input* input = nullptr;        // the right stick's look-ahead
  engine::Preferences* preferences = nullptr;  // keeps the layout choice
  float OrthographicSize = 9.f;
  float toOrtho = 9.f;
  float toY = 28.f, ty = 28.f, stY = 28.f;
  int Y1 = 28, Y2 = 42;
  float elapsedTime = 1.1f;
  float t = 0.f, rate = 0.f;
  bool timemode = false;
  bool shake = false;
  float shakeDuration = 0.f, decreaseFactor = 1.f;
  engine::Vec3 shakeTrans{0.f};
  float cx = sideOffset;

  void setOrth();
  void setParam();
  void setViewmode();
  // The play pose: the layout's height and size, no shake, looking at the target.
  void initialize();
  void shakeStart(float seconds);
  void changeViewOn();
  void changeViewOff();
  void checkViewRot();
  void saveViewRot();
  void change3D();
  void initLayer() {}
  void changeLayer(int) {}

  void awake() override;
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

  // The camera's projection size (the engine camera's, when there is one).
  float projectionSize() const;

private:
  void setProjectionSize(float s);
  void lookAtTarget();
  engine::Camera* lens() const;
};

// The third-person camera, a child of the player.
class cameraTP : public engine::Component {
public:
  static constexpr float originalRot = 6.1f, topRot = 48.8f;
  static inline const engine::Vec3 originalPos{0.f, 2.66f, -3.61f};
  static inline const engine::Vec3 topPos{0.f, 11.f, -3.61f};
  playerHost* GC = nullptr;
  playerController* playerRef = nullptr;
  float toRot = originalRot, nowRot = originalRot;
  engine::Vec3 toPos = originalPos, nowPos = originalPos;

  void init();
  void changeViewOn();
  void changeViewOn(float p);
  void changeViewOff();
  void onEnable() override { init(); }
  void update() override;

private:
  void apply();
};

// The light over the player, at height 8 with the scene's offsets.
class playerLight : public engine::Component {
public:
  engine::Handle<engine::Object> Player;
  float x = 0.f, z = 0.f;
  void lateUpdate() override;
};

}  // namespace zmk
