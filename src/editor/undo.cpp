// The undo history: up to GM::UNDOMAX steps, each reversed by the same edit operations run
// with recording off. There is no redo; a new step drops the undone ones.
#include "editor/undo.h"

#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "editor/editMapController.h"

namespace zmk {

// ---- Records.

localEvent linkStub(const localEvent& target) {
  // The stub's own linkTarget stays at its default, so two events that link to each other never
  // nest copies inside copies.
  localEvent stub;
  stub.id = target.id;
  stub.x = target.x;
  stub.y = target.y;
  stub.mapid = target.mapid;
  return stub;
}

undo::undo(int strokePart, std::vector<paintPoint> points, bool permitBefore)
    : xy(std::move(points)), parts(strokePart), kind(undoKind::stroke), permit(permitBefore) {}

undo::undo(int k, const localEvent& e, bool permitBefore) : kind(k), ev(e), permit(permitBefore) {}

undo::undo(int k, const localEvent& e, std::vector<localEvent> linked, bool permitBefore)
    : kind(k), ev(e), linkEv(std::move(linked)), permit(permitBefore) {}

// ev holds the cell and part by which clickUndo finds the event again, while xy holds the cell it
// must go back to; after a drag the two differ. Because copy skips linkTarget, the target is added
// here as a stub, and an event without one leaves ev.linkTarget at its default, which clickUndo
// takes as "no link".
undo::undo(const localEvent& e, int x, int y, bool permitBefore) : kind(undoKind::changed), permit(permitBefore) {
  copy(e, ev);
  if (e.linkTarget) ev.linkTarget = linkStub(*e.linkTarget);
  xy.emplace_back(x, y, 0);
}

undo::undo(std::vector<uint16_t> grid, bool permitBefore)
    : kind(undoKind::floor), permit(permitBefore), mapchip(std::move(grid)) {}

undo::undo(std::string t, bool permitBefore) : kind(undoKind::text), permit(permitBefore), text(std::move(t)) {}

// Callers have to deal with linkTarget themselves, as the constructor above and clickUndo do.
// clickUndo restores events through this list, so a field missing here does not come back on undo.
void undo::copy(const localEvent& e1, localEvent& e2) {
  e2.id = e1.id;
  e2.x = e1.x;
  e2.y = e1.y;
  e2.rotation = e1.rotation;
  e2.color = e1.color;
  e2.targetx = e1.targetx;
  e2.targety = e1.targety;
  e2.mapid = e1.mapid;
  e2.initposition = e1.initposition;
  e2.dualput = e1.dualput;
  e2.content = e1.content;
  e2.originalID = e1.originalID;
  e2.link = e1.link;
  e2.linkhole = e1.linkhole;
  e2.message = e1.message;
  e2.messageE = e1.messageE;
  e2.message2 = e1.message2;
}

void undo::clear() {
  xy.clear();
  mapchip.clear();
  ev = {};
  linkEv.clear();
}

// ---- Recording.

void editMapController::saveMapToolUndo(int x, int y, int p) {
  // clickUndo reverses a step through the ordinary edit calls with nowUndo set. Without this early
  // return, here and in the other recorders, those calls would record steps of their own and cut
  // the history being walked.
  if (nowUndo) return;
  editUnrecorded = false;  // the stroke's step is made when it ends
  for (const paintPoint& q : putxy)
    if (q.x == x && q.y == y) return;
  // Only the first visit to a cell gets this far. If a stroke crosses cell (3,4) twice, the second
  // call returns above, so p stays the value from before the stroke and not one the stroke itself
  // painted.
  putxy.emplace_back(x, y, p);
}

// Makes room for one step and must run right before the emplace_back that adds it. With 5 steps of
// which 2 are undone, undoId is 3: the list is cut to 3, undoId becomes 4 and the new step is the
// fourth. At the limit the oldest step goes instead and undoId stays, so after each recording
// undoId equals the list's size.
void editMapController::checkUndo() {
  if (undoData.size() >= static_cast<size_t>(undoId)) undoData.resize(static_cast<size_t>(undoId));
  if (undoData.size() >= static_cast<size_t>(GM::UNDOMAX))
    undoData.erase(undoData.begin());
  else
    ++undoId;
}

void editMapController::saveMapToolUndoDone() {
  if (nowUndo) return;
  editUnrecorded = false;
  checkUndo();
  // Part 0 stands in when no part is current. The moved-from putxy is cleared next, since a move
  // alone does not promise an empty vector for the next stroke.
  undoData.emplace_back(currentParts ? currentParts->id : 0, std::move(putxy), permitionBeforeDone);
  putxy.clear();
  tintUndo();
}

void editMapController::saveEventToolUndoDone(int kind, const localEvent& e) {
  if (nowUndo) return;
  editUnrecorded = false;
  checkUndo();
  if (kind == undoKind::erased)
    undoData.emplace_back(kind, e, std::move(templinkedEv), permitionBeforeDone);
  else
    undoData.emplace_back(kind, e, permitionBeforeDone);
  putxy.clear();
  // Cleared for every kind of step, so links gathered for one event cannot slip into a later
  // erased step.
  templinkedEv.clear();
  tintUndo();
}

void editMapController::saveEventToolUndoDone(const localEvent& e, int x, int y) {
  if (nowUndo) return;
  editUnrecorded = false;
  checkUndo();
  undoData.emplace_back(e, x, y, permitionBeforeDone);
  putxy.clear();
  tintUndo();
}

void editMapController::saveEventToolUndoFill() {
  if (nowUndo || !map) return;
  editUnrecorded = false;
  checkUndo();
  // Copies the whole grid as it is now, so this has to be called before the fill changes the map.
  undoData.emplace_back(map->mapchip, permitionBeforeDone);
  tintUndo();
}

void editMapController::dropPermits() {
  for (undo& r : undoData) r.permit = false;
}

void editMapController::tintUndo() { tint("toppanel/undo", undoId > 0 ? GM::COL_BLUE : GM::COL_GRAY); }

// ---- Undoing.

namespace {

// The live event a copy or a link stub names: the first of the map on its cell with its part.
localEvent* matching(mapDataLocal& m, const localEvent& like) {
  for (localEvent& e : m.eventData)
    if (e.mapid == like.mapid && e.id == like.id) return &e;
  return nullptr;
}

}  // namespace

void editMapController::clickUndo() {
  playSE(se::toggle);
  if (undoId < 1 || !map) return;
  // A change that made no step stays whatever is undone: no step can bring back the version
  // that was cleared.
  if (editUnrecorded) dropPermits();
  editUnrecorded = false;
  nowUndo = true;
  // undoId counts the steps still in force, so the newest of them sits at undoId - 1. An undone
  // step stays in the list until the next recording cuts it off.
  undo r = undoData[static_cast<size_t>(undoId) - 1];
  // The stroke, erased and floor cases set currentParts to the part they put back; it is restored
  // afterwards so that the user's choice of part survives an undo.
  parts* remembered = currentParts;
  switch (r.kind) {
    case undoKind::stroke:
      for (const paintPoint& p : r.xy) {
        const parts* part = mapParts.getIdByOriginalID(static_cast<int32_t>(p.parts));
        currentParts = part ? partById(part->id) : nullptr;
        putParts(cellCentre(p.x, p.y), p.x, p.y, true);
      }
      currentParts = remembered;
      break;
    case undoKind::placed:
      if (localEvent* e = matching(*map, r.ev)) eraseEvent(e->x, e->y, *e);
      allResetTarget();
      selectOff();
      break;
    case undoKind::erased: {
      currentParts = partById(r.ev.id);
      if (currentParts) {
        currentParts->nowColor = r.ev.color;
        // putEvents may decline to place the event. Only a grown list proves that back() is the
        // restored one; otherwise the record would be copied over an unrelated event.
        size_t before = map->eventData.size();
        nowSelectedEvent = {};
        putEvents(cellCentre(r.ev.x, r.ev.y), r.ev.x, r.ev.y);
        if (map->eventData.size() > before) {
          localEvent& e = map->eventData.back();
          undo::copy(r.ev, e);
          nowSelectedEvent = eventRef::of(e);
          changeButton(e.initposition);
          setInitPosition(e.x, e.y);
          changeRotation();
          // Events that pointed at the erased one get their link back as a stub of the new event.
          // They are found by cell and part, so one that has since moved or gone is passed over.
          for (const localEvent& l : r.linkEv)
            for (localEvent& f : map->eventData)
              if (f.x == l.x && f.y == l.y && f.id == l.id) f.linkTarget = linkStub(e);
          if (r.ev.linkTarget) {
            if (localEvent* t = matching(*map, *r.ev.linkTarget))
              e.linkTarget = linkStub(*t);
            else
              e.linkTarget.reset();
          }
          selectSet();
          DrawTarget(e.x, e.y, true);
        }
      }
      currentParts = remembered;
      break;
    }
    case undoKind::changed: {
      removeOutLine(nowSelectedEvent);
      // When no event matches, the case ends here but the code after the switch still runs, so the
      // step is used up.
      localEvent* e = matching(*map, r.ev);
      if (!e) break;
      nowSelectedEvent = eventRef::of(*e);
      // Colours and texts are not recorded steps: the ones set since stay.
      int colour = e->color;
      auto message = e->message, messageE = e->messageE, message2 = e->message2;
      const paintPoint& was = r.xy.front();
      // Compared before the copy below overwrites e->x and e->y; afterwards a drag could no longer
      // be told from a change made in place.
      bool drag = e->x != was.x || e->y != was.y;
      undo::copy(r.ev, *e);
      e->color = colour;
      e->message = message, e->messageE = messageE, e->message2 = message2;
      if (drag) {
        moveEventTo(*e, was.x, was.y);
        // The pointer is fetched again after the move, and likewise in the other branch; the lines
        // below rely on the fresh one.
        e = selected();
        setInitPosition(e->x, e->y);
      } else {
        clickInitPos(e->initposition);
        rePlaceEventObject();
        e = selected();
      }
      if (r.ev.linkTarget) {
        localEvent* t = matching(*map, *r.ev.linkTarget);
        if (t && t != e)
          e->linkTarget = linkStub(*t);
        else
          e->linkTarget.reset();
      } else {
        e->linkTarget.reset();
      }
      changeButton(e->initposition);
      setInitPosition(e->x, e->y);
      changeRotation();
      showRotationArrow();
      selectSet();
      allResetTarget();
      DrawTarget(e->x, e->y, true);
      checkDrawLine();
      break;
    }
    case undoKind::floor:
      // A grid of another size cannot be indexed with this map's cells, so the terrain is then
      // left as it is.
      if (r.mapchip.size() != map->mapchip.size()) break;
      if (engine::Object* l = layer("mapLayer"))
        for (engine::Object* o : l->children()) {
          o->setName("");
          o->destroy();
        }
      for (int y = 0; y < map->ysize; ++y)
        for (int x = 0; x < map->xsize; ++x) {
          auto c = static_cast<size_t>(cellOf(x, y));
          // Written directly because empty cells skip putParts, which would otherwise leave their
          // filled value in the grid.
          map->mapchip[c] = r.mapchip[c];
          if (r.mapchip[c] == 0) continue;
          const parts* part = mapParts.getIdByOriginalID(r.mapchip[c]);
          currentParts = part ? partById(part->id) : nullptr;
          putParts(cellCentre(x, y), x, y, false);
        }
      currentParts = remembered;
      break;
    default:
      break;
  }
  // Set after the switch, so the flag from before the step wins over whatever the replayed edits
  // did to it.
  card.permit = r.permit;
  permitChange();
  lastModify = true;
  --undoId;
  tintUndo();
  nowUndo = false;
}

}  // namespace zmk
