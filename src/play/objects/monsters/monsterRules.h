// The decisions of a monster on the grid, apart from the scene: what it sees, where it may
// step, where it heads, when it flees, strikes or shoots, where its drops land. The monster
// component asks these and carries the answers out; each takes the play map's grids as they
// stand and the random draws it needs from the engine's generator.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "data/dungeon.h"
#include "play/objects/monsters/monsterLibrary.h"

namespace zmk {

struct cell {
  int x = 0, y = 0;
  bool operator==(const cell&) const = default;
};

// A random whole number in [a, b): the engine's generator in play, a script in tests.
using randomInt = std::function<int(int a, int b)>;

namespace monsterRules {

bool inside(const mapData& map, int x, int y);
int index(const mapData& map, int x, int y);
cell stepTarget(int x, int y, int direction);  // a code outside 0-3 stays on the cell

// Line of sight from (x1, y1) to (x2, y2): every cell after the start up to the target is
// walkable, and no pit unless the looker flies. A start or target outside the map is blocked.
bool bresenhamCheck(const mapData& map, int x1, int x2, int y1, int y2, bool flying);

// The ground rules of moveMethod for a cell inside the map.
bool groundAllows(const mapData& map, int moveMethod, int x, int y);

// Whether a step from (x, y) in `direction` may start, as far as the grids tell: inside the
// map, free in monsterXY, not the player's cell, allowed by the ground. The door's side and a
// flyer's probe for blocks on rafts are the caller's.
bool stepAllowed(const mapData& map, int moveMethod, int x, int y, int direction, cell player);

// Sight. The chase survives misses until their count passes this.
constexpr int chaseTolerance = 4;
struct sightState {
  bool found = false;
  int avoidCount = 0;
};
struct looker {
  int x = 0, y = 0, direction = 0;
  int searchDistance = 0;  // the squared radius; 0 is blind
  int objectID = 0, movetype = 0;
  bool flying = false, npc = false, vanishing = false;
};
enum class sighting {
  none,    // no chase: out of reach, or lost
  chase,   // a chase already under way goes on
  notice,  // it notices the player now: the alert mark shows
  appear,  // the hidden invisible kind may appear
};
sighting sightCheck(const mapData& map, const looker& m, cell player, bool playerWarping, sightState& state);

// Flight. Returns the facing to turn to, if the test turns the monster.
struct flightState {
  int runFromPlayer = -1;  // -1, or the facing held before fleeing
  int lastDiff = 0;
  int safeDis = 0;
};
std::optional<int> checkSafeRange(const monsterLibrary& kind, int hp, cell at, int direction, cell player,
                                  flightState& state);
int awayFrom(int dx, int dy);

// Heading for the player: the directions to try, in order (empty: it does not move at all).
std::vector<int> headChoices(int dx, int dy, int attackRange, const randomInt& draw);

// The melee strike's direction when the player is in reach of attackmethod.
std::optional<int> meleeDirection(int attackmethod, int direction, cell at, cell player);

// The range attack's direction when the player stands in line and in reach, over open cells.
std::optional<int> rangeDirection(const mapData& map, int attackRange, cell at, cell player);

// The turn toward a player in the same row or column.
std::optional<int> faceToward(cell at, cell player);

// The invisible kind's place to appear at, 3 to 6 cells from the player in a row or column,
// in line of sight; never the player's own cell, nor one taken. Nothing when the draw fails.
std::optional<cell> wizardPosition(const mapData& map, cell player, bool flying, const randomInt& draw);

// Damage.
bool dodges(int draw0to100, int speed, float rot);  // rot undodgeable never dodges
constexpr float undodgeable = -99.f;
int dealt(int ap, int absorbed);

// Drops: the free cell nearest the monster by the drop-offset table, or -1.
int checkDropXY(const mapData& map, int x, int y, bool eventOK);
int goldPenalty(int dropGold);
constexpr int heartDrawBelow = 10;  // a draw 0-99 under this drops a heart

}  // namespace monsterRules
}  // namespace zmk
