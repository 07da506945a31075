// Pointer events as UI elements receive them, and the interface that receives them.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace engine::ui {

// One touch (or the mouse as touch 0) over the UI, in the canvas units of the canvas that
// was hit, y up.
struct PointerEvent {
  int id = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // since the last event of this pointer
  glm::vec2 pressPosition{0.f};
  glm::vec2 screen{0.f};  // drawable pixels, y down
  float seconds = 0.f;    // real time since the last event of this pointer
  float wheel = 0.f;      // scroll events: positive away from the user
  Handle<Object> target;  // the element that was hit
};

enum PointerKind : unsigned {
  pointerEnter = 1u << 0,
  pointerExit = 1u << 1,
  pointerDown = 1u << 2,
  pointerUp = 1u << 3,
  pointerClick = 1u << 4,
  pointerBeginDrag = 1u << 5,
  pointerDrag = 1u << 6,
  pointerEndDrag = 1u << 7,
  pointerLongPress = 1u << 8,
  pointerScroll = 1u << 9,
};

// Mixed into a component that takes pointer events. Each kind goes to the nearest element,
// from the one hit up through its parents, that names the kind in pointerKinds(). The element
// that takes the press gets its up and click; the one that takes the drag gets all of it, and
// the press then ends without a click. A long press that was taken ends it the same way.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  virtual unsigned pointerKinds() const = 0;
  // Asked when a press has moved far enough to be a drag (the event's delta is the whole move
  // so far): false lets the drag go to the next element up that takes drags, as a card that is
  // not picked up leaves the drag to the list it lies in.
  virtual bool acceptsDrag(const PointerEvent&) { return true; }
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual void onLongPress(const PointerEvent&) {}
  virtual void onScroll(const PointerEvent&) {}
};

// Pointer callbacks for any element; only the kinds given a function are taken.
class PointerEvents : public Component, public PointerHandler {
public:
  using Fn = std::function<void(const PointerEvent&)>;
  Fn enter, exit, down, up, click, beginDrag, drag, endDrag, longPress, scroll;
  std::function<bool(const PointerEvent&)> acceptDrag;  // unset: every drag is taken

  unsigned pointerKinds() const override;
  bool acceptsDrag(const PointerEvent& e) override { return !acceptDrag || acceptDrag(e); }
  void onPointerEnter(const PointerEvent& e) override { call(enter, e); }
  void onPointerExit(const PointerEvent& e) override { call(exit, e); }
  void onPointerDown(const PointerEvent& e) override { call(down, e); }
  void onPointerUp(const PointerEvent& e) override { call(up, e); }
  void onPointerClick(const PointerEvent& e) override { call(click, e); }
  void onBeginDrag(const PointerEvent& e) override { call(beginDrag, e); }
  void onDrag(const PointerEvent& e) override { call(drag, e); }
  void onEndDrag(const PointerEvent& e) override { call(endDrag, e); }
  void onLongPress(const PointerEvent& e) override { call(longPress, e); }
  void onScroll(const PointerEvent& e) override { call(scroll, e); }

private:
  static void call(const Fn& f, const PointerEvent& e) {
    if (f) f(e);
  }
};

}  // namespace engine::ui
