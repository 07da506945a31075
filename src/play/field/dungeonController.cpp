/*
 * Builds a dungeon floor from checked map data and takes it down again. initialize must come
 * first, then makeMap sizes the per-cell arrays, lays each cell's tile and event, and finishes
 * with graves and food. Cells refer to event tables by a number counted from 1, with 0 for no
 * event; tables made during the build or play are appended, so existing numbers stay valid.
 * destroyAll removes the placed objects and empties this shared state.
 */
#include "play/field/dungeonController.h"

#include "engine/scene/scene.h"
#include "play/field/codes.h"
#include "play/objects/monsters/monsterController.h"

namespace zmk {
namespace {

// Free-cell search offsets, tried in this order.
constexpr std::array<std::array<int, 2>, dungeonController::dropOffsets> dropXY{{
    {0, 0},   {0, -1}, {1, 0},  {-1, 0},  {1, 0},  {-1, -1}, {1, -1},  {-1, 1}, {1, 1},
    {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-2, 0}, {-2, 1},  {2, -1},  {2, 0},  {2, 1},
    {-1, 2},  {0, 2},  {1, 2},  {-2, -2}, {2, -2}, {-2, 2},  {-2, -2}, {2, -2},
}};

}  // namespace

// The index is not checked: i must lie from 0 to dropOffsets - 1.
std::array<int, 2> dungeonController::dropOffset(int i) { return dropXY[static_cast<size_t>(i)]; }

int dungeonController::random(int lo, int hiExclusive) { return scene().random().range(lo, hiExclusive); }

// Keeps a pointer to the hooks, so their owner must outlive this use. The event tables are copied
// out and cleared from the map, leaving eventTables as the one list that later grows.
void dungeonController::initialize(mapData checkedMap, playHooks& h) {
  hooks = &h;
  placeErr.fill(false);
  dungeonFlag.clearForBuild();
  dungeonClear = false;
  defeated = 0;
  playerStart.reset();
  mapTableData = terrainTable();
  map = std::move(checkedMap);
  eventTables.assign(map.eventTableData.begin(), map.eventTableData.end());
  map.eventTableData.clear();
}

// Gives every per-cell array its full length, which layTile relies on when it indexes them. Cells
// start closed to walking but open to monsters.
void dungeonController::beginBuild() {
  for (eventTable& t : eventTables) t.initialize();
  map.initialize();
  auto n = map.cells();
  map.walkable.assign(n, false);
  map.pitfall.assign(n, false);
  map.monserWalkable.assign(n, true);
  map.ice.assign(n, false);
  map.water.assign(n, 0);
  map.ball.assign(n, false);
  map.monsterXY.assign(n, freeMonsterCell);
  if (!mapMeshGroup) mapMeshGroup = objectRef(&scene().create("mapMeshGroup"));
}

void dungeonController::layTile(int c) {
  auto cell = static_cast<size_t>(c);
  uint16_t t = map.mapchip[cell];
  if (t == terrain::none) {
    // A cell without terrain gets no object. It is walkable and a pitfall at once, so code looking
    // for firm ground must test both.
    map.walkable[cell] = map.pitfall[cell] = map.monserWalkable[cell] = true;
    return;
  }
  map.water[cell] = terrain::waterDepth(t);
  map.ice[cell] = t == terrain::ice;
  // Terrain numbers count from 1, so number 3 reads entry 2. A number past the table leaves the
  // cell unwalkable, as beginBuild set it.
  if (t > mapTableData.size()) return;
  // Drawn once, so that the flags and the tile shown come from the same variant.
  auto v = mapTableData[t - 1u].getChip([this](int lo, int hi) { return random(lo, hi); });
  map.walkable[cell] = v.walkable;
  map.pitfall[cell] = v.pitfall;
  int x = c % xsize(), y = c / xsize();
  engine::Object* parent = mapMeshGroup.get();
  engine::Object* tile =
      scene().instantiate("mapchips/m" + std::to_string(v.chip), cellPosition(x, y), engine::Quat{1, 0, 0, 0}, parent);
  if (!tile) return;
  tile->setName("mp" + std::to_string(c));
  tile->addTag("mapchips");
  placed_.emplace_back(tile);
}

// Handles cells from up to but not including to, cut off at the map's end, and returns the
// percentage reached: to = 50 of 200 cells gives 25. The tile goes first, because layTile would
// otherwise overwrite any walkable or pitfall value the event sets.
int dungeonController::buildCells(int from, int to) {
  for (int c = from; c < to && c < cells(); ++c) {
    layTile(c);
    auto cell = static_cast<size_t>(c);
    if (map.events[cell] == 0) continue;
    // Rotation 4 stands for a random one. The drawn 0 to 3 is written back, so later readers of
    // the map see the same direction.
    if (map.rotateEv[cell] == 4) map.rotateEv[cell] = static_cast<uint8_t>(random(0, 4));
    checkEvent(map.events[cell], c % xsize(), c / xsize(), map.rotateEv[cell]);
  }
  return static_cast<int>(static_cast<double>(std::min(to, cells())) / cells() * 100.0);
}

engine::Routine dungeonController::makeMap(std::function<void(int)> setPercent, std::function<void()> onBuilt) {
  beginBuild();
  // A yield after every stride-th cell, the first after cell 0: about a dozen a build.
  int stride = std::max(1, cells() / 12);
  for (int c = 0; c < cells(); ++c) {
    buildCells(c, c + 1);
    if (c % stride != 0) continue;
    // With 120 cells the stride is 10, and the last report, at cell 110, is 91. It never reaches
    // 100; onBuilt marks the end.
    if (setPercent) setPercent(static_cast<int>(static_cast<double>(c) / cells() * 100.0));
    co_await engine::nextFrame();
  }
  placeGraves();
  scatterFood();
  if (onBuilt) onBuilt();
}

// Returns null for 0 and for numbers beyond the list, so callers can pass a cell's number
// unchecked.
eventAction* dungeonController::tableAction(int n) {
  if (n <= 0 || static_cast<size_t>(n) > eventTables.size()) return nullptr;
  return eventTables[static_cast<size_t>(n) - 1].getEventNum([this](int lo, int hi) { return random(lo, hi); });
}

eventAction* dungeonController::eventAt(int xy) {
  if (xy < 0 || xy >= cells()) return nullptr;
  return tableAction(map.events[static_cast<size_t>(xy)]);
}

// Gives each cell an action of its own. The first cell to ask takes the table itself and marks it
// with exist; later ones get a copy with fresh option and message arrays, so changing one cell's
// settings leaves the others alone. Shared actions are handed out uncopied. evnum must be a valid
// number from 1.
eventAction* dungeonController::DoINeedCopy(int evnum, int x, int y) {
  eventTable& t = eventTables[static_cast<size_t>(evnum) - 1];
  eventAction* a = t.getEventNum([this](int lo, int hi) { return random(lo, hi); });
  if (!t.exist) {
    t.exist = true;
    return a;
  }
  if (!a || a->action == action::shared) return a;
  eventTable copy = eventTable::make();
  for (const eventAction& alt : t.eventActions) {
    eventAction e;
    e.action = alt.action;
    e.random = alt.random;
    e.option = sharedArray<int32_t>(alt.option.values());
    e.message = sharedArray<std::string>(alt.message.values());
    copy.eventActions.add(std::move(e));
  }
  eventTables.push_back(std::move(copy));
  // The size after appending is the new table's number: with 12 tables before, the cell now points
  // to 13, stored at index 12.
  map.events[static_cast<size_t>(cellOf(x, y))] = static_cast<uint16_t>(eventTables.size());
  return eventTables.back().getEventNum([this](int lo, int hi) { return random(lo, hi); });
}

uint16_t dungeonController::makeEvent(eventAction ev) {
  eventTable t = eventTable::make(static_cast<int32_t>(eventTables.size()) - 1, std::move(ev));
  t.initialize();
  eventTables.push_back(std::move(t));
  // Cells store the number in 16 bits, so the list must not grow past 65535 tables.
  return static_cast<uint16_t>(eventTables.size());
}

void dungeonController::addEventTable(int code, int xy, int option1) {
  if (xy < 0 || xy >= cells()) return;
  uint16_t n = makeEvent(eventAction::make(code, {option1}, {std::string()}));
  // back() is the new table only until another is appended, so xy is written before checkEvent
  // runs.
  eventTables.back().eventActions[0].xy = xy;
  map.events[static_cast<size_t>(xy)] = n;
  checkEvent(n, xy % xsize(), xy / xsize(), 0);
}

// Places an item without taking over the cell: the cell's own number is saved, replaced during
// placement and then restored. The range check is repeated here because the number is read before
// addEventTable makes its own.
void dungeonController::addEventTableDropItem(int code, int xy, int option1) {
  if (xy < 0 || xy >= cells()) return;
  uint16_t own = map.events[static_cast<size_t>(xy)];
  addEventTable(code, xy, option1);
  map.events[static_cast<size_t>(xy)] = own;
}

// Counts falling and inactive blocks too, unlike standingBlockOn; references to blocks that are
// gone are skipped.
bool dungeonController::blockOn(int cell) const {
  for (const auto& b : boxes)
    if (const box* k = b.get(); k && cellOf(k->x, k->y) == cell) return true;
  return false;
}

bool dungeonController::standingBlockOn(int cell, bool activeOnly) const {
  for (const auto& b : boxes)
    if (const box* k = b.get(); k && cellOf(k->x, k->y) == cell && !k->nowFall && (!activeOnly || k->active))
      return true;
  return false;
}

// Tries the first len offsets and returns the first free cell's index, or -1. A len of 1 tests
// just (x, y) itself. Blocks are not looked at.
int dungeonController::checkDropXY(int x, int y, int len) const {
  for (int i = 0; i < len && i < dropOffsets; ++i) {
    int cx = x + dropXY[static_cast<size_t>(i)][0], cy = y + dropXY[static_cast<size_t>(i)][1];
    if (!inside(cx, cy)) continue;
    auto c = static_cast<size_t>(cellOf(cx, cy));
    // The pitfall test is needed besides walkable, since cells without terrain have both set.
    if (map.events[c] == 0 && map.walkable[c] && !map.pitfall[c]) return static_cast<int>(c);
  }
  return -1;
}

void dungeonController::destroyAll() {
  // Monsters let go of what they made outside their own objects (balloons, alert marks).
  for (objectRef& m : monster)
    if (engine::Object* o = m.get())
      if (auto* mc = o->get<monsterController>()) mc->endMonster();
  // Runs after the endMonster calls, which need the monsters' objects still there.
  for (objectRef& o : placed_)
    if (engine::Object* obj = o.get()) obj->destroy();
  placed_.clear();
  if (engine::Object* g = mapMeshGroup.get()) g->destroy();
  // An empty reference makes the next beginBuild create a new group.
  mapMeshGroup = {};
  monster.clear();
  boxes.clear();
  activeEvents.clear();
  dropItems.clear();
  startTimerEvent.clear();
  ballXY.clear();
  liveCopies_.clear();
  dyingMessages.reset();
  eventTables.clear();
  mapchip.clear();
  map = mapData{};
}

}  // namespace zmk
