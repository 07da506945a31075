#include "engine/ui/scroll_view.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace engine::ui {

RectTransform* ScrollView::contentRect() {
  if (content) return content.get();
  Object* c = object().child("content");
  for (Object* child : object().children())
    if (!c && child->get<RectTransform>()) c = child;
  if (c) content = Handle<RectTransform>(c->get<RectTransform>());
  return content.get();
}

glm::vec2 ScrollView::toLocal(glm::vec2 d) const {
  auto* rt = object().get<RectTransform>();
  glm::vec2 s = rt ? rt->frame().scale : glm::vec2(1.f);
  return {std::abs(s.x) > 1e-4f ? d.x / s.x : 0.f, std::abs(s.y) > 1e-4f ? d.y / s.y : 0.f};
}

// The content's rest positions, from the last layout: its top at the view's top and its left
// at the view's left, and how far it can go from there.
void ScrollView::syncBounds() {
  RectTransform* c = contentRect();
  auto* view = object().get<RectTransform>();
  if (!c || !view) return;
  glm::vec2 a = c->anchoredPosition();
  Box vr = view->rect();
  Box cr =
      c->object().parent() == &object() ? resolveRect(vr, c->anchorMin, c->anchorMax, c->pivot, a, c->size) : c->rect();
  float top = a.y + (vr.max.y - cr.max.y);
  float left = a.x + (vr.min.x - cr.min.x);
  float extraY = vertical ? std::max(0.f, cr.size().y - vr.size().y) : 0.f;
  float extraX = horizontal ? std::max(0.f, cr.size().x - vr.size().x) : 0.f;
  for (ScrollMotion* m : {&x_, &y_}) {
    m->elastic = elastic;
    m->velocityKept = velocityKept;
    m->elasticity = elasticity;
  }
  y_.viewSize = vr.size().y;
  x_.viewSize = vr.size().x;
  y_.setBounds(top, top + extraY);
  x_.setBounds(left - extraX, left);
  // Code moved the content since the last step: start from where it put it.
  if (a.y != written_.y) y_.setPosition(a.y);
  if (a.x != written_.x) x_.setPosition(a.x);
}

float ScrollView::scrollOffset() const { return y_.position() - y_.min(); }
float ScrollView::scrollRange() const { return y_.max() - y_.min(); }
float ScrollView::scrollOffsetX() const { return x_.max() - x_.position(); }

void ScrollView::setScrollOffset(float units) {
  syncBounds();
  y_.setPosition(y_.min() + units);
  if (RectTransform* c = contentRect()) {
    glm::vec2 a = c->anchoredPosition();
    c->setAnchoredPosition({a.x, y_.position()});
    written_.y = y_.position();
  }
}

void ScrollView::setScrollOffsetX(float units) {
  syncBounds();
  x_.setPosition(x_.max() - units);
  if (RectTransform* c = contentRect()) {
    glm::vec2 a = c->anchoredPosition();
    c->setAnchoredPosition({x_.position(), a.y});
    written_.x = x_.position();
  }
}

void ScrollView::reveal(const RectTransform& element) {
  auto* view = object().get<RectTransform>();
  if (!view) return;
  Box v = view->canvasRect(), e = element.canvasRect();
  float s = view->frame().scale.y;
  if (e.max.y > v.max.y)
    setScrollOffset(scrollOffset() - (e.max.y - v.max.y) / s);
  else if (e.min.y < v.min.y)
    setScrollOffset(scrollOffset() + (v.min.y - e.min.y) / s);
}

void ScrollView::onPointerDown(const PointerEvent&) {
  x_.stop();
  y_.stop();
}

void ScrollView::onBeginDrag(const PointerEvent& e) {
  syncBounds();
  if (horizontal) x_.beginDrag();
  if (vertical) y_.beginDrag();
  onDrag(e);
}

void ScrollView::onDrag(const PointerEvent& e) {
  glm::vec2 d = toLocal(e.delta);
  if (horizontal) x_.drag(d.x, e.seconds);
  if (vertical) y_.drag(d.y, e.seconds);
  step(0.f);
}

void ScrollView::onEndDrag(const PointerEvent&) {
  x_.endDrag();
  y_.endDrag();
  if (!inertia) {
    x_.stop();
    y_.stop();
  }
}

void ScrollView::onScroll(const PointerEvent& e) {
  if (vertical)
    setScrollOffset(scrollOffset() - e.wheel * wheelStep);
  else if (horizontal)
    setScrollOffsetX(scrollOffsetX() - e.wheel * wheelStep);
}

void ScrollView::update() { step(scene().time().unscaledDelta); }

void ScrollView::step(float seconds) {
  RectTransform* c = contentRect();
  if (!c) return;
  if (!x_.dragging() && !y_.dragging()) syncBounds();
  x_.step(seconds);
  y_.step(seconds);
  glm::vec2 a = c->anchoredPosition();
  glm::vec2 next{horizontal ? x_.position() : a.x, vertical ? y_.position() : a.y};
  c->setAnchoredPosition(next);
  written_ = next;
}

// ---- Grid ----

int Grid::columnsFor(float width) const {
  if (columns > 0) return columns;
  float inner = width - padding.x - padding.z + spacing.x;
  float cell = cellSize.x + spacing.x;
  return std::max(1, cell > 0.f ? static_cast<int>(std::floor(inner / cell + 1e-4f)) : 1);
}

void Grid::arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  glm::vec2 size = self.rectSize();
  int cols = columnsFor(size.x);
  int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
  float rowWidth = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
  float startX = padding.x + (centered ? (size.x - padding.x - padding.z - rowWidth) / 2.f : 0.f);
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    glm::vec2 topLeft{startX + float(col) * (cellSize.x + spacing.x),
                      -(padding.y + float(row) * (cellSize.y + spacing.y))};
    c->anchorMin = c->anchorMax = {0.f, 1.f};
    c->size = cellSize;
    c->setAnchoredPosition(topLeft + glm::vec2(c->pivot.x * cellSize.x, -(1.f - c->pivot.y) * cellSize.y));
  }
  if (fitHeight) {
    float height = padding.y + padding.w + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
    self.size.y += height - size.y;
  }
}

}  // namespace engine::ui
