// Small shared widgets of the menus.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

// The saving indicator. It hides itself at creation and nothing shows it again; the maker's
// screens call it around their saves.
class saving : public engine::Component {
public:
  bool hideStart = false;
  float tm = 0.f;
  void show() {}
  void show(int) {}
  void hide() {}
  void awake() override { object().setActive(false); }
};

// Three dots "0", "1", "2" of which one is lit, stepping every half second of game time.
class loading : public engine::Component {
public:
  static constexpr float stepSeconds = 0.5f;
  int now = 0;
  float tm = 0.f;
  void start() override;
  void update() override;

private:
  void light(int dot, float alpha);
};

// A text whose colour cycles through GM::CARDCOLOR.
class textRainbow : public engine::Component {
public:
  static constexpr float stepSeconds = 0.02f;
  int c = 0;
  float tm = 0.f;
  void update() override;
};

// Sets the UI's drag threshold for the screen's density: 35 pixels at 100 dots per inch.
class PhysicalDragThreshold : public engine::Component {
public:
  int referenceDPI = 100;
  float referencePixelDrag = 35.f;
  bool runOnAwake = true;
  void start() override;
  // The threshold in pixels for a density, rounded half to even.
  static float thresholdFor(float dpi, int referenceDPI = 100, float referencePixelDrag = 35.f);
};

}  // namespace zmk
