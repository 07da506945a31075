// A scroll view: its child "content" (else its first child with a rect, or the content handle)
// moves under the finger, coasts after a throw and springs back at the edges. Put a Mask beside
// it to clip the content.
#pragma once
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_motion.h"

namespace engine::ui {

class ScrollView : public Component, public PointerHandler {
public:
  Handle<RectTransform> content;
  bool horizontal = false, vertical = true;
  bool inertia = true;
  bool elastic = true;
  float velocityKept = 0.135f;
  float elasticity = 0.1f;
  float wheelStep = 80.f;  // canvas units a wheel notch

  // How far the content is scrolled from its top (vertical) or left (horizontal) rest, in
  // canvas units; setting it jumps there, held to the scrollable range.
  float scrollOffset() const;
  void setScrollOffset(float units);
  float scrollOffsetX() const;
  void setScrollOffsetX(float units);
  float scrollRange() const;  // the largest vertical offset
  bool moving() const { return y_.moving() || x_.moving() || y_.dragging() || x_.dragging(); }
  // Scrolls the least that brings the element inside the view.
  void reveal(const RectTransform& element);

  unsigned pointerKinds() const override {
    return pointerDown | pointerBeginDrag | pointerDrag | pointerEndDrag | pointerScroll;
  }
  void onPointerDown(const PointerEvent&) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  void onScroll(const PointerEvent& e) override;
  void update() override;
  // One step of the given real seconds; update() calls it with the frame's.
  void step(float seconds);

private:
  RectTransform* contentRect();
  void syncBounds();
  glm::vec2 toLocal(glm::vec2 canvasDelta) const;

  ScrollMotion x_, y_;
  glm::vec2 written_{NAN};
};

// Places its children in a grid of equal cells, left to right and top to bottom.
class Grid : public Component, public LayoutGroup {
public:
  glm::vec2 cellSize{100.f, 100.f};
  glm::vec2 spacing{0.f};
  glm::vec4 padding{0.f};  // left, top, right, bottom
  int columns = 0;         // 0: as many as fit the width
  bool centered = false;   // centre the rows horizontally
  bool fitHeight = false;  // grow or shrink the grid's own height to its rows

  int columnsFor(float width) const;
  void arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine::ui
