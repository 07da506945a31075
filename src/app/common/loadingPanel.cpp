/*
 * Covers the screen while something loads and uncovers it again, with a mask that grows and
 * shrinks. show() resets the state, takes the two GM flags and starts the growth; closedIn() then
 * runs the caller's callback with the screen covered. hide() only notes the wish to open, and
 * update() starts the shrinking once the growth has ended and the minimum time is over. openedUp()
 * gives the flags back and runs the hide callback last.
 */
#include "app/common/loadingPanel.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/common/services.h"

namespace zmk {
namespace {

using engine::Ease;
using engine::Vec3;

constexpr float tipShortest = 2.5f;  // a minimum time this short or shorter shows no tip
constexpr float cornerInset = 80.f;
constexpr Vec3 logoWithTip{0.f, -302.f, 0.f};
constexpr float irisGrowth = 2.2f;  // times the half-diagonal
// A tip's scene is taken far from everything, on a layer only its camera sees, into a
// picture of the size its camera names (or this one).
constexpr Vec3 tipScenePlace{0.f, -1600.f, 0.f};
constexpr int tipSceneLayer = 30;
constexpr glm::ivec2 tipScenePixels{612, 400};

}  // namespace

void loadingPanel::awake() {
  if (!showed && !GM::transitLock) object().setActive(false);
}

// For a screen of 800 by 600 the half-diagonal is 500 and the side 1100. A circle 1000 across
// would just reach the corners, so the rest is margin.
float loadingPanel::fullSide() const {
  float halfW = GM::ScreenWidth / 2.f, halfH = GM::ScreenHeight / 2.f;
  return irisGrowth * std::sqrt(halfW * halfW + halfH * halfH);
}

void loadingPanel::setIris(float side) {
  if (engine::Object* mask = at("mask"))
    if (auto* rt = mask->get<engine::ui::RectTransform>()) rt->size = glm::vec2(side);
}

int loadingPanel::drawTip() {
  bool play = GM::nowMode == 0;
  // The bound passed is one past the last tip: range(1, 12) on the play side and range(12, 21) on
  // the maker side.
  return scene().random().range(play ? firstPlayTip : firstMakerTip, (play ? lastPlayTip : lastMakerTip) + 1);
}

void loadingPanel::showTip(int n) {
  tip = n;
  engine::Object* help = at("mask/panel/help");
  if (help) help->setActive(n > 0);
  engine::Object* logo = at("mask/panel/zmk");
  if (logo) logo->local().position = n > 0 ? logoWithTip : Vec3(0.f);
  if (n <= 0 || !help) return;
  if (engine::Object* im = help->child("im")) {
    for (engine::Object* old : im->children()) old->destroy();
    if (engine::Object* picture = scene().instantiate("helpView/tip" + std::to_string(n), im)) stageTip(*picture, n);
  }
  if (engine::Object* t = help->child("Text"))
    if (auto* text = t->get<engine::ui::Text>()) text->text = GM::text(n + tipMessageOffset);
}

// The scene is made, taken once by its own camera and thrown away; the stage keeps the picture.
// Without a renderer, a stage or a camera in the scene the stage stays empty.
void loadingPanel::stageTip(engine::Object& picture, int n) {
  engine::Object* stage = picture.findDeep("stage");
  auto* image = stage ? stage->get<engine::ui::Image>() : nullptr;
  if (!image || !renderer) return;
  engine::Object* set = scene().instantiate("helpView/scene" + std::to_string(n));
  if (!set) return;
  set->setPosition(tipScenePlace);
  set->setLayer(tipSceneLayer, true);
  if (auto* camera = set->getInChildren<engine::Camera>(true)) {
    // The camera stays off so that it takes no part in the ordinary drawing and serves only the
    // capture below.
    camera->setEnabled(false);
    camera->layerMask = engine::layerBit(tipSceneLayer);
    camera->clearColour = engine::Color(0.f);
    if (camera->targetSize.x <= 0 || camera->targetSize.y <= 0) camera->targetSize = tipScenePixels;
    engine::Image shot = renderer->capture(scene(), *camera, true);
    // A picture without width counts as failed, and the stage then stays as it was.
    if (shot.width > 0) {
      image->texture = engine::uploadTexture(shot);
      image->setColor(engine::Color(1.f));
    }
  }
  set->destroy();
}

void loadingPanel::show(dialogCallback callback, float seconds) {
  savedShowCallback = std::move(callback);
  timewait = seconds;
  if (engine::Object* mask = at("mask")) mask->setActive(true);
  if (engine::Object* load = at("load")) load->setActive(false);
  if (engine::Object* kuru = at("mask/panel/kuru"))
    kuru->local().position = Vec3(GM::ScreenWidth / 2.f - cornerInset, cornerInset - GM::ScreenHeight / 2.f, 0.f);
  // With the default of 3.5 seconds a tip is drawn; at 2.5 or less it is tip 0, which hides the
  // help and centres the logo.
  showTip(seconds <= tipShortest || GM::CHINESEREVIEW ? 0 : drawTip());
  timeSpend = scene().time().unscaledTime;
  // An order to hide given before this point is forgotten, so hide() has to come after show().
  showEndOver = showed = hideOrder = false;
  object().setActive(true);
  if (engine::Object* panel = at("mask/panel")) {
    if (auto* g = panel->get<engine::ui::Graphic>()) g->setColor(GM::CARDCOLOR[scene().random().range(0, 7)]);
    if (auto* rt = panel->get<engine::ui::RectTransform>()) rt->size = {GM::ScreenWidth, GM::ScreenHeight};
  }
  if (engine::Object* percent = at("mask/panel/percent")) percent->setActive(false);
  GM::transitLock = true;
  GM::blackScreenON = true;
  setIris(0.f);
  scene().tweens().cancel(object());
  moveIris(0.f, fullSide(), Ease::inCubic, &loadingPanel::closedIn);
}

void loadingPanel::moveIris(float from, float to, Ease ease, void (loadingPanel::*then)()) {
  // The handle gives null once the panel is gone, so a tween step that comes later does nothing.
  engine::Handle<loadingPanel> self(this);
  scene()
      .tweens()
      .value(object(), from, to, irisSeconds,
             [self](float side) {
               if (auto* s = self.get()) s->setIris(side);
             })
      .ease(ease)
      .realTime()
      .onComplete([self, then] {
        if (auto* s = self.get()) (s->*then)();
      });
}

void loadingPanel::closedIn() {
  showed = true;
  if (savedShowCallback) {
    // The callback may call show() again, which replaces the saved one; the copy keeps the running
    // function alive.
    dialogCallback callback = savedShowCallback;  // kept until the screen has opened
    callback();
  }
  if (playGate* gate = services::gate(scene())) gate->screenCovered();
}

void loadingPanel::hide() { hideOrder = true; }

void loadingPanel::hide(dialogHideCallback callback) {
  savedhideCallback = std::move(callback);
  hideOrder = true;
}

void loadingPanel::update() {
  if (!showed || !hideOrder || showEndOver) return;
  // The time includes the closing in: of 3.5 seconds, 0.8 go to the growth, and the opening can
  // start after the remaining 2.7.
  if (scene().time().unscaledTime - timeSpend <= timewait) return;
  showEndOver = true;
  moveIris(fullSide(), 0.f, Ease::outCubic, &loadingPanel::openedUp);
}

void loadingPanel::openedUp() {
  object().setActive(false);
  GM::transitLock = false;
  GM::blackScreenON = false;
  savedShowCallback = nullptr;
  // The flags are free and the member is emptied before the call, so the callback can start a new
  // showing or leave a new hide callback without losing it.
  dialogHideCallback callback = std::move(savedhideCallback);
  savedhideCallback = nullptr;
  if (callback) callback();
}

}  // namespace zmk
