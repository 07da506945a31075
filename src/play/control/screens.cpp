// The play's screens on the play canvas: made on first use, their texts and buttons set here.
#include <string>

#include "app/global/gm.h"
#include "app/global/msg.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "play/control/gameController.h"

namespace zmk {

namespace {

void setText(engine::Object& root, const char* path, const std::string& text) {
  if (engine::Object* o = root.find(path))
    if (auto* t = o->getInChildren<engine::ui::Text>(true)) t->text = text;
}

void onClick(engine::Object& root, const char* path, std::function<void()> fn) {
  if (engine::Object* o = root.find(path))
    if (auto* b = o->get<engine::ui::Button>()) b->onClick = std::move(fn);
}

void moveTo(engine::Object& root, const char* path, float y) {
  if (engine::Object* o = root.find(path))
    if (auto* r = o->get<engine::ui::RectTransform>()) r->setAnchoredPosition({r->anchoredPosition().x, y});
}

// How far the pause menu's card hangs from the top, in portrait and in landscape; the title
// and the comment have their own places.
constexpr float pauseTop[2] = {180.f, 20.f};
struct placed {
  const char* path;
  float belowTop;  // below the card's top
};
constexpr placed pauseParts[] = {
    {"card", 0.f}, {"resumeButton", 410.f}, {"retryButton", 546.f}, {"QuitButton", 682.f}, {"close", 50.f}};
constexpr float titleY[2] = {-246.f, -85.f}, descY[2] = {-301.f, -149.f};

}  // namespace

engine::Object* gameController::pausePanelObject() {
  if (engine::Object* p = panel("pausePanel")) return p;
  engine::Object* canvas = scene().find("gameCanvas");
  engine::Object* p = canvas ? scene().instantiate("screens/play/pause", canvas) : nullptr;
  if (!p) return nullptr;
  p->setName("pausePanel");
  p->setActive(false);
  onClick(*p, "resumeButton", [this] { resumeClick(); });
  onClick(*p, "close", [this] { resumeClick(); });
  onClick(*p, "QuitButton", [this] { pauseQuitClick(); });
  onClick(*p, "retryButton", [this] { pauseRetryClick(); });
  return p;
}

void gameController::setPauseTexts() {
  engine::Object* p = pausePanelObject();
  if (!p) return;
  int side = GM::Landscape == 1 ? 1 : 0;
  for (const placed& part : pauseParts) moveTo(*p, part.path, -(pauseTop[side] + part.belowTop));
  moveTo(*p, "cardTitle", titleY[side]);
  moveTo(*p, "cardDesc", descY[side]);
  setText(*p, "cardTitle", card.name);
  setText(*p, "cardDesc", card.comment);
  setText(*p, "resumeButton/Text", GM::text(msg::pauseResume));
  setText(*p, "QuitButton/Text", GM::text(msg::pauseGiveUp));
  setText(*p, "retryButton/Text", GM::text(msg::retry));
  setText(*p, "retryButton/price/tx", ownPlay() ? "0" : std::to_string(card.price));
}

}  // namespace zmk
