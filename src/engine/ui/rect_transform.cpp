/*
 * Places rectangles within their parents by anchors, pivot and size, and computes a canvas's
 * scale. The anchored position lives in the object's local position, so moving the object moves
 * its rectangle.
 */
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Box resolveRect(const Box& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                glm::vec2 anchoredPosition, glm::vec2 extra) {
  glm::vec2 ps = parent.size();
  glm::vec2 a0 = parent.min + anchorMin * ps;
  glm::vec2 a1 = parent.min + anchorMax * ps;
  glm::vec2 size = (a1 - a0) + extra;
  glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
  Box b{pivotPoint - size * pivot, pivotPoint + size * (glm::vec2(1.f) - pivot)};
  return b;
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(object().local().position); }

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  object().local().position.x = p.x;
  object().local().position.y = p.y;
}

void RectTransform::setOffsets(glm::vec2 min, glm::vec2 max) {
  size = max - min;
  // Uses the size just set and the current pivot, so a pivot changed later moves the rectangle.
  setAnchoredPosition(min + size * pivot);
}

void RectTransform::stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  // Insets of 10 and 30 across give size -40 and, with a centred pivot, position -10; in a parent
  // 400 wide that spans 10 to 370.
  setOffsets(insetMin, -insetMax);
}

void RectTransform::setSize(glm::vec2 wanted) {
  // A rectangle 300 wide with size 100 owes 200 to its anchors, so asking for 250 stores 50.
  glm::vec2 parentShare = rect_.size() - size;  // from the last layout
  size = wanted - parentShare;
}

float canvasScale(glm::vec2 reference, float match, glm::vec2 screen) {
  if (!(screen.x > 0.f && screen.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
  float m = std::isfinite(match) ? std::clamp(match, 0.f, 1.f) : 0.5f;
  float lw = std::log2(screen.x / reference.x);
  float lh = std::log2(screen.y / reference.y);
  // Blending logarithms lets twice the width and half the height cancel to 1 at match 0.5.
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scaleFor(glm::vec2 screen) const { return canvasScale(referenceResolution, match, screen); }

}  // namespace engine::ui
