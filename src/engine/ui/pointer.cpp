/*
 * Tells which events a PointerEvents takes by testing its callbacks anew on each call, so setting
 * or clearing one takes effect at the next call.
 */
#include "engine/ui/pointer.h"

namespace engine::ui {

// With only down and click set, this gives 4 + 16 = 20.
unsigned PointerEvents::pointerKinds() const {
  unsigned kinds = 0;
  auto take = [&](const Fn& f, unsigned kind) {
    if (f) kinds |= kind;
  };
  take(enter, pointerEnter);
  take(exit, pointerExit);
  take(down, pointerDown);
  take(up, pointerUp);
  take(click, pointerClick);
  take(beginDrag, pointerBeginDrag);
  take(drag, pointerDrag);
  take(endDrag, pointerEndDrag);
  take(longPress, pointerLongPress);
  take(scroll, pointerScroll);
  return kinds;
}

}  // namespace engine::ui
