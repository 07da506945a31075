// Other players' grave stones on the built field: where they stand and what gold they carry.
#include "field_fixture.h"

#include <set>

namespace zmk {
namespace {

using testing::builtField;

// Walls over the top left corner, events on two cells, a pit along the bottom.
constexpr std::string_view yard = R"(name Yard
map
  # # # . . . .
  # # # . . . .
  # # . l . . .
  . . . s . . .
  . . . . . . g
  _ _ _ _ _ _ _
events
  s start
  g goal
  l lever
)";

// Each message is numbered by the list's length before it is added, "here 0", "here 1" and so on,
// so a failed check tells which grave it was.
std::vector<dyingMessageData> graves(std::initializer_list<std::array<int, 2>> cells) {
  std::vector<dyingMessageData> list;
  for (auto [x, y] : cells) list.push_back(dyingMessageData::make("here " + std::to_string(list.size()), x, y));
  return list;
}

TEST(FieldGraves, StonesFindFreeCellsOfTheirOwnNearWhereTheyFell) {
  builtField f(yard);
  dungeonController& d = *f.field;
  d.showGraves = true;
  // Two graves share a cell that is free, one lies inside the walls of the corner, and one lies on
  // open floor away from the others.
  d.dyingMessages = graves({{3, 2}, {3, 2}, {0, 0}, {5, 4}});
  d.placeGraves();
  const auto& placed = *d.dyingMessages;
  std::set<std::pair<int, int>> cells;
  int shown = 0;
  for (const dyingMessageData& g : placed) {
    // A grave without a place has both coordinates at -1. It must be skipped before its cell is
    // worked out, because a negative cell would index outside the map.
    if (g.x < 0) {
      EXPECT_EQ(g.y, -1) << g.message;
      continue;
    }
    ++shown;
    auto c = static_cast<size_t>(d.cellOf(g.x, g.y));
    EXPECT_EQ(d.map.events[c], 0) << g.message << " stands on an event";
    EXPECT_TRUE(d.map.walkable[c] && !d.map.pitfall[c]) << g.message << " stands on a wall or a pit";
    EXPECT_TRUE(cells.insert({g.x, g.y}).second) << g.message << " shares its cell";
    EXPECT_LE(std::abs(g.x - 3) + std::abs(g.y - 2), 9);
    EXPECT_GE(g.gold, 0);
    EXPECT_LE(g.gold, 29);
  }
  EXPECT_EQ(shown, 3) << "the grave walled in at the corner has nowhere to stand";
  // The gold list keeps one entry for each grave, including the one that was not placed, so the
  // two lists share their indices.
  ASSERT_EQ(d.graveGold.size(), placed.size());
}

TEST(FieldGraves, NoStonesWhenTheFieldDoesNotShowThem) {
  builtField f(yard);
  f.field->dyingMessages = graves({{3, 2}});
  f.field->placeGraves();
  EXPECT_EQ((*f.field->dyingMessages)[0].x, 3) << "left where the server put it";
  EXPECT_TRUE(f.field->graveGold.empty());
}

TEST(FieldGraves, AFewGravesCarryGold) {
  int withGold = 0, most = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    builtField f(yard);
    // Seeded after the build, so whatever the build draws does not shift the numbers placeGraves
    // gets.
    f.scene.random().seed(seed);
    f.field->showGraves = true;
    f.field->dyingMessages = graves({{2, 3}, {4, 3}, {5, 2}, {6, 2}, {2, 4}, {4, 4}, {5, 3}, {6, 3}, {3, 4}, {5, 4}});
    f.field->placeGraves();
    int here = 0;
    for (const dyingMessageData& g : *f.field->dyingMessages) here += g.gold > 0 ? 1 : 0;
    withGold += here;
    most = std::max(most, here);
  }
  // The sum over all forty seeds is checked, so a single seed without gold is no failure, while
  // the limit of five holds for each seed.
  EXPECT_GT(withGold, 0);
  EXPECT_LE(most, 5) << "at most five graves of a play carry gold";
}

}  // namespace
}  // namespace zmk
