// Controls: buttons, toggles, sliders and drop-downs. Each answers a press visibly.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Sends a message to the object and then up through its parents until one answers.
bool sendUp(Object& from, std::string_view message, const MessageArg& arg = {});

// What a pressable control shares: the pressed look (a shrink and a darker tint of its
// graphic while the finger is down on it) and the disabled look.
class Pressable : public Component, public PointerHandler {
public:
  bool interactable = true;
  float pressedScale = 0.94f;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1.f};
  Color disabledTint{0.62f, 0.62f, 0.62f, 0.7f};
  bool pressed() const { return down_ && over_; }

  unsigned pointerKinds() const override {
    return interactable ? pointerEnter | pointerExit | pointerDown | pointerUp | pointerClick : 0u;
  }
  void onPointerEnter(const PointerEvent&) override { over_ = true; }
  void onPointerExit(const PointerEvent&) override { over_ = false; }
  void onPointerDown(const PointerEvent&) override { down_ = over_ = true; }
  void onPointerUp(const PointerEvent&) override { down_ = false; }
  void update() override;
  void onDisable() override;

protected:
  Graphic* look() const;

private:
  bool down_ = false, over_ = false;
};

class Button : public Pressable {
public:
  std::function<void()> onClick;
  // A message sent up from the button on a click, for screens written as content.
  std::string message;
  MessageArg argument;

  // As a tap does: for keys and the pad.
  void click();
  void onPointerClick(const PointerEvent&) override { click(); }
};

// On or off; a child "check" shows while on. Radio toggles turn off their radio siblings.
class Toggle : public Pressable {
public:
  bool radio = false;
  std::function<void(bool)> onChanged;
  std::string message;  // sent up with the new state

  bool isOn() const { return on_; }
  void setOn(bool on, bool notify = true);
  void onPointerClick(const PointerEvent&) override;
  void awake() override { show(); }

private:
  void show();
  bool on_ = false;
};

// A value dragged along a track. Children "fill" (stretched to the value) and "handle"
// (placed at it) are moved to match.
class Slider : public Component, public PointerHandler {
public:
  float min = 0.f, max = 1.f;
  bool whole = false;
  bool interactable = true;
  std::function<void(float)> onChanged;
  std::string message;

  float value() const { return value_; }
  void setValue(float v, bool notify = true);

  unsigned pointerKinds() const override {
    return interactable ? pointerDown | pointerBeginDrag | pointerDrag | pointerEndDrag : 0u;
  }
  // Sideways moves only, so that a slider in a scrolling list leaves the list its scrolling.
  bool acceptsDrag(const PointerEvent& e) override { return std::abs(e.delta.x) >= std::abs(e.delta.y); }
  void onPointerDown(const PointerEvent& e) override { follow(e); }
  void onBeginDrag(const PointerEvent& e) override { follow(e); }
  void onDrag(const PointerEvent& e) override { follow(e); }
  void update() override;

private:
  void follow(const PointerEvent& e);
  float value_ = 0.f;
};

// A choice from a list. A child Text "label" shows the choice; a tap opens the list over
// everything, and a tap outside it closes it.
class Dropdown : public Pressable {
public:
  std::vector<std::string> options;
  std::function<void(int)> onChanged;
  std::string message;
  float itemHeight = 0.f;  // canvas units; 0 for the control's own height
  int visibleItems = 6;

  int value() const { return value_; }
  void setValue(int index, bool notify = true);
  bool isOpen() const { return bool(list_); }
  void open();
  void close();

  void onPointerClick(const PointerEvent&) override { isOpen() ? close() : open(); }
  void awake() override { showLabel(); }
  void onDisable() override;
  void onDestroy() override { close(); }

private:
  void showLabel();
  int value_ = 0;
  Handle<Object> list_;
};

}  // namespace engine::ui
