#include "browse/browse_parts.h"

#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/helpView.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "server/apiController.h"

namespace zmk::browseUi {
namespace {

constexpr size_t pictureLimit = 8u << 20;

template <class T>
T* at(engine::Object& root, std::string_view path) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  return o ? o->get<T>() : nullptr;
}

}  // namespace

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

void setText(engine::Object& root, std::string_view path, const std::string& text) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  if (!o) return;
  if (auto* t = o->get<engine::ui::Text>())
    t->text = text;
  else if (auto* inner = o->getInChildren<engine::ui::Text>(true))
    inner->text = text;
}

void setActive(engine::Object& root, std::string_view path, bool on) {
  if (engine::Object* o = root.find(path)) o->setActive(on);
}

void tint(engine::Object& root, std::string_view path, glm::vec4 colour) {
  if (auto* g = at<engine::ui::Graphic>(root, path)) g->setColor(colour);
}

void setAlpha(engine::Object& root, std::string_view path, float alpha) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  if (!o) return;
  auto* g = o->get<engine::ui::Group>();
  if (!g) g = &o->add<engine::ui::Group>();
  g->setAlpha(alpha);
}

void setInteractable(engine::Object& root, std::string_view path, bool on) {
  if (auto* p = at<engine::ui::Pressable>(root, path)) p->interactable = on;
}

void bindClick(engine::Object& root, std::string_view path, std::function<void()> click) {
  if (auto* b = at<engine::ui::Button>(root, path)) b->onClick = std::move(click);
}

void setSize(engine::Object& root, std::string_view path, glm::vec2 size) {
  if (auto* r = at<engine::ui::RectTransform>(root, path)) r->size = size;
}

glm::vec2 sizeOf(engine::Object& root, std::string_view path) {
  auto* r = at<engine::ui::RectTransform>(root, path);
  return r ? r->size : glm::vec2(0.f);
}

void place(engine::Object& root, std::string_view path, glm::vec2 anchored) {
  if (auto* r = at<engine::ui::RectTransform>(root, path)) r->setAnchoredPosition(anchored);
}

bool showPicture(engine::Object& root, std::string_view path, const engine::TexturePtr& picture) {
  auto* image = at<engine::ui::Image>(root, path);
  if (!image || !picture) return false;
  image->texture = picture;
  return true;
}

engine::TexturePtr loadPicture(engine::Scene& scene, const std::string& path) {
  if (!engine::ui::Ui::of(scene)) return nullptr;
  auto bytes = engine::files::read(path, pictureLimit);
  if (!bytes || bytes->empty()) return nullptr;
  auto image = engine::decodePng(bytes->data(), bytes->size());
  return image ? engine::uploadTexture(*image) : nullptr;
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

void uncover(engine::Scene& scene, float seconds, std::function<void()> then) {
  if (auto* cover = component<blackScreen>(scene, "blackScreen"))
    cover->hide(std::move(then), seconds);
  else if (then)
    then();
}

void toast(engine::Scene& scene, const std::string& text, float seconds) {
  if (auto* t = component<helpView>(scene, "helpView")) t->show(text, seconds);
}

void select(engine::Scene& scene, engine::Object* button) {
  auto* input = component<inputController>(scene, "inputController");
  if (!input) return;
  input->nowSelectedBtn = button;
  input->moveCursor();
}

void hideCursor(engine::Scene& scene) {
  if (auto* input = component<inputController>(scene, "inputController")) input->hideCursor();
}

void link(engine::Object* button, engine::Object* up, engine::Object* down, engine::Object* left,
          engine::Object* right) {
  auto* b = button ? button->get<controllerButton>() : nullptr;
  if (!b) return;
  b->up = up, b->down = down, b->left = left, b->right = right;
}

}  // namespace zmk::browseUi
