/*
 * Makes an app's scene ready for running stages. prepareScene loads the test scenes and the game's
 * content into one template store, then sets the canvas sizes, the input service and the probes
 * that report on the dialog and the speech window. addMenuInput is a separate step that adds the
 * key controller.
 */
#include "stage.h"

#include <fmt/format.h>

#include "engine/content/library.h"
#include "engine/system/probes.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/common/dialog.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/launch/kinds.h"
#include "heroStage.h"
#include "overlayStage.h"

namespace drive {
namespace {

// Looks a path up in each library in turn.
class Libraries : public engine::TemplateStore {
public:
  // The order decides: when two libraries have the same path, the earlier one supplies the object.
  std::vector<std::shared_ptr<engine::content::Library>> list;
  engine::Object* instantiate(engine::Scene& scene, std::string_view path, engine::Object* parent) override {
    for (auto& l : list)
      if (l->has(path)) return l->instantiate(scene, path, parent);
    return nullptr;
  }
  bool has(std::string_view path) const override {
    for (auto& l : list)
      if (l->has(path)) return true;
    return false;
  }
};

// The stage kinds join the game's own, so that test scenes can use both.
engine::content::Kinds kinds() {
  engine::content::Kinds k = zmk::gameKinds();
  registerStageKinds(k);
  registerHeroStageKinds(k);
  return k;
}

// The canvas in canvas units for a screen, its short side 960 units (1100 on squarish screens).
void setMetrics(glm::ivec2 pixels) {
  // The lower bound of 1 keeps the divisions below from dividing by zero when a side is 0.
  int longer = std::max(pixels.x, pixels.y), shorter = std::max(1, std::min(pixels.x, pixels.y));
  // 1600 by 800 has a ratio of 2, so the canvas is 1920 by 960. 1024 by 768 has about 1.333, below
  // the limit, so its short side is 1100.
  zmk::GM::CANVASSCALE = static_cast<float>(longer) / shorter < 1.34f ? 1100 : 960;
  float computed = static_cast<float>(longer * zmk::GM::CANVASSCALE / shorter);
  bool landscape = pixels.x > pixels.y;
  zmk::GM::screenLong = longer;
  zmk::GM::screenShort = shorter;
  zmk::GM::screenVertical = landscape ? shorter : longer;
  zmk::GM::ScreenWidth = landscape ? computed : static_cast<float>(zmk::GM::CANVASSCALE);
  zmk::GM::ScreenHeight = landscape ? static_cast<float>(zmk::GM::CANVASSCALE) : computed;
}

template <class T>
T* overlay(engine::Scene& scene, std::string_view name) {
  engine::Object* o = scene.find(name);
  // An overlay that exists but is inactive counts as absent, which the probes report as closed or
  // as no value.
  return o && o->activeInHierarchy() ? o->get<T>() : nullptr;
}

void addProbes(engine::Scene& scene) {
  // The probes keep this plain pointer, so the scene must outlive their use.
  engine::Scene* s = &scene;
  engine::probes::add("dialog", [s](std::string_view) -> std::optional<std::string> {
    auto* d = overlay<zmk::dialog>(*s, "dialog");
    if (!d) return "closed";
    return d->endOpen ? "open" : "opening";
  });
  engine::probes::add("dialog.page", [s](std::string_view) -> std::optional<std::string> {
    auto* d = overlay<zmk::dialog>(*s, "dialog");
    if (!d) return std::nullopt;
    return std::to_string(d->nowPage);
  });
  engine::probes::add("speech", [s](std::string_view) -> std::optional<std::string> {
    auto* m = overlay<zmk::messageView>(*s, "messageView");
    if (!m) return "closed";
    return m->endOpen ? "open" : "opening";
  });
  // The text on one line, its line breaks as blanks.
  engine::probes::add("speech.text", [s](std::string_view) -> std::optional<std::string> {
    auto* m = overlay<zmk::messageView>(*s, "messageView");
    if (!m) return std::nullopt;
    std::string text = m->shownText();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  });
}

}  // namespace

void prepareScene(engine::App& app) {
  engine::Scene& scene = app.scene();
  auto store = std::make_shared<Libraries>();
  std::vector<engine::content::Problem> problems;
  engine::content::Kinds k = kinds();
  // Test scenes come first and so win over game content with the same path.
  for (const char* folder : {"/tests/scenes", "/content"})
    store->list.push_back(engine::content::Library::load(k, std::string(ZMK_SOURCE_DIR) + folder, problems));
  // Problems are printed and loading goes on with what could be read.
  for (auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
  scene.setTemplates(store);
  setMetrics(app.drawableSize());
  zmk::services::input = &app.input();
  addProbes(scene);
}

void addMenuInput(engine::App& app) {
  auto& keys = app.scene().create("inputController").add<zmk::inputController>();
  keys.init(&app.input());
  keys.serve();
}

}  // namespace drive
