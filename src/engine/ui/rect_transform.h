// Anchored rectangles and the scaled canvas they sit under. UI coordinates are canvas units
// with y up from the bottom-left corner; an element's anchored position is its object's local
// position (so transform tweens move it) and its object's local scale scales it about its pivot.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/motion/tween.h"
#include "engine/scene/object.h"

namespace engine::ui {

struct Box {
  glm::vec2 min{0.f}, max{0.f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  Box intersect(const Box& o) const {
    Box b{glm::max(min, o.min), glm::min(max, o.max)};
    b.max = glm::max(b.max, b.min);
    return b;
  }
};

// Local to canvas: p * scale + offset.
struct Frame {
  glm::vec2 scale{1.f};
  glm::vec2 offset{0.f};
  glm::vec2 map(glm::vec2 p) const { return p * scale + offset; }
  glm::vec2 unmap(glm::vec2 p) const { return (p - offset) / scale; }
  Box map(const Box& b) const { return {map(b.min), map(b.max)}; }
  Frame then(const Frame& inner) const { return {scale * inner.scale, map(inner.offset)}; }
};

// Where a child's rectangle lies in its parent's space: the anchors pick a region of the
// parent, extra adds to that region's size, and the pivot lands on the anchored position.
Box resolveRect(const Box& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                glm::vec2 anchoredPosition, glm::vec2 extra);

class RectTransform : public Component {
public:
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  // The size where both anchors are one point; where they spread, what is added to their region.
  glm::vec2 size{100.f, 100.f};
  // A passing scale, as a pressed button shrinks, that leaves the object's own scale alone.
  float visualScale = 1.f;

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 p);
  // Edges relative to the anchor corners, the other way to say the same rectangle.
  glm::vec2 offsetMin() const { return anchoredPosition() - size * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition() + size * (glm::vec2(1.f) - pivot); }
  void setOffsets(glm::vec2 min, glm::vec2 max);
  // Fills the parent, inset by the given edges.
  void stretch(glm::vec2 insetMin = glm::vec2(0.f), glm::vec2 insetMax = glm::vec2(0.f));
  // The size along each axis, whatever the anchors (the parent's share is kept).
  void setSize(glm::vec2 size);

  // From the last layout: the rectangle in this element's space, and that space's map to
  // the canvas (scale included).
  const Box& rect() const { return rect_; }
  glm::vec2 rectSize() const { return rect_.size(); }
  const Frame& frame() const { return frame_; }
  Box canvasRect() const { return frame_.map(rect_); }

private:
  friend class Ui;
  Box rect_;
  Frame frame_;
};

// Canvas pixels per unit for a screen, so that the reference resolution keeps its shape:
// match 0 keeps the width, 1 the height, between them a blend in log space.
float canvasScale(glm::vec2 referenceResolution, float match, glm::vec2 screenPixels);

// Arranges the children of its element before they are laid out (a grid).
class LayoutGroup {
public:
  virtual ~LayoutGroup() = default;
  virtual void arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
};

// The root of a UI tree. Its size in canvas units follows the screen so that the reference
// resolution keeps its shape: match 0 keeps the width, 1 the height, between them a blend.
class Canvas : public Component {
public:
  glm::vec2 referenceResolution{540.f, 960.f};
  float match = 0.5f;
  int sortOrder = 0;  // higher draws later, on top

  // Canvas pixels per unit for a screen of that many pixels.
  float scaleFor(glm::vec2 screenPixels) const;
  // From the last layout.
  float scale() const { return scale_; }
  glm::vec2 size() const { return size_; }

private:
  friend class Ui;
  float scale_ = 1.f;
  glm::vec2 size_{540.f, 960.f};
};

// Clips what its children draw, and where they can be hit, to its rectangle.
class Mask : public Component {};

// A subtree's alpha, and whether it takes input.
class Group : public Component, public Fadable {
public:
  float alpha() const override { return alpha_; }
  void setAlpha(float a) override { alpha_ = a; }
  bool interactable = true;   // false: presses reach nothing inside (and stop here)
  bool blocksPointer = true;  // false: the subtree is not hit at all, what lies below is

private:
  float alpha_ = 1.f;
};

}  // namespace engine::ui
