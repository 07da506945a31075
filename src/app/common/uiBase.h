// The bases of every menu: full-screen panels that slide in from the right over the panel
// they were opened from, and pop-up windows that grow out of the middle of the screen. The
// bases own the animations, the back inputs, the swipe that closes a panel, the notices a
// panel sends to the one below it, and GM's UI flags; a screen adds its content through the
// virtual operations.
#pragma once
#include <string_view>

#include "engine/scene/object.h"

namespace zmk {

class playGate;

class _UIbase : public engine::Component {
public:
  engine::Handle<engine::Object> parentObj;  // the panel this one slides over; none for a top panel
  int sceneID = 0;                           // back inputs act only while this is the current screen
  float ymove = 0.f, xmove = 0.f;            // finger travel of the current touch, inches

  // Both are dropped, not queued, while an animation runs (GM::transitLock).
  void show() { show(true); }
  void show(bool se);
  void hide();
  void setParent(engine::Object* parent);
  // One step of the swipe that closes the panel; the base's per-frame step runs it.
  void checkSwipe();

  // Virtual operations, in slot order; all empty here.
  virtual void MyUpdate() {}
  virtual void showDone() {}
  virtual void childShowEnd() {}
  virtual void childHideStart() {}
  virtual void childHideEnd() {}
  virtual void hideStart() {}  // the panel's own close request; ends by calling hide()
  virtual void hideDone() {}

  // The panel's per-frame step: back inputs, then MyUpdate and checkSwipe. A panel with its
  // own step replaces it and calls checkSwipe itself.
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

protected:
  playGate* GC() const;
  engine::Object* mainController() const;

private:
  void openingEnd();
  void closingEnd();
  engine::Object* parent() const { return parentObj.get(); }
  glm::vec2 lastTouch_{0.f};
  bool touching_ = false;
};

class _WINbase : public engine::Component {
public:
  int sceneID = 0;
  bool nowshow = false;  // finished opening and not closed

  void show();
  void showImmediate();  // full size at once, no sound
  void hide();
  void hideImmediate();

  virtual void MyUpdate() {}
  virtual void showDone() { nowshow = true; }
  virtual void childShowEnd() {}
  virtual void childHideStart() {}
  virtual void childHideEnd() {}
  virtual void hideDone() { nowshow = false; }

  // Back inputs close the window with hide(); then MyUpdate.
  void update() override;
  // Whether a window without a screen of its own stands over this one (the tag picker keeps
  // the screen it opened over): the back inputs are that window's meanwhile.
  virtual bool covered() const { return false; }
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

protected:
  playGate* GC() const;
  engine::Object* mainController() const;
};

// Whether the play's dialogue flag is up (false when there is no play controller).
bool dialogueShown(engine::Scene& scene);

}  // namespace zmk
