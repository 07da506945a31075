// The camera-angle bar: a knob on a horizontal track whose position sets the angle from
// which the editor's camera looks at the map in the orbit view.
#pragma once
#include "engine/scene/object.h"
#include "engine/ui/pointer.h"

namespace zmk {

class barZoom : public engine::Component, public engine::ui::PointerHandler {
public:
  float original_Y = 0.f;
  engine::Handle<engine::Object> mapCamera;
  engine::Handle<engine::Object> mapCameraTarget;
  float cameraAngle = 0.f;
  float cameraY = 22.f;

  void changePos();
  float getDataFromPosition() const;
  void setPositionFromData(float percent);
  void addPercent(float p);
  void cameraRotation();
  void changeSetting() { cameraRotation(); }
  void cameraRotationInit();

  // The knob's drag; finds the camera and its target by name.
  void awake() override;
  unsigned pointerKinds() const override {
    return engine::ui::pointerDown | engine::ui::pointerBeginDrag | engine::ui::pointerDrag |
           engine::ui::pointerEndDrag;
  }
  void onBeginDrag(const engine::ui::PointerEvent& e) override;
  void onDrag(const engine::ui::PointerEvent& e) override;
  void onEndDrag(const engine::ui::PointerEvent& e) override;

private:
  float knobX() const;
  void setKnobX(float x);
  float dragBy = 0.f;  // canvas units the finger moved since the last step
};

}  // namespace zmk
