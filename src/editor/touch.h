// Touches as the editor reads them: the phase and position of touch number n this frame.
// The left mouse button is touch 0.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

enum class TouchInfo : int { None = 99, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

class AppUtil {
public:
  // The last position GetTouchPosition handed out: screen pixels from the bottom-left corner.
  static inline engine::Vec3 TouchPosition{0.f};
  // The screen's height in pixels, for turning the platform's top-left positions round.
  static inline float screenHeight = 0.f;

  // None when there are not that many touches.
  static TouchInfo GetTouch(int pointer);
  // Zero when there is no such touch.
  static engine::Vec3 GetTouchPosition(int pointer);
  // A position of GetTouchPosition as the platform's pixels, from the top-left corner.
  static glm::vec2 toPixels(engine::Vec3 position) { return {position.x, screenHeight - position.y}; }
  static engine::Vec3 fromPixels(glm::vec2 pixel) { return {pixel.x, screenHeight - pixel.y, 0.f}; }
};

}  // namespace zmk
