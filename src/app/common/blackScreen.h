// The screen cover: fades the whole screen to a colour and back (the launch, dark warps,
// quitting), or in its connecting mode lays an invisible sheet that blocks input over the
// screen with a connecting icon, while the menus talk to the game server.
#pragma once
#include <functional>

#include "engine/scene/object.h"

namespace zmk {

class blackScreen : public engine::Component {
public:
  using dialogCallback = std::function<void()>;

  bool nowBlack = false;        // finished fading in
  bool connectingMode = false;  // last shown as the connecting sheet
  dialogCallback savedCallback;

  void show();  // opaque at once
  void showConnectIcon(engine::Color colour);
  void show(float seconds);
  void show(dialogCallback callback, float seconds);
  void showConnecting(dialogCallback callback);
  void hide(float seconds);
  void hide(dialogCallback callback, float seconds);
  // Drops a kept callback and hides over 0.2 s; safe when no sheet is up.
  void hideConnecting();

  void awake() override;

private:
  float alpha() const;
  void setAlpha(float a);
  void fadeTo(float to, float seconds, std::function<void()> then);
  void setCoverColour(engine::Color c);
  void clearText();
  void callOnce();
  engine::Object* icon() const { return object().child("connect"); }
  uint64_t fade_ = 0, pop_ = 0;
};

}  // namespace zmk
