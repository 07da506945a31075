#include "account/staffroll.h"

#include "engine/motion/tween.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "maker/screenParts.h"

namespace zmk {
namespace {

using makerUi::setActive;

constexpr float startBelow = 120.f;  // the first line starts this far under the window's top

float height(engine::Object* o) {
  auto* r = o ? o->get<engine::ui::RectTransform>() : nullptr;
  return r ? r->rectSize().y : 0.f;
}

}  // namespace

// Both ends are dropped while a slide runs, as the base drops them: an opening asked for
// then would leave the roll marked open and never shown, a close would leave it shown and
// marked closed, deaf to its back button.
void staffroll::showStart(engine::Object* from) {
  if (open_ || GM::transitLock) return;
  open_ = true;
  sceneID = screen::credits;
  setParent(from);
  makerUi::bindClick(object(), "btn", [this] { clickGetGold(); });
  makerUi::bindClick(object(), "header/backAt/back", [this] { hideStart(); });
  services::toScene(screen::animating);
  object().setActive(true);
  makerUi::setText(object(), "Mask/Text", GM::text(msg::creditsText));
  makerUi::setText(object(), "thanks", GM::text(msg::creditsThanks));
  makerUi::setText(object(), "btn/Text", GM::text(msg::creditsGift));
  makerUi::setText(object(), "header/title", GM::text(msg::titleCredits));
  setActive(object(), "thanks", false);
  setActive(object(), "btn", false);
  if (engine::Object* text = object().find("Mask/Text")) text->local().position = {0.f, -startBelow, 0.f};
  show();
}

void staffroll::showDone() {
  if (playBGM) playBGM(bgm::credits);
  services::toScene(screen::credits);
  engine::Object* text = object().find("Mask/Text");
  if (!text) return;
  // The roll ends when the last line has left the top of the window.
  float travel = height(text) + startBelow;
  engine::Handle<staffroll> self(this);
  leanid_ = scene()
                .tweens()
                .moveLocal(*text, {0.f, travel, 0.f}, rollSeconds)
                .onComplete([self] {
                  if (auto* s = self.get()) s->endMove();
                })
                .id();
}

void staffroll::endMove() {
  leanid_ = 0;
  setActive(object(), "thanks", true);
  setActive(object(), "btn", !MyData.checkFlag(challengeFlag::staffRollGift));
}

void staffroll::clickGetGold() {
  if (MyData.checkFlag(challengeFlag::staffRollGift)) return;
  if (getGold) getGold(gift);
  MyData.setFlag(challengeFlag::staffRollGift);
  services::se(se::pay);
  setActive(object(), "btn", false);
}

void staffroll::MyUpdate() {
  if (open_ && services::scene() == screen::credits && !GM::blackScreenON && services::backReleased()) hideStart();
}

void staffroll::hideStart() {
  if (!open_ || GM::transitLock) return;
  open_ = false;
  services::toScene(screen::animating);
  if (leanid_) scene().tweens().cancel(leanid_);
  leanid_ = 0;
  hide();
}

void staffroll::hideDone() {
  makerUi::setText(object(), "Mask/Text", "");
  if (playBGM) playBGM(bgm::title);
  object().setActive(false);
  engine::releaseUnusedResources(scene());
  services::toScene(screen::settings);
}

bool staffroll::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<staffroll> table{
      {"clickGetGold", &staffroll::clickGetGold},
      {"closeStaffroll", &staffroll::hideStart},
  };
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
