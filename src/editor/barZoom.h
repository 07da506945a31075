// The camera-angle bar: a knob on a horizontal track whose position sets the angle from
// which the editor's camera looks at the map in the orbit view.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

class barZoom : public engine::Component {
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
};

}  // namespace zmk
