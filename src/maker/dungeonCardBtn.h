// The button on every slot card of the maker's list. A tap opens the slot; a press held for
// 0.6 s picks the card up, and moving the pointer then drags a floating copy of it to another
// slot of the same box; an ordinary drag or a wheel turn scrolls the grid under the card;
// while a card is picked up the grid scrolls by itself near the top and bottom of the screen.
#pragma once
#include <glm/glm.hpp>

#include "engine/ui/widgets.h"

namespace zmk {

class makeListPanel;

class dungeonCardBtn : public engine::ui::Button {
public:
  static constexpr float longPressIntervalSeconds = 0.6f;

  int myid = 0;
  float pressingSeconds = 0.f;
  bool isEnabledLongPress = true;
  bool isPressing = false;
  bool nowPress = false;   // this card is picked up
  bool nowScroll = false;  // an ordinary drag started on it
  glm::vec2 lastXY{0.f};   // screen pixels, y from the bottom

  void setFileId(int id);
  void setPunblicedId(int id);
  void clickDungeonFileCard();
  void clickDungeonFilePubCard();

  unsigned pointerKinds() const override;
  bool acceptsDrag(const engine::ui::PointerEvent& e) override;
  void onPointerDown(const engine::ui::PointerEvent& e) override;
  void onPointerUp(const engine::ui::PointerEvent& e) override;
  void onBeginDrag(const engine::ui::PointerEvent& e) override;
  void onDrag(const engine::ui::PointerEvent& e) override;
  void onEndDrag(const engine::ui::PointerEvent& e) override;
  void update() override;

private:
  makeListPanel* list() const;
  void onLongPress();
  void release();
  glm::vec2 fromBottom(const engine::ui::PointerEvent& e) const;
  // The slot of the card under a screen point, or -1 outside every slot.
  int slotAt(glm::vec2 screen) const;
  bool swallowTap();
};

}  // namespace zmk
