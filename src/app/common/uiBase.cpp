/*
 * Opens and closes the sliding panels (_UIbase) and the scaling windows (_WINbase), with a tween
 * for each change. They share the flags in GM: transitLock is taken when an animation starts and
 * freed when it ends, and show and hide do nothing while it is set. A panel slides its parent
 * away, switches it off once open and brings it back on closing, telling it of each stage by
 * message. Each frame update looks for a back input, and a panel also follows a swipe to the
 * right.
 */
#include "app/common/uiBase.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/helpView.h"
#include "app/common/services.h"

namespace zmk {
namespace {

using engine::Ease;
using engine::Vec3;

constexpr float slideSeconds = 0.2f;
constexpr float springBackSeconds = 0.15f;
constexpr float closedScale = 0.15f;
constexpr float farthestDrag = 300.f;  // canvas units a dragged panel follows the finger at most

// Swipe thresholds, inches.
constexpr float steadyStep = 0.1f;     // a frame's vertical move that still counts as level
constexpr float levelTravel = 0.25f;   // vertical travel under which a swipe may follow
constexpr float closeVertical = 0.3f;  // vertical travel under which a lift may close
constexpr float closeHorizontal = 0.25f;

engine::Tweens& tweensOf(engine::Component& c) { return c.scene().tweens(); }

// The toast, wherever the scene keeps it.
void hideToastNow(engine::Scene& scene) {
  if (engine::Object* o = scene.find("helpView"))
    if (auto* toast = o->get<helpView>()) toast->hideImmediately();
}

// The messages a child window sends the panel or window it opened over: both bases answer them.
template <class Base>
bool childMessage(Base& base, std::string_view name) {
  // Answers false for any other name, so the caller can tell that the message was not taken.
  if (name == "childShowEnd")
    base.childShowEnd();
  else if (name == "childHideStart")
    base.childHideStart();
  else if (name == "childHideEnd")
    base.childHideEnd();
  else
    return false;
  return true;
}

}  // namespace

// Without a gate, as outside a play, this is false and nothing is held back.
bool dialogueShown(engine::Scene& scene) {
  playGate* gate = services::gate(scene);
  return gate && gate->dialogueON;
}

// Panels.

playGate* _UIbase::GC() const { return services::gate(scene()); }
engine::Object* _UIbase::mainController() const { return scene().find("main"); }

void _UIbase::setParent(engine::Object* parent) { parentObj = parent; }

void _UIbase::show(bool se) {
  if (GM::transitLock) return;
  GM::uibaseON = true;
  object().setActive(true);
  GM::transitLock = true;
  // The panel starts one screen width to the right while the parent moves one width to the left,
  // so the two travel side by side.
  object().local().position = Vec3(GM::ScreenWidth, 0.f, 0.f);
  if (engine::Object* p = parent())
    tweensOf(*this).moveLocal(*p, Vec3(-GM::ScreenWidth, 0.f, 0.f), slideSeconds).realTime();
  // The tween's end goes through a handle, so nothing is called on a panel destroyed in the
  // meantime.
  engine::Handle<_UIbase> self(this);
  tweensOf(*this).moveLocal(object(), Vec3(0.f), slideSeconds).realTime().onComplete([self] {
    if (auto* s = self.get()) s->openingEnd();
  });
  if (se) services::se(se::select);
}

void _UIbase::openingEnd() {
  // The lock is freed before the parent's message and showDone, so either of them can start the
  // next transition.
  GM::transitLock = false;
  if (engine::Object* p = parent()) {
    p->send("childShowEnd");
    p->setActive(false);
  }
  showDone();
}

void _UIbase::hide() {
  if (GM::transitLock) return;
  services::se(se::slideOut);
  GM::transitLock = true;
  if (engine::Object* p = parent()) tweensOf(*this).moveLocal(*p, Vec3(0.f), slideSeconds).realTime();
  engine::Handle<_UIbase> self(this);
  tweensOf(*this).moveLocal(object(), Vec3(GM::ScreenWidth, 0.f, 0.f), slideSeconds).realTime().onComplete([self] {
    if (auto* s = self.get()) s->closingEnd();
  });
  if (engine::Object* p = parent()) {
    // The parent was switched off when this panel finished opening; it has to be active again now
    // to be seen sliding back.
    p->setActive(true);
    p->send("childHideStart");
  }
  hideToastNow(scene());
}

void _UIbase::closingEnd() {
  object().setActive(false);
  GM::uibaseON = false;
  // Freed before childHideEnd and hideDone, so that a panel opened from either is not refused by
  // the lock.
  GM::transitLock = false;
  if (engine::Object* p = parent()) p->send("childHideEnd");
  hideDone();
}

void _UIbase::update() {
  // Back closes the panel only while it owns the input screen and no window, dialogue or black
  // screen is up. The swipe check still runs afterwards, but does nothing once a transition has
  // begun.
  if (!GM::winbaseON && !dialogueShown(scene()) && !GM::blackScreenON && sceneID == services::scene() &&
      services::backReleased())
    hideStart();
  MyUpdate();
  checkSwipe();
}

void _UIbase::checkSwipe() {
  if (GM::cardDrag || !services::input) return;
  const engine::TouchEvent* touch = nullptr;
  // Only the touch with id 0 counts; further fingers are ignored.
  for (const engine::TouchEvent& t : services::input->touches())
    if (t.id == 0) touch = &t;
  if (!touch) {
    touching_ = false;
    return;
  }
  // Nor while a question or the speech window is up: the panel would slide away under it,
  // and the answer would work for a panel that has gone.
  if (GM::transitLock || GM::nowOpenWin || GM::blackScreenON || dialogueShown(scene())) return;
  using Phase = engine::TouchEvent::Phase;
  float dpi = services::dpi();
  engine::Transform& at = object().local();
  switch (touch->phase) {
    case Phase::began:
      ymove = xmove = 0.f;
      break;
    case Phase::moved: {
      // Without a touch followed from the frame before there is no valid last position, so the
      // first move counts as zero instead of a jump.
      glm::vec2 d = touching_ ? touch->position - lastTouch_ : glm::vec2(0.f);
      d.y = -d.y;  // screen pixels run down, the canvas up
      ymove += std::abs(d.y) / dpi;
      // Travel is kept in inches, so a swipe takes the same finger movement on any screen. At 96
      // dots per inch the vertical travel must stay under 24 pixels for the whole touch.
      if (d.x > 0.f && d.y / dpi < steadyStep && ymove < levelTravel) {
        xmove += d.x / dpi;
        if (std::abs(d.y) / dpi < steadyStep) at.position = Vec3(std::min(at.position.x + d.x, farthestDrag), 0.f, 0.f);
      } else {
        // A move that is not to the right, or is too steep, loses all travel so far, so a closing
        // swipe must be one unbroken run. The panel eases back by a fifth each time: 100, 80, 64.
        xmove = 0.f;
        at.position.x *= 0.8f;
      }
      break;
    }
    case Phase::stationary:
      break;
    case Phase::ended:
    case Phase::canceled:
      // At 96 dots per inch a level run of 28 pixels is 0.29 inches and closes the panel; 20
      // pixels is 0.21 and lets it spring back. A cancelled touch is judged like a lift.
      if (ymove < closeVertical && xmove > closeHorizontal)
        hideStart();
      else
        tweensOf(*this).moveLocal(object(), Vec3(0.f), springBackSeconds).realTime();
      break;
  }
  touching_ = touch->phase != Phase::ended && touch->phase != Phase::canceled;
  lastTouch_ = touch->position;
}

bool _UIbase::receive(std::string_view name, const engine::MessageArg&) { return childMessage(*this, name); }

// Windows.

playGate* _WINbase::GC() const { return services::gate(scene()); }
engine::Object* _WINbase::mainController() const { return scene().find("main"); }

void _WINbase::show() {
  if (GM::transitLock) return;
  nowshow = false;
  // While this is set, the panel beneath ignores back inputs, so one press does not close both.
  GM::winbaseON = true;
  object().setActive(true);
  services::se(se::select);
  GM::transitLock = true;
  // Stops the panel beneath from following a swipe while the window is up.
  GM::nowOpenWin = true;
  object().local().scale = Vec3(closedScale);
  engine::Handle<_WINbase> self(this);
  tweensOf(*this).scale(object(), Vec3(1.f), slideSeconds).ease(Ease::outQuad).realTime().onComplete([self] {
    if (auto* s = self.get()) {
      GM::transitLock = false;
      s->showDone();
    }
  });
}

void _WINbase::hide() {
  if (GM::transitLock) return;
  // The keys leave the window's own screen number as soon as closing starts, so update no longer
  // matches a back input to it during the animation.
  services::toScene(screen::animating);
  GM::transitLock = true;
  services::se(se::select);
  engine::Handle<_WINbase> self(this);
  tweensOf(*this).scale(object(), Vec3(closedScale), slideSeconds).ease(Ease::inQuad).realTime().onComplete([self] {
    if (auto* s = self.get()) {
      GM::winbaseON = false;
      GM::transitLock = false;
      s->object().setActive(false);
      // hideDone runs with the window inactive and the lock free, but with nowOpenWin still set.
      s->hideDone();
      GM::nowOpenWin = false;
    }
  });
}

// Refused during a transition like show, but it takes no lock itself: the window is at full size
// at once and showDone runs before the call returns.
void _WINbase::showImmediate() {
  if (GM::transitLock) return;
  object().local().scale = Vec3(1.f);
  object().setActive(true);
  GM::nowOpenWin = true;
  showDone();
}

void _WINbase::hideImmediate() {
  if (GM::transitLock) return;
  GM::winbaseON = false;
  object().setActive(false);
  hideDone();
}

void _WINbase::update() {
  if (!covered() && !dialogueShown(scene()) && !GM::blackScreenON && sceneID == services::scene() &&
      services::backReleased())
    hide();
  MyUpdate();
}

bool _WINbase::receive(std::string_view name, const engine::MessageArg&) { return childMessage(*this, name); }

}  // namespace zmk
