/*
 * Gives the menus short calls for finding objects by name, changing parts below a screen and using
 * the overlays. Each call looks its object up afresh and keeps no pointer, so an object that has
 * been replaced is found again under the same name. A missing target makes a call do nothing,
 * except that say() and connecting() then run their callback at once.
 */
#include "app/common/menuParts.h"

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "server/apiController.h"
#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/helpView.h"
#include "app/common/messageView.h"

namespace zmk::menuUi {

engine::Object* named(engine::Scene& scene, std::string_view name) {
  if (engine::Object* canvas = scene.find("frontCanvas"))
    if (engine::Object* o = canvas->child(name)) return o;
  // Without a match right below the canvas, the roots are gone through in order, each with its
  // whole tree before the next, and the first match wins. A name used here should therefore be
  // unique.
  for (engine::Object* root : scene.roots()) {
    if (root->name() == name) return root;
    if (engine::Object* o = root->findDeep(name)) return o;
  }
  return nullptr;
}

apiController* api(engine::Scene& scene) { return component<apiController>(scene, "main"); }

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

void bindSteadyClick(engine::Object& root, std::string_view path, std::function<void()> click) {
  bindClick(root, path, [click = std::move(click)] {
    // The flags are read at the press and not at the binding. The click must hold a function, as
    // calling an empty std::function throws.
    if (!GM::transitLock && !GM::blackScreenON) click();
  });
}

void ask(engine::Scene& scene, const std::string& text, std::function<void(bool)> answer) {
  if (auto* d = component<dialog>(scene, "dialog")) d->view(std::move(answer), text);
}

void say(engine::Scene& scene, const std::string& text, std::function<void()> closed) {
  auto* speech = component<messageView>(scene, "messageView");
  if (!speech) {
    if (closed) closed();
    return;
  }
  if (closed)
    speech->view([closed](bool) { closed(); }, text);
  else
    speech->view(text);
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

}  // namespace zmk::menuUi
