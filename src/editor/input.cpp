// The editor's per-frame step: one finger works the current tool on the map after a short
// tap delay, two fingers zoom and pan the camera. With a mouse, the left button is one
// finger and its click counts however short; the wheel zooms as a pinch does, and a drag with
// the right or middle button pans as two fingers do. A touch that lands on a panel or a
// window belongs to it and never reaches the map.
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "editor/barZoom.h"
#include "editor/editMapController.h"
#include "editor/touch.h"

namespace zmk {
namespace {

constexpr float pinchDeadPixels = 4.f, pinchFullPixels = 200.f, pinchStep = 0.1f;
constexpr float wheelStep = 0.05f;  // a notch of the wheel, as a small pinch
constexpr float dragZoomPixels = 200.f, dragZoomStep = 0.2f;
constexpr float panDepth = 10.f;
constexpr float zoomBase = 3.f, zoomRange = 50.f;
// The top view, and the orbit of the angled one.
const engine::Vec3 topViewPosition{-0.8f, 13.f, 0.8f};
const engine::Vec3 lookOffset{-0.8f, 0.f, 0.8f};
constexpr float orbitRadius = 24.f;
constexpr float knobLeft = -145.f, knobRight = 148.f, knobTrack = 293.f, knobY = -5.f;
// The angle is read one unit left of where the knob is placed: the right end reads a hair
// below 0, the left end a hair below 1.
constexpr float knobReadFrom = -146.f;

engine::ui::Ui* uiOf(engine::Scene& scene) { return engine::ui::Ui::of(scene); }

glm::vec2 screenPixels(engine::Scene& scene) {
  if (engine::ui::Ui* ui = uiOf(scene)) return ui->screenSize();
  return {static_cast<float>(GM::screenShort), static_cast<float>(GM::screenLong)};
}

}  // namespace

// ---- The touches, as the editor reads them.

TouchInfo AppUtil::GetTouch(int pointer) {
  const engine::Input* in = services::input;
  if (!in || pointer < 0 || pointer >= static_cast<int>(in->touches().size())) return TouchInfo::None;
  switch (in->touches()[static_cast<size_t>(pointer)].phase) {
    case engine::TouchEvent::Phase::began:
      return TouchInfo::Began;
    case engine::TouchEvent::Phase::moved:
      return TouchInfo::Moved;
    case engine::TouchEvent::Phase::stationary:
      return TouchInfo::Stationary;
    case engine::TouchEvent::Phase::ended:
      return TouchInfo::Ended;
    case engine::TouchEvent::Phase::canceled:
      return TouchInfo::Canceled;
  }
  return TouchInfo::None;
}

engine::Vec3 AppUtil::GetTouchPosition(int pointer) {
  const engine::Input* in = services::input;
  if (!in || pointer < 0 || pointer >= static_cast<int>(in->touches().size())) return engine::Vec3(0.f);
  TouchPosition = fromPixels(in->touches()[static_cast<size_t>(pointer)].position);
  return TouchPosition;
}

glm::vec2 editMapController::touchPixel(int pointer) const {
  return AppUtil::toPixels(AppUtil::GetTouchPosition(pointer));
}

// Strictly inside the part of the screen the bars leave to the map.
bool editMapController::inTouchArea(glm::vec2 pixel) const {
  glm::vec2 screen = screenPixels(scene());
  float x = pixel.x, y = screen.y - pixel.y;  // from the bottom-left corner
  float w = GM::ScreenWidth, h = GM::ScreenHeight;
  if (w <= 0.f || h <= 0.f) return false;
  if (GM::Landscape != 1) return y > screen.y * portraitBottomBar / h && y < screen.y * (h - portraitTopBar) / h;
  return x < screen.x - screen.x * landscapeSideBar / w && y < screen.y * (h - landscapeTopBar) / h &&
         y > screen.y * landscapeButtonStrip / h;
}

bool editMapController::onPanel(glm::vec2 pixel) const {
  engine::ui::Ui* ui = uiOf(scene());
  return ui && ui->hit(pixel) != nullptr;
}

// ---- The per-frame step.

void editMapController::update() {
  editTime += scene().time().delta;
  AppUtil::screenHeight = screenPixels(scene()).y;
  if (GM::windowLock || !active) {
    escapeHeld = false;
    return;
  }
  escapeKey();
  mouseCamera();
  if (AppUtil::GetTouch(1) == TouchInfo::None || nowDragMove) {
    if (AppUtil::GetTouch(0) != TouchInfo::None && !nowTwofinger)
      oneFingerFunc();
    else if ((AppUtil::GetTouch(0) == TouchInfo::Ended || AppUtil::GetTouch(0) == TouchInfo::Canceled) && nowTwofinger)
      cancelTwoFinger();
    return;
  }
  twoFingers();
}

// Escape closes the capture window or asks to leave when it is let go, as the app's back keys
// act, and only after it went down here: the question it opens would otherwise take the
// release of a long press as its Cancel, and the release that answered a dialog would open
// the question again.
void editMapController::escapeKey() {
  const engine::Input* in = services::input;
  if (!in) return;
  const playGate* gate = services::gate(scene());
  bool free = (!gate || !gate->dialogueON) && !GM::blackScreenON;
  if (in->keyPressed("Escape")) escapeHeld = free;
  if (!in->keyReleased("Escape") || !std::exchange(escapeHeld, false) || !free) return;
  if (captureWindow)
    clickShareClose();
  else
    clickQuit();
}

// Whatever moved the map camera this frame, the view follows before the picture is drawn.
void editMapController::lateUpdate() {
  followMapCamera();
  if (terrainSidesStale) closeTerrainSides();
}

// The wheel zooms; the right or the middle button drags the camera as two fingers do. Over a
// panel the wheel scrolls what lies there instead.
void editMapController::mouseCamera() {
  const engine::Input* in = services::input;
  if (!in) return;
  for (const engine::InputEvent& event : in->events()) {
    const auto* m = std::get_if<engine::MouseEvent>(&event);
    if (!m) continue;
    switch (m->kind) {
      case engine::MouseEvent::Kind::wheel:
        if (!onPanel(m->position) && m->wheel != 0.f) zoomChange(-wheelStep * m->wheel);
        break;
      case engine::MouseEvent::Kind::otherDown:
        mousePanning = !onPanel(m->position);
        if (mousePanning) cameraMoveInitAt(m->position);
        break;
      case engine::MouseEvent::Kind::otherMove:
        if (mousePanning) moveCameraAt(m->position);
        break;
      case engine::MouseEvent::Kind::otherUp:
        mousePanning = false;
        break;
    }
  }
}

void editMapController::twoFingers() {
  zoomon = false;
  if (AppUtil::GetTouch(0) == TouchInfo::Began) cameraMoveInit(0);
  if (AppUtil::GetTouch(1) == TouchInfo::Began) {
    cameraMoveInit(0);
    nowTwofinger = true;
    originalFingerDistance = glm::distance(touchPixel(0), touchPixel(1));
  }
  if (AppUtil::GetTouch(0) == TouchInfo::Moved || AppUtil::GetTouch(1) == TouchInfo::Moved) {
    float distance = glm::distance(touchPixel(0), touchPixel(1));
    fingerDiff = distance - originalFingerDistance;
    if (fingerDiff > pinchDeadPixels || fingerDiff < -pinchDeadPixels) {
      zoomChange(-pinchStep * std::clamp(fingerDiff, -pinchFullPixels, pinchFullPixels) / pinchFullPixels);
      zoomon = true;
      cameraMoveInit(0);
    }
    originalFingerDistance = distance;
  }
  if (!zoomon && AppUtil::GetTouch(0) == TouchInfo::Moved) moveCamera(0);
  if (AppUtil::GetTouch(1) == TouchInfo::Ended || AppUtil::GetTouch(1) == TouchInfo::Canceled) cancelTwoFinger();
}

// A press and its release in one frame (a quick click) begins the touch before it ends it.
void editMapController::oneFingerFunc() {
  TouchInfo phase = AppUtil::GetTouch(0);
  if ((phase == TouchInfo::Ended || phase == TouchInfo::Canceled) && beganThisFrame(0)) oneFingerStep(TouchInfo::Began);
  oneFingerStep(phase);
}

bool editMapController::beganThisFrame(int pointer) const {
  const engine::Input* in = services::input;
  if (!in || pointer < 0 || pointer >= static_cast<int>(in->touches().size())) return false;
  int id = in->touches()[static_cast<size_t>(pointer)].id;
  for (const engine::InputEvent& event : in->events())
    if (const auto* t = std::get_if<engine::TouchEvent>(&event);
        t && t->id == id && t->phase == engine::TouchEvent::Phase::began)
      return true;
  return false;
}

void editMapController::oneFingerStep(TouchInfo phase) {
  glm::vec2 at = touchPixel(0);
  if (phase == TouchInfo::Began) touchOnPanel = onPanel(at);
  bool inside = !touchOnPanel && inTouchArea(at);
  if (inside) {
    inAreaToch = true;
    switch (phase) {
      case TouchInfo::Began:
        startPoint = engine::Vec3(at, 0.f);
        moved = oneFinger = tapCanceled = drawed = false;
        toolStarted = false;
        singleTapDelay();
        break;
      case TouchInfo::Moved:
        if (oneFinger && toolStarted) toolMove();
        endPoint = engine::Vec3(at, 0.f);
        break;
      case TouchInfo::Ended:
      case TouchInfo::Canceled:
        if (oneFinger && toolStarted) toolEnd();
        toolStarted = false;
        tapCanceled = true;
        break;
      default:
        break;
    }
    return;
  }
  switch (phase) {
    case TouchInfo::Began:
      inAreaToch = false;
      toolStarted = false;
      break;
    case TouchInfo::Ended:
    case TouchInfo::Canceled:
      if (inAreaToch && toolStarted) toolEnd();
      if (inAreaToch) tapCanceled = true;
      toolStarted = false;
      break;
    default:
      break;
  }
}

void editMapController::toolStart() {
  toolStarted = true;
  switch (selectedTool) {
    case editTool::select:
      nowDragMove = true;
      selectObject();
      break;
    case editTool::pen:
      putxy.clear();
      drawMapChip(0);
      break;
    case editTool::eraser:
      putxy.clear();
      eraseChip(0);
      break;
    case editTool::cameraPan:
      cameraMoveInit(0);
      break;
    case editTool::zoomDrag:
      dragZoomInit();
      break;
    case editTool::link:
      selectLink();
      break;
    case editTool::target:
      if (const localEvent* e = selected()) DrawTarget(e->x, e->y, false);
      selectTarget();
      break;
    default:
      break;
  }
}

void editMapController::toolMove() {
  switch (selectedTool) {
    case editTool::select:
      moveObject();
      break;
    case editTool::pen:
      drawMapChip(1);
      break;
    case editTool::eraser:
      eraseChip(1);
      break;
    case editTool::cameraPan:
      moveCamera(0);
      break;
    case editTool::zoomDrag:
      dragZoom();
      break;
    case editTool::target:
      selectTarget();
      break;
    default:
      break;
  }
}

void editMapController::toolEnd() {
  switch (selectedTool) {
    case editTool::select:
      moveDone();
      break;
    case editTool::pen:
      penDone();
      break;
    case editTool::eraser:
      eraseDone();
      break;
    case editTool::link:
      linkDone();
      break;
    case editTool::target:
      targetDone();
      break;
    default:
      break;
  }
}

void editMapController::cancelTwoFinger() {
  nowTwofinger = false;
  if (!inMap(lastx, lasty)) return;
  if (engine::Object* square = gridSquare(cellOf(lastx, lasty)))
    if (engine::Object* cursor = square->child("select")) cursor->setActive(false);
}

// ---- The tap delay: a finger must rest a moment before the tool acts, so that the first
// finger of a pinch paints nothing. A mouse click acts at once.

void editMapController::singleTapDelay() {
  tapCoroutine.stop();
  const engine::Input* in = services::input;
  if (in && in->lastSource() == engine::InputSource::mouse) {
    tapDelayEnded();
    return;
  }
  tapCoroutine = start(singleTapDelayDone());
}

engine::Routine editMapController::singleTapDelayDone() {
  co_await engine::seconds(editMode == editorMode::events ? tapDelayEvents : tapDelayTerrain);
  tapDelayEnded();
}

void editMapController::tapDelayEnded() {
  if (tapCanceled || nowTwofinger) return;
  oneFinger = true;
  nowDragMove = false;
  permitionBeforeDone = card.permit;
  toolStart();
}

// ---- Camera pan.

engine::Vec3 editMapController::pointAtDepth(glm::vec2 pixel) const {
  engine::Camera* camera = mapCamera.get();
  if (!camera) return engine::Vec3(0.f);
  engine::Camera::Ray ray = camera->screenRay(pixel, screenPixels(scene()));
  return ray.origin + ray.direction * panDepth;
}

void editMapController::cameraMoveInit(int pointer) { cameraMoveInitAt(touchPixel(pointer)); }
void editMapController::moveCamera(int pointer) { moveCameraAt(touchPixel(pointer)); }

void editMapController::cameraMoveInitAt(glm::vec2 pixel) { tapStartPoint = pointAtDepth(pixel); }

// The target stops at the edges until the finger comes back.
void editMapController::moveCameraAt(glm::vec2 pixel) {
  engine::Object* target = mapCameraTarget.get();
  if (!target || !map) return;
  engine::Vec3 candidate = target->local().position + tapStartPoint - pointAtDepth(pixel);
  float w = map->xsize * cellSize, h = map->ysize * cellSize, half = static_cast<float>(map->xsize / 2) * cellSize;
  if (candidate.x < -half || candidate.x >= w + half || candidate.z <= -h || candidate.z > 0.f) return;
  target->local().position = candidate;
  tapStartPoint = pointAtDepth(pixel);
  mapCameraTemp = candidate;
}

// ---- Zoom.

void editMapController::zoomChange() {
  if (engine::Camera* camera = mapCamera.get()) camera->orthographicSize = cameraZoomPercent * zoomRange + zoomBase;
  cameraZoomTemp = cameraZoomPercent;
}

void editMapController::zoomChange(float p) {
  cameraZoomPercent = std::clamp(cameraZoomPercent + p, 0.f, 1.f);
  zoomChange();
}

void editMapController::dragZoomInit() { tapStartPoint = engine::Vec3(flipped(touchPixel(0)), 0.f); }

// Up zooms in; a big jump down zooms out by one fixed step.
void editMapController::dragZoom() {
  glm::vec2 now = flipped(touchPixel(0));
  float d = now.y - tapStartPoint.y;
  tapStartPoint = engine::Vec3(now, 0.f);
  zoomChange(d < -dragZoomPixels ? dragZoomStep : -dragZoomStep * d / dragZoomPixels);
}

glm::vec2 editMapController::flipped(glm::vec2 pixel) const { return {pixel.x, screenPixels(scene()).y - pixel.y}; }

// ---- Views.

void editMapController::setCameraView() {
  cameraView = !cameraView;
  if (!cameraView) {
    if (zoomBarObj) zoomBarObj->cameraRotation();
    show("bottompanel/bar/barbtn", true);
    show("bottompanel/bar/view/0", true);
    show("bottompanel/bar/view/1", false);
    return;
  }
  if (engine::Camera* camera = mapCamera.get()) {
    camera->object().local().position = topViewPosition;
    camera->object().local().rotation = glm::quat(glm::radians(engine::Vec3(90.f, 0.f, 0.f)));
  }
  show("bottompanel/bar/barbtn", false);
  show("bottompanel/bar/view/0", false);
  show("bottompanel/bar/view/1", true);
}

void editMapController::clickCameraView() {
  playSE(se::toggle);
  setCameraView();
}

// ---- The angle bar.

void barZoom::awake() {
  if (engine::Object* root = scene().find("mapCameraTarget")) {
    mapCameraTarget = root;
    mapCamera = root->child("mapCamera");
  }
}

float barZoom::knobX() const { return object().local().position.x; }

void barZoom::setKnobX(float x) { object().local().position = {std::clamp(x, knobLeft, knobRight), knobY, 0.f}; }

void barZoom::onBeginDrag(const engine::ui::PointerEvent&) { original_Y = object().position().y; }

void barZoom::onDrag(const engine::ui::PointerEvent& e) {
  dragBy = e.delta.x;
  changePos();
  cameraRotation();
}

void barZoom::onEndDrag(const engine::ui::PointerEvent& e) { onDrag(e); }

// The knob follows the finger along its track.
void barZoom::changePos() {
  setKnobX(knobX() + dragBy);
  dragBy = 0.f;
}

float barZoom::getDataFromPosition() const { return 1.f - (knobX() - knobReadFrom) / knobTrack; }

void barZoom::setPositionFromData(float percent) {
  setKnobX(std::clamp(percent, 0.f, 1.f) * knobTrack + knobLeft);
  cameraRotation();
}

void barZoom::addPercent(float p) { setPositionFromData((knobX() - knobLeft) / knobTrack + p); }

void barZoom::cameraRotation() {
  if (!mapCamera || !mapCameraTarget) awake();
  engine::Object* camera = mapCamera.get();
  engine::Object* target = mapCameraTarget.get();
  if (!camera || !target) return;
  float theta = glm::radians(-61.f - 69.f * getDataFromPosition() - 6.f);
  camera->local().position = {orbitRadius * std::cos(theta), cameraY, orbitRadius * std::sin(theta)};
  engine::Vec3 from = camera->position();
  engine::Vec3 to = target->position() + lookOffset;
  camera->setRotation(glm::quatLookAtLH(glm::normalize(to - from), engine::Vec3(0.f, 1.f, 0.f)));
}

void barZoom::cameraRotationInit() {
  cameraAngle = 1.f;
  setPositionFromData(1.f);
}

}  // namespace zmk
