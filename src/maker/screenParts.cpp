#include "maker/screenParts.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "data/ngword.h"
#include "data/timeUtil.h"
#include "server/apiController.h"
#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/helpView.h"
#include "app/common/messageView.h"

namespace zmk::makerUi {

engine::Object* named(engine::Scene& scene, std::string_view name) {
  if (engine::Object* canvas = scene.find("frontCanvas"))
    if (engine::Object* o = canvas->child(name)) return o;
  for (engine::Object* root : scene.roots()) {
    if (root->name() == name) return root;
    if (engine::Object* o = root->findDeep(name)) return o;
  }
  return nullptr;
}

apiController* api(engine::Scene& scene) { return component<apiController>(scene, "main"); }

namespace {
template <class T>
T* at(engine::Object& root, std::string_view path) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  return o ? o->get<T>() : nullptr;
}
}  // namespace

void setText(engine::Object& root, std::string_view path, const std::string& text) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  if (!o) return;
  if (auto* t = o->get<engine::ui::Text>())
    t->text = text;
  else if (auto* inner = o->getInChildren<engine::ui::Text>(true))
    inner->text = text;
}

std::string fieldText(engine::Object& root, std::string_view path) {
  auto* f = at<engine::ui::Field>(root, path);
  return f ? f->text() : std::string();
}

void setFieldText(engine::Object& root, std::string_view path, const std::string& text) {
  if (auto* f = at<engine::ui::Field>(root, path)) f->setText(text);
}

bool fieldFocused(engine::Object& root, std::string_view path) {
  auto* f = at<engine::ui::Field>(root, path);
  return f && f->hasFocus();
}

void setActive(engine::Object& root, std::string_view path, bool on) {
  if (engine::Object* o = root.find(path)) o->setActive(on);
}

void tint(engine::Object& root, std::string_view path, glm::vec4 colour) {
  if (auto* g = at<engine::ui::Graphic>(root, path)) g->setColor(colour);
}

void setInteractable(engine::Object& root, std::string_view path, bool on) {
  if (auto* p = at<engine::ui::Pressable>(root, path)) p->interactable = on;
}

void bindClick(engine::Object& root, std::string_view path, std::function<void()> click) {
  if (auto* b = at<engine::ui::Button>(root, path)) b->onClick = std::move(click);
}

void onFieldChange(engine::Object& root, std::string_view path, std::function<void()> changed) {
  if (auto* f = at<engine::ui::Field>(root, path)) f->onChanged = [changed](const std::string&) { changed(); };
}

void onFieldEnd(engine::Object& root, std::string_view path, std::function<void()> ended) {
  if (auto* f = at<engine::ui::Field>(root, path)) f->onEndEdit = [ended](const std::string&) { ended(); };
}

bool toggleOn(engine::Object& root, std::string_view path) {
  auto* t = at<engine::ui::Toggle>(root, path);
  return t && t->isOn();
}

void setToggle(engine::Object& root, std::string_view path, bool on) {
  if (auto* t = at<engine::ui::Toggle>(root, path)) t->setOn(on, false);
}

void ask(engine::Scene& scene, const std::string& text, std::function<void(bool)> answer) {
  if (auto* d = component<dialog>(scene, "dialog")) d->view(std::move(answer), text);
}

void say(engine::Scene& scene, const std::string& text, std::function<void()> closed) {
  auto* speech = component<messageView>(scene, "messageView");
  if (!speech) return;
  if (closed)
    speech->view([closed](bool) { closed(); }, text);
  else
    speech->view(text);
}

void sayText(engine::Scene& scene, int message, std::function<void()> closed) {
  say(scene, GM::text(message), std::move(closed));
}

void connecting(engine::Scene& scene, std::function<void()> then) {
  if (auto* cover = component<blackScreen>(scene, "blackScreen"))
    cover->showConnecting(std::move(then));
  else if (then)
    then();
}

void stopConnecting(engine::Scene& scene) {
  if (auto* cover = component<blackScreen>(scene, "blackScreen")) cover->hideConnecting();
}

void toast(engine::Scene& scene, const std::string& text, float seconds) {
  if (auto* t = component<helpView>(scene, "helpView")) t->show(text, seconds);
}

std::string dateText(int64_t seconds) {
  auto t = std::chrono::floor<std::chrono::minutes>(timeUtil::getDateTime(seconds));
  auto day = std::chrono::floor<std::chrono::days>(t);
  std::chrono::year_month_day ymd{day};
  std::chrono::hh_mm_ss hms{t - day};
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()),
                     hms.hours().count(), hms.minutes().count());
}

bool wordsPass(const std::string& name, const std::string& comment) {
  return ngword(name).result && ngword(comment).result;
}

}  // namespace zmk::makerUi
