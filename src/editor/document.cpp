// The life of one edit: opening a new or a saved dungeon, building the edit scene from the
// stored map, saving into the maker's current slot, and leaving with or without saving.
#include <fmt/format.h>

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "editor/barZoom.h"
#include "editor/editMapController.h"
#include "editor/partsColorWin.h"

namespace zmk {
namespace {

constexpr int maxTerrainTemplates = 100;
constexpr int minSide = 5;  // the sides the editor takes: 5 to savedata::getMapmax()
constexpr int eventsPerFrame = 10;
// Where the camera looks when a dungeon opens, as fractions of the map's width and depth, and
// its zoom: in landscape the map stands left of the side panel.
constexpr glm::vec2 landscapeAim{0.65f, 0.3f}, portraitAim{0.5f, 0.5f};
constexpr float aimHeight = 1.f;
constexpr float landscapeStartZoom = 0.25f, portraitStartZoom = 0.3f;
constexpr int randomFacing = 4;  // a stored rotation: a quarter turn drawn at each play
constexpr float gridHeight = 0.02f;
constexpr float planeScale = 2.54f;
constexpr float canvasShortSide = 960.f;
constexpr float gridLineHeight = 0.03f, gridLineWidth = 0.1f;
constexpr engine::Color gridLineColour{1.f, 1.f, 1.f, 0.95f};

// The labels the start of an edit fills from the text table.
struct label {
  std::string_view path;
  int message;
  std::string_view suffix = {};
};
constexpr label labels[] = {
    {"bottompanel/fill/tx", msg::editorFill},
    {"share/base/btn1/Text", msg::editorShare},
    {"bottompanel/permition/Text", msg::editorPostable},
    {"toppanel/mode0/Text", msg::editorTerrain},
    {"toppanel/mode1/ed", msg::editorTerrain},
    {"toppanel/mode1/Text", msg::editorEvents},
    {"toppanel/mode0/ed", msg::editorEvents},
    {"bottompanel/delete/tx", msg::deleteButton},
    {"bottompanel/init/tx", msg::editorStartState},
    {"bottompanel/link/tx", msg::editorLink},
    {"bottompanel/target/tx", msg::editorTarget},
    {"bottompanel/content/tx", msg::editorContents},
    {"bottompanel/message/tx", msg::editorText},
    {"bottompanel/message2/tx", msg::editorText, "2"},
};

void destroyChildren(engine::Object* o) {
  if (!o) return;
  for (engine::Object* c : o->children()) c->destroy();
}

}  // namespace

// ---- Checking a stored map before it is opened.

std::optional<std::string> checkEditMap(const mapDataLocal& m, const dungeonCard& card, const mapparts& catalogue) {
  int w = m.xsize, h = m.ysize;
  if (w < minSide || h < minSide || w > savedata::getMapmax() || h > savedata::getMapmax() || w != card.mapSizeX ||
      h != card.mapSizeY)
    return fmt::format("size {}x{} of a {}x{} card", w, h, card.mapSizeX, card.mapSizeY);
  if (m.mapchip.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return "terrain grid of the wrong length";
  for (size_t c = 0; c < m.mapchip.size(); ++c)
    if (m.mapchip[c] != 0 && !catalogue.getIdByOriginalID(m.mapchip[c]))
      return fmt::format("unknown terrain {} at cell {}", m.mapchip[c], c);
  if (m.eventData.size() > static_cast<size_t>(savedata::getMaxEvent())) return "more events than a map holds";
  int starts = 0, goals = 0;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
  for (size_t i = 0; i < m.eventData.size(); ++i) {
    const localEvent& e = m.eventData[i];
    const parts* p = catalogue.getPartsByID(e.id);
    if (!p || p->mode == editorMode::terrain) return fmt::format("unknown part {}", e.id);
    if (!inside(e.x, e.y) || e.mapid != e.x + e.y * w) return fmt::format("part {} outside the grid", e.id);
    if (e.color < 0 || e.color >= std::max(1, p->color)) return fmt::format("colour {} of part {}", e.color, e.id);
    if (e.rotation < 0 || e.rotation > randomFacing) return fmt::format("rotation {} of part {}", e.rotation, e.id);
    bool noTarget = e.targetx < 0 && e.targety < 0;
    bool notChosen = e.targetx == editMapController::targetNotChosen && e.targety == editMapController::targetNotChosen;
    if (!noTarget && !notChosen && !inside(e.targetx, e.targety))
      return fmt::format("target of part {} outside the grid", e.id);
    if (e.content < 0 || e.content >= editMapController::contentCodes)
      return fmt::format("content {} of part {}", e.content, e.id);
    starts += e.id == partId::start;
    goals += e.id == partId::goal;
    for (size_t j = 0; j < i; ++j) {
      const localEvent& o = m.eventData[j];
      if (o.x != e.x || o.y != e.y) continue;
      if (o.id == e.id || !mapDataLocal::mayShare(e.dualput, e.raftput, o.dualput, o.raftput))
        return fmt::format("parts {} and {} share cell {}", o.id, e.id, e.mapid);
    }
  }
  if (starts != 1 || goals != 1) return "not one start and one goal";
  // Links: each names an event of the map, and following them never comes back.
  auto target = [&](const localEvent& e) -> const localEvent* {
    if (!e.linkTarget) return nullptr;
    const localEvent* found = nullptr;
    for (const localEvent& o : m.eventData)
      if (o.mapid == e.linkTarget->mapid && o.id == e.linkTarget->id) found = &o;
    return found;
  };
  for (const localEvent& e : m.eventData) {
    const localEvent* t = &e;
    for (size_t steps = 0; (t = target(*t)); ++steps)
      if (t == &e || steps > m.eventData.size()) return fmt::format("links of part {} form a loop", e.id);
  }
  return std::nullopt;
}

// ---- The editor in its scene.

editMapController::editMapController() { bottomViewMode = true; }

void editMapController::awake() {
  if (engine::Object* bar = at("bottompanel/bar/barbtn")) zoomBarObj = bar->get<barZoom>();
  if (engine::Object* up = object().parent())
    if (engine::Object* win = up->child("winParts")) partsColorWindow = win->get<partsColorWin>();
  if (engine::Object* o = scene().find("gameCamera")) gameCamera = engine::Handle<engine::Object>(o);
  makeEditScene();
  makeSelectionMarks();
  thumbcamera = engine::Handle<engine::Object>(at("thumbcamera"));
  flash = engine::Handle<engine::Object>(at("flash"));
}

void editMapController::makeEditScene() {
  engine::Object* root = scene().find("mapEdit");
  if (!root) {
    root = &scene().create("mapEdit");
    for (std::string_view part : {"mapLayer", "eventLayer", "grids"}) scene().create(std::string(part), root);
    engine::Object& plane = scene().create("worldPlane", root);
    plane.setLayer(layer::editPlane);
    auto& c = plane.add<engine::Collider>();
    c.size = {1.f, 0.02f, 1.f};
    c.center = {0.f, -0.01f, 0.f};
    root->setActive(false);
  }
  mapEdit = engine::Handle<engine::Object>(root);
  engine::Object* target = scene().find("mapCameraTarget");
  if (!target) {
    target = &scene().create("mapCameraTarget", root);
    engine::Object& cam = scene().create("mapCamera", target);
    auto& camera = cam.add<engine::Camera>();
    camera.orthographicSize = 3.f + 50.f * cameraZoomPercent;
    camera.layerMask = ~engine::layerBit(layer::editPlane);
  }
  mapCameraTarget = engine::Handle<engine::Object>(target);
  if (engine::Object* cam = target->child("mapCamera"))
    if (auto* camera = cam->get<engine::Camera>()) {
      mapCamera = engine::Handle<engine::Camera>(camera);
      makeViewCamera(*camera);
    }
}

// The map camera places the view, and touches and pictures are measured by it; what it sees
// is drawn by a camera of its own onto the part of the screen that the editor's opaque bars
// leave open, so that nothing is drawn under them. A camera that draws nothing fills the
// screen with the sky first.
void editMapController::makeViewCamera(engine::Camera& map) {
  map.setEnabled(false);
  engine::Object& eye = map.object();
  engine::Object* view = eye.child("view");
  if (!view) {
    view = &scene().create("view", &eye);
    view->add<engine::Camera>();
  }
  viewCamera = engine::Handle<engine::Camera>(view->get<engine::Camera>());
  if (engine::Object* root = mapEdit.get(); root && !root->child("sky")) {
    auto& sky = scene().create("sky", root).add<engine::Camera>();
    sky.layerMask = 0;
    sky.depth = map.depth - 1;
    sky.clearColour = map.clearColour;
  }
  followMapCamera();
}

// The view camera sees exactly what the map camera sees on the whole screen, cut down to the
// open part: the same width of the world a pixel, moved to the middle of that part.
void editMapController::followMapCamera() {
  engine::Camera* map = mapCamera.get();
  engine::Camera* view = viewCamera.get();
  if (!map || !view) return;
  glm::vec2 screen = pictureSize();
  float canvas = screen.y > 0.f ? canvasShortSide / std::min(screen.x, screen.y) : 1.f;
  glm::vec2 units = screen * canvas;  // the screen in canvas units
  bool landscape = GM::Landscape == 1;
  // The bars, in canvas units: portrait, the top and bottom panels; landscape, the top panel
  // and the side panel (the button strip along the bottom lets the map show through).
  float top = landscape ? landscapeTopBar : portraitTopBar, bottom = landscape ? 0.f : portraitBottomBar;
  float right = landscape ? landscapeSideBar : 0.f;
  engine::Rect open{0.f, top / units.y, 1.f - right / units.x, 1.f - (top + bottom) / units.y};
  if (open.w <= 0.f || open.h <= 0.f) open = {0.f, 0.f, 1.f, 1.f};
  float aspect = units.y > 0.f ? units.x / units.y : 1.f;
  float size = map->orthographicSize;
  // The middle of the open part, seen from the map camera, in world units right and up.
  engine::Vec3 shift{size * aspect * (2.f * open.x + open.w - 1.f), size * (1.f - 2.f * open.y - open.h), 0.f};
  view->object().local().position = shift;
  view->object().local().rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  view->projection = map->projection;
  view->orthographicSize = size * open.h;
  view->nearClip = map->nearClip;
  view->farClip = map->farClip;
  view->layerMask = map->layerMask;
  view->depth = map->depth;
  view->clear = map->clear;
  view->clearColour = map->clearColour;
  view->viewport = open;
}

bool editMapController::receive(std::string_view name, const engine::MessageArg& arg) {
  if (receiveScreen(name, arg)) return true;
  if (name == "clickchangeCurrentParts") {
    if (auto* id = std::get_if<int>(&arg)) clickchangeCurrentParts(*id);
    return true;
  }
  return _UIbase::receive(name, arg);
}

engine::Object* editMapController::at(std::string_view path) const { return object().find(path); }

void editMapController::show(std::string_view path, bool on) const {
  if (engine::Object* o = at(path)) o->setActive(on);
}

void editMapController::setText(std::string_view path, const std::string& text) const {
  if (engine::Object* o = at(path))
    if (auto* t = o->get<engine::ui::Text>()) t->text = text;
}

void editMapController::tint(std::string_view path, glm::vec4 colour) const {
  if (engine::Object* o = at(path))
    if (auto* g = o->get<engine::ui::Graphic>()) g->setColor(engine::Color{colour.r, colour.g, colour.b, colour.a});
}

void editMapController::playSE(int number) const { services::se(number); }

// The question may outlive the dungeon it was asked about: a button pressed while the
// cover of a test play closes in leaves its question up over the play, whose start has put
// the map away. An answer that comes when no dungeon is open does nothing.
void editMapController::ask(int message, std::function<void()> onOK) {
  engine::Handle<editMapController> self(this);
  auto answer = [self, onOK = std::move(onOK)](bool ok) {
    if (editMapController* s = self.get(); ok && s && s->map) onOK();
  };
  if (host.askDialog) return host.askDialog(GM::text(message), std::move(answer));
  if (engine::Object* o = scene().find("dialog"))
    if (auto* d = o->get<dialog>()) d->view(std::move(answer), GM::text(message));
}

void editMapController::tellFailure(int message) {
  if (host.viewMessage) return host.viewMessage(GM::text(message));
  if (engine::Object* o = scene().find("messageView"))
    if (auto* m = o->get<messageView>()) m->view([](bool) {}, GM::text(message));
}

void editMapController::viewTutorial(const std::string& key, int message) {
  if (host.viewTutorial) return host.viewTutorial(key, GM::splitMessage(message));
  if (engine::Object* o = scene().find("messageView"))
    if (auto* m = o->get<messageView>()) m->viewTutrial(key, GM::splitMessage(message));
}

std::string editMapController::folder() const { return GM::getPath() + card.getName() + "/"; }

// ---- Opening.

void editMapController::newFile(const std::string& name, const std::string& comment, int sizex, int sizey) {
  sizex = std::clamp(sizex, minSide, savedata::getMapmax());
  sizey = std::clamp(sizey, minSide, savedata::getMapmax());
  card = dungeonCard::make(name, comment, sizex, sizey);
  map = mapDataLocal::make(card);
  firstTime = true;
  _UIbase::show();
  cameraZoomTemp = zoomUnset;
  cameraView = false;
  initialize();
  setViewRatio();
  setPlayerAndGoal();
  save();
  firstTime = false;
  if (engine::Object* t = mapCameraTarget.get()) mapCameraTemp = t->local().position;
  if (zoomBarObj) zoomBarObj->cameraRotationInit();
  if (engine::Object* o = scene().find("blackScreen"))
    if (auto* cover = o->get<blackScreen>()) cover->hideConnecting();
}

void editMapController::setPlayerAndGoal() {
  auto place = [this](int id, int x, int y, int dualput, int originalID, int raftput) {
    localEvent e = localEvent::make(id, x, y, 0, 0, cellOf(x, y), dualput, originalID, false, false, raftput);
    map->eventData.add(e);
    makeEventObject(e);
  };
  place(partId::start, 0, 0, stackClass::upper, action::start, stackClass::upper);
  place(partId::goal, map->xsize - 1, map->ysize - 1, stackClass::none, action::stairsUp, stackClass::none);
}

bool editMapController::loadAndInit(const dungeonCard& dc) {
  cameraZoomTemp = zoomUnset;
  dungeonCard before = card;
  card = dc;
  if (!readMap()) {
    card = before;
    return false;
  }
  _UIbase::show();
  cameraView = false;
  if (zoomBarObj) zoomBarObj->cameraRotationInit();
  openLoadedMap();
  return true;
}

bool editMapController::loadAndInit(bool) {
  if (!readMap()) return false;
  openLoadedMap();
  return true;
}

bool editMapController::readMap() {
  mapDataLocal where = mapDataLocal::make(card);
  auto loaded = loadRecord<mapDataLocal>(where, GM::getPath());
  std::optional<std::string> why;
  if (!loaded)
    why = "unreadable";
  else
    why = checkEditMap(*loaded, card, mapParts);
  if (why) {
    std::fprintf(stderr, "editor: %s cannot be opened: %s\n", card.getName().c_str(), why->c_str());
    tellFailure(msg::cannotOpenDungeon);
    return false;
  }
  map = std::move(*loaded);
  return true;
}

void editMapController::openLoadedMap() {
  selectOff();
  setViewRatio();
  if (engine::Object* t = mapCameraTarget.get()) mapCameraTemp = t->local().position;
  firstTime = true;
  initialize();
  editTime = 0.f;
  loadRoutine = start(setLoadedMap());
  currentParts = partFittingMode();
  firstTime = false;
  for (localEvent& e : map->eventData)
    if (e.originalID == action::colourLamp) e.link = true;
  relink();
}

parts* editMapController::partFittingMode() {
  return editMode == editorMode::events ? nullptr : partById(firstTerrainPart);
}

void editMapController::relink() {
  // Links are kept as the target's cell and part, which the stored stubs already are; a stub
  // that names no event of the map links nowhere.
  for (localEvent& e : map->eventData)
    if (e.link && e.linkTarget && !map->linkedEvent(e)) e.linkTarget.reset();
}

void editMapController::initialize() {
  captureWindow = false;
  TABMAX = 5;
  gridVisible = true;
  active = false;
  if (engine::Object* t = mapCameraTarget.get()) {
    float w = map->xsize * cellSize, h = map->ysize * cellSize;
    t->local().position = GM::Landscape == 1 ? engine::Vec3{landscapeAim.x * w, aimHeight, -landscapeAim.y * h}
                                             : engine::Vec3{portraitAim.x * w, aimHeight, -portraitAim.y * h};
  }
  if (cameraZoomTemp == zoomUnset) cameraZoomPercent = GM::Landscape == 1 ? landscapeStartZoom : portraitStartZoom;
  zoomChange();
  zoomon = false;
  cameraView = !cameraView;
  setCameraView();
  if (engine::Object* g = gameCamera.get()) g->setActive(false);
  if (engine::Object* root = mapEdit.get()) root->setActive(true);
  setAndLoad();
  makeGrid();
  for (const label& l : labels) setText(l.path, GM::text(l.message) + std::string(l.suffix));
  viewTutorial("buildtut2", msg::editorTutorial);
  active = true;
  nowDragMove = false;
  currentParts = nullptr;
  mapParts = mapparts();
  nowTwofinger = false;
  permitChange();
  int mode = editMode;
  editMode = -1;
  bool events = mode == editorMode::events;
  changeMode(events ? editorMode::events : editorMode::terrain, false);
  changeTool(events ? editTool::select : editTool::pen, false);
  selectBottom = false;
  setSelectPartsBar();
  undoData.clear();
  undoId = 0;
  tintUndo();
  lastModify = false;
  nowUndo = false;
  editUnrecorded = false;
}

void editMapController::setAndLoad() {
  mapTableData = terrainTable();
  mapchip.clear();
  engine::TemplateStore* store = scene().templates();
  for (int n = 1; n <= maxTerrainTemplates; ++n) {
    if (!store || !store->has("mapchips/m" + std::to_string(n))) break;
    mapchip.push_back(n);
  }
}

void editMapController::makeGrid() {
  engine::Object* grids = layer("grids");
  if (!grids) return;
  for (int y = 0; y < map->ysize; ++y)
    for (int x = 0; x < map->xsize; ++x) {
      engine::Object* g = scene().instantiate("maker/grid", grids);
      if (!g) g = &scene().create("", grids);
      g->setName("grid" + std::to_string(cellOf(x, y)));
      g->local().position = {cellSize * x, gridHeight, -cellSize * y};
      if (engine::Object* mark = g->child("select")) mark->setActive(false);
    }
  makeGridLines(*grids);
  if (engine::Object* plane = layer("worldPlane")) {
    // The plane reaches well beyond the map, so a touch past its edge still names a cell.
    plane->local().scale = {planeScale * map->xsize * cellSize, 1.f, planeScale * map->ysize * cellSize};
    plane->local().position = {0.5f * (map->xsize - 1) * cellSize, 0.f, -0.5f * (map->ysize - 1) * cellSize};
  }
}

// The grid's lines: one thin pale line along each edge between rows and between columns,
// all of them drawn at once, rather than a frame of its own around every cell.
void editMapController::makeGridLines(engine::Object& grids) {
  engine::Object& lines = scene().create("lines", &grids);
  auto line = [&](engine::Vec3 from, engine::Vec3 to) {
    engine::Object& o = scene().create("", &lines);
    auto& l = o.add<engine::LineRenderer>();
    l.worldSpace = false;
    l.points = {from, to};
    l.startWidth = l.endWidth = gridLineWidth;
    l.colour = gridLineColour;
  };
  float half = 0.5f * cellSize, w = map->xsize * cellSize, h = map->ysize * cellSize;
  for (int y = 0; y <= map->ysize; ++y) {
    float z = half - cellSize * y;
    line({-half, gridLineHeight, z}, {w - half, gridLineHeight, z});
  }
  for (int x = 0; x <= map->xsize; ++x) {
    float lx = cellSize * x - half;
    line({lx, gridLineHeight, half}, {lx, gridLineHeight, half - h});
  }
}

engine::Routine editMapController::setLoadedMap() {
  show("loading", true);
  setText("loading/Text", GM::text(msg::loadingDungeon));
  if (engine::Object* l = layer("mapLayer")) l->setActive(false);
  if (engine::Object* l = layer("eventLayer")) l->setActive(false);
  for (int y = 0; y < map->ysize; ++y) {
    for (int x = 0; x < map->xsize; ++x) {
      uint16_t v = map->mapchip[static_cast<size_t>(cellOf(x, y))];
      if (v == 0) continue;
      if (const parts* p = mapParts.getIdByOriginalID(v)) currentParts = partById(p->id);
      putParts(cellCentre(x, y), x, y, false);
    }
    co_await engine::nextFrame();
  }
  co_await engine::nextFrame();
  bool english = !GM::DEBUG && GM::LANGUAGE == "English";
  for (size_t i = 0; i < map->eventData.size(); ++i) {
    localEvent& e = map->eventData[i];
    if (english && (e.originalID == action::sign || e.originalID == action::shortMessage) && e.messageE &&
        !e.messageE->empty()) {
      e.message = e.messageE;
      e.messageE = std::string();
    }
    if (engine::Object* h = makeEventObject(e)) h->setEuler({0.f, 90.f * static_cast<float>(e.rotation), 0.f});
    nowSelectedEvent = eventRef::of(e);
    setInitPosition(e.x, e.y);
    // The first pause comes after the 9th event, then after every tenth.
    if ((i + 1) % eventsPerFrame == eventsPerFrame - 1) co_await engine::nextFrame();
  }
  if (engine::Object* l = layer("mapLayer")) l->setActive(true);
  if (engine::Object* l = layer("eventLayer")) l->setActive(true);
  show("loading", false);
  currentParts = partFittingMode();
  lastParts = -1;
}

// ---- Saving.

bool editMapController::save() {
  if (!map) return false;  // nothing is open, so there is nothing to write
  if (!saveDungeon(card, *map, GM::getPath())) {
    std::fprintf(stderr, "editor: ERROR saving %s\n", card.getName().c_str());
    tellFailure(msg::saveFailed);
    return false;
  }
  std::fprintf(stderr, "editor: SAVED %s\n", card.getName().c_str());
  if (makeListPanelRef.nowBoxNumber) {
    int slot = makeListPanelRef.nowBoxNumber();
    if (slot >= 0) {
      if (MyData.myBox.size() <= static_cast<size_t>(slot)) MyData.myBox.resize(static_cast<size_t>(slot) + 1);
      MyData.myBox[static_cast<size_t>(slot)] = card.getName();
    }
  }
  if (host.saveMydata) host.saveMydata();
  lastModify = false;
  return true;
}

bool editMapController::saveCard() { return card.save(); }

void editMapController::clickSave() {
  playSE(se::toggle);
  ask(msg::saveQuestion, [this] { save(); });
}

void editMapController::clickQuit() {
  playSE(se::toggle);
  ask(msg::leaveEditorQuestion, [this] {
    sendEditTime();
    changeHideMode(false);
    quit();
  });
}

void editMapController::quit() {
  if (!lastModify) return hideStart();
  // OK saves and leaves; when the save fails the editor stays open with the work in it.
  // Cancel leaves without saving and drops what the card changed in memory since.
  engine::Handle<editMapController> self(this);
  auto answer = [this, self](bool ok) {
    if (!self || !map) return;
    if (ok) {
      if (save()) hideStart();
      return;
    }
    if (auto stored = loadRecord<dungeonCard>(card, GM::getPath())) card = std::move(*stored);
    hideStart();
  };
  if (host.askDialog) return host.askDialog(GM::text(msg::unsavedQuestion), answer);
  if (engine::Object* o = scene().find("dialog"))
    if (auto* d = o->get<dialog>()) d->view(answer, GM::text(msg::unsavedQuestion));
}

void editMapController::hideStart() {
  // A slide still under way would drop the hide and leave the editor on the screen without
  // its map: the editor leaves once that slide has ended.
  if (GM::transitLock) {
    start(hideWhenFree());
    return;
  }
  editMode = editorMode::terrain;
  if (makeListPanelRef.setDetail) makeListPanelRef.setDetail(card);
  deleteAll();
  hide();
}

engine::Routine editMapController::hideWhenFree() {
  auto free = [] { return !GM::transitLock; };
  co_await engine::until(free);
  hideStart();
}

void editMapController::deleteAll() {
  active = false;  // no map, nothing to touch until the next one is built
  loadRoutine.stop();
  map.reset();
  mapchip.clear();
  clearHelpText();
  destroyChildren(at("toppanel/paletGroup/list/GridGroup"));
  for (std::string_view part : {"grids", "mapLayer", "eventLayer"}) destroyChildren(layer(part));
  DeleteLinkLine();
  nowSelectedEvent = lastSelectEvent = linkEventtmp = {};
  nowSelectedEventMulti.clear();
  undoData.clear();
  undoId = 0;
  if (engine::Object* g = gameCamera.get()) g->setActive(true);
  if (engine::Object* root = mapEdit.get()) root->setActive(false);
  engine::releaseUnusedResources(scene());
}

void editMapController::sendEditTime() { std::fprintf(stderr, "editor: edit time %d s\n", static_cast<int>(editTime)); }

}  // namespace zmk
