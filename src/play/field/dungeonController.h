// The live play field of one play: the play map's grids, the flag counters, the lists of
// placed things, and the build that lays the terrain and places the events behind the
// loading screen.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "data/dungeon.h"
#include "data/eventData.h"
#include "server/records.h"
#include "play/field/playHooks.h"
#include "play/field/terrain.h"
#include "play/objects/blocks/box.h"

namespace zmk {

class playerController;
class monsterController;

class dungeonController : public engine::Component {
public:
  static constexpr float cellSize = 1.6f;
  static constexpr int placeErrors = 10;
  static constexpr int freeMonsterCell = -1;
  static constexpr int maxCoins = 15;

  // --- the field
  mapData map;
  std::vector<engine::Handle<engine::Object>> mapchip;  // loaded tile templates, unused slot kept empty
  std::vector<mapTable> mapTableData;
  std::vector<objectRef> monster;  // index = the monster's id in monsterXY
  std::vector<eventAction*> activeEvents;
  std::vector<engine::Handle<box>> boxes;
  std::vector<eventAction*> dropItems;
  std::vector<eventAction*> startTimerEvent;
  std::vector<int> ballXY;
  dungeonFlags dungeonFlag;
  bool dungeonClear = false;
  int defeated = 0;  // monsters removed in this play
  int goalXY = 0;
  // Where the build put the player: the start's cell and turn, and the raft it starts on.
  struct startCell {
    int x = 0, y = 0, rotation = 0;
    objectRef raft;
  };
  std::optional<startCell> playerStart;
  std::array<bool, placeErrors> placeErr{};
  objectRef mapMeshGroup;
  playHooks* hooks = nullptr;

  // The played dungeon and the kind of play, which decide the graves and the food.
  dungeonCard card;
  bool nowPreview = false, nowTestPlay = false;
  // The dungeon's grave messages as the server gave them, once it has; each holds the coins
  // the build laid on its stone. A grave that found no free cell stands at (-1, -1).
  struct dyingMessageOnField : dyingMessageData {
    objectRef goldObject;
  };
  std::optional<std::vector<dyingMessageOnField>> dyingMessages;
  void setDyingMessage(const std::vector<dyingMessageData>& list);

  // The play map's event tables, moved out of map at initialize: the build and the play
  // append tables while the lists above point into them, which a deque allows.
  std::deque<eventTable> eventTables;

  int xsize() const { return map.xsize; }
  int ysize() const { return map.ysize; }
  int cells() const { return static_cast<int>(map.cells()); }
  int cellOf(int x, int y) const { return x + y * map.xsize; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < map.xsize && y < map.ysize; }
  engine::Vec3 cellPosition(int x, int y) const { return {cellSize * x, 0.f, -cellSize * y}; }

  // --- the build. Takes a play map that passed checkPlayMap.
  void initialize(mapData checkedMap, playHooks& hooks);
  // The build's steps: begin, then cells in order, then the finish. buildCells lays tiles
  // and places events for cells [from, to) and gives the percentage done.
  void beginBuild();
  int buildCells(int from, int to);
  // The end of the build: grave stones for the grave messages (when the player shows them
  // and the dungeon takes them, not in a preview), and in a normal play of a dungeon that
  // takes long, sometimes a little food near the goal.
  void placeGraves();
  void scatterFood();
  // The whole build, a dozen cells a frame; onBuilt runs when it has ended.
  engine::Routine makeMap(std::function<void(int)> setPercent, std::function<void()> onBuilt);

  // --- events
  // Places the event of table evnum (1-based) on the cell.
  void checkEvent(int evnum, int x, int y, int rotate);
  eventAction* DoINeedCopy(int evnum, int x, int y);
  uint16_t makeEvent(eventAction ev);
  void addEventTable(int action, int xy, int option1);
  void addEventTableDropItem(int action, int xy, int option1);
  // The drawn action of table n (1-based), or null for 0 or a number past the list.
  eventAction* tableAction(int n);
  // The drawn action of the cell's event, or null.
  eventAction* eventAt(int xy);

  // The first free cell (no event, walkable, no pit) among the first len search offsets
  // around (x, y), or -1.
  int checkDropXY(int x, int y, int len = dropOffsets) const;
  static constexpr int dropOffsets = 26;
  static std::array<int, 2> dropOffset(int i);  // (dx, dy) of search offset i
  // Moves the grave to the first free cell around its own that no other grave holds; false,
  // with the grave at (-1, -1), when there is none.
  bool checkDropXYandGrave(dyingMessageData& dms) const;

  // Keeps an object the play made on the field, so that the end of the play removes it.
  void keep(engine::Object& o) { placed_.emplace_back(&o); }
  // Removes everything the build and the play placed, whatever its tag.
  void destroyAll();

  int random(int lo, int hiExclusive);

  // Blocks of boxes on the cell: any, standing (not falling), or standing and active.
  bool blockOn(int cell) const;
  bool standingBlockOn(int cell, bool activeOnly = false) const;

private:
  struct ground {
    bool walk, pit, hard;
  };
  ground groundAt(int x, int y) const;
  void layTile(int c);
  objectRef place(const std::string& path, int x, int y, float angle);
  void setShown(objectRef obj, std::string_view child, bool shown);
  void linked(eventAction& ev, int x, int y);
  // The things of the grid's own Parts (objectPlacement.cpp).
  playerController* player() const;
  void placeStart(int x, int y, int rotate, engine::Object* raft = nullptr);
  monsterController* placeMonsterObject(const std::string& path, int x, int y);
  void placeMonster(eventAction& ev, int x, int y, int rotate);
  void placeNPC(eventAction& ev, int x, int y, int rotate);
  void placeRaft(eventAction& ev, int x, int y, int rotate, bool pit);
  void placeBarrel(eventAction& ev, int x, int y, float angle, bool pit);
  void placeNeedleTrap(eventAction& ev, int x, int y, float angle);
  void placeMeteorPoint(eventAction& ev, int x, int y, float angle);
  void placeCandle(eventAction& ev, int x, int y, int rotate, bool hard);
  void placeLeverWall(eventAction& lever, int cell);
  // A copy of the event that shares its option and message arrays, kept for the play.
  eventAction* liveCopy(const eventAction& ev);

  std::vector<objectRef> placed_;                         // every object the build and the play made here
  std::vector<std::unique_ptr<eventAction>> liveCopies_;  // copies that joined the lists
};

}  // namespace zmk
