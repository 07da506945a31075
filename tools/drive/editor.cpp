// The driver's side of the dungeon editor: cell X Y taps a cell of the open map by real
// input, and probes read the editor's document and tools.
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/system/probes.h"
#include "engine/ui/ui.h"
#include "editor/editMapController.h"
#include "driver.h"
#include "game.h"

namespace drive {
namespace {

// Long enough for a finger's tap delay in terrain mode.
constexpr int holdFrames = 6;

// Looks the editor up afresh on every call, so no pointer outlives a scene change. A missing
// object, a missing component, no map and a hidden editor all give null, so a caller that has
// passed the one null test may read ed->map.
zmk::editMapController* openEditor(engine::Scene& scene) {
  engine::Object* o = scene.find("editMap");
  auto* ed = o ? o->get<zmk::editMapController>() : nullptr;
  return ed && ed->map && o->activeInHierarchy() ? ed : nullptr;
}

// Accepts a word only if strtol consumes all of it: "12" gives 12, while "12a" and the empty word
// return false and leave out as it was. A sign passes, so "-1" is a number here and the range is
// left to inMap.
bool wholeNumber(const std::string& w, int& out) {
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  if (end == w.c_str() || *end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

// Every check comes before touchDown, so a cell command that fails has sent no input to the game.
AddCommand cellCommand("cell", [](Driver& d, const Line& l) -> Outcome {
  int x = 0, y = 0;
  if (l.words.size() != 2 || !wholeNumber(l.words[0], x) || !wholeNumber(l.words[1], y))
    return Failure{"cell X Y", "other arguments"};
  zmk::editMapController* ed = openEditor(d.app().scene());
  if (!ed) return Failure{"a dungeon open in the editor", "none"};
  if (!ed->inMap(x, y))
    return Failure{"a cell of the " + std::to_string(ed->map->xsize) + "x" + std::to_string(ed->map->ysize) + " map",
                   l.words[0] + " " + l.words[1]};
  engine::Camera* camera = ed->mapCamera.get();
  engine::Object* root = ed->mapEdit.get();
  if (!camera || !root) return Failure{"the editor's camera", "none"};
  glm::vec2 picture = zmk::editMapController::pictureSize();
  // cellCentre is a position local to the map's root object. The fourth component of 1 makes the
  // root's translation count as well as its rotation and scale.
  engine::Vec3 world = root->worldMatrix() * glm::vec4(zmk::editMapController::cellCentre(x, y), 1.f);
  engine::Vec3 at = camera->worldToScreen(world, picture);
  glm::vec2 p(at);
  // The depth is tested too, because a point that is not in front of the camera can still project
  // to x and y inside the picture. The far edges are excluded: in a picture 960 wide, x = 959.5
  // passes and x = 960 fails.
  if (at.z <= 0.f || p.x < 0.f || p.y < 0.f || p.x >= picture.x || p.y >= picture.y)
    return Failure{"the cell on the screen", "off the screen"};
  // A tap goes to whatever lies on top, so another object at this point would take it in place of
  // the map. No hit, or a hit on the editor's own object, leaves the cell free.
  if (auto* ui = engine::ui::Ui::of(d.app().scene()))
    if (engine::Object* over = ui->hit(p); over && over != &ed->object())
      return Failure{"the cell uncovered", "covered by " + over->name()};
  d.touchDown(p);
  d.frames(holdFrames);
  d.touchUp(p);
  // One more frame lets the game handle the release before the next command or probe looks at the
  // result.
  d.frames(1);
  return std::nullopt;
});

// "x.y" of a probe's argument, inside the open map.
std::optional<std::pair<int, int>> cellOf(zmk::editMapController& ed, std::string_view rest) {
  // Splits at the first dot: "3.12" gives x 3 and y 12. In "3.12.1" the second half is "12.1",
  // which wholeNumber refuses.
  size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  int x = 0, y = 0;
  // The halves are copied into strings because strtol needs a terminating null, which a
  // string_view doesn't promise.
  if (!wholeNumber(std::string(rest.substr(0, dot)), x) || !wholeNumber(std::string(rest.substr(dot + 1)), y))
    return std::nullopt;
  if (!ed.inMap(x, y)) return std::nullopt;
  return std::pair{x, y};
}

}  // namespace

// The probes keep a reference to the scene, so they must not be read once it is gone; a relaunch
// registers them again for the new one.
void addEditorProbes(engine::Scene& scene) {
  using reading = std::optional<std::string>;
  // Wraps a reader so that the editor is looked up at each reading, not at registration. Probes
  // can thus be added before any dungeon is open, and they give no value while the editor is
  // closed.
  auto with = [&scene](auto read) {
    // read is captured by copy because the returned lambda outlives this call.
    return [&scene, read](std::string_view rest) -> reading {
      zmk::editMapController* ed = openEditor(scene);
      return ed ? read(*ed, rest) : std::nullopt;
    };
  };
  engine::probes::add("editor.events", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        return std::to_string(ed.map->eventData.size());
                      }));
  engine::probes::add("editor.mode", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        return std::to_string(ed.editMode);
                      }));
  engine::probes::add("editor.tool", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        return std::to_string(ed.selectedTool);
                      }));
  // The card may be published (1) or not (0); the map has unsaved changes (1) or not.
  engine::probes::add("editor.permit", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        return ed.card.permit ? "1" : "0";
                      }));
  engine::probes::add("editor.modified", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        return ed.lastModify ? "1" : "0";
                      }));
  engine::probes::add("editor.undo", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        return std::to_string(ed.undoId);
                      }));
  // The selected event as "part@x.y", or "none".
  engine::probes::add("editor.selected", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        const zmk::localEvent* e = ed.selected();
                        // "none" means the editor is open with nothing selected; a closed editor
                        // gives no value at all.
                        if (!e) return "none";
                        return std::to_string(e->id) + "@" + std::to_string(e->x) + "." + std::to_string(e->y);
                      }));
  // The selected event's facing (0 to 3) and colour, or "none".
  engine::probes::add("editor.rotation", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        const zmk::localEvent* e = ed.selected();
                        return e ? std::to_string(e->rotation) : "none";
                      }));
  engine::probes::add("editor.colour", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        const zmk::localEvent* e = ed.selected();
                        return e ? std::to_string(e->color) : "none";
                      }));
  // The cell of the part the selected event is linked to as "x.y", "none" or "unlinked".
  engine::probes::add("editor.link", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        const zmk::localEvent* e = ed.selected();
                        if (!e) return "none";
                        // The width test also guards the division and remainder below against
                        // zero.
                        if (!e->linkTarget || ed.map->xsize <= 0) return "unlinked";
                        int at = e->linkTarget->mapid;
                        // mapid counts cells row by row: on a map 9 wide, 21 is x = 21 % 9 = 3 and
                        // y = 21 / 9 = 2, read as "3.2".
                        return std::to_string(at % ed.map->xsize) + "." + std::to_string(at / ed.map->xsize);
                      }));
  engine::probes::add("editor.text", with([](zmk::editMapController& ed, std::string_view) -> reading {
                        const zmk::localEvent* e = ed.selected();
                        // An event without a message reads as empty text, the same as one whose
                        // message is empty.
                        return e ? e->message.value_or("") : "none";
                      }));
  // editor.terrain.X.Y: the cell's terrain value; editor.cell.X.Y: its parts joined by "+", or "none".
  engine::probes::add("editor.terrain.", with([](zmk::editMapController& ed, std::string_view rest) -> reading {
                        auto c = cellOf(ed, rest);
                        if (!c) return std::nullopt;
                        // The free cellOf has already refused cells outside the map, so the index
                        // from the editor's own cellOf is taken without another check.
                        return std::to_string(ed.map->mapchip[static_cast<size_t>(ed.cellOf(c->first, c->second))]);
                      }));
  engine::probes::add("editor.cell.", with([](zmk::editMapController& ed, std::string_view rest) -> reading {
                        auto c = cellOf(ed, rest);
                        if (!c) return std::nullopt;
                        std::string parts;
                        // Parts 4 and 7 on one cell read as "4+7", in the order isEventExists
                        // lists them.
                        for (const zmk::localEvent* e : ed.map->isEventExists(c->first, c->second))
                          parts += (parts.empty() ? "" : "+") + std::to_string(e->id);
                        return parts.empty() ? "none" : parts;
                      }));
}

}  // namespace drive
