/*
 * Shows a gold amount as zero-padded digits and books gains and losses in MyData. addMyGold and
 * reduceGold change the record first and then redraw through setMyGold, so the counter shows what
 * the record holds and not a sum of its own. setGold and setNewGold only display their number and
 * leave the record alone.
 */
#include "app/common/goldviewer.h"

#include <fmt/format.h>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "data/savedata.h"

namespace zmk {
namespace {

constexpr int digits = 9;
constexpr const char* labelTemplate = "UIparts/goldadd";
constexpr float labelLife = 0.6f;
constexpr float labelRise = 0.7f;
constexpr engine::Vec3 labelFrom{14.f, 56.f, 0.f};
constexpr engine::Vec3 labelTo{14.f, 160.f, 0.f};

engine::ui::Text* textIn(engine::Object& o, std::string_view path) {
  engine::Object* t = path.empty() ? &o : o.find(path);
  return t ? t->getInChildren<engine::ui::Text>(true) : nullptr;
}

}  // namespace

void goldviewer::showNumber(long long gold) {
  if (auto* info = textIn(object(), "info")) info->text = GM::zeroText(static_cast<int>(gold), digits);
}

void goldviewer::setMyGold() { showNumber(MyData.gold); }
void goldviewer::setGold(int gold) { showNumber(gold); }
void goldviewer::setNewGold(int gold) { showNumber(gold); }

void goldviewer::addMyGold(int gold) {
  if (gold <= 0) return;
  engine::Object* main = scene().find("main");
  // Exactly one of the two paths books the gain: the direct call runs only when there is no main
  // or its send reports no answer.
  if (!main || !main->send("getGold", gold)) MyData.getGold(gold);
  riseLabel(gold);
  setMyGold();
}

void goldviewer::riseLabel(int gold) {
  engine::Object* label = scene().instantiate(labelTemplate, &object());
  if (!label) return;
  label->local().scale = engine::Vec3(1.f);
  label->local().position = labelFrom;
  if (auto* t = textIn(*label, "")) t->text = fmt::format("+{}", gold);
  scene().tweens().moveLocal(*label, labelTo, labelRise);
  // Life (0.6 s) is shorter than the rise (0.7 s), so the label goes while still moving.
  label->destroy(labelLife);
}

void goldviewer::reduceGold(int gold) {
  MyData.reduceGold(gold);
  setMyGold();
}

}  // namespace zmk
