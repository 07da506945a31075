/*
 * Tells taps, long presses and drags on a slot card apart and passes them to the panel. A press
 * starts a timer that update runs; when it is full, onLongPress picks the card up unless an
 * ordinary drag has begun. From then on moves go to the panel's floating copy and update lets the
 * grid scroll by itself. nowPress and nowScroll remember what the press became, so that a click
 * ending it does not open the slot.
 */
#include "maker/dungeonCardBtn.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "maker/makeListPanel.h"

namespace zmk {

makeListPanel* dungeonCardBtn::list() const {
  // card, grid "GridGroup", scroll view "filebox", panel
  engine::Object* o = object().parent();
  for (int i = 0; i < 2 && o; ++i) o = o->parent();
  return o ? o->get<makeListPanel>() : nullptr;
}

void dungeonCardBtn::setFileId(int id) {
  myid = id;
  onClick = [this] { clickDungeonFileCard(); };
}

void dungeonCardBtn::setPunblicedId(int id) {
  myid = id;
  onClick = [this] { clickDungeonFilePubCard(); };
}

// Returns true for a click that ends a pick-up or a scroll, and clears the flags so that the next
// tap counts.
bool dungeonCardBtn::swallowTap() {
  if (!nowScroll && !nowPress) return false;
  nowPress = nowScroll = false;
  GM::cardDrag = false;
  return true;
}

void dungeonCardBtn::clickDungeonFileCard() {
  if (swallowTap()) return;
  if (makeListPanel* l = list()) l->clickCard(myid);
}

void dungeonCardBtn::clickDungeonFilePubCard() {
  if (swallowTap()) return;
  if (makeListPanel* l = list()) l->clickCardPublished(myid);
}

unsigned dungeonCardBtn::pointerKinds() const {
  return Button::pointerKinds() | engine::ui::pointerBeginDrag | engine::ui::pointerDrag | engine::ui::pointerEndDrag;
}

// A card that is not picked up leaves the drag to the grid, which scrolls.
bool dungeonCardBtn::acceptsDrag(const engine::ui::PointerEvent&) {
  // Refusing the drag also marks the press as a scroll, which rules out a later long press and
  // swallows the click.
  if (!nowPress) nowScroll = true;
  return nowPress;
}

glm::vec2 dungeonCardBtn::fromBottom(const engine::ui::PointerEvent& e) const {
  engine::ui::Ui* ui = engine::ui::Ui::of(scene());
  float height = ui ? ui->screenSize().y : static_cast<float>(GM::screenVertical);
  // Flips y: 100 from the top of a screen 800 high becomes 700.
  return {e.screen.x, height - e.screen.y};
}

void dungeonCardBtn::onPointerDown(const engine::ui::PointerEvent& e) {
  Button::onPointerDown(e);
  isPressing = true;
  lastXY = fromBottom(e);
}

void dungeonCardBtn::onPointerUp(const engine::ui::PointerEvent& e) {
  // Only puts the floating copy away. nowPress stays set, since onEndDrag needs it to carry out
  // the drop.
  if (nowPress)
    if (makeListPanel* l = list()) l->endDragCard(myid);
  Button::onPointerUp(e);
  pressingSeconds = 0.f;
  isEnabledLongPress = true;
  isPressing = false;
}

void dungeonCardBtn::onBeginDrag(const engine::ui::PointerEvent&) { nowScroll = true; }

void dungeonCardBtn::onDrag(const engine::ui::PointerEvent& e) {
  if (!nowPress) return;
  lastXY = fromBottom(e);
  if (makeListPanel* l = list()) l->setDragMove(lastXY);
}

void dungeonCardBtn::onEndDrag(const engine::ui::PointerEvent& e) {
  makeListPanel* l = list();
  if (nowPress && l) {
    int target = slotAt(e.screen);
    if (target >= 0 && l->nowDrag2)
      l->droppedCard(target);
    else
      l->nowDrag2 = false;  // released outside every slot: the drag is over
    l->endDragCard(myid);
  }
  release();
}

void dungeonCardBtn::release() {
  GM::cardDrag = false;
  nowPress = nowScroll = false;
}

int dungeonCardBtn::slotAt(glm::vec2 screen) const {
  engine::ui::Ui* ui = engine::ui::Ui::of(scene());
  engine::Object* hit = ui ? ui->hit(screen) : nullptr;
  // The hit may be a part inside a card, so the search climbs until it meets a card button.
  for (engine::Object* o = hit; o; o = o->parent())
    if (auto* card = o->get<dungeonCardBtn>()) return card->myid;
  return -1;
}

void dungeonCardBtn::onLongPress() {
  makeListPanel* l = list();
  // A refused long press is not tried again during the same press: update has already cleared
  // isEnabledLongPress, and onPointerUp sets it again.
  if (!l || nowScroll || l->ymove != 0.f) return;
  nowPress = true;
  GM::cardDrag = true;
  l->setDragCard(myid, lastXY);
}

void dungeonCardBtn::update() {
  Button::update();
  if (isPressing && isEnabledLongPress) {
    pressingSeconds += scene().time().unscaledDelta;
    if (pressingSeconds >= longPressIntervalSeconds) {
      isEnabledLongPress = false;
      onLongPress();
    }
  }
  if (!nowPress) return;
  if (!isPressing) {
    // Released with no tap and no drag end to close the pick-up (off the card, say).
    release();
    return;
  }
  // Runs each frame with the last known point, so the grid keeps scrolling while the pointer
  // rests.
  if (makeListPanel* l = list()) l->scrollPos(lastXY);
}

}  // namespace zmk
