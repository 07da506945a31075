// The edits: painting, erasing and filling terrain, placing, selecting, dragging, turning,
// linking, targeting and erasing events. Each touch operation picks its cell and hands it
// to a cell step; every change marks the map edited and leaves one undo step.
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "editor/editMapController.h"

namespace zmk {
namespace {

// Travel in inches that turns a touch into a drag; on a 160 dpi screen that is about 22 pixels.
constexpr float dragInches = 0.14f;
constexpr float eraseTravel = 5.f;  // pixels on either axis before the eraser takes another cell
}  // namespace

// ---- Shared steps.

bool editMapController::inMap(int x, int y) const {
  // False while there is no map, so code that has passed this test may dereference map.
  return map && x >= 0 && y >= 0 && x < map->xsize && y < map->ysize;
}

// Cells are numbered row by row: on a map 10 wide, (3, 2) is cell 23. Nothing is range-checked
// here, so call inMap first when the number will index mapchip.
int editMapController::cellOf(int x, int y) const { return x + y * (map ? map->xsize : 0); }

// The result points at the list's own element, so a write through it changes the map. Selections
// are kept as eventRef and looked up again, since moving or erasing an event makes an older
// pointer or reference stale.
localEvent* editMapController::find(eventRef r) {
  if (!r || !map) return nullptr;
  for (localEvent& e : map->eventData)
    if (r.names(e)) return &e;
  return nullptr;
}

parts* editMapController::partById(int id) {
  for (parts& p : mapParts.partsList)
    if (p.id == id) return &p;
  return nullptr;
}

// A cell outside the map is ignored, which lets callers pass lastx, lasty without checking what
// the last touch left there.
void editMapController::showCursor(int x, int y, bool on) {
  if (!inMap(x, y)) return;
  if (engine::Object* g = gridSquare(cellOf(x, y)))
    if (engine::Object* mark = g->child("select")) mark->setActive(on);
}

// Map rows run towards negative z: cell (3, 2) lies at x = 3 * cellSize, z = -2 * cellSize. Both
// markers keep their own height.
void editMapController::followTo(int x, int y) {
  for (engine::Object* o : {selectBox.get(), rotDirection.get()})
    if (o) o->local().position = {cellSize * x, o->local().position.y, -cellSize * y};
}

void editMapController::keySound(int colour) {
  if (engine::Object* o = scene().find("gameController"))
    if (auto* gc = o->get<gameController>()) gc->playClip(colour);
}

// The display is refreshed only when the value really changes.
void editMapController::permitChange(bool sw) {
  if (card.permit == sw) return;
  card.permit = sw;
  permitChange();
}

void editMapController::permitChange() { show("bottompanel/permition", card.permit); }

// Call this before saving the undo step. A flag still set from an earlier edit makes dropPermits
// run first; an edit made by undo itself leaves the flag down. The permit is withdrawn in either
// case, so code that needs its old value must copy it beforehand.
void editMapController::markEdited() {
  if (editUnrecorded && !nowUndo) dropPermits();
  editUnrecorded = !nowUndo;
  lastModify = true;
  permitChange(false);
}

void editMapController::changeThisMap() { markEdited(); }

// ---- Terrain.

void editMapController::drawMapChip(int) {
  // In events mode a part of either sort passes; in terrain mode the current part must be a
  // terrain part.
  if (!currentParts || selectedTool != editTool::pen ||
      (editMode != editorMode::events && currentParts->mode != editorMode::terrain))
    return;
  if (missed(checkGrid())) {
    showCursor(lastx, lasty, false);
    return;
  }
  paintCell(px, py);
}

// In events mode this only moves the cursor, and the event is placed on release by penDone. In
// terrain mode it paints at once, but not while the finger rests on the cell it painted last.
// Cells off the map are remembered too, so leaving the map and coming back to the same cell paints
// it again.
void editMapController::paintCell(int x, int y) {
  if (inMap(x, y)) {
    if (editMode == editorMode::events) {
      showCursor(lastx, lasty, false);
      showCursor(x, y, true);
      drawed = true;
    } else if (x != lastx || y != lasty) {
      markEdited();
      // The old chip must be saved before putParts overwrites it.
      saveMapToolUndo(x, y, map->mapchip[static_cast<size_t>(cellOf(x, y))]);
      putParts(cellCentre(x, y), x, y, true);
      playSE(se::editorPaint);
      drawed = true;
    }
  }
  lastx = x;
  lasty = y;
}

// Events go only on touch type 0, so the rest of the touch erases no more of them. Terrain goes by
// travel: from a lastErasePoint of (100, 100), a touch at (104, 103) does nothing and one at (106,
// 100) erases.
void editMapController::eraseChip(int touchtype) {
  playSE(se::editorErase);
  if (editMode == editorMode::events) {
    if (touchtype == 0) eraseEvent();
    return;
  }
  if (!services::input || services::input->touches().empty()) return;
  glm::vec2 touch = services::input->touches().front().position;
  glm::vec2 d = glm::vec2(lastErasePoint) - touch;
  if (std::abs(d.x) > eraseTravel || std::abs(d.y) > eraseTravel) eraseParts();
}

void editMapController::eraseParts() {
  // The grid is tried only when no map object was hit; the call fails when both miss.
  if (missed(checkObj("mapLayer")) && missed(checkGrid())) return;
  eraseCell(px, py);
}

// Returns whether a chip was removed. An already empty cell returns before markEdited, so it costs
// neither the permit nor an undo entry.
bool editMapController::eraseCell(int x, int y) {
  if (!inMap(x, y)) return false;
  auto& value = map->mapchip[static_cast<size_t>(cellOf(x, y))];
  if (value == 0) return false;
  markEdited();
  saveMapToolUndo(x, y, value);
  clearTerrain(cellOf(x, y));
  drawed = true;
  return true;
}

// Closes the undo step for all the cells of one terrain stroke; drawed keeps a stroke that changed
// nothing from leaving one. Erased events have already saved their own steps.
void editMapController::eraseDone() {
  if (editMode != editorMode::events && drawed) saveMapToolUndoDone();
}

// Terrain was painted during the stroke, so only its undo step is left to close. An event is
// placed here, on the cell where the finger lifts, and a release off the map places none.
void editMapController::penDone() {
  if (editMode != editorMode::events) {
    if (drawed) saveMapToolUndoDone();
    return;
  }
  bool hit = !missed(checkGrid());
  showCursor(lastx, lasty, false);
  if (!hit || !inMap(px, py)) return;
  placeEventAt(px, py);
}

// The caller must have checked that the cell is in the map. The limit is tested before adding:
// with a limit of 50, the 50th event is accepted and the next one refused, which also drops the
// selection.
void editMapController::placeEventAt(int x, int y) {
  showCursor(x, y, false);
  if (map->eventData.size() < static_cast<size_t>(savedata::getMaxEvent())) {
    // The outline goes before putEvents, which may point nowSelectedEvent at another event.
    removeOutLine(nowSelectedEvent);
    putEvents(cellCentre(x, y), x, y);
    selectSet();
    if (localEvent* e = selected(); e && e->id == partId::keySwitch) keySound(e->color);
  } else {
    setHelpText(msg::tooManyEvents);
    selectOff();
  }
  showEventCount();
}

// There are three outcomes. A cell blocked by another event gives a message; a cell blocked by the
// selected event switches to the select tool and shows its panel; a free cell receives a new
// event, which becomes the selection.
void editMapController::putEvents(engine::Vec3 posxy, int x, int y) {
  if (!currentParts || currentParts->mode != editorMode::events || !inMap(x, y)) return;
  parts& p = *currentParts;
  // A null result means the part may stand here, perhaps beside an event of another stacking
  // class.
  localEvent* b = map->isEventExist(x, y, p.dualput, p.raftput, nullptr);
  playSE(se::editorPlace);
  if (b && !nowSelectedEvent.names(*b)) {
    setHelpText(msg::cellTaken);
    return;
  }
  if (b) {
    if (b->dualput == stackClass::upper) selectBottom = true;
    changeTool(editTool::select, false);
    nowSelectedEvent = eventRef::of(*b);
    viewBottomPanelEventSelect();
    return;
  }
  markEdited();
  int cell = cellOf(x, y);
  makeEventObject(posxy, x, y, 0, p.nowColor, p.id);
  localEvent e =
      localEvent::make(p.id, x, y, 0, p.nowColor, cell, p.dualput, p.originalID, p.link, p.linkhole, p.raftput);
  // A part that needs a target starts with the marker value in both coordinates until targetCell
  // stores a real cell.
  if (p.target) e.targetx = e.targety = targetNotChosen;
  map->eventData.add(e);
  // The reference identifies the event by its values, so it can be taken from the local copy after
  // the add.
  nowSelectedEvent = eventRef::of(e);
  showRotationArrow();
  selectBottomFor(p.dualput);
  saveEventToolUndoDone(undoKind::placed, e);
}

void editMapController::fillAll() {
  playSE(se::toggle);
  ask(msg::fillQuestion, [this] { fillDone(); });
}

// Runs when the question is answered, so the map is tested again. The permit is copied before
// markEdited clears it, and the undo step is saved before the first cell changes. The eraser
// empties the cells that hold something; any other tool puts the current part on every cell.
void editMapController::fillDone() {
  if (!map) return;
  permitionBeforeDone = card.permit;
  markEdited();
  saveEventToolUndoFill();
  for (int y = 0; y < map->ysize; ++y)
    for (int x = 0; x < map->xsize; ++x) {
      if (selectedTool == editTool::eraser) {
        if (map->mapchip[static_cast<size_t>(cellOf(x, y))] != 0) clearTerrain(cellOf(x, y));
      } else {
        putParts(cellCentre(x, y), x, y, true);
      }
    }
}

// ---- Selecting and dragging.

void editMapController::selectObject() {
  // The old link line goes first, since the touch may end with nothing selected.
  DeleteLinkLine();
  if (missed(checkObj("eventLayer")) && missed(checkGrid())) {
    selectOff();
    return;
  }
  selectCell(px, py);
}

// Gathers references to the events on the cell and lets selectObj choose among them. An empty cell
// clears lastSelectEvent as well as the selection, so the next tap on the same event selects it
// instead of turning it.
void editMapController::selectCell(int x, int y) {
  if (inMap(x, y)) {
    if (localEvent* e = selected()) DrawTarget(e->x, e->y, false);
    nowSelectedEventMulti.clear();
    for (localEvent* e : map->isEventExists(x, y)) nowSelectedEventMulti.push_back(eventRef::of(*e));
    if (nowSelectedEventMulti.empty()) {
      hideSelectLayer();
      hideSelectBox();
      hideRotationArrow();
      hidebottomPanel();
      nowSelectedEvent = lastSelectEvent = {};
      playSE(se::editorDeselect);
    } else {
      playSE(se::editorSelect);
      selectObj();
    }
  }
  lastx = x;
  lasty = y;
}

// Picks the selection from nowSelectedEventMulti. When there are several, the first two are
// ordered with the upper one at index 0 and the lower one at index 1, and selectBottom chooses
// between them. For example, {lower, upper} with selectBottom false is swapped to {upper, lower}
// and index 0, the upper event, is taken.
void editMapController::selectObj() {
  if (nowSelectedEventMulti.empty()) return;
  eventRef before = nowSelectedEvent;
  if (nowSelectedEventMulti.size() == 1) {
    nowSelectedEvent = nowSelectedEventMulti[0];
    selectBottom = false;
    hideSelectLayer();
  } else {
    localEvent* first = find(nowSelectedEventMulti[0]);
    if (!first) return;
    bool swap = selectBottom ? (first->dualput == stackClass::lower || first->raftput == stackClass::lower)
                             : (first->dualput != stackClass::upper && first->raftput != stackClass::upper);
    if (swap) std::swap(nowSelectedEventMulti[0], nowSelectedEventMulti[1]);
    nowSelectedEvent = nowSelectedEventMulti[selectBottom ? 1 : 0];
    showSelectLayer();
  }
  // Tapping the same event again keeps its outline.
  if (before != nowSelectedEvent) removeOutLine(before);
  // The selection starts on the event's own cell: only a drag moves it (dragToXY).
  dragToXY = noCell;
  selectSet();
  showRotationArrow();
  localEvent* e = selected();
  if (!e) return;
  selectObjFirst = {static_cast<float>(e->x), static_cast<float>(e->y), 0.f};
  DrawTarget(e->x, e->y, true);
  if (e->id == partId::keySwitch) keySound(e->color);
}

// Once the travel passes the threshold, moved stays set, so bringing the finger back near its
// start does not turn the drag into a tap. checkGrid runs even before that, keeping px, py
// current.
void editMapController::moveObject() {
  if (!selected()) return;
  if (!moved && glm::distance(glm::vec2(startPoint), glm::vec2(endPoint)) / services::dpi() > dragInches) moved = true;
  if (missed(checkGrid()) || !moved) return;
  dragToCell(px, py);
}

// Moves only the markers and the preview; the event's data changes in moveDone.
void editMapController::dragToCell(int x, int y) {
  localEvent* e = selected();
  if (!e) return;
  if (inMap(x, y)) {
    hideSelectLayer();
    if (x == lastx && y == lasty) return;
    if (!map->isEventExist(x, y, e->dualput, e->raftput, e)) {
      setInitPosition(cellCentre(x, y).x, cellCentre(x, y).z);
      // Taken cells do not update this, so a finger lifted over one drops the event on the last
      // free cell it crossed.
      dragToXY = cellOf(x, y);
      followTo(x, y);
      DrawTarget(lastx, lasty, false);
      DrawTarget(x, y, true);
      // With this cleared, dragging an event out and back to its own cell does not turn it on
      // release.
      lastSelectEvent = {};
      // The link lines as if the event stood on the new cell.
      int ox = e->x, oy = e->y;
      e->x = x, e->y = y;
      checkDrawLine();
      // The real position is put back at once. mapid was not touched, so references to the event
      // held throughout.
      e->x = ox, e->y = oy;
    }
  }
  lastx = x;
  lasty = y;
}

// Ends a touch in one of three ways: a drag moves the event, a tap on the event that was already
// selected turns it, and a first tap just leaves it selected. The markers and link lines are then
// set from the event's final cell.
void editMapController::moveDone() {
  nowDragMove = false;
  localEvent* e = selected();
  if (!e) {
    moveCancel();
    dragToXY = noCell;
    return;
  }
  checkGrid();
  // The event moves only to the free cell this touch dragged it to.
  bool dragged = moved && dragToXY != noCell && dragToXY != e->mapid && map->xsize > 0;
  if (dragged) {
    // Copied before moveEventTo overwrites them, because the undo step needs the old cell.
    int oldx = e->x, oldy = e->y;
    playSE(se::editorPlace);
    markEdited();
    // Undoes cellOf: on a map 10 wide, 23 gives x = 3, y = 2.
    moveEventTo(*e, dragToXY % map->xsize, dragToXY / map->xsize);
    e = selected();
    saveEventToolUndoDone(*e, oldx, oldy);
    selectBottomFor(e->dualput);
  } else if (lastSelectEvent == nowSelectedEvent) {
    rotateEvent();
  }
  dragToXY = noCell;
  lastSelectEvent = nowSelectedEvent;
  setInitPosition(e->x, e->y);
  followTo(e->x, e->y);
  showRotationArrow();
  checkDrawLine();
  // After a drag, the events under the finger are gathered again, so an event dropped onto a
  // shared cell gets the select layer for the pair.
  if (moved && inMap(px, py)) {
    nowSelectedEventMulti.clear();
    for (localEvent* o : map->isEventExists(px, py)) nowSelectedEventMulti.push_back(eventRef::of(*o));
    if (!nowSelectedEventMulti.empty()) selectObj();
  }
}

// With two events on its cell, an event of the lower class is the bottom one.
void editMapController::selectBottomFor(int dualput) {
  // Any other class leaves the choice as it was.
  if (dualput == stackClass::upper) selectBottom = false;
  if (dualput == stackClass::lower) selectBottom = true;
}

// An event is identified by its cell number and part id, so moving it changes its identity.
// Everything that refers to it is updated here: the link stubs in other events, the scene object's
// name, and the editor's stored references. A new holder of event references must be added here
// too, or it will lose the event after a move.
void editMapController::moveEventTo(localEvent& e, int x, int y) {
  eventRef from = eventRef::of(e);
  int to = cellOf(x, y);
  for (localEvent& f : map->eventData)
    if (f.linkTarget && f.linkTarget->mapid == from.mapid && f.linkTarget->id == from.id) {
      f.linkTarget->mapid = to;
      f.linkTarget->x = x;
      f.linkTarget->y = y;
    }
  // The object is still found under its old name; part 7 moved to cell 23 becomes "e23_7".
  if (engine::Object* h = eventObject(from.mapid, from.id))
    h->setName("e" + std::to_string(to) + "_" + std::to_string(e.id));
  e.x = x;
  e.y = y;
  e.mapid = to;
  eventRef now = eventRef::of(e);
  for (eventRef* r : {&nowSelectedEvent, &lastSelectEvent, &linkEventtmp})
    if (*r == from) *r = now;
  for (eventRef& r : nowSelectedEventMulti)
    if (r == from) r = now;
}

// The event's data was not moved by the drag, so its own cell is where the markers return.
void editMapController::moveCancel() {
  DeleteLinkLine();
  localEvent* e = selected();
  if (!e) {
    hideRotationArrow();
    return;
  }
  setInitPosition(e->x, e->y);
  followTo(e->x, e->y);
  showRotationArrow();
  checkDrawLine();
}

// ---- Turning.

void editMapController::rotateEvent() {
  // One quarter turn on; from 3 it wraps to 0.
  if (localEvent* e = selected()) rotateEvent((e->rotation + 1) % 4);
}

void editMapController::rotateEvent(int rot) {
  localEvent* e = selected();
  if (!e) return;
  markEdited();
  // Saved while the event still has its old rotation.
  saveEventToolUndoDone(*e, e->x, e->y);
  // Keeps the result in 0 to 3 for negative input as well: -1 gives 3.
  e->rotation = ((rot % 4) + 4) % 4;
  changeRotation();
}

// Turns the scene object to match the data, at 90 degrees a step, so rotation 3 is 270 degrees.
void editMapController::changeRotation() {
  localEvent* e = selected();
  if (!e) return;
  if (engine::Object* h = eventObject(*e)) h->setEuler({0.f, 90.f * static_cast<float>(e->rotation), 0.f});
  showRotationArrow();
}

// ---- Links.

void editMapController::selectLink() {
  // Lowered before the hit test, because a miss returns early and linkDone must not act on an
  // earlier link.
  linkDoneFlg = false;
  if (missed(checkObj("eventLayer"))) return;
  linkToCell(px, py);
}

// Links the selected event to the link hole on the cell. Tapping the selected event itself removes
// its link. A link that would close a circle, or a cell with no link hole, changes nothing and
// shows a message.
void editMapController::linkToCell(int x, int y) {
  linkDoneFlg = false;
  localEvent* e = selected();
  if (!e || !inMap(x, y)) return;
  // A null target removes the link. The undo step is saved first, while the event still holds its
  // old link.
  auto setLink = [this](localEvent& ev, const localEvent* target) {
    markEdited();
    saveEventToolUndoDone(ev, ev.x, ev.y);
    if (target)
      ev.linkTarget = linkStub(*target);
    else
      ev.linkTarget.reset();
    linkEventtmp = eventRef::of(ev);
    linkDoneFlg = true;
  };
  if (localEvent* t = map->isEventExistLinkHole(x, y)) {
    const parts* tp = partOf(*t);
    if (!tp || !tp->linkhole) return;
    if (t == e) {
      setLink(*e, nullptr);
      playSE(se::editorDeselect);
    } else if (!checkLoopLink(*t, *e)) {
      setHelpText(msg::linkLoop);
    } else {
      playSE(se::editorLinkTarget);
      setLink(*e, t);
    }
    return;
  }
  if (localEvent* first = map->isEventExist(x, y); first == e)
    setLink(*e, nullptr);
  else
    setHelpText(msg::cannotLinkHere);
}

// Does nothing unless linkToCell changed a link. The source event, kept in linkEventtmp, becomes
// the selection after the tool change.
void editMapController::linkDone() {
  if (!linkDoneFlg) return;
  changeTool(editTool::select, false);
  nowSelectedEvent = linkEventtmp;
  selectSet();
}

// True means the link is allowed. Follows the chain from the proposed target and fails on meeting
// s: with A linked to B and B to C, linking C to A walks A, B, C and is refused.
bool editMapController::checkLoopLink(const localEvent& linkTargetEvent, const localEvent& s) {
  const localEvent* t = &linkTargetEvent;
  for (size_t steps = 0; t; ++steps) {
    if (&s == t || (t->mapid == s.mapid && t->id == s.id)) return false;
    if (steps > map->eventData.size()) return false;  // a circle that does not pass s
    t = map->linkedEvent(*t);
  }
  return true;
}

// Returns the end of the link chain, or le itself when it has no link. The step count stops the
// walk in a circle, in which case some event of that circle is returned; the result is not null.
localEvent* editMapController::getLastTarget(localEvent& le) {
  localEvent* t = &le;
  for (size_t steps = 0; steps <= map->eventData.size(); ++steps) {
    localEvent* next = map->linkedEvent(*t);
    if (!next) return t;
    t = next;
  }
  return t;
}

// ---- Targets.

void editMapController::selectTarget() {
  // Only the cursor moves during the touch; the target is stored on release.
  if (missed(checkGrid()) || !inMap(px, py)) return;
  showCursor(lastx, lasty, false);
  showCursor(px, py, true);
  lastx = px;
  lasty = py;
}

void editMapController::targetDone() {
  localEvent* e = selected();
  if (!e) return;
  bool hit = !missed(checkGrid());
  // A miss is passed on as noCell instead of whatever px, py last held.
  targetCell(hit ? px : noCell, hit ? py : noCell);
}

// Off the map the stored target stays as it was and is shown again.
void editMapController::targetCell(int x, int y) {
  localEvent* e = selected();
  if (!e) return;
  markEdited();
  saveEventToolUndoDone(*e, e->x, e->y);
  showCursor(lastx, lasty, false);
  if (inMap(x, y)) {
    e->targetx = x;
    e->targety = y;
    showCursor(x, y, true);
  } else {
    DrawTarget(e->x, e->y, true);
  }
  changeTool(editTool::target, true, false);
}

// ---- Erasing events.

void editMapController::eraseEvent() {
  if (missed(checkObj("eventLayer")) && missed(checkGrid())) {
    showEventCount();
    return;
  }
  eraseEventAt(px, py);
}

// Start and goal stay on the map and give a message instead.
void editMapController::eraseEventAt(int x, int y) {
  if (localEvent* e = inMap(x, y) ? map->isEventExist(x, y) : nullptr) {
    if (isStartOrGoal(e->originalID))
      setHelpText(msg::cannotEraseStartGoal);
    else
      eraseEvent(x, y, *e);
  }
  showEventCount();
}

void editMapController::clickDelete() {
  playSE(se::toggle);
  ask(msg::deleteEventQuestion, [this] {
    // The selection is looked up when the answer comes, not when the question is asked, as it may
    // have changed or gone by then.
    if (localEvent* e = selected(); e && !isStartOrGoal(e->originalID)) eraseEvent(e->x, e->y, *e);
    showEventCount();
  });
}

// Removes the event with its scene object and all links to it, then clears the selection.
// References by cell and id must go too, or they would match a later event of the same part on
// that cell.
void editMapController::eraseEvent(int x, int y, const localEvent& tmpev) {
  localEvent ev = tmpev;  // tmpev may be the list's own element, which goes below
  if (engine::Object* h = eventObject(cellOf(x, y), ev.id)) {
    // Without its name the object can no longer be found as the event of this cell.
    h->setName("");
    h->destroy();
  }
  std::vector<localEvent> linked;
  for (localEvent& f : map->eventData)
    if (f.linkTarget && f.linkTarget->mapid == ev.mapid && f.linkTarget->id == ev.id) {
      f.linkTarget.reset();
      // During an undo no step is being recorded, so the unlinked events need not be collected.
      if (!nowUndo) linked.push_back(f);
    }
  permitionBeforeDone = card.permit;
  markEdited();
  allResetTarget();
  // Hands the unlinked events to the undo step; the list is filled only for the length of that
  // call.
  templinkedEv = std::move(linked);
  saveEventToolUndoDone(undoKind::erased, ev);
  templinkedEv.clear();
  for (size_t i = 0; i < map->eventData.size(); ++i)
    if (map->eventData[i].x == x && map->eventData[i].y == y && map->eventData[i].id == ev.id) {
      map->eventData.removeAt(i);
      // The removal shifts the later indices, so the loop must end here.
      break;
    }
  for (eventRef* r : {&lastSelectEvent, &linkEventtmp})
    if (r->mapid == ev.mapid && r->id == ev.id) *r = {};
  nowSelectedEvent = {};
  selectOff();
}

}  // namespace zmk
