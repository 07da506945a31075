// The list's side of a card drag, the auto-scroll while a card is picked up, and sorting.
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "maker/makeListPanel.h"
#include "maker/screenParts.h"

namespace zmk {
namespace {

using namespace makerUi;

// The zones are shares of the screen's height measured from the bottom; between them a held card
// does not scroll the grid.
constexpr float lowerZone = 0.15f, upperZone = 0.58f, scrollStep = 10.f;
constexpr float keptBelow = 600.f;  // the grid's end stops this far below the screen's height

// Screen pixels, y from the bottom, as canvas units.
glm::vec2 toCanvas(engine::Scene& scene, glm::vec2 pixels) {
  engine::ui::Ui* ui = engine::ui::Ui::of(scene);
  glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(GM::ScreenWidth, GM::ScreenHeight);
  // An empty screen would divide by zero, so the point is passed on unscaled. Otherwise, on a
  // screen half as wide as the canvas, pixel 270 becomes 540.
  if (screen.x <= 0.f || screen.y <= 0.f) return pixels;
  return pixels * glm::vec2(GM::ScreenWidth / screen.x, GM::ScreenHeight / screen.y);
}

void lookEmpty(engine::Object& card) {
  if (auto* g = card.get<engine::ui::Graphic>()) g->setColor({0.46f, 0.46f, 0.46f, 0.63f});
  for (const char* part : {"white", "name", "Imagebase", "image", "unreadable", "plus"}) setActive(card, part, false);
}

}  // namespace

// Gives the floating copy the card's name, colour and picture and makes the source slot look
// empty. The box itself does not change until droppedCard. Both flags are cleared first, so a
// refused pick-up leaves no drag running.
void makeListPanel::setDragCard(int id, glm::vec2 xy) {
  nowDrag = nowDrag2 = false;
  auto& slots = boxOf(nowSelectedTab);
  if (id < 0 || id >= static_cast<int>(slots.size()) || slots[id].empty()) return;
  engine::Object* copy = dragCard.get();
  engine::Object* g = grid();
  engine::Object* card = g ? g->child("card" + std::to_string(id)) : nullptr;
  if (!copy || !card) return;
  copy->setActive(true);
  glm::vec2 at = toCanvas(scene(), xy);
  copy->local().position = {at.x, at.y, 0.f};
  dragStartId = id;
  // The drag ends in two steps: endDragCard clears nowDrag, and droppedCard or a release outside
  // the slots clears nowDrag2.
  nowDrag = nowDrag2 = true;
  if (engine::Object* name = card->child("name"))
    if (auto* t = name->getInChildren<engine::ui::Text>(true)) setText(*copy, "name", t->text);
  if (auto* from = card->get<engine::ui::Graphic>())
    if (auto* to = copy->get<engine::ui::Graphic>()) to->setColor(from->color());
  engine::Object* image = card->child("image");
  bool picture = image && image->activeSelf();
  setActive(*copy, "image", picture);
  if (picture)
    if (auto* from = image->get<engine::ui::Image>())
      if (engine::Object* target = copy->child("image"))
        if (auto* to = target->get<engine::ui::Image>()) to->texture = from->texture;
  lookEmpty(*card);
}

void makeListPanel::setDragMove(glm::vec2 xy) {
  if (!nowDrag) return;
  if (engine::Object* copy = dragCard.get()) {
    glm::vec2 at = toCanvas(scene(), xy);
    copy->local().position = {at.x, at.y, 0.f};
  }
}

void makeListPanel::scrollPos(glm::vec2 xy) {
  engine::ui::Ui* ui = engine::ui::Ui::of(scene());
  float height = ui ? ui->screenSize().y : static_cast<float>(GM::screenVertical);
  yper = xy.y / height;
  // Shuts out both edges, where the divisions below would be by zero, and also a NaN.
  if (!(yper > 0.f && yper < 1.f)) return;
  float y = scrollPosition();
  if (yper < lowerZone) {
    // Faster towards the edge: 10 units a call at 0.15 of the height, 30 at 0.05. The grid's end
    // is the limit.
    ny = std::min(y + (lowerZone / yper) * scrollStep, listBoxSize - (GM::ScreenHeight - keptBelow));
  } else if (yper > upperZone) {
    // The same towards the top, stopping at 0: about 14 units a call at 0.58 and 29 at 0.8.
    ny = std::max(y - (upperZone / (1.f - yper)) * scrollStep, 0.f);
  } else {
    return;
  }
  setScrollPosition(ny);
}

// A card's pointer-up and drag end may both come here; the first call clears nowDrag and the
// second does nothing. nowDrag2 is left alone so that a drop can still follow.
void makeListPanel::endDragCard(int id) {
  if (!nowDrag) return;
  if (engine::Object* copy = dragCard.get()) copy->setActive(false);
  if (id == dragStartId) renewCard(dragStartId);
  nowDrag = false;
}

// A drop on the card's own slot moves nothing. A refused move redraws the source slot, which
// setDragCard had made look empty.
void makeListPanel::droppedCard(int id) {
  if (!nowDrag2) return;
  if (id != dragStartId) {
    if (moveSlot(nowSelectedTab, dragStartId, id)) {
      MyData.save();
      renewCard(dragStartId);
      renewCard(id);
    } else {
      renewCard(dragStartId);
    }
  }
  nowDrag2 = false;
}

// The question sorts the tab it was asked over: when the list has left that tab, or closed,
// by the time it is answered, nothing is sorted.
void makeListPanel::clickSortCard() {
  if (selectMode || nowSelectedTab == boxTab::none) return;
  engine::Handle<makeListPanel> self(this);
  int tab = nowSelectedTab;
  ask(scene(), GM::text(msg::sortQuestion), [self, tab](bool ok) {
    makeListPanel* s = self.get();
    if (!s || !ok || s->nowSelectedTab != tab || !sortBox(tab)) return;
    MyData.save();
    // Stored before reList, because the loading routine applies the tab's stored scroll when it
    // ends.
    s->tabScroll[static_cast<size_t>(tab)] = 0.f;
    s->reList();
    s->setScrollPosition(0.f);
  });
}

}  // namespace zmk
