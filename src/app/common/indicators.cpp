/*
 * Steps the loading dots and the rainbow text by game time, and sets the UI's drag threshold once
 * from the screen density. Both animations gather the frame time in tm and take at most one step
 * per frame, dropping any surplus.
 */
#include "app/common/indicators.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/common/services.h"

namespace zmk {
namespace {

constexpr float dimAlpha = 0.5f;
constexpr int dots = 3;

}  // namespace

void loading::light(int dot, float alpha) {
  if (engine::Object* o = object().child(std::to_string(dot)))
    if (auto* g = o->get<engine::ui::Graphic>()) g->setColor(engine::Color(1.f, 1.f, 1.f, alpha));
}

void loading::start() {
  for (int i = 0; i < dots; ++i) light(i, dimAlpha);
  light(0, 1.f);
  now = 0;
  tm = 0.f;
}

void loading::update() {
  tm += scene().time().delta;
  if (tm <= stepSeconds) return;
  light(now, dimAlpha);
  // Runs 0, 1, 2, 0; the old dot is dimmed before now changes, so one dot stays lit.
  now = (now + 1) % dots;
  light(now, 1.f);
  tm = 0.f;
}

void textRainbow::update() {
  tm += scene().time().delta;
  if (tm <= stepSeconds) return;
  if (auto* t = object().get<engine::ui::Text>()) t->setColor(GM::CARDCOLOR[c]);
  c = (c + 1) % 7;
  tm = 0.f;
}

float PhysicalDragThreshold::thresholdFor(float dpi, int reference, float pixels) {
  // With the defaults, 160 dpi gives 35 * 160 / 100 = 56, and 110 dpi gives 38.5, which rounds to
  // 38.
  return std::nearbyint(pixels * dpi / static_cast<float>(reference));  // the default mode rounds half to even
}

void PhysicalDragThreshold::start() {
  if (!runOnAwake) return;
  if (auto* ui = engine::ui::Ui::of(scene()))
    ui->dragThreshold = thresholdFor(services::dpi(), referenceDPI, referencePixelDrag);
}

}  // namespace zmk
