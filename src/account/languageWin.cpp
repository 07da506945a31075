/*
 * Runs the window that picks the content language, from filling the grid to closing. showStart
 * puts the scene in its animating state, builds the rows and shows the window; showDone links the
 * rows for pad and keys and starts the cursor a moment later. A click stores the language in
 * GM::SERVERLANGUAGE and starts the hiding, and hideDone clears the grid before it returns to the
 * last scene and runs the callbacks. Rows are found by name, which is their index in langlist.
 */
#include "account/languageWin.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "maker/screenParts.h"
#include "account/cursor.h"

namespace zmk {
namespace {

constexpr const char* gridPath = "infobox/scroll/grid";
constexpr const char* rowTemplate = "account/langBtn";
constexpr float cursorDelay = 0.01f;
constexpr glm::vec4 white{1.f};

inputController* menuInput(engine::Scene& scene) {
  return makerUi::component<inputController>(scene, "inputController");
}

}  // namespace

// An exact, case-sensitive match; anything else gives the last index, 43 - 1 = 42. That relies on
// "Other" staying last in langlist.
int languageWin::getLangID() {
  for (size_t i = 0; i < langlist.size(); ++i)
    if (langlist[i] == GM::SERVERLANGUAGE) return static_cast<int>(i);
  return static_cast<int>(langlist.size()) - 1;
}

void languageWin::cashdataRemoveAll() {
  std::string folder = GM::temporaryFolder + "/search/";
  if (!engine::files::isDirectory(folder)) return;
  for (const std::string& name : engine::files::list(folder)) {
    std::string path = folder + name;
    // Only files directly in the folder go; subfolders are passed over with what is in them.
    if (engine::files::isDirectory(path)) continue;
    if (!engine::files::remove(path)) return;
  }
}

void languageWin::awake() {
  sceneID = screen::contentLanguage;
  makerUi::bindClick(object(), "infobox/close", [this] { hideStart(); });
  object().setActive(false);
}

void languageWin::showStart(int) {
  if (inputController* in = menuInput(scene())) {
    in->bowBtnon = false;
    in->btntim = 0.f;
    in->dontHideOneTime = false;
    in->hideCursor();
  }
  services::toScene(screen::animating);
  sceneID = screen::contentLanguage;
  makerUi::setText(object(), "infobox/title", GM::text(msg::contentLanguage));
  makerUi::setText(object(), "infobox/hint", GM::text(msg::contentLanguageHint));
  makeList();
  show();
}

void languageWin::makeList() {
  deleteList();
  engine::Object* grid = object().find(gridPath);
  if (!grid) return;
  for (size_t i = 0; i < langlist.size(); ++i) {
    engine::Object* r = scene().instantiate(rowTemplate, grid);
    if (!r) continue;
    int id = static_cast<int>(i);
    // row() looks the button up by this name, so it must be set before colourRow runs below.
    r->setName(std::to_string(i));
    makerUi::setText(*r, "tx", std::string(langlist[i]));
    makerUi::bindClick(*r, "", [this, id] { clickServerLanguage(id); });
    colourRow(id, false);
  }
  colourRow(getLangID(), true);
}

engine::Object* languageWin::row(int id) const {
  engine::Object* grid = object().find(gridPath);
  return grid ? grid->child(std::to_string(id)) : nullptr;
}

void languageWin::colourRow(int id, bool chosen) {
  engine::Object* r = row(id);
  if (!r) return;
  makerUi::tint(*r, "face", chosen ? GM::COL_BLUE : white);
  makerUi::tint(*r, "tx", chosen ? white : GM::COL_BLUE);
}

void languageWin::showDone() {
  _WINbase::showDone();
  setController();
  start(lateShowFunc());
}

// Pad and key steps over the grid: five to a line, the last line short, so that a step down
// from a line above it that finds no row lands on the last one.
void languageWin::setController() {
  services::toScene(screen::contentLanguage);
  int n = static_cast<int>(langlist.size());
  // Rounds up to whole lines, counted from 0: 43 rows in 5 columns give (43 + 4) / 5 - 1 = 8, the
  // line with rows 40 to 42.
  int lastLine = (n + columns - 1) / columns - 1;
  for (int b = 0; b < n; ++b) {
    engine::Object* r = row(b);
    auto* links = r ? r->get<controllerButton>() : nullptr;
    if (!links) continue;
    links->up = b >= columns ? row(b - columns) : nullptr;
    // From row 36 down is row 41; from 38 it would be 43, past the end, so the step lands on 42.
    // Rows 40 to 42 have no way down.
    links->down = b / columns != lastLine ? row(b + columns < n ? b + columns : n - 1) : nullptr;
    links->left = b % columns != 0 ? row(b - 1) : nullptr;
    links->right = b != n - 1 && b % columns != columns - 1 ? row(b + 1) : nullptr;
    // A missing link is a wall, not a way to the nearest button.
    for (engine::Handle<engine::Object>* way : {&links->up, &links->down, &links->left, &links->right})
      if (!way->get()) *way = r;
  }
  if (inputController* in = menuInput(scene())) in->nowSelectedBtn = row(0);
}

engine::Routine languageWin::lateShowFunc() {
  co_await engine::seconds(cursorDelay);
  startCursorOn(scene(), row(getLangID()), screen::contentLanguage);
}

void languageWin::clickServerLanguage(int id) {
  // The id can also come in by message through receive, hence the range check.
  if (!nowshow || id < 0 || id >= static_cast<int>(langlist.size())) return;
  // Must come before SERVERLANGUAGE changes, as getLangID reads it to find the old row. When the
  // same language is clicked, the second call paints it again and the cache is kept.
  colourRow(getLangID(), false);
  colourRow(id, true);
  if (langlist[static_cast<size_t>(id)] != GM::SERVERLANGUAGE) cashdataRemoveAll();
  GM::SERVERLANGUAGE = std::string(langlist[static_cast<size_t>(id)]);
  hideStart();
}

void languageWin::hideStart() {
  if (!nowshow) return;
  services::toScene(screen::animating);
  hide();
}

void languageWin::hideDone() {
  _WINbase::hideDone();
  deleteList();
  services::toLastScene();
  if (loadOfficialList) loadOfficialList();
  if (closed) closed();
}

void languageWin::deleteList() {
  engine::Object* grid = object().find(gridPath);
  if (!grid) return;
  // A copy, so the loop does not depend on what destroy does to the grid's own list.
  std::vector<engine::Object*> rows = grid->children();
  for (engine::Object* r : rows) r->destroy();
  engine::releaseUnusedResources(scene());
}

bool languageWin::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<languageWin> table{
      {"showStart", &languageWin::showStart},
      {"clickServerLanguage", &languageWin::clickServerLanguage},
  };
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
