// The editor's frame around the map: the two modes, the eight tools and their buttons, the
// palette with its tabs, the current part, the help line, the event counter and the places
// of the panels for the screen's shape.
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/sound_numbers.h"
#include "editor/editMapController.h"
#include "editor/editPartsBtn.h"
#include "editor/partPictures.h"

namespace zmk {
namespace {

constexpr const char* palettePath = "toppanel/paletGroup/list/GridGroup";
constexpr const char* toolPath = "toppanel/toolList/GridGroup/tool";
constexpr float partHelpSeconds = 5.f, helpSeconds = 2.5f;
constexpr glm::vec2 paletteCell{100.f, 100.f}, paletteSpacing{24.f, 0.f};
// The stride is one cell and its gap, 100 + 24. setTab() makes the row count * 124 - 15 wide, so
// five buttons get 605 units for the 596 they cover.
constexpr float paletteStride = 124.f, paletteTrim = 15.f, paletteHeight = 130.f;

// The two modes: the top panel's colour and the labels of the five tabs.
struct modeLook {
  glm::vec4 colour;
  int firstTab;
};
// changeMode() indexes these rows with the editorMode values, so their order must match. Each row
// names just its first tab text; the others are read from the message numbers that follow it.
constexpr modeLook modes[] = {
    {{0.89f, 0.73f, 0.121f, 1.f}, msg::tabFloors},
    {{0.121f, 0.73f, 0.89f, 1.f}, msg::tabSwitches},
};

// The tools: the button lit while each is on and the help that greets it.
struct toolLook {
  const char* button;
  int help, helpEvents;
};
// The tool number is the index, so the rows must keep the order of editTool. The first help is for
// terrain mode and the second for events mode, which differ for the pen alone. Button and tool
// numbers part ways after the eraser: "tool4" belongs to the thumbnail.
constexpr toolLook tools[] = {
    {"toppanel/toolList/GridGroup/tool0", 0, 0},
    {"toppanel/toolList/GridGroup/tool1", msg::helpSelect, msg::helpSelect},
    {"toppanel/toolList/GridGroup/tool2", msg::helpPaintTerrain, msg::helpPlaceEvent},
    {"toppanel/toolList/GridGroup/tool3", msg::helpEraser, msg::helpEraser},
    {"toppanel/toolList/GridGroup/cameramove", msg::helpCamera, msg::helpCamera},
    {"toppanel/toolList/GridGroup/zoom", msg::helpZoom, msg::helpZoom},
    {"bottompanel/link", msg::helpLink, msg::helpLink},
    {"bottompanel/target", msg::helpTarget, msg::helpTarget},
    {"toppanel/toolList/GridGroup/tool4", msg::helpThumbnail, msg::helpThumbnail},
};
constexpr int toolCount = static_cast<int>(std::size(tools));

std::string toolButton(int n) { return toolPath + std::to_string(n); }

void setRectSize(engine::Object* o, glm::vec2 size) {
  if (auto* r = o ? o->get<engine::ui::RectTransform>() : nullptr) r->size = size;
}

}  // namespace

// ---- Modes.

void editMapController::changeMode(int mode) { changeMode(mode, true); }

// See-through terrain is switched off and the first tab opened on every call, even for the mode
// already on; the rest runs only on a real change. setTab() comes last because its list depends on
// the new mode.
void editMapController::changeMode(int mode, bool SE) {
  changeHideMode(false);
  if (mode != editMode) {
    // Has to be set before changeTool(), which picks the help text and the pen's first part by the
    // mode.
    editMode = mode;
    bool events = mode == editorMode::events;
    const modeLook& look = modes[events ? editorMode::events : editorMode::terrain];
    if (events) {
      viewTutorial("buildtut3", msg::eventsTutorial);
      changeTool(editTool::select, SE, false);
      tint("toppanel", look.colour);
      show(toolButton(0), false);
      show(toolButton(1), true);
      show(toolButton(4), false);
      show("toppanel/mode0", false);
      show("toppanel/mode1", true);
      // With no part left over from the terrain, the pen will start from the first event part when
      // it is next chosen.
      currentParts = nullptr;
    } else {
      changeTool(editTool::pen, SE, false);
      changeCurrentParts(firstTerrainPart);
      show(toolButton(0), false);
      show(toolButton(1), false);
      show(toolButton(4), true);
      tint("toppanel", look.colour);
      show("toppanel/mode0", true);
      show("toppanel/mode1", false);
      hideRotationArrow();
    }
    if (engine::Object* grid = at(palettePath))
      if (auto* g = grid->get<engine::ui::Grid>()) g->cellSize = paletteCell, g->spacing = paletteSpacing;
    for (int i = 0; i < TABMAX; ++i) setText("toppanel/tab" + std::to_string(i) + "/Text", GM::text(look.firstTab + i));
    if (events) showEventCount();
    lastx = lasty = noCell;
  }
  setTab(0);
}

// ---- Tools.

void editMapController::changeTool(int tool) { changeTool(tool, true, false); }

// The entry for a user's choice of tool, where the second argument means sound and the third is
// ignored. The form with one bool does the switch itself, and there the bool means the help text.
// Dropping an argument from a call therefore changes its meaning without an error.
void editMapController::changeTool(int tool, bool SE, bool) {
  if (SE) playSE(se::toggle);
  bool linkOrTarget = tool == editTool::link || tool == editTool::target;
  // Pressing link or target a second time goes back to select. The event is remembered over the
  // switch and then shown as selected again.
  if (linkOrTarget && tool == selectedTool) {
    eventRef keep = nowSelectedEvent;
    changeTool(editTool::select, false);
    nowSelectedEvent = keep;
    selectSet();
    return;
  }
  if (tool == selectedTool) return;
  // Link and target work on the selected event, so they keep it; other tools let go of it. The
  // outline is removed while the reference still names the event.
  if (!linkOrTarget) {
    removeOutLine(nowSelectedEvent);
    nowSelectedEvent = {};
    allResetTarget();
  }
  changeTool(tool, true);
}

// Clears what the previous tool left on the screen, then sets up the new one. Buttons are all
// turned grey or blue first, and the switch afterwards lights those outside the first loop, so the
// order of the two matters.
void editMapController::changeTool(int tool, bool msg) {
  DeleteLinkLine();
  hideRotationArrow();
  // changeCurrentParts() takes a repeated part as a wish for its next colour; forgetting the last
  // part keeps the first tap after a tool change from counting as a repeat.
  lastParts = -1;
  if (const localEvent* e = selected()) DrawTarget(e->x, e->y, false);
  selectedTool = tool;
  if (msg && tool >= editTool::select && tool < toolCount)
    setHelpText(editMode == editorMode::events ? tools[tool].helpEvents : tools[tool].help);
  for (int n = editTool::none; n <= editTool::eraser; ++n)
    tint(toolButton(n), n == selectedTool ? GM::COL_BLUE : GM::COL_GRAY);
  for (const char* other : {"toppanel/toolList/GridGroup/cameramove", "toppanel/toolList/GridGroup/zoom",
                            "bottompanel/link", "toppanel/toolList/GridGroup/tool4", "bottompanel/target"})
    tint(other, GM::COL_GRAY);
  if (engine::Object* t = thumbcamera.get()) t->setActive(false);
  if (engine::Object* b = selectBox.get()) b->setActive(false);
  switch (tool) {
    case editTool::none:
    case editTool::select:
      // An event is still selected here when link or target was pressed a second time, and its
      // target is drawn again after being taken off above.
      if (const localEvent* e = selected()) DrawTarget(e->x, e->y, true);
      viewBottomPanelEventSelect();
      break;
    case editTool::pen:
      setPartsToView();
      break;
    case editTool::eraser:
      hidebottomPanel();
      removeSetSelectPartsBar();
      break;
    case editTool::cameraPan:
    case editTool::zoomDrag:
      hidebottomPanel();
      tint(tools[tool].button, GM::COL_BLUE);
      break;
    case editTool::link:
      tint(tools[tool].button, GM::COL_BLUE);
      selectSet();
      showLinkCandidates();
      break;
    case editTool::target:
      tint(tools[tool].button, GM::COL_BLUE);
      break;
    case editTool::thumbnail:
      if (engine::Object* t = thumbcamera.get()) t->setActive(true);
      tint(tools[tool].button, GM::COL_BLUE);
      hidebottomPanel();
      break;
    default:
      break;
  }
}

// The parts the selected one may link to, each marked with a link icon.
void editMapController::showLinkCandidates() {
  engine::Object* canvas = lineCanvas.get();
  if (!canvas || !map) return;
  for (const localEvent& e : map->eventData) {
    const parts* p = partOf(e);
    // The selected event is left out even if its part can be linked to, so it is not offered a
    // link to itself.
    if (!p || !p->linkhole || nowSelectedEvent.names(e)) continue;
    if (engine::Object* icon = scene().instantiate("maker/linkicon", canvas))
      icon->local().position = {e.x * cellSize, 0.f, e.y * -cellSize};
  }
}

// ---- The palette.

void editMapController::clickSetTab(int tab) {
  playSE(se::toggle);
  setTab(tab);
}

// Tab and mode must both match first. After that a free part is listed, then an owned one;
// GM::ALLEVENTOK adds the remaining parts except the secret ones, which still have to be owned.
bool editMapController::listed(const parts& p) const {
  if (p.tab != currentTab || p.mode != editMode) return false;
  if (p.price == 0) return true;
  if (MyData.checkParts(p.id)) return true;
  return GM::ALLEVENTOK && !p.secret;
}

// Rebuilds the palette for one tab: the old buttons go, each listed part gets a new one, and the
// row is sized and scrolled back to its start. The frame is set last, since it is looked up on the
// new buttons.
void editMapController::setTab(int tab) {
  currentTab = tab;
  for (int i = 0; i < TABMAX; ++i) tint("toppanel/tab" + std::to_string(i), i == tab ? GM::COL_BLUE : GM::COL_GRAY);
  engine::Object* grid = at(palettePath);
  if (!grid) return;
  for (engine::Object* c : grid->children()) c->destroy();
  int count = 0;
  for (const parts& p : mapParts.partsList) {
    if (!listed(p)) continue;
    engine::Object* b = scene().instantiate("maker/partsBtn", grid);
    if (!b) continue;
    b->local().position = engine::Vec3(0.f);
    b->local().scale = engine::Vec3(1.f);
    // An event part is pictured in the colour it is set to now, a terrain part always in colour 0.
    partPictures::show(b->child("image"), scene(), p.id, editMode == editorMode::events ? p.nowColor : 0);
    if (p.color >= 2)
      if (engine::Object* col = b->child("col")) col->setActive(true);
    // setSelectPartsBar() finds the button by this name: part 12 is "tp12". The message below
    // gives the button its id, without which a click would not be hooked up.
    b->setName("tp" + std::to_string(p.id));
    b->send("setid_current", p.id);
    // Counts the buttons really made, so a failed template leaves no gap in the row's width.
    ++count;
  }
  setRectSize(grid, {count * paletteStride - paletteTrim, paletteHeight});
  grid->local().position = engine::Vec3(0.f);
  if (engine::Object* list = grid->parent())
    if (auto* scroll = list->get<engine::ui::ScrollView>()) scroll->setScrollOffsetX(0.f);
  setSelectPartsBar();
}

void editMapController::clickchangeCurrentParts(int id) {
  playSE(se::editorSelect);
  changeCurrentParts(id);
}

// Choosing the same part twice in a row changes its colour: with part 7, the first tap stores 7
// and the second finds it there. The comparison comes before changeTool(), which resets lastParts,
// and the new id is stored after it for the same reason.
void editMapController::changeCurrentParts(int id) {
  setPartsToView(id);
  lastx = noCell;
  viewPartHelp();
  if (id == lastParts) changeColor();
  if (selectedTool != editTool::pen) changeTool(editTool::pen, false);
  selectOff();
  lastParts = id;
}

void editMapController::setPartsToView(int id) {
  currentParts = partById(id);
  setSelectPartsBar();
}

void editMapController::setPartsToView() {
  // A part already chosen is kept; only when there is none does the mode's first part step in.
  if (!currentParts) setPartsToView(editMode == editorMode::events ? firstEventPart : firstTerrainPart);
  setSelectPartsBar();
  viewPartHelp();
}

void editMapController::setSelectPartsBar() {
  if (!currentParts) return;
  removeSetSelectPartsBar();
  // The current part may belong to another tab. No button is found then and no frame lit, but the
  // part stays chosen.
  if (engine::Object* b = at(std::string(palettePath) + "/tp" + std::to_string(currentParts->id)))
    if (engine::Object* frame = b->child("select")) frame->setActive(true);
}

void editMapController::removeSetSelectPartsBar() {
  if (engine::Object* grid = at(palettePath))
    for (engine::Object* b : grid->children())
      if (engine::Object* frame = b->child("select")) frame->setActive(false);
}

void editMapController::viewPartHelp() {
  bottomViewMode = true;
  hidebottomPanel();
  if (!currentParts) return;
  const parts* p = mapParts.getPartsByID(currentParts->id);
  if (!p) return;
  setHelpText("<color=#E5BD1FFF>" + p->getTitle() + "</color>\n<size=32>" + p->getDescription() + "</size>",
              partHelpSeconds);
}

// Three events with room for fifty read "(3/50)"; without a map the count is 0.
void editMapController::showEventCount() {
  size_t n = map ? map->eventData.size() : 0;
  setText("toppanel/mode1/max", "(" + std::to_string(n) + "/" + std::to_string(savedata::getMaxEvent()) + ")");
}

// ---- The help line.

void editMapController::setHelpText(int id) { setHelpText(GM::text(id), helpSeconds); }
void editMapController::setHelpText(const std::string& tx) { setHelpText(tx, helpSeconds); }

void editMapController::setHelpText(const std::string& tx, float time) {
  if (firstTime) return;
  // The earlier clearing routine is stopped so that it cannot cut the new text short. A text set
  // for 2.5 seconds and replaced after 2 by one for 5 seconds leaves the line at 7 seconds, not at
  // 2.5.
  txcoid.stop();
  setText("toppanel/helptext/Text", tx);
  show("toppanel/helptext", !tx.empty());
  txcoid = start(deleteText(time));
}

engine::Routine editMapController::deleteText(float time) {
  co_await engine::seconds(time);
  // clearHelpText() stops whatever txcoid holds, which would be this very routine; letting go of
  // it first keeps the routine from stopping itself.
  txcoid = {};
  clearHelpText();
}

// The help line empty and hidden, with no clearing routine left to run.
void editMapController::clearHelpText() {
  txcoid.stop();
  setText("toppanel/helptext/Text", "");
  show("toppanel/helptext", false);
}

// ---- Stacked events and the screen's shape.

void editMapController::clickTab(bool tab) {
  playSE(se::toggle);
  selectBottom = tab;
  selectObj();
}

// Portrait keeps the layout's own places but for the help line; landscape fits the palette
// and the side panel to the screen's width and height.
void editMapController::setViewRatio() {
  float w = GM::ScreenWidth, h = GM::ScreenHeight;
  // The parameter `at` hides the member function of that name, hence `this->at` inside. A path
  // that is not found is skipped.
  auto place = [this](std::string_view path, glm::vec2 at) {
    if (engine::Object* o = this->at(path)) o->local().position = {at.x, at.y, 0.f};
  };
  if (GM::Landscape != 1) {
    place("toppanel/helptext", {0.f, -248.f});
    return;
  }
  place("toppanel/helptext", {-260.f, -178.f});
  place("bottompanel/quit", {80.f - w, 69.f});
  place("bottompanel/bar", {-0.5f * w - 80.f, 70.f});
  // On a screen 1920 by 1080 the side panel becomes 865 high, the palette group 1420 wide and its
  // list 1400, which leaves 10 units at each side if centred.
  setRectSize(at("bottompanel"), {260.f, h - 215.f});
  setRectSize(at("toppanel/paletGroup"), {w - 500.f, 140.f});
  setRectSize(at("toppanel/paletGroup/list"), {w - 520.f, 120.f});
}

// ---- The screen's buttons.

bool editMapController::receiveScreen(std::string_view name, const engine::MessageArg& arg) {
  using E = editMapController;
  // Maps the names the screen's buttons send to methods, and is built once for all calls.
  // changeMode and changeTool are overloaded, so the casts are needed to pick the forms with one
  // int, which play the sound. A renamed message must change here and in its sender.
  static const engine::Messages<E> table{
      {"changeMode", static_cast<void (E::*)(int)>(&E::changeMode)},
      {"changeTool", static_cast<void (E::*)(int)>(&E::changeTool)},
      {"clickSetTab", &E::clickSetTab},
      {"clickchangeCurrentParts", &E::clickchangeCurrentParts},
      {"clickTab", &E::clickTab},
      {"clickUndo", &E::clickUndo},
      {"clickSave", &E::clickSave},
      {"clickQuit", &E::clickQuit},
      {"clickPlay", &E::clickPlay},
      {"clickCameraView", &E::clickCameraView},
      {"clickHideButton", &E::clickHideButton},
      {"fillAll", &E::fillAll},
      {"changeColor", &E::changeColor},
      {"clickDelete", &E::clickDelete},
      {"clickContent", &E::clickContent},
      {"clickInitPos", &E::clickInitPos},
      {"clickInitPosNext", &E::clickInitPosNext},
      {"clickMessage", &E::clickMessage},
      {"clickMessage2", &E::clickMessage2},
      {"clickCapture", &E::clickCapture},
      {"clickShare", &E::clickShare},
      {"clickThumb", &E::clickThumb},
      {"clickShareClose", &E::clickShareClose},
  };
  return table.call(*this, name, arg);
}

// ---- A palette button.

void editPartsBtn::setid_current(int id) {
  myid = id;
  // The click holds a bare `this`, so it first asks the handle whether the button's object still
  // exists.
  engine::Handle<engine::Object> self = &object();
  if (auto* b = object().get<engine::ui::Button>())
    b->onClick = [this, self] {
      if (self) clickParts();
    };
}

void editPartsBtn::clickParts() {
  // Goes through the editor's message table and not a direct call, so the name must match an entry
  // there, and the scene's object must be called "editMap".
  if (engine::Object* editor = scene().find("editMap")) editor->send("clickchangeCurrentParts", myid);
}

bool editPartsBtn::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name != "setid_current") return false;
  // An argument that is not an int leaves the button as it was, yet the message still counts as
  // handled.
  if (auto* id = std::get_if<int>(&arg)) setid_current(*id);
  return true;
}

}  // namespace zmk
