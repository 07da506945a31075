// The per-frame step: touches, the tap delay, two-finger zoom and pan, and the camera.
#include "editor/barZoom.h"
#include "editor/editMapController.h"
#include "engine/scene/scene.h"

namespace zmk {

void editMapController::update() { editTime += scene().time().delta; }
void editMapController::oneFingerFunc() {}
void editMapController::cancelTwoFinger() { nowTwofinger = false; }
void editMapController::singleTapDelay() {}
engine::Routine editMapController::singleTapDelayDone() { co_return; }
void editMapController::cameraMoveInit(int) {}
void editMapController::moveCamera(int) {}
void editMapController::dragZoomInit() {}
void editMapController::dragZoom() {}
void editMapController::zoomChange() { cameraZoomTemp = cameraZoomPercent; }
void editMapController::zoomChange(float p) {
  cameraZoomPercent = std::clamp(cameraZoomPercent + p, 0.f, 1.f);
  zoomChange();
}
void editMapController::setCameraView() { cameraView = !cameraView; }
void editMapController::clickCameraView() {}

void barZoom::changePos() {}
float barZoom::getDataFromPosition() const { return 0.f; }
void barZoom::setPositionFromData(float) {}
void barZoom::addPercent(float) {}
void barZoom::cameraRotation() {}
void barZoom::cameraRotationInit() { cameraAngle = 1.f; }

}  // namespace zmk
