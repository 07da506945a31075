/*
 * Checks the monster rules as plain functions, without a scene: sight, steps, heading, flight,
 * attack lines, the wizard's place, drops and damage. Maps are drawn as text, and random draws
 * come from a script, so that each outcome follows from its inputs. Sight and flight keep a state
 * object between calls; their tests pass the same one through a sequence of looks, where the order
 * of the calls matters. Rows count downward from 0, so going up lowers y.
 */
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "play/objects/codes.h"
#include "play/objects/monsters/monsterRules.h"

namespace zmk {
namespace {

using namespace monsterRules;

// A play map drawn in rows: '.' floor, '#' wall, 'o' pit, 'x' closed to monsters, 'M' a
// monster stands there, 'e' floor with an event, 'O' a pit no one walks on.
mapData drawn(std::initializer_list<std::string> rows) {
  mapData m;
  // The width comes from the first row, and the cell index runs on through all rows. Rows must
  // therefore have equal length: a longer one would write past the arrays, and a shorter one would
  // shift the cells after it.
  m.ysize = static_cast<uint16_t>(rows.size());
  m.xsize = static_cast<uint16_t>(rows.begin()->size());
  size_t n = m.cells();
  m.walkable.assign(n, true);
  m.pitfall.assign(n, false);
  m.monserWalkable.assign(n, true);
  m.monsterXY.assign(n, -1);
  m.events.assign(n, 0);
  size_t i = 0;
  for (const std::string& row : rows)
    for (char c : row) {
      if (c == '#') m.walkable[i] = false;
      // An 'o' stays walkable and only 'O' is both pit and unwalkable, so a rule that reads just
      // one of the two flags can be told apart.
      if (c == 'o' || c == 'O') m.pitfall[i] = true;
      if (c == 'O') m.walkable[i] = false;
      if (c == 'x') m.monserWalkable[i] = false;
      // -1 marks an empty cell, and 7 merely stands for some monster's number.
      if (c == 'M') m.monsterXY[i] = 7;
      if (c == 'e') m.events[i] = 1;
      ++i;
    }
  return m;
}

// Draws taken from a script, in order.
randomInt scripted(std::deque<int> values) {
  // The lambda owns the queue and is mutable because each draw removes a value. The script must
  // hold at least as many values as the code draws, since front() on an empty deque is undefined.
  // The checks also pin the range the rule asks for: a is included, b is not.
  return [values = std::move(values)](int a, int b) mutable {
    int v = values.front();
    values.pop_front();
    EXPECT_GE(v, a);
    EXPECT_LT(v, b);
    return v;
  };
}

TEST(MonsterSight, CasesOfRadiusLineAndCone) {
  const mapData map = drawn({
      ".......",
      "...#...",
      ".......",
      "...o...",
      ".......",
      ".......",
      ".......",
  });
  struct sightCase {
    const char* what;
    cell monster;
    int facing;
    cell player;
    int radius;
    bool flying;
    int objectID;
    sighting expected;
  };
  // The wall is at (3, 1) and the pit at (3, 3). The pit cuts the sight of a walker but not of a
  // flyer, and the all-seeing kind is excused from the cone of vision.
  const sightCase cases[] = {
      {"straight ahead, three cells", {3, 6}, dir::up, {3, 3 + 1}, 4, false, 0, sighting::notice},
      {"beyond the radius", {0, 6}, dir::up, {0, 0}, 5, false, 0, sighting::none},
      {"behind a wall", {3, 0}, dir::down, {3, 2}, 4, false, 0, sighting::none},
      {"across a pit, walking", {3, 5}, dir::up, {3, 2}, 4, false, 0, sighting::none},
      {"across a pit, flying", {3, 5}, dir::up, {3, 2}, 4, true, 0, sighting::notice},
      {"behind its back", {3, 4}, dir::down, {3, 2}, 4, true, 0, sighting::none},
      {"behind its back, the all-seeing kind", {3, 4}, dir::down, {3, 2}, 4, true, kind::allSeeing, sighting::notice},
      // Three cells ahead and one aside: squared distance 10, atan(1/3) = 0.32 inside 1.1.
      {"a little aside, far", {1, 6}, dir::up, {2, 3}, 4, false, 0, sighting::notice},
      // Squared distance 9 widens the cone to 1.5: beside at (3, 0) is pi/2, still outside.
      {"straight beside", {0, 5}, dir::up, {3, 5}, 4, false, 0, sighting::none},
      // One ahead and two aside: squared distance 5, atan2(2, 1) = 1.11, inside 1.5 only.
      {"wide but near", {2, 6}, dir::up, {4, 5}, 4, false, 0, sighting::notice},
      // One ahead and three aside: squared distance 10, atan2(3, 1) = 1.25, outside 1.1.
      {"wide and far", {0, 6}, dir::up, {3, 5}, 4, false, 0, sighting::none},
  };
  for (const sightCase& c : cases) {
    // searchDistance holds the square of the radius, so a radius of 5 is stored as 25 and a player
    // six cells away, at 36, is out of range.
    looker m{.x = c.monster.x,
             .y = c.monster.y,
             .direction = c.facing,
             .searchDistance = c.radius * c.radius,
             .objectID = c.objectID,
             .flying = c.flying};
    // A new state for each case, because a chase left over from the case before would turn a miss
    // into chase instead of none.
    sightState state;
    EXPECT_EQ(sightCheck(map, m, c.player, false, state), c.expected) << c.what;
  }
}

TEST(MonsterSight, AChaseSurvivesFourMissesInAllAndTheFifthLosesIt) {
  const mapData map = drawn({".....", ".....", "....."});
  looker m{.x = 0, .y = 0, .direction = dir::right, .searchDistance = 9};
  sightState state;
  ASSERT_EQ(sightCheck(map, m, {2, 0}, false, state), sighting::notice);
  // The same state goes through all these looks. It carries the chase and its count of misses, so
  // the answer depends on the looks before as well as on the positions.
  m.direction = dir::left;  // the player is now behind it: one miss each look
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sightCheck(map, m, {2, 0}, false, state), sighting::chase) << i;
  EXPECT_EQ(sightCheck(map, m, {2, 0}, false, state), sighting::none);
  m.direction = dir::right;
  EXPECT_EQ(sightCheck(map, m, {2, 0}, false, state), sighting::notice) << "noticed anew";
  // The player stands in plain sight here, so the warp flag alone makes the answer none.
  EXPECT_EQ(sightCheck(map, m, {2, 0}, true, state), sighting::none) << "warping";
}

TEST(MonsterSight, TheHiddenInvisibleKindMayAppearAndNeverChases) {
  const mapData map = drawn({".....", "....."});
  looker m{
      .x = 0, .y = 0, .direction = dir::left, .searchDistance = 16, .movetype = moveType::invisible, .vanishing = true};
  sightState state;
  // The monster faces left and the player is to its right, at squared distance 3 * 3 + 1 * 1 = 10
  // within 16. Appearing thus asks for nearness, not for facing.
  EXPECT_EQ(sightCheck(map, m, {3, 1}, false, state), sighting::appear);
  m.vanishing = false;
  // Had appearing begun a chase, this look with the player behind would answer chase, as in the
  // test above.
  EXPECT_EQ(sightCheck(map, m, {3, 1}, false, state), sighting::none);
  EXPECT_FALSE(state.found);
}

TEST(MonsterSteps, GroundRulesByMoveMethod) {
  const mapData map = drawn({".o#xM."});
  struct stepCase {
    int moveMethod;
    int targetX;
    bool allowed;
  };
  // A walker is stopped by pit, wall and closed cell. A flyer gets over the pit only, and passAll
  // is stopped by none of the three, but still not allowed onto another monster.
  const stepCase cases[] = {
      {moveMethodCode::walker, 1, false},
      {moveMethodCode::flyer, 1, true},
      {moveMethodCode::passAll, 1, true},
      {moveMethodCode::walker, 2, false},
      {moveMethodCode::flyer, 2, false},
      {moveMethodCode::passAll, 2, true},
      {moveMethodCode::walker, 3, false},
      {moveMethodCode::flyer, 3, false},
      {moveMethodCode::passAll, 3, true},
      {moveMethodCode::passAll, 4, false},  // occupied
      {9, 1, true},                         // any other method: as a flyer
  };
  // Each step starts one cell to the left of its target and goes right. The player is put at (-5,
  // -5), off the map, so that it can't be what blocks the step.
  for (const stepCase& c : cases)
    EXPECT_EQ(stepAllowed(map, c.moveMethod, c.targetX - 1, 0, dir::right, {-5, -5}), c.allowed)
        << "method " << c.moveMethod << " onto x " << c.targetX;
  EXPECT_FALSE(stepAllowed(map, moveMethodCode::passAll, 5, 0, dir::right, {-5, -5})) << "off the map";
  // The target (1, 0) is the pit that passAll entered in the table, so only the player standing
  // there can refuse it.
  EXPECT_FALSE(stepAllowed(map, moveMethodCode::passAll, 0, 0, dir::right, {1, 0})) << "onto the player";
  // Direction 7 leads nowhere, and the target stays the starting cell.
  EXPECT_EQ(stepTarget(2, 2, 7), (cell{2, 2}));
}

TEST(MonsterSteps, HeadingForThePlayer) {
  struct headCase {
    const char* what;
    int dx, dy, range;
    // In the even cases the first draw picks the axis. The last draw picks the third choice: 0
    // gives the opposite of the second, 1 the opposite of the first. With (-1, -3) and a draw of
    // 1, up and left are followed by down.
    std::deque<int> draws;
    std::vector<int> expected;
  };
  const headCase cases[] = {
      {"farther across than down", 4, 1, 0, {0}, {dir::right, dir::down, dir::up}},
      {"farther up than across", -1, -3, 0, {1}, {dir::up, dir::left, dir::down}},
      {"even, coin says across", 2, 2, 0, {0, 0}, {dir::right, dir::down, dir::up}},
      {"even, coin says down", 2, 2, 0, {1, 1}, {dir::down, dir::right, dir::up}},
      {"a shooter with the player far left moves vertically first", -9, 2, 3, {0}, {dir::down, dir::left, dir::right}},
      {"a shooter with the player far right and far down stays", 5, 5, 3, {}, {}},
      {"a shooter with the player far right and near", 5, 1, 3, {0}, {dir::right, dir::down, dir::up}},
  };
  for (const headCase& c : cases) EXPECT_EQ(headChoices(c.dx, c.dy, c.range, scripted(c.draws)), c.expected) << c.what;
}

TEST(MonsterSteps, FleeingTurnsAwayAndBack) {
  monsterLibrary archer;
  archer.maxhp = 100;
  archer.safeDistance = 2;
  // Keeps the facing from before the flight in runFromPlayer, with -1 for no flight, so the calls
  // below must stay in this order.
  flightState s;
  // The player comes within two cells from above: it flees downward, keeping its old facing.
  EXPECT_EQ(checkSafeRange(archer, 100, {3, 3}, dir::left, {3, 1}, s), dir::down);
  EXPECT_EQ(s.runFromPlayer, dir::left);
  EXPECT_EQ(checkSafeRange(archer, 100, {3, 4}, dir::down, {3, 2}, s), std::nullopt) << "as far as before";
  // The player is now one cell to the right instead of two above, so left here is the way away
  // from it.
  EXPECT_EQ(checkSafeRange(archer, 100, {3, 4}, dir::down, {4, 4}, s), dir::left) << "came closer";
  // At four cells the flight is over. This left is the facing remembered at the start, not a
  // direction of escape.
  EXPECT_EQ(checkSafeRange(archer, 100, {0, 4}, dir::left, {4, 4}, s), dir::left) << "out of range: back";
  EXPECT_EQ(s.runFromPlayer, -1);

  monsterLibrary mage = archer;
  // Adding fleeRule to the distance 3 makes flight depend on health as well: of 100 points, 31 is
  // still too many and 30 is enough.
  mage.safeDistance = fleeRule + 3;
  flightState m;
  EXPECT_EQ(checkSafeRange(mage, 31, {0, 0}, dir::down, {0, 3}, m), std::nullopt) << "not hurt enough";
  // The rule gets no map, so it answers up even from row 0; whether the step is possible is not
  // decided here.
  EXPECT_EQ(checkSafeRange(mage, 30, {0, 0}, dir::down, {0, 3}, m), dir::up);
  // The arguments are the player's offset from the monster: two cells to the left means fleeing
  // right.
  EXPECT_EQ(awayFrom(-2, 0), dir::right);
}

TEST(MonsterAttacks, MeleeReachAndRangeLines) {
  const cell at{2, 2};
  // The answer is the side the player is on, not the monster's facing, so a monster facing up can
  // strike down.
  EXPECT_EQ(meleeDirection(meleeReach::anySide, dir::up, at, {2, 3}), dir::down);
  EXPECT_EQ(meleeDirection(meleeReach::notBehind, dir::up, at, {2, 3}), std::nullopt);
  // With the monster facing left, the cell below is at its side, which notBehind allows and ahead
  // doesn't.
  EXPECT_EQ(meleeDirection(meleeReach::notBehind, dir::left, at, {2, 3}), dir::down);
  EXPECT_EQ(meleeDirection(meleeReach::ahead, dir::left, at, {2, 3}), std::nullopt);
  EXPECT_EQ(meleeDirection(meleeReach::ahead, dir::left, at, {1, 2}), dir::left);
  EXPECT_EQ(meleeDirection(meleeReach::anySide, dir::left, at, {1, 1}), std::nullopt) << "diagonal";
  EXPECT_EQ(meleeDirection(meleeReach::none, dir::left, at, {1, 2}), std::nullopt);

  const mapData map = drawn({
      "..#..",
      "..O..",
      "#....",
      ".....",
  });
  // The wall at (0, 2) is the player's own cell, so the line is checked up to and including its
  // end.
  EXPECT_EQ(rangeDirection(map, 2, {2, 2}, {0, 2}), std::nullopt) << "a wall breaks a row";
  EXPECT_EQ(rangeDirection(map, 2, {2, 2}, {4, 2}), dir::right);
  EXPECT_EQ(rangeDirection(map, 1, {2, 2}, {4, 2}), std::nullopt) << "out of reach";
  EXPECT_EQ(rangeDirection(map, 3, {2, 3}, {2, 1}), dir::up) << "a pit leaves a column open";
  // The range of 3 just covers the distance from row 3 to row 0, so the refusal comes from the
  // wall.
  EXPECT_EQ(rangeDirection(map, 3, {2, 3}, {2, 0}), std::nullopt) << "a wall does not";
  // A range of 0 means no ranged attack, even on a neighbouring cell.
  EXPECT_EQ(rangeDirection(map, 0, {2, 2}, {3, 2}), std::nullopt);
}

TEST(MonsterWizard, NeverAppearsOnThePlayersCell) {
  const mapData map = drawn({
      ".......",
      ".......",
  });
  // Along x, 3 cells, to the left of a player at the map's left edge: clamped onto the player.
  EXPECT_EQ(wizardPosition(map, {0, 0}, false, scripted({1, 3, 0})), std::nullopt);
  // The draws are axis, distance and side: 1 takes the x axis, 4 the cells and the last 1 the
  // right, giving x = 0 + 4.
  EXPECT_EQ(wizardPosition(map, {0, 0}, false, scripted({1, 4, 1})), (cell{4, 0}));
  // Along y, clamped into the two rows: one row below the player, not three.
  EXPECT_EQ(wizardPosition(map, {2, 0}, false, scripted({0, 5, 1})), (cell{2, 1}));
  // Every draw, on every cell of a narrow map: never the player's cell.
  for (int px = 0; px < 7; ++px)
    for (int axis = 0; axis < 2; ++axis)
      for (int k = 3; k < 7; ++k)
        for (int side = 0; side < 2; ++side) {
          // Distances run from 3 to 6. An empty result is the expected answer when clamping ends
          // on the player, as for px 6 going right.
          auto place = wizardPosition(map, {px, 1}, false, scripted({axis, k, side}));
          EXPECT_FALSE(place && *place == (cell{px, 1}));
        }
}

TEST(MonsterDrops, FirstFreeCellByTheTableAndTheGoldPenalty) {
  // The monster at (2, 2): its own cell is a pit, the cell above holds an event, the right
  // one is free.
  const mapData map = drawn({
      ".....",
      "..e..",
      "..o..",
      ".....",
      ".....",
  });
  EXPECT_EQ(checkDropXY(map, 2, 2, false), index(map, 3, 2));
  // The flag lets a cell with an event be used. Without it the search passes (2, 1) and takes (3,
  // 2), index 2 * 5 + 3 = 13; with it, (2, 1) comes first, index 7.
  EXPECT_EQ(checkDropXY(map, 2, 2, true), index(map, 2, 1));
  // Only (0, 1) and (2, 2) are free: they are not in the table.
  const mapData closed = drawn({
      "#####",
      "#####",
      "##o##",
      "##.##",
      "####.",
  });
  // The free cells named above are offsets from the monster, so on this map they are (2, 3) and
  // (4, 4). With no cell to offer, the result is -1.
  EXPECT_EQ(checkDropXY(closed, 2, 2, true), -1);
  // The pairs 50 and 51, and 80 and 81, fix two edges of the steps: the upper amount still belongs
  // to the cheaper one.
  struct goldCase {
    int dropped, penalty;
  };
  for (goldCase g : {goldCase{50, 0}, {51, 2}, {80, 2}, {81, 6}, {100, 6}, {120, 8}, {151, 10}, {201, 12}})
    EXPECT_EQ(goldPenalty(g.dropped), g.penalty) << g.dropped;
}

TEST(MonsterAttacks, DodgesAndDamage) {
  // The first argument is the roll and the second the speed. These cases fit a dodge when their
  // sum exceeds 100: 100 + 0 fails, 1 + 100 succeeds, 0 + 100 fails.
  EXPECT_FALSE(dodges(100, 0, 0.f)) << "speed 0 never dodges";
  EXPECT_TRUE(dodges(1, 100, 0.f));
  EXPECT_FALSE(dodges(0, 100, 0.f)) << "speed 100 misses 1 of 101";
  // The highest roll at speed 100 would dodge, but undodgeable overrides it.
  EXPECT_FALSE(dodges(100, 100, undodgeable));
  // Damage is the attack less the defence and stops at 0, so a weak blow can't heal.
  EXPECT_EQ(dealt(3, 5), 0);
  EXPECT_EQ(dealt(12, 5), 7);
}

}  // namespace
}  // namespace zmk
