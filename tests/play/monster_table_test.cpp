/*
 * Checks the content's monster table in two directions: the JSON text is parsed into rows, and the
 * rows survive being packed and read back. Bad input has to yield messages that name the row and
 * key. The remaining tests join the table to the catalogue through its row numbers and check game
 * balance, so an edit to the JSON or to the shop's prices can fail them without any code change.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "data/catalogue.h"
#include "play/objects/monsters/monsterTable.h"

namespace zmk {
namespace {

std::vector<monsterLibrary> contentTable() {
  auto text = engine::files::readText(ZMK_SOURCE_DIR "/content/tables/monster.json");
  EXPECT_TRUE(text);
  std::vector<std::string> problems;
  auto table = parseMonsterTable(text.value_or(""), problems);
  // The streamed front() is evaluated only when the expectation fails, so it is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  return table;
}

// The shop's monsters: kind row by price.
std::multimap<int, int> catalogueKinds() {
  std::multimap<int, int> kinds;
  mapparts catalogue(partsEdition{}, {});
  for (const parts& p : catalogue.partsList)
    if (p.color == -1) kinds.emplace(p.price, p.op);
  return kinds;
}

TEST(MonsterTable, ReadsBackFromItsStoredForm) {
  auto table = contentTable();
  ASSERT_EQ(table.size(), 38u);
  auto back = readMonsterTable(pack(table));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), table.size());
  EXPECT_EQ((*back)[37].objectID, 37);
  EXPECT_EQ((*back)[18].name, table[18].name);
  EXPECT_FLOAT_EQ((*back)[5].attackWaitBefore, table[5].attackWaitBefore);
  EXPECT_EQ((*back)[30].movetype, moveType::invisible);
}

TEST(MonsterTable, ProblemsNameTheRowAndKey) {
  std::vector<std::string> problems;
  parseMonsterTable(R"([{"id": 0, "objectID": 0, "maxhp": "ten", "wings": 2, "interval": 1, "moveSpeed": 1}])",
                    problems);
  ASSERT_GE(problems.size(), 3u);
  EXPECT_EQ(problems[0], "row 0 maxhp: wrong kind of value");
  EXPECT_EQ(problems[1], "row 0: unknown key wings");
  EXPECT_EQ(problems.back(), "1 rows, not 38");
  problems.clear();
  parseMonsterTable("{", problems);
  EXPECT_EQ(problems, std::vector<std::string>{"not a JSON list"});
}

// Strength as a fight sees it: hit points times the strike's range.
int strength(const monsterLibrary& k) { return k.maxhp * (k.minAttack + k.maxAttack); }

TEST(MonsterTable, TheShopsKindsGrowStrongerWithThePriceAndUseEveryWayOfMoving) {
  auto table = contentTable();
  auto kinds = catalogueKinds();
  ASSERT_EQ(kinds.size(), 20u);
  int lastPrice = -1, strongestBelow = 0, strongestHere = 0;
  std::set<int> moveTypes, moveMethods;
  bool flees = false;
  // The multimap walks the rows in rising price order, which the running maximum below depends on.
  for (auto [price, row] : kinds) {
    ASSERT_LT(row, 38);
    const monsterLibrary& k = table[static_cast<size_t>(row)];
    // Kinds of one price are compared only with cheaper ones. With strengths 10 and 20 at price 0,
    // the first kind of the next price must exceed 20. Starting lastPrice at -1 makes the first
    // row open a group too.
    if (price != lastPrice)
      strongestBelow = std::max(strongestBelow, strongestHere), strongestHere = 0, lastPrice = price;
    EXPECT_GT(strength(k), strongestBelow) << k.name << " at " << price;
    strongestHere = std::max(strongestHere, strength(k));
    moveTypes.insert(k.movetype);
    moveMethods.insert(k.moveMethod);
    flees = flees || k.safeDistance != 0;
  }
  EXPECT_EQ(moveTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(moveMethods, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(flees);
}

TEST(MonsterTable, ALevelOneHeroBeatsTheFreeKindsAtTheWorst) {
  // A level-1 hero: 100 hit points, attack 10, no defence; it strikes once for each strike it takes.
  constexpr int heroHp = 100, heroAttack = 10;
  auto table = contentTable();
  for (auto [price, row] : catalogueKinds()) {
    if (price != 0) continue;
    const monsterLibrary& k = table[static_cast<size_t>(row)];
    int dealt = heroAttack - (k.maxDefence - 1);
    ASSERT_GT(dealt, 0) << k.name;
    // Rounds up: 25 hit points at 10 a strike give (25 + 9) / 10 = 3 strikes.
    int strikesNeeded = (k.maxhp + dealt - 1) / dealt;
    int worstTaken = (k.maxAttack - 1) * strikesNeeded;
    EXPECT_LT(worstTaken, heroHp) << k.name;
  }
}

}  // namespace
}  // namespace zmk
