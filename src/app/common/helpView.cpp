/*
 * Runs one line of text through slide in, stay and slide out, each stage started by the end of the
 * one before: show's slide starts stay, stay calls hide, and the end of hide's slide either
 * switches the object off or shows the waiting text. nowshow is true for the whole run and decides
 * whether show begins a run or replaces the current one.
 */
#include "app/common/helpView.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace zmk {
namespace {

using engine::Ease;
using engine::Vec3;

constexpr Vec3 outOfSight{0.f, -65.f, 0.f};
constexpr Vec3 inSight{0.f, 200.f, 0.f};
constexpr float slideSeconds = 0.2f;

}  // namespace

void helpView::awake() {
  // show sets nowshow before it activates the object, so an awake caused by that activation does
  // not switch it off again.
  if (!nowshow) object().setActive(false);
}

void helpView::setText(const std::string& text) {
  if (engine::Object* t = object().find("Text"))
    if (auto* view = t->get<engine::ui::Text>()) view->text = text;
}

void helpView::show(const std::string& text, float seconds) {
  if (nowshow) {
    corout.stop();
    savedText = text;
    changeNext = true;
    hide();
    return;
  }
  stoptime = seconds;
  nowshow = true;
  setText(text);
  object().setActive(true);
  object().local().position = outOfSight;
  engine::Handle<helpView> self(this);
  slide(inSight, Ease::outQuad, [self] {
    helpView* s = self.get();
    if (s && s->object().activeInHierarchy()) s->corout = s->start(s->stay(s->stoptime));
  });
}

void helpView::slide(engine::Vec3 to, engine::Ease ease, std::function<void()> arrived) {
  // Only one slide may move the line at a time; a hide during the slide in takes over from
  // wherever the line is.
  scene().tweens().cancel(slide_);
  slide_ =
      scene().tweens().moveLocal(object(), to, slideSeconds).ease(ease).realTime().onComplete(std::move(arrived)).id();
}

engine::Routine helpView::stay(float seconds) {
  co_await engine::seconds(seconds);
  hide();
}

void helpView::hide() {
  corout.stop();
  engine::Handle<helpView> self(this);
  slide(outOfSight, Ease::inQuad, [self] {
    helpView* s = self.get();
    if (!s) return;
    // Must be cleared before the show below, which would otherwise take its replacing branch and
    // slide out again.
    s->nowshow = false;
    s->corout.stop();
    if (s->changeNext) {
      s->changeNext = false;
      s->show(s->savedText, defaultSeconds);
    } else {
      s->setText("");
      s->object().setActive(false);
      s->savedText.clear();
    }
  });
}

void helpView::hideImmediately() {
  changeNext = false;
  savedText.clear();
  if (nowshow) hide();
}

}  // namespace zmk
