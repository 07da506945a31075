/*
 * Runs short-lived overlay pieces over the play display and clears blood from the field. A
 * setPosition call fills in the text, places the element by its anchored position and starts
 * tweens or a coroutine that carry on without the caller. Their completion callbacks hold a handle
 * rather than a reference, so an element destroyed early is simply skipped. The poison timer works
 * differently: showPoison and update share one countdown, and at the end the timer is hidden, not
 * destroyed, so that it can be shown again.
 */
#include "play/control/widgets.h"

#include "engine/motion/tween.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "play/control/gameController.h"

namespace zmk {
namespace {

using engine::Ease;

engine::ui::RectTransform* rectOf(engine::Object& o) { return o.get<engine::ui::RectTransform>(); }

// An object without a RectTransform is left where it is.
void place(engine::Object& o, glm::vec2 at) {
  if (auto* r = rectOf(o)) r->setAnchoredPosition(at);
}

// The moves of a UI element run on its anchored position, which is its local position.
engine::Tween& moveUp(engine::Scene& scene, engine::Object& o, glm::vec2 to, float seconds) {
  return scene.tweens().moveLocal(o, engine::Vec3(to, 0.f), seconds);
}

// Where a world point shows on the overlay panel, from the centre, in canvas units.
glm::vec2 overlayPoint(engine::Scene& scene, engine::Vec3 world) {
  engine::Camera* camera = nullptr;
  // The first camera found under a root with an empty target wins; later ones are passed over.
  for (engine::Object* o : scene.roots())
    if (auto* c = o->getInChildren<engine::Camera>(false); c && !c->target && !camera) camera = c;
  if (!camera) return {0.f, 0.f};
  bool landscape = GM::Landscape == 1;
  glm::vec2 pixels{landscape ? GM::screenLong : GM::screenShort, landscape ? GM::screenShort : GM::screenLong};
  // A zero screen size would make the divisions below fail, so the panel's centre is returned, as
  // it is when there is no camera.
  if (pixels.x <= 0 || pixels.y <= 0) return {0.f, 0.f};
  engine::Vec3 p = camera->worldToScreen(world, pixels);
  glm::vec2 units{GM::ScreenWidth, GM::ScreenHeight};
  // Dividing by the pixel size gives a share of the screen, which is then measured from the centre
  // with y flipped to count upwards. A point a quarter of the way across and down gives x = -0.25
  // * width and y = +0.25 * height.
  return {(p.x / pixels.x - 0.5f) * units.x, (0.5f - p.y / pixels.y) * units.y};
}

constexpr float poisonBarWidth = 400.f, poisonBarHeight = 20.f, poisonEvery = 3.f;

}  // namespace

void UInumber::setText(const std::string& text, engine::Color colour) {
  object().local().scale = engine::Vec3(1.f);
  if (auto* t = object().getInChildren<engine::ui::Text>(true)) {
    t->text = text;
    t->setColor(colour);
  }
}

// The start is placed first because the tween is given just its target. Arrival destroys the
// object, so a caller must not keep using it after the given time.
void UInumber::rise(glm::vec2 from, float by, float seconds) {
  place(object(), from);
  engine::Handle<engine::Object> self(&object());
  moveUp(scene(), object(), from + glm::vec2(0.f, by), seconds).onComplete([self] {
    if (engine::Object* o = self.get()) o->destroy();
  });
}

void UInumber::setPosition(engine::Object& target, const std::string& text, engine::Color colour) {
  setPosition(target.position(), text, colour);
}

void UInumber::setPosition(engine::Vec3 at, const std::string& text, engine::Color colour) {
  setText(text, colour);
  glm::vec2 start = overlayPoint(scene(), at) + glm::vec2(10.f, 170.f);
  place(object(), start);
  engine::Handle<engine::Object> self(&object());
  // Three chained steps of 0.05 s each: up to start + 50, back down to start + 10, then a short
  // hold before the object goes, about 0.15 s in all. The lambdas use this, which lives and dies
  // with the object, so each checks the handle before touching it.
  moveUp(scene(), object(), start + glm::vec2(0.f, 50.f), 0.05f).ease(Ease::outQuad).onComplete([this, self, start] {
    if (!self.get()) return;
    moveUp(scene(), object(), start + glm::vec2(0.f, 10.f), 0.05f).ease(Ease::inQuad).onComplete([this, self] {
      if (!self.get()) return;
      scene().tweens().delayedCall(object(), 0.05f, [self] {
        if (engine::Object* o = self.get()) o->destroy();
      });
    });
  });
}

// The unnamed third coordinate is ignored; x and y are panel units, not a world point.
void UInumber::setPosition(float x, float y, float, const std::string& text, engine::Color colour) {
  setText(text, colour);
  rise({x + 10.f, y + 120.f}, 50.f, 0.5f);
}

void UInumber::setPositionCombo(float x, float y, float, const std::string& text, engine::Color colour) {
  setText(text, colour);
  rise({x + 10.f, y + 50.f}, 90.f, 0.4f);
}

void UIitemGet::setPosition(float x, float y, float, const std::string& text, int item) {
  object().local().scale = engine::Vec3(1.f);
  if (engine::Object* n = object().find("number"))
    if (auto* t = n->getInChildren<engine::ui::Text>(true)) t->text = text;
  // Switches on the one picture whose name matches and switches off the other "img" children: item
  // 3 shows "img3". Children with other names keep their state, and a kind without a picture
  // leaves them all hidden.
  for (engine::Object* c : object().children())
    if (c->name().starts_with("img")) c->setActive(c->name() == "img" + std::to_string(item));
  rise({x + 10.f, y + 120.f}, 80.f, 0.7f);
}

void levelUP::setPosition(float x, float y, float, const std::string& text, float upto) {
  object().local().scale = engine::Vec3(1.f);
  if (auto* t = object().getInChildren<engine::ui::Text>(true)) t->text = text;
  place(object(), {x, y});
  engine::Handle<engine::Object> self(&object());
  moveUp(scene(), object(), {localPos.x, localPos.y + upto}, 1.f).ease(Ease::linear).onComplete([self] {
    if (engine::Object* o = self.get()) o->destroy();
  });
}

// Draws a new colour on each update. The upper bound of range is exclusive, so each channel is 0
// or 1.
void levelUP::update() {
  auto& r = scene().random();
  if (auto* t = object().getInChildren<engine::ui::Text>(true))
    t->setColor(engine::Color(static_cast<float>(r.range(0, 2)), static_cast<float>(r.range(0, 2)),
                              static_cast<float>(r.range(0, 2)), 1.f));
}

void poisonView::Init() {
  nowPoison = false;
  object().setActive(false);
}

// The width is the share of time left: 6 s of 10 s gives 6 * 400 / 10 = 240. A maxtime of zero
// gives an empty bar instead of a division by zero.
void poisonView::setBar() {
  if (engine::Object* bar = object().find("poisontime"))
    if (auto* r = rectOf(*bar))
      r->size = {maxtime > 0.f ? timeLength * poisonBarWidth / maxtime : 0.f, poisonBarHeight};
}

// New poison never shortens the running one. With 4 s left, a call with 3 changes nothing, while a
// call with 10 sets both times to 10 and so refills the bar. Extending leaves damegeTime alone, so
// being poisoned again does not put off the next hit.
void poisonView::showPoison(float seconds) {
  if (!nowPoison) {
    timeLength = maxtime = seconds;
    nowPoison = true;
    damegeTime = 0.f;
    object().setActive(true);
  } else if (seconds > timeLength) {
    timeLength = maxtime = seconds;
  }
  setBar();
  if (engine::Object* p = scene().find("playerController")) p->send("changeColor");
}

// nowPoison is cleared before the messages go out, so the player's handlers already see the poison
// as ended if they look.
void poisonView::endPoison() {
  nowPoison = false;
  object().setActive(false);
  if (engine::Object* p = scene().find("playerController")) {
    p->send("setBaseCol");
    p->send("changeColor");
  }
}

void poisonView::update() {
  if (!nowPoison) return;
  engine::Object* o = scene().find("gameController");
  auto* GC = o ? o->get<gameController>() : nullptr;
  // Returning before the subtraction freezes both the countdown and the time to the next hit.
  // Without a gameController the timer keeps running.
  if (GC && (GC->pause || GC->stopMonster)) return;
  float dt = scene().time().delta;
  damegeTime += dt;
  timeLength -= dt;
  // The hit comes before the expiry check, so when both fall in the same frame the last damage is
  // still dealt.
  if (damegeTime > poisonEvery) {
    damegeTime = 0.f;
    if (engine::Object* p = scene().find("playerController")) p->send("poisonDamege", scene().random().range(5, 11));
  }
  if (timeLength < 0.f) {
    endPoison();
    return;
  }
  setBar();
}

void floorTX::setPosition(const std::string& name, const std::string& second) {
  object().local().scale = engine::Vec3(1.f);
  // Starts invisible, since the fade-in begins only after the first wait in startWait.
  if (auto* g = object().get<engine::ui::Group>()) g->setAlpha(0.f);
  if (engine::Object* d = object().find("deathText"))
    if (auto* t = d->get<engine::ui::Text>()) {
      t->text = second;
      t->setColor(engine::Color(1.f, 0.f, 0.f, 1.f));
    }
  if (engine::Object* n = object().find("Text"))
    if (auto* t = n->get<engine::ui::Text>()) t->text = "<size=70>" + name + "</size>";
  place(object(), {0.f, GM::Landscape == 1 ? 193.f : 359.f});
  start(startWait());
}

// Timeline: hidden until 0.8 s, fading in until 1.6 s, held until 3.8 s, faded out and destroyed
// at 5.2 s. The second wait covers the fade-in's 0.8 s plus the 2.2 s hold, so a longer fade-in
// must be changed in both places.
engine::Routine floorTX::startWait() {
  co_await engine::seconds(0.8f);
  scene().tweens().alpha(object(), 1.f, 0.8f);
  co_await engine::seconds(0.8f + 2.2f);
  engine::Handle<engine::Object> self(&object());
  scene().tweens().alpha(object(), 0.f, 1.4f).onComplete([self] {
    if (engine::Object* o = self.get()) o->destroy();
  });
}

// Clearing sinking_ lets the cleaner sink again if it is enabled anew.
void bloodRemover::onEnable() {
  sinking_ = false;
  object().destroy(life);
}

void bloodRemover::update() {
  const engine::Vec3 at = object().position();
  for (engine::Object* blood : scene().findWithTag("blood")) {
    // A box test on each axis around the current position: with the default halfSize, blood 0.7
    // away in x is inside, but 0.6 away in y is not.
    const engine::Vec3 d = glm::abs(blood->position() - at);
    if (d.x > halfSize.x || d.y > halfSize.y || d.z > halfSize.z) continue;
    blood->destroy(bloodGoesAfter);
    // Blood found later is still removed, but the sinking starts just once; otherwise each find
    // would start another tween.
    if (sinking_) continue;
    sinking_ = true;
    const engine::Vec3 local = object().local().position;
    scene().tweens().moveLocal(object(), {local.x, sinkTo, local.z}, sinkSeconds).ease(engine::Ease::inQuad).realTime();
  }
}

void dyingMessage::setPosition(const std::string& tx) {
  object().local().scale = engine::Vec3(1.f);
  engine::Object* words = object().find("Text");
  auto* t = words ? words->get<engine::ui::Text>() : nullptr;
  // The ribbon under the words fades with them.
  auto* g = object().get<engine::ui::Group>();
  if (t) {
    t->text = tx;
    t->setColor(engine::Color(1.f, 1.f, 1.f, 0.f));
  }
  bool landscape = GM::Landscape == 1;
  place(object(), {0.f, landscape ? -250.f : -350.f});
  moveUp(scene(), object(), {0.f, landscape ? -170.f : -270.f}, 3.f).ease(Ease::inOutQuad);
  engine::Handle<engine::Object> self(&object());
  engine::Scene& s = scene();
  if (!t) return;
  // Fades the words and, where there is a group, the ribbon by the same alpha.
  auto fade = [t, g](float a) {
    t->setColor(engine::Color(1.f, 1.f, 1.f, a));
    if (g) g->setAlpha(a);
  };
  s.tweens().value(object(), 0.f, 1.f, 1.f, fade);
  // Fade-in takes 1 s, the text stays until 2 s, and the fade-out ends at 3 s together with the 3
  // s rise started above.
  s.tweens().delayedCall(object(), 2.f, [self, fade] {
    engine::Object* o = self.get();
    if (!o) return;
    o->scene().tweens().value(*o, 1.f, 0.f, 1.f, fade).onComplete([self] {
      if (engine::Object* gone = self.get()) gone->destroy();
    });
  });
}

}  // namespace zmk
