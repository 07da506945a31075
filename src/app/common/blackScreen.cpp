/*
 * Raises and lowers a full-screen cover by tweening its group's alpha, or, for the connecting
 * sheet, by also growing and shrinking an icon over a clear image. GM::blackScreenON goes up as
 * soon as a cover is asked for and comes down when hiding has finished, while nowBlack waits for a
 * full fade. One kept callback serves both directions: it runs when the fade it was given for
 * ends.
 */
#include "app/common/blackScreen.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/common/services.h"

namespace zmk {
namespace {

using engine::Ease;
using engine::Vec3;

constexpr engine::Color black{0.f, 0.f, 0.f, 1.f};
constexpr engine::Color clear{0.f, 0.f, 0.f, 0.f};
constexpr float iconSmall = 0.3f;
constexpr float popSeconds = 0.25f;
constexpr float connectingHideSeconds = 0.2f;

}  // namespace

void blackScreen::awake() {
  // A cover raised before this runs must stay up, so the object is switched off only when neither
  // flag is set.
  if (!nowBlack && !GM::blackScreenON) object().setActive(false);
}

float blackScreen::alpha() const {
  auto* g = object().get<engine::ui::Group>();
  return g ? g->alpha() : 1.f;
}

void blackScreen::setAlpha(float a) {
  if (auto* g = object().get<engine::ui::Group>()) g->setAlpha(a);
}

void blackScreen::setCoverColour(engine::Color c) {
  if (auto* image = object().get<engine::ui::Image>()) image->setColor(c);
}

void blackScreen::clearText() {
  if (engine::Object* t = object().child("Text"))
    if (auto* text = t->get<engine::ui::Text>()) text->text.clear();
}

void blackScreen::callOnce() {
  // The member is emptied before the call, so a callback that shows or hides the cover again can
  // store a new one without losing it.
  dialogCallback callback = std::move(savedCallback);
  savedCallback = nullptr;
  if (callback) callback();
}

void blackScreen::fadeTo(float to, float seconds, std::function<void()> then) {
  auto& tweens = scene().tweens();
  // Fades share one id: a new one replaces the running one instead of fighting it over the alpha.
  tweens.cancel(fade_);
  fade_ = tweens.alpha(object(), to, seconds).realTime().onComplete(std::move(then)).id();
}

void blackScreen::show() {
  scene().tweens().cancel(fade_);
  clearText();
  nowBlack = true;
  setAlpha(1.f);
  object().setActive(true);
  connectingMode = false;
  GM::blackScreenON = true;
}

void blackScreen::showConnectIcon(engine::Color colour) {
  if (engine::Object* i = icon()) {
    i->setActive(true);
    i->local().scale = Vec3(1.f);
  }
  setCoverColour(colour);
  show();
}

void blackScreen::show(float seconds) {
  GM::blackScreenON = true;
  clearText();
  object().setActive(true);
  engine::Handle<blackScreen> self(this);
  // The handle guards against the cover being destroyed mid-fade. The play gate hears of the
  // covering from this overload alone; the one below runs its callback instead.
  fadeTo(1.f, seconds, [self] {
    blackScreen* s = self.get();
    if (!s) return;
    s->nowBlack = true;
    if (playGate* gate = services::gate(s->scene())) gate->screenCovered();
  });
  connectingMode = false;
}

void blackScreen::show(dialogCallback callback, float seconds) {
  object().setActive(true);
  savedCallback = std::move(callback);
  clearText();
  engine::Handle<blackScreen> self(this);
  fadeTo(1.f, seconds, [self] {
    if (blackScreen* s = self.get()) {
      s->nowBlack = true;
      s->callOnce();
    }
  });
  connectingMode = false;
  GM::blackScreenON = true;
}

void blackScreen::showConnecting(dialogCallback callback) {
  connectingMode = true;
  object().setActive(true);
  savedCallback = std::move(callback);
  engine::Object* i = icon();
  if (i) i->setActive(true);
  // The clear image leaves the screen visible, which is also why nowBlack is not set on this path.
  setCoverColour(clear);
  auto& tweens = scene().tweens();
  if (i) {
    tweens.cancel(pop_);
    i->local().scale = Vec3(iconSmall);
    pop_ = tweens.scale(*i, Vec3(1.f), popSeconds).ease(Ease::outCubic).realTime().id();
  }
  engine::Handle<blackScreen> self(this);
  fadeTo(1.f, popSeconds, [self] {
    if (blackScreen* s = self.get()) s->callOnce();
  });
  GM::blackScreenON = true;
}

void blackScreen::hide(float seconds) {
  engine::Handle<blackScreen> self(this);
  // Shared ending of both ways of hiding. The colour returns to black because the connecting modes
  // change it, and a callback still kept from an interrupted showing runs here too.
  auto hidden = [self] {
    blackScreen* s = self.get();
    if (!s) return;
    GM::blackScreenON = false;
    s->nowBlack = false;
    s->object().setActive(false);
    if (engine::Object* i = s->icon()) i->setActive(false);
    s->setCoverColour(black);
    s->callOnce();
  };
  auto& tweens = scene().tweens();
  if (!connectingMode) {
    fadeTo(0.f, seconds, hidden);
    return;
  }
  // With a clear sheet the icon is what the player sees, so its shrinking times the hiding;
  // without an icon a delayed call of the same length does.
  tweens.cancel(fade_);
  tweens.cancel(pop_);
  if (engine::Object* i = icon())
    pop_ = tweens.scale(*i, Vec3(iconSmall), seconds).ease(Ease::inCubic).realTime().onComplete(hidden).id();
  else
    fade_ = tweens.delayedCall(object(), seconds, hidden).realTime().id();
}

void blackScreen::hide(dialogCallback callback, float seconds) {
  savedCallback = std::move(callback);
  hide(seconds);
}

void blackScreen::hideConnecting() {
  // Dropped first, since the end of the hiding would otherwise run it.
  savedCallback = nullptr;
  hide(connectingHideSeconds);
}

}  // namespace zmk
