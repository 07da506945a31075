/*
 * Answers the questions a monster asks before it acts: what it sees, where it may step, which way
 * to head, flee or strike, where a drop lands. The map is only read, and cells are looked up
 * through index, so coordinates have to pass inside first. What must last from one decision to the
 * next lives in the caller's sightState and flightState, which sightCheck and checkSafeRange
 * update. Chance comes in through the draw function or an already drawn number, so the same inputs
 * and draws give the same answer. An empty optional or list, or -1 from checkDropXY, means there
 * is nothing to do or no place.
 */
#include "play/objects/monsters/monsterRules.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "play/objects/codes.h"

namespace zmk::monsterRules {
namespace {

// Half-angles of the view cone in radians, near (squared distance up to nearRange) and far.
constexpr float nearCone = 1.5f, farCone = 1.1f;
// Squared like the distance it is compared with, so 9 reaches three cells straight ahead.
constexpr int nearRange = 9;

// Where drops look for a free cell, nearest first. (0, 1) and (2, 2) are not among them, and
// (1, 0) and two corners come twice: dungeons rely on where drops land.
constexpr std::array<int, 26> dropX{0,  0,  1, -1, 1, -1, 1, -1, 1,  -1, 0,  1,  -2,
                                    -2, -2, 2, 2,  2, -1, 0, 1,  -2, 2,  -2, -2, 2};
// Pairs with dropX by position; the search runs over dropX's length, so both lists must grow or
// shrink together.
constexpr std::array<int, 26> dropY{0, -1, 0,  0, 0, -1, -1, 1, 1,  -2, -2, -2, -1,
                                    0, 1,  -1, 0, 1, 2,  2,  2, -2, -2, 2,  -2, -2};

// The wizard appears this far from the player, in cells: [wizardNear, wizardFar).
constexpr int wizardNear = 3, wizardFar = 7;

int reverse(int d) { return dir::opposite(d); }

}  // namespace

bool inside(const mapData& map, int x, int y) { return x >= 0 && y >= 0 && x < map.xsize && y < map.ysize; }
// Does no range check: on a map 10 wide, (-1, 1) gives 9, a real cell at the end of the row above.
int index(const mapData& map, int x, int y) { return x + y * map.xsize; }

cell stepTarget(int x, int y, int direction) {
  if (direction < 0 || direction > 3) return {x, y};
  return {x + dir::dx(direction), y + dir::dy(direction)};
}

// Walks the longer axis one cell at a time and tests each cell reached, the end included but not
// the start. From (0, 0) to (4, 2) it tests (1, 0), (2, 1), (3, 1) and (4, 2). Note the argument
// order: both x values, then both y values.
bool bresenhamCheck(const mapData& map, int x1, int x2, int y1, int y2, bool flying) {
  if (x1 < 0 || y1 < 0 || x2 >= map.xsize || y2 >= map.ysize) return false;
  int bmax = std::max(std::abs(x1 - x2), std::abs(y1 - y2));
  if (bmax < 1) return true;
  float xdelta = static_cast<float>(x2 - x1) / static_cast<float>(bmax);
  float ydelta = static_cast<float>(y2 - y1) / static_cast<float>(bmax);
  float bsx = static_cast<float>(x1), bsy = static_cast<float>(y1);
  for (int i = 0; i < bmax; ++i) {
    bsx += xdelta;
    bsy += ydelta;
    int cx = static_cast<int>(bsx), cy = static_cast<int>(bsy);  // cut toward zero
    if (!inside(map, cx, cy)) return false;
    size_t at = static_cast<size_t>(index(map, cx, cy));
    if (!map.walkable[at] || (map.pitfall[at] && !flying)) return false;
  }
  return true;
}

bool groundAllows(const mapData& map, int moveMethod, int x, int y) {
  size_t at = static_cast<size_t>(index(map, x, y));
  switch (moveMethod) {
    case moveMethodCode::walker:
      return map.walkable[at] && map.monserWalkable[at] && !map.pitfall[at];
    case moveMethodCode::passAll:
      return true;
    // Flyers, and any other code, pass over pits but still need both walkable flags.
    default:
      return map.walkable[at] && map.monserWalkable[at];
  }
}

// Holds for passAll too: the map's edge, another monster (monsterXY other than -1) and the
// player's cell stop every kind.
bool stepAllowed(const mapData& map, int moveMethod, int x, int y, int direction, cell player) {
  cell to = stepTarget(x, y, direction);
  if (!inside(map, to.x, to.y)) return false;
  if (map.monsterXY[static_cast<size_t>(index(map, to.x, to.y))] != -1) return false;
  if (to == player) return false;
  return groundAllows(map, moveMethod, to.x, to.y);
}

sighting sightCheck(const mapData& map, const looker& m, cell player, bool playerWarping, sightState& state) {
  if (playerWarping || m.npc || m.searchDistance == 0) return sighting::none;
  int dx = player.x - m.x, dy = player.y - m.y;
  int distance = dx * dx + dy * dy;
  bool missed = false;
  auto miss = [&] {
    ++state.avoidCount;
    missed = true;
  };
  // Each failed test adds to avoidCount by itself, so one look can add up to three: radius, line
  // and cone.
  if (distance > m.searchDistance) miss();
  if (m.objectID != kind::allSeeing && m.movetype != moveType::invisible) {
    if (!bresenhamCheck(map, m.x, player.x, m.y, player.y, m.flying)) miss();
    // Turns the offset into the monster's own axes, so that angle 0 is straight ahead. Facing
    // right with the player at dx 1, dy 2, the angle is about 1.107: inside the near cone at
    // squared distance 5. At dx 2, dy 4 the angle is the same, but squared distance 20 calls for
    // the far cone of 1.1, and the player is missed.
    int forward = 0, side = 0;
    switch (m.direction) {
      case dir::down:
        forward = dy, side = dx;
        break;
      case dir::left:
        forward = -dx, side = -dy;
        break;
      case dir::up:
        forward = -dy, side = -dx;
        break;
      default:
        forward = dx, side = dy;
        break;
    }
    float angle = std::atan2(static_cast<float>(side), static_cast<float>(forward));
    float cone = distance <= nearRange ? nearCone : farCone;
    if (angle < -cone || angle > cone) miss();
  }
  // A monster that has found the player keeps chasing through misses until the count passes
  // chaseTolerance. A clear look during the chase does not lower the count; only a new notice
  // resets it.
  if (state.avoidCount <= chaseTolerance && state.found) return sighting::chase;
  if (missed) {
    state.found = false;
    return sighting::none;
  }
  if (m.movetype == moveType::invisible) return m.vanishing ? sighting::appear : sighting::none;
  state.found = true;
  state.avoidCount = 0;
  return sighting::notice;
}

// dx and dy run from monster to player. With the player 2 right and 1 up, the answer is left;
// equal offsets flee sideways.
int awayFrom(int dx, int dy) {
  if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? dir::right : dir::left;
  return dy < 0 ? dir::down : dir::up;
}

std::optional<int> checkSafeRange(const monsterLibrary& kind, int hp, cell at, int direction, cell player,
                                  flightState& state) {
  int d0 = kind.safeDistance;
  if (d0 == 0) return std::nullopt;
  if (d0 >= fleeRule) {
    // With maxhp 50 and safeDistance 1003, a monster at 16 hp does not flee, while at 10 hp it
    // keeps 3 cells away.
    if (static_cast<float>(hp) > 0.3f * static_cast<float>(kind.maxhp)) return std::nullopt;
    d0 -= fleeRule;
  }
  state.safeDis = d0;
  int dx = player.x - at.x, dy = player.y - at.y;
  // The larger of the two offsets, so a diagonal neighbour is at distance 1.
  int d = std::max(std::abs(dx), std::abs(dy));
  if (d > state.safeDis) {
    if (state.runFromPlayer == -1) return std::nullopt;
    // Out of reach again: the direction kept when the flight began is handed back once, and -1
    // marks the flight as over.
    int back = state.runFromPlayer;
    state.runFromPlayer = -1;
    return back;
  }
  std::optional<int> turn;
  // Turns only when the player has come closer than at the last look or a flight begins; otherwise
  // the monster keeps its present direction.
  if (state.lastDiff > d) {
    turn = awayFrom(dx, dy);
  } else if (state.runFromPlayer == -1) {
    state.runFromPlayer = direction;
    turn = awayFrom(dx, dy);
  }
  state.lastDiff = d;
  return turn;
}

std::vector<int> headChoices(int dx, int dy, int attackRange, const randomInt& draw) {
  int h = dx < 0 ? dir::left : dir::right;
  int v = dy < 0 ? dir::up : dir::down;
  int first = h;
  if (attackRange > 0) {
    // The signed offsets, as the kinds that shoot have always compared them.
    if (dx <= attackRange)
      first = v;
    else if (dy > attackRange)
      return {};
  } else if (std::abs(dx) < std::abs(dy)) {
    first = v;
  } else if (std::abs(dx) == std::abs(dy)) {
    first = draw(0, 2) == 0 ? h : v;
  }
  // The second choice is the other axis, the third steps back from one of the two. For dx -3, dy 1
  // and no range: left, down, then up or right.
  int second = first == h ? v : h;
  int third = draw(0, 2) == 0 ? reverse(second) : reverse(first);
  return {first, second, third};
}

// The result is the side the player stands on, not the monster's facing; a diagonal neighbour is
// out of reach.
std::optional<int> meleeDirection(int attackmethod, int direction, cell at, cell player) {
  std::optional<int> d;
  for (int c = 0; c < 4; ++c)
    if (stepTarget(at.x, at.y, c) == player) d = c;
  if (!d) return std::nullopt;
  switch (attackmethod) {
    case meleeReach::anySide:
      return d;
    case meleeReach::notBehind:
      return direction == reverse(*d) ? std::nullopt : d;
    case meleeReach::ahead:
      return direction == *d ? d : std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<int> rangeDirection(const mapData& map, int attackRange, cell at, cell player) {
  if (attackRange == 0) return std::nullopt;
  // Every cell from the player's (included) to the monster's (excluded) is open.
  auto openFrom = [&](bool pitsOpen) {
    int sx = at.x > player.x ? 1 : at.x < player.x ? -1 : 0, sy = at.y > player.y ? 1 : at.y < player.y ? -1 : 0;
    // Ends only when it meets the monster's cell, so both must share a row or column, as the
    // callers below ensure.
    for (cell c = player; !(c == at); c = {c.x + sx, c.y + sy}) {
      size_t i = static_cast<size_t>(index(map, c.x, c.y));
      if (!map.walkable[i] && !(pitsOpen && map.pitfall[i])) return false;
    }
    return true;
  };
  if (player.y == at.y) {
    if (std::abs(player.x - at.x) > attackRange || !openFrom(false)) return std::nullopt;
    return player.x < at.x ? dir::left : dir::right;
  }
  // Along a column, unlike a row, a pit that is not walkable still lets the shot through.
  if (player.x == at.x) {
    if (std::abs(player.y - at.y) > attackRange || !openFrom(true)) return std::nullopt;
    return player.y < at.y ? dir::up : dir::down;
  }
  return std::nullopt;
}

std::optional<int> faceToward(cell at, cell player) {
  if (player.x == at.x && player.y != at.y) return player.y > at.y ? dir::down : dir::up;
  if (player.y == at.y && player.x != at.x) return player.x > at.x ? dir::right : dir::left;
  return std::nullopt;
}

std::optional<cell> wizardPosition(const mapData& map, cell player, bool flying, const randomInt& draw) {
  bool alongX = draw(0, 2) == 1;
  int k = draw(wizardNear, wizardFar);
  int side = draw(0, 2) == 0 ? -1 : 1;
  cell c = player;
  (alongX ? c.x : c.y) += side * k;
  // Clamping can bring the place nearer than wizardNear: on a map 10 wide, player x 8 plus 5
  // becomes 9.
  c.x = std::clamp(c.x, 0, map.xsize - 1);
  c.y = std::clamp(c.y, 0, map.ysize - 1);
  // Clamped against a wall of the map, the place can fall on the player itself.
  if (c == player) return std::nullopt;
  size_t at = static_cast<size_t>(index(map, c.x, c.y));
  // Tested here because the line check below skips the cell it starts from.
  if (!map.walkable[at] || map.monsterXY[at] != -1) return std::nullopt;
  if (!bresenhamCheck(map, c.x, player.x, c.y, player.y, flying)) return std::nullopt;
  return c;
}

// At speed 30, draws above 70 dodge; a hit whose rot is undodgeable lands whatever the draw.
bool dodges(int draw0to100, int speed, float rot) { return draw0to100 > 100 - speed && rot != undodgeable; }

// Never negative, so a defence above the attack cannot give hp back.
int dealt(int ap, int absorbed) { return std::max(0, ap - absorbed); }

// Returns a cell index, not coordinates. Monsters standing there do not matter; eventOK also
// admits cells that hold an event.
int checkDropXY(const mapData& map, int x, int y, bool eventOK) {
  for (size_t k = 0; k < dropX.size(); ++k) {
    int cx = x + dropX[k], cy = y + dropY[k];
    if (!inside(map, cx, cy)) continue;
    size_t at = static_cast<size_t>(index(map, cx, cy));
    if ((eventOK || map.events[at] == 0) && map.walkable[at] && !map.pitfall[at]) return static_cast<int>(at);
  }
  return -1;
}

int goldPenalty(int dropGold) {
  struct step {
    int above, penalty;
  };
  // Must stay in falling order, as the first match wins. The limits are exclusive: 120 costs 8,
  // 200 costs 10 and 50 nothing.
  constexpr step steps[] = {{200, 12}, {150, 10}, {100, 8}, {80, 6}, {50, 2}};
  for (const step& s : steps)
    if (dropGold > s.above) return s.penalty;
  return 0;
}

}  // namespace zmk::monsterRules
