// What the edit scene shows around the selected event: the box on its cell, the outline of
// its model, the rotation arrow, the target mark, the switch between two stacked events, and
// the link lines of the whole link tree it belongs to.
#include <cmath>
#include <numbers>

#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "editor/editMapController.h"
#include "editor/partPictures.h"

namespace zmk {
namespace {

constexpr engine::Color outlineColour{1.f, 1.f, 0.f, 1.f};
constexpr float outlineWidth = 3.f;
constexpr int outlineDepth = 3;  // levels below the holder that get an outline
constexpr float lineHeight = 2.2f, lineWidth = 0.15f;
constexpr float markHeight = 0.03f;
// The link materials: a signalled chain, and one with a part that carries no signal.
constexpr engine::Color lineOn{1.f, 0.83f, 0.18f, 1.f}, lineOff{0.62f, 0.62f, 0.66f, 1.f};
constexpr const char* arrowOn = "maker/linkarrow";
constexpr const char* arrowOff = "maker/linkarrowOff";

// Every object in the levels below the holder that carry the outline, the holder left out.
void forOutlineParts(engine::Object& holder, const std::function<void(engine::Object&)>& each, int depth = 0) {
  if (depth > 0) each(holder);
  if (depth < outlineDepth)
    for (engine::Object* c : holder.children()) forOutlineParts(*c, each, depth + 1);
}

bool linksTo(const localEvent& from, const localEvent& to) {
  return from.linkTarget && from.linkTarget->mapid == to.mapid && from.linkTarget->id == to.id;
}

engine::Object& markObject(engine::Scene& scene, engine::Object* parent, const char* name, const char* model) {
  if (parent)
    if (engine::Object* o = parent->child(name)) return *o;
  engine::Object& o = scene.create(name, parent);
  if (model) o.add<engine::Model>(model).castShadows = false;
  o.setActive(false);
  return o;
}

}  // namespace

// The box, the arrow and the parent of the link drawings live under the edit scene's root.
void editMapController::makeSelectionMarks() {
  engine::Object* root = mapEdit.get();
  if (!root) return;
  selectBox = engine::Handle<engine::Object>(&markObject(scene(), root, "selectBox", "editor_selectbox"));
  rotDirection = engine::Handle<engine::Object>(&markObject(scene(), root, "rotDirection", "editor_rotarrow"));
  // The board's light, as the title's: warm, from the front left and above.
  if (!root->child("sun")) partPictures::addBoardLight(scene(), root);
  engine::Object& lines = markObject(scene(), root, "lineCanvas", nullptr);
  lines.setActive(true);
  lineCanvas = engine::Handle<engine::Object>(&lines);
}

// ---- The selection.

void editMapController::selectSet() {
  const localEvent* e = selected();
  if (!e) return;
  viewBottomPanelEventSelect();
  if (engine::Object* box = selectBox.get()) {
    box->local().position = cellCentre(e->x, e->y) + engine::Vec3(0.f, markHeight, 0.f);
    box->setActive(true);
  }
  checkDrawLine();
  showRotationArrow();
  setOutLine(*e);
}

void editMapController::selectOff() {
  selectBottom = false;
  DeleteLinkLine();
  allResetTarget();
  hideSelectBox();
  removeOutLine(nowSelectedEvent);
  lastSelectEvent = {};
  nowSelectedEvent = {};
  hideRotationArrow();
  hidebottomPanel();
}

void editMapController::hideSelectBox() {
  removeOutLine(nowSelectedEvent);
  removeOutLine(lastSelectEvent);
  if (engine::Object* box = selectBox.get()) box->setActive(false);
  DeleteLinkLine();
}

// ---- The outline.

void editMapController::setOutLine(const localEvent& obj) {
  if (engine::Object* model = eventObject(obj))
    forOutlineParts(*model, [this](engine::Object& o) { setOutLineChild(o); });
}

void editMapController::removeOutLine(eventRef obj) {
  if (!obj) return;
  if (engine::Object* model = eventObject(obj.mapid, obj.id))
    forOutlineParts(*model, [this](engine::Object& o) { removeOutLineChild(o); });
}

void editMapController::setOutLineChild(engine::Object& obj) {
  if (!obj.get<engine::Model>() || obj.get<engine::Outline>()) return;
  obj.add<engine::Outline>(outlineColour, outlineWidth);
}

void editMapController::removeOutLineChild(engine::Object& obj) {
  if (auto* outline = obj.get<engine::Outline>()) obj.removeComponent(*outline);
}

// ---- Rotation arrow and target marks.

// The arrow lies on the cell and points the way the event faces, as its model does.
void editMapController::showRotationArrow() {
  const localEvent* e = selected();
  engine::Object* arrow = rotDirection.get();
  if (!e || !arrow) return;
  arrow->local().position = cellCentre(e->x, e->y) + engine::Vec3(0.f, markHeight, 0.f);
  arrow->local().rotation = glm::quat(glm::radians(engine::Vec3(0.f, 90.f * e->rotation, 0.f)));
  arrow->setActive(true);
}

void editMapController::hideRotationArrow() {
  if (engine::Object* arrow = rotDirection.get()) arrow->setActive(false);
}

void editMapController::DrawTarget(int x, int y, bool viewon) {
  const localEvent* e = selected();
  if (!e || e->targetx < 0) return;
  if (e->targetx == targetNotChosen) {
    allResetTarget();
  } else {
    x = e->targetx, y = e->targety;
  }
  if (!inMap(x, y)) return;
  if (engine::Object* square = gridSquare(cellOf(x, y)))
    if (engine::Object* mark = square->child("select")) mark->setActive(viewon);
}

void editMapController::DrawTarget(bool viewon) {
  if (const localEvent* e = selected()) DrawTarget(e->x, e->y, viewon);
}

void editMapController::allResetTarget() {
  engine::Object* grids = layer("grids");
  if (!grids || !map) return;
  for (engine::Object* square : grids->children())
    if (engine::Object* mark = square->child("select")) mark->setActive(false);
}

// ---- Two events on one cell.

void editMapController::showSelectLayer() {
  size_t other = selectBottom ? 0 : 1;
  if (nowSelectedEventMulti.size() <= other) return;
  const localEvent* e = find(nowSelectedEventMulti[other]);
  if (!e) return;
  const char* shown = selectBottom ? "tab" : "bottompanel/tab";
  show(selectBottom ? "bottompanel/tab" : "tab", false);
  show(shown, true);
  partPictures::show(at(std::string(shown) + "/Image"), scene(), e->id, e->color);
}

void editMapController::hideSelectLayer() {
  show("tab", false);
  show("bottompanel/tab", false);
}

// ---- Link lines.

void editMapController::checkDrawLine() {
  DeleteLinkLine();
  localEvent* e = selected();
  if (!e || !map) return;
  // Links never close a loop (linking refuses one, and a loaded map is checked), but the walk
  // stops after as many steps as there are events all the same.
  localEvent* root = e;
  for (size_t steps = 0; root->linkTarget && steps < map->eventData.size(); ++steps) {
    localEvent* next = find({root->linkTarget->mapid, root->linkTarget->id});
    if (!next) break;
    root = next;
  }
  checkDrawLine(*root, nullptr);
}

editMapController::intPoint editMapController::checkDrawLine(const localEvent& le, const localEvent* pre) {
  intPoint count{0, 0};
  const parts* p = partOf(le);
  if (p && p->linkhole)
    for (const localEvent& in : map->eventData)
      if (&in != &le && linksTo(in, le)) count = count + checkDrawLine(in, &le);
  count.x += 1;
  bool signalled =
      (p && p->energy) || count.y > 0 || (le.id == partId::npc && le.message2.value_or("").empty()) ||
      ((le.id == partId::logicParity || le.id == partId::logicAny || le.id == partId::lamp) && le.initposition);
  if (signalled) count.y += 1;
  if (pre) DrawLinkLine(le, *pre, count.y < count.x);
  return count;
}

void editMapController::DrawLinkLine(const localEvent& A, const localEvent& B, int col) {
  DrawLinkLine(glm::vec2(A.x, A.y), B, col);
}

void editMapController::DrawLinkLine(glm::vec2 A, const localEvent& B, int col) {
  engine::Object* canvas = lineCanvas.get();
  if (!canvas) return;
  engine::Vec3 a{A.x * cellSize, 0.f, A.y * -cellSize}, b{B.x * cellSize, 0.f, B.y * -cellSize};
  engine::Object& line = scene().create("link", canvas);
  auto& l = line.add<engine::LineRenderer>();
  l.points = {a, a + engine::Vec3(0.f, lineHeight, 0.f), b + engine::Vec3(0.f, lineHeight, 0.f), b};
  l.startWidth = l.endWidth = lineWidth;
  l.colour = col ? lineOff : lineOn;
  if (engine::Object* arrow = scene().instantiate(col ? arrowOff : arrowOn, canvas)) {
    arrow->local().position = 0.5f * (a + b) + engine::Vec3(0.f, lineHeight, 0.f);
    float angle = point2angle(A, glm::vec2(B.x, B.y)) - 90.f;
    arrow->local().rotation = glm::quat(glm::radians(engine::Vec3(0.f, angle, 0.f)));
  }
}

float editMapController::point2angle(glm::vec2 A, glm::vec2 B) {
  float r = std::atan2(B.y - A.y, B.x - A.x);
  if (r < 0.f) r += 2.f * std::numbers::pi_v<float>;
  return r * 360.f / (2.f * std::numbers::pi_v<float>);
}

void editMapController::DeleteLinkLine() {
  if (engine::Object* canvas = lineCanvas.get())
    for (engine::Object* c : canvas->children()) c->destroy();
}

}  // namespace zmk
