// The key overlay of the pause menu, `keyPanel`: two read-only pictures of what the play's
// actions are bound to, the keyboard (each action with its keys as key caps, and the mouse)
// and the pad (each button with the action it does). It fades in and out on real time, so
// it works while the play stands still; its tabs switch the picture, the pad's only while a
// pad is connected.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Input;
}

namespace zmk {

// The pad picture's slot for a button as the input names it ("D-Pad Up", "A", "Left
// Shoulder"); none for a button the picture has no place for.
std::optional<std::string_view> padSlot(std::string_view button);
// The slot's label for an action: the pad's cross shows its arrow before it.
std::string padSlotLabel(std::string_view slot, const std::string& action);
// Whether the picture knows the pad's sticks and triggers, and the name it shows for it.
struct padTitle {
  std::string shown;
  bool supportedStick = false;
};
padTitle padTitleFor(const std::string& padName);

class keyPanel : public engine::Component {
public:
  bool connectedController = false;
  bool supportedStick = false;

  void showPause();
  void showKeyboard();
  void showCotroller();
  void hide();
  void hideImmidiate();
  // Both pictures from the input's bindings as they are now.
  void setView();

  void awake() override;
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void hideDone();
  void showMapKeyboard(engine::Input& in);
  void showMapPad(engine::Input& in);
  void setLabels();
  void colourTabs(bool keyboard);
  void click();
  bool open_ = false;
  uint64_t padChanges_ = 0;
};

}  // namespace zmk
