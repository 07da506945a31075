// The edit scene: a terrain object per painted cell under "mapLayer", an event holder per
// placed event under "eventLayer", each event shown in its initial state, and see-through
// terrain. The models are previews only: the play's behaviours are taken off them.
#include "engine/scene/scene.h"

#include <charconv>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/model.h"
#include "app/global/gm.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/monsterController.h"
#include "editor/editMapController.h"

namespace zmk {
namespace {

constexpr float raisedHeight = 0.1f;
// materialOf() tests for exactly this value, while putParts() asks whether a part is above
// raisedHeight. A part of height 0.05 is therefore not flat for the first and not tall enough for
// a box in the second.
constexpr float flatHeight = 0.01f;
constexpr float holderWidth = 1.4f;
constexpr float minHolderHeight = 0.2f;
constexpr float seeThroughAlpha = 0.25f;
constexpr float previewWait = 0.01f;
constexpr float bridgeTime = 0.3f;
constexpr int firstWater = 23, lastWater = 25;  // the three water depths among the terrain parts
constexpr int lastOneLeafDoor = 4;              // door colours above it have two leaves
constexpr float fallFloorDrop = 0.8f, crumbleDrop = 0.2f;
constexpr int lampColours = 8;  // the colour lamp's lights "led0" to "led7"

// The terrain materials: which one a part takes decides how hide mode shows it.
constexpr std::string_view seeThrough = "Seethrough", seeThrough2 = "Seethrough2", seeThrough3 = "Seethrough3";

// A floor tile's object on the map layer is named "m" and its cell.
std::string terrainName(int cell) { return "m" + std::to_string(cell); }

// The cell a map layer's object stands for, or -1 when its name is not a tile's.
int terrainCellOf(std::string_view name) {
  // The whole rest of the name has to be a number: "m12" gives 12, while "m", "m1x" and "m-3" give
  // -1, as does the empty name clearTerrain() leaves on a tile it destroys.
  int cell = -1;
  if (name.size() < 2 || name.front() != 'm') return -1;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), cell);
  return ec == std::errc{} && end == name.data() + name.size() && cell >= 0 ? cell : -1;
}

// The height is tested before the id, so parts 23 to 25 get the water material only when flat; at
// another height they take the first one like the rest.
std::string_view materialOf(const parts& p) {
  if (p.height != flatHeight) return seeThrough;
  return p.id >= firstWater && p.id <= lastWater ? seeThrough3 : seeThrough2;
}

// Goes down the whole subtree, because a tall tile's top object is a bare holder with its models
// below it.
void setAlpha(engine::Object& o, float alpha) {
  if (auto* m = o.get<engine::Model>()) m->alpha = alpha;
  for (engine::Object* c : o.children()) setAlpha(*c, alpha);
}

// Whether a component only draws or moves the model, which the edit scene keeps.
bool keptInEditor(engine::Component& c) {
  return dynamic_cast<engine::Model*>(&c) || dynamic_cast<engine::Animator*>(&c) ||
         dynamic_cast<engine::Particles*>(&c) || dynamic_cast<engine::LineRenderer*>(&c) ||
         dynamic_cast<engine::Outline*>(&c) || dynamic_cast<engine::Light*>(&c);
}

// The components are collected first and removed afterwards, since removal would change the list
// being walked. Colliders are not among the kept kinds, so boxes for the editor's rays have to be
// added after this has run.
void stripBehaviours(engine::Object& o) {
  std::vector<engine::Component*> doomed;
  for (const auto& c : o.components())
    if (c->alive() && !keptInEditor(*c)) doomed.push_back(c.get());
  for (engine::Component* c : doomed) o.removeComponent(*c);
  for (engine::Object* child : o.children()) stripBehaviours(*child);
}

// The object's copy with the play's behaviours taken off before any of them wakes.
engine::Object* previewOf(engine::Scene& scene, const std::string& path,
                          const std::function<void(engine::Object&)>& look) {
  // Waking is held back while the copy is made, so no behaviour starts before it is stripped.
  // `look` runs in between, the one moment when the caller can still read the behaviours' values.
  // The release is reached for an unknown path too, which keeps hold and release paired.
  scene.holdAwake();
  engine::Object* o = scene.instantiate(path);
  if (o) {
    if (look) look(*o);
    stripBehaviours(*o);
  }
  scene.releaseAwake();
  return o;
}

}  // namespace

engine::Object* editMapController::layer(std::string_view name) const {
  engine::Object* root = mapEdit.get();
  return root ? root->child(name) : nullptr;
}

engine::Object* editMapController::terrainObject(int cell) const {
  engine::Object* l = layer("mapLayer");
  return l ? l->child(terrainName(cell)) : nullptr;
}

// The name is the cell and the part's id, so cell 12 with part 5 is "e12_5". makeEventObject()
// builds it from cellOf(x, y), so an event is found only while its mapid is that same number.
engine::Object* editMapController::eventObject(int mapid, int id) const {
  engine::Object* l = layer("eventLayer");
  return l ? l->child("e" + std::to_string(mapid) + "_" + std::to_string(id)) : nullptr;
}

engine::Object* editMapController::eventObject(const localEvent& e) const { return eventObject(e.mapid, e.id); }

engine::Object* editMapController::gridSquare(int cell) const {
  engine::Object* l = layer("grids");
  return l ? l->child("grid" + std::to_string(cell)) : nullptr;
}

// ---- Terrain.

void editMapController::putParts(engine::Vec3 posxy, int x, int y, bool isTool) {
  // Paints the current part into a cell, as a model on the map layer and a number in the map. The
  // map must exist and the cell lie inside it, as neither is checked. Only with isTool is the old
  // tile destroyed; without it the cell should have no object yet.
  int cell = cellOf(x, y);
  auto& value = map->mapchip[static_cast<size_t>(cell)];
  if (value != 0 && isTool)
    if (engine::Object* old = terrainObject(cell)) old->destroy();
  if (currentParts && currentParts->id != 0) {
    const parts& p = *currentParts;
    int row = p.originalID - 1;
    int chip = row >= 0 && static_cast<size_t>(row) < mapTableData.size() &&
                       !mapTableData[static_cast<size_t>(row)].chip.empty()
                   ? mapTableData[static_cast<size_t>(row)].chip.front()
                   : 0;
    // Chip numbers run from 1 to the size of the list, both included; 0 stands for a row or chip
    // that was not found and gives no model.
    bool known = chip >= 1 && static_cast<size_t>(chip) <= mapchip.size();
    engine::Object* model = known ? previewOf(scene(), "mapchips/m" + std::to_string(chip), {}) : nullptr;
    if (model) {
      engine::Object* obj = model;
      // A tall part gets a holder with a box one cell in size for rays on the editMap layer. Its
      // centre lies half a cell up, so the box stands on the ground instead of sinking halfway
      // into it.
      if (p.height > raisedHeight) {
        obj = &scene().create("");
        model->setParent(obj);
        model->local().position = {0.f, 0.f, 0.f};
        auto& box = obj->add<engine::Collider>();
        box.size = {cellSize, cellSize, cellSize};
        box.center = {0.f, 0.5f * cellSize, 0.f};
      }
      obj->setParent(layer("mapLayer"));
      obj->local().position = posxy;
      obj->setLayer(layer::editMap);
      obj->setName(terrainName(cell));
      obj->addTag(std::string(materialOf(p)));
      // changeHideMode() reaches just the tiles present when it runs, so a tile painted later has
      // to take the faded look here.
      if (hideMode) setAlpha(*obj, seeThroughAlpha);
    }
  }
  // The map stores originalID, not id, and does so even when no model could be made. No current
  // part stores 0, which is how an empty cell is written.
  value = static_cast<uint16_t>(currentParts ? currentParts->originalID : 0);
  // Neighbours' sides may change as well, so the work is only marked as due; one run of
  // closeTerrainSides() then serves many painted cells.
  terrainSidesStale = true;
}

void editMapController::clearTerrain(int cell) {
  if (engine::Object* o = terrainObject(cell)) {
    // The name goes before the object does, so that a lookup by cell cannot return an object that
    // is already on its way out.
    o->setName("");
    o->destroy();
  }
  map->mapchip[static_cast<size_t>(cell)] = 0;
  terrainSidesStale = true;
}

// Sorts the layer's tiles by cell, then works out for each tile which of its four sides are hidden
// by its neighbours. The mask is written afresh each time, so a side opens again when a neighbour
// goes.
void editMapController::closeTerrainSides() {
  terrainSidesStale = false;
  engine::Object* l = layer("mapLayer");
  if (!l || !map) return;
  // The tiles stand unturned on the grid: a cell's +x neighbour is x + 1, its -z one y + 1.
  std::vector<engine::Model*> tiles(map->mapchip.size(), nullptr);
  for (engine::Object* o : l->children()) {
    // putParts() destroys a replaced tile without renaming it, so the old and new tiles can bear
    // the same name; the alive test keeps the old one out.
    int cell = o->alive() ? terrainCellOf(o->name()) : -1;
    // A tall tile's holder has no Model of its own, so its entry stays null: it closes no sides
    // and breaks the run for the tiles beside it.
    if (cell >= 0 && size_t(cell) < tiles.size()) tiles[size_t(cell)] = o->get<engine::Model>();
  }
  auto tileAt = [&](int x, int y) -> const engine::Model* {
    bool inside = x >= 0 && y >= 0 && x < map->xsize && y < map->ysize;
    return inside ? tiles[size_t(cellOf(x, y))] : nullptr;
  };
  struct Neighbour {
    int dx, dy;
    unsigned side;
  };
  constexpr Neighbour around[] = {{1, 0, engine::tileSide::plusX},
                                  {-1, 0, engine::tileSide::minusX},
                                  {0, -1, engine::tileSide::plusZ},
                                  {0, 1, engine::tileSide::minusZ}};
  for (int y = 0; y < map->ysize; ++y)
    for (int x = 0; x < map->xsize; ++x) {
      engine::Model* tile = tiles[size_t(cellOf(x, y))];
      if (!tile) continue;
      auto same = [&](int cx, int cy) {
        const engine::Model* other = tileAt(cx, cy);
        return other && other->use == tile->use;
      };
      unsigned closed = 0;
      for (const Neighbour& n : around) {
        // The seam is closed when the tiles on either side of it run on along it both ways:
        // the narrow gap under two slabs then opens nowhere that a camera could look in.
        int px = n.dy, py = n.dx;
        // For the +x side of the tile at (3, 3), the tiles (4, 3), (3, 2), (4, 2), (3, 4) and (4,
        // 4) must all have the same `use` as it. Cells outside the map count as no tile, so at row
        // 0 the +x side stays open.
        bool shut = same(x + n.dx, y + n.dy);
        for (int along : {-1, 1})
          shut = shut && same(x + along * px, y + along * py) && same(x + n.dx + along * px, y + n.dy + along * py);
        if (shut) closed |= n.side;
      }
      tile->closedSides = closed;
    }
}

// ---- Events.

engine::Object* editMapController::makeEventObject(engine::Vec3 posxy, int x, int y, int, int c, int id) {
  // An unknown part is turned away before anything is created. A known part whose template fails
  // still gets its holder and box, so the event keeps an object that can be found and hit. The
  // fourth argument is ignored.
  const parts* p = mapParts.getPartsByID(id);
  if (!p) return nullptr;
  engine::Object& holder =
      scene().create("e" + std::to_string(cellOf(x, y)) + "_" + std::to_string(id), layer("eventLayer"));
  holder.local().position = posxy;
  holder.setLayer(layer::editEvent);
  // Flat events are given a box thick enough for a ray to meet: a height of 0.01 becomes 0.2, with
  // the centre at 0.1 so that the box rests on the ground.
  float h = std::max(p->height, minHolderHeight);
  auto& box = holder.add<engine::Collider>();
  box.size = {holderWidth, h, holderWidth};
  box.center = {0.f, 0.5f * h, 0.f};

  // A creature's marker "cb" stands at its height: its behaviour's, else its volume's.
  float monsterHeight = -1.f;
  // The height is read inside the callback because previewOf() strips the controller and the
  // collider straight after it. It stays at -1 for other parts or a missing template, and then no
  // marker is made.
  engine::Object* model = previewOf(scene(), p->getEventResouce(c), [&](engine::Object& m) {
    if (p->originalID != action::npc && p->originalID != action::monster) return;
    if (auto* mc = m.getInChildren<monsterController>(true))
      monsterHeight = mc->Height;
    else if (auto* volume = m.get<engine::Collider>())
      monsterHeight = volume->size.y;
    else
      monsterHeight = 1.f;
  });
  if (monsterHeight >= 0.f) {
    engine::Object& cb = scene().create("cb", &holder);
    cb.local().position = {0.f, monsterHeight, 0.f};
  }
  if (!model) return &holder;
  // With the glow effect off, the lamps' light models lose their emission: "led" on the lamp,
  // "led0" to "led7" on the colour lamp. A light missing from the template is passed over.
  if (!GM::GLOWEFFECT) {
    auto plain = [](engine::Object* o) {
      if (!o) return;
      for (auto* m : o->getAllInChildren<engine::Model>(true)) m->emission = 0.f;
    };
    if (id == partId::lamp) plain(model->findDeep("led"));
    if (id == partId::colourLamp)
      for (int i = 0; i < lampColours; ++i) plain(model->findDeep("led" + std::to_string(i)));
  }
  // setInitPosition() reaches into the model by paths such as "e/led" and "e/needle", so it has to
  // carry this name.
  model->setName("e");
  model->setParent(&holder);
  model->local().position = {0.f, 0.f, 0.f};
  return &holder;
}

engine::Object* editMapController::makeEventObject(const localEvent& e) {
  return makeEventObject(cellCentre(e.x, e.y), e.x, e.y, 0, e.color, e.id);
}

// Builds the selected event's object anew from its data. The old one loses its name first, since
// the new one takes the same name and the lookup in setInitPosition() must find that one. Rotation
// counts quarter turns, so 3 becomes 270 degrees.
void editMapController::rePlaceEventObject() {
  localEvent* e = selected();
  if (!e) return;
  if (engine::Object* old = eventObject(*e)) {
    old->setName("");
    old->destroy();
  }
  if (engine::Object* h = makeEventObject(*e)) h->setEuler({0.f, 90.f * static_cast<float>(e->rotation), 0.f});
  setInitPosition(e->x, e->y);
}

// Given ints, the place is a cell; given floats, it is already in edit scene units, with `y` as
// the scene's z. Rows run toward -z, so cell (2, 3) lies at 2 and -3 cell sizes. The argument
// types alone choose between the two.
void editMapController::setInitPosition(int x, int y) {
  setInitPosition(cellSize * static_cast<float>(x), -cellSize * static_cast<float>(y));
}

void editMapController::setInitPosition(float x, float y) {
  localEvent* e = selected();
  if (!e) return;
  engine::Object* holder = eventObject(*e);
  if (!holder) return;
  bool on = e->initposition;
  float d = 0.f;
  auto showChild = [&](std::string_view path, bool shown) {
    if (engine::Object* o = holder->find(path)) o->setActive(shown);
  };
  // The routines get a path from the event layer, such as "e12_5/e/", and look it up after their
  // wait, so a holder replaced meanwhile is not touched through an old pointer.
  std::string es = holder->name() + "/e/";
  int id = e->id;
  if (id == partId::candle) {
    // The first door test takes colours from 5 up, whose leaves are animated. The plain door
    // branch further down therefore sees colours up to 4, and opens those by lowering the holder
    // one cell.
    showChild("e/candle/on", on);
  } else if ((id == partId::door && e->color > lastOneLeafDoor) || id == partId::chinaDoor) {
    start(make2Door(es, on));
  } else if (id == partId::needleBar) {
    if (engine::Object* m = holder->child("e"))
      m->setRotation(glm::quat(glm::radians(engine::Vec3{0.f, on ? 180.f : 0.f, 0.f})));
  } else if (id == partId::needleTrap) {
    if (engine::Object* n = holder->find("e/needle")) n->local().position = {0.f, on ? 0.f : 1.f, 0.f};
  } else if (id == partId::lamp) {
    showChild("e/led", on);
  } else if (id == partId::door) {
    d = on ? -cellSize : 0.f;
  } else if (id == partId::fallFloor || id == partId::fallFloorBob) {
    d = on ? -fallFloorDrop : 0.f;
  } else if (id == partId::fallFloorCrumble) {
    d = on ? -crumbleDrop : 0.f;
  } else if (id == partId::drawbridge) {
    start(downBridge(es, on));
  } else if (id == partId::bonfire) {
    showChild("e/fire", on);
  } else if (e->originalID == action::monster) {
    engine::Object* ring = holder->find("cb/circle");
    // A ring is added only when there is none, so repeated calls do not stack them. It hangs on
    // "cb", and a creature without that marker gets no ring.
    if (on && !ring) {
      if (engine::Object* cb = holder->child("cb"))
        if (engine::Object* c = previewOf(scene(), "monsters/circle", {})) {
          c->setParent(cb);
          c->local().position = {0.f, 0.f, 0.f};
          c->setRotation(glm::quat(glm::radians(engine::Vec3{90.f, 45.f, 0.f})));
          c->setName("circle");
        }
    } else if (!on && ring) {
      ring->setName("");
      ring->destroy();
    }
  }
  // Sets the place on every path, so states that do not use `d` put the holder back at height 0.
  holder->local().position = {x, d, y};
}

// The path is taken by value because the routine goes on after its caller's string is gone. The
// second leaf is optional, but without "door1" nothing is opened.
engine::Routine editMapController::make2Door(std::string es, bool initpos) {
  co_await engine::seconds(previewWait);
  engine::Object* l = layer("eventLayer");
  if (!l) co_return;
  engine::Object* door1 = l->find(es + "door1");
  if (!door1) co_return;
  if (auto* a = door1->get<engine::Animator>()) a->setBool("open", initpos);
  if (engine::Object* door2 = l->find(es + "door2"))
    if (auto* a = door2->get<engine::Animator>()) a->setBool("open", initpos);
}

engine::Routine editMapController::downBridge(std::string es, bool initpos) {
  co_await engine::seconds(previewWait);
  engine::Object* l = layer("eventLayer");
  engine::Object* bridge = l ? l->find(es + "bridge") : nullptr;
  if (!bridge) co_return;
  // Turns from the bridge's present angle, so a change in mid-swing goes on from where it stands.
  // Only x moves, to 90 degrees when the initial state is on and to 0 when off.
  engine::Vec3 from = bridge->euler();
  engine::Vec3 to{initpos ? 90.f : 0.f, from.y, from.z};
  scene().tweens().value(*bridge, from, to, bridgeTime, [bridge](engine::Vec3 v) { bridge->setEuler(v); });
}

// ---- See-through terrain.

void editMapController::changeHideMode(bool mode) {
  // The flag is kept for putParts(), while the loop brings the tiles already on the layer into
  // line.
  hideMode = mode;
  if (engine::Object* l = layer("mapLayer"))
    for (engine::Object* o : l->children()) setAlpha(*o, mode ? seeThroughAlpha : 1.f);
  tint("bottompanel/bar/hide", mode ? GM::COL_GRAY : GM::COL_YELLOW);
}

void editMapController::clickHideButton() {
  playSE(se::toggle);
  changeHideMode(!hideMode);
}

}  // namespace zmk
