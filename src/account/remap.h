// The binding view and its rebinding screen, `remap`: one row per rebindable play action with
// its keys and pad buttons as a player reads them, and the pad's name. Choosing a row waits
// for the next key or pad button, which then takes the place of that action's keys (or of its
// pad buttons); Escape gives up the wait. The bindings are the input's, stored with the
// preferences.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Input;
struct InputElement;
}  // namespace engine

namespace zmk {

// The label's message of one of the game's named actions; 0 when it has none.
int actionMessage(std::string_view action);
// The action's bindings with its keys (or, for a pad element, its pad buttons) replaced by
// the one element; the rest stays. Empty when the action is unknown or fixed.
std::vector<engine::InputElement> reboundElements(const engine::Input& input, std::string_view action,
                                                  const engine::InputElement& pressed);

class remap : public engine::Component {
public:
  static constexpr std::string_view category = "Default";

  void showStart(std::function<void()> closed);
  void hideStart();
  void setView();
  void setText();
  void clickRow(int row);
  void clickResetKeys();
  bool waiting() const { return waitRow_ >= 0; }

  bool connectedController = false;

  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void showPrompt();
  engine::Input* input() const;
  std::function<void()> closed_;
  std::vector<std::string> actions_;
  int waitRow_ = -1;
  bool armed_ = false;
  uint64_t padChanges_ = 0;
  bool open_ = false;
};

}  // namespace zmk
