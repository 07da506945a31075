// The loading screen: closes in over the screen with an iris, shows a tip (picture and text)
// for long waits, and opens again only once it was asked to and its minimum time, counted in
// real time from the start of its closing in, is over.
#pragma once
#include <functional>

#include "engine/motion/tween.h"
#include "engine/scene/object.h"

namespace engine {
class Renderer;
}

namespace zmk {

class loadingPanel : public engine::Component {
public:
  using dialogCallback = std::function<void()>;
  using dialogHideCallback = std::function<void()>;
  static constexpr float defaultSeconds = 3.5f;
  static constexpr float irisSeconds = 0.8f;
  // Tips of the play side and of the maker side; tip n has the picture template
  // "helpView/tip<n>" and the text message n + 307. A tip picture's "stage" shows the small
  // scene "helpView/scene<n>" as its own camera sees it.
  static constexpr int firstPlayTip = 1, lastPlayTip = 11, firstMakerTip = 12, lastMakerTip = 20;
  static constexpr int tipMessageOffset = 307;

  dialogCallback savedShowCallback;
  dialogHideCallback savedhideCallback;
  bool showed = false;     // the iris has closed in
  bool hideOrder = false;  // a caller asked the screen to open
  float timewait = 0.f;
  double timeSpend = 0.;  // real time when the showing began
  bool showEndOver = false;
  int tip = 0;  // the tip shown, 0 for none

  // What takes the pictures of the tips' scenes; without it a tip shows only its drawing.
  static inline engine::Renderer* renderer = nullptr;

  void show(dialogCallback callback) { show(std::move(callback), defaultSeconds); }
  void show(dialogCallback callback, float seconds);
  void hide();
  void hide(dialogHideCallback callback);
  void setPercent(int) {}

  void awake() override;
  void update() override;

  // The side of a tip number drawn for GM::nowMode, from the scene's random generator.
  int drawTip();

private:
  void closedIn();
  void openedUp();
  void setIris(float side);
  // The iris grows or shrinks between the two sides over its time, then the step runs.
  void moveIris(float from, float to, engine::Ease ease, void (loadingPanel::*then)());
  void showTip(int n);
  void stageTip(engine::Object& picture, int n);
  float fullSide() const;
  engine::Object* at(std::string_view path) const { return object().find(path); }
};

}  // namespace zmk
