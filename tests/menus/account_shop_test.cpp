/*
 * Calls the shop and equipment rules directly, without a scene, and compares their answers with
 * hand-worked tables. SCOPED_TRACE names the row's key, so a failure inside a loop tells which
 * case broke. Tests that change gold or gear start from their own fresh save, so their order does
 * not matter. Within an equipment test the steps share one save, and a step relies on what the one
 * before it left.
 */
#include <gtest/gtest.h>

#include "data/catalogue.h"
#include "data/savedata.h"
#include "account/equipRules.h"
#include "account/shopRules.h"

namespace zmk {
namespace {

parts part(int id, int price, bool secret = false) {
  parts p;
  p.id = id;
  p.price = price;
  p.secret = secret;
  return p;
}

// Ids 999 and 1000 pin the border between the two tabs. A price of 0 or the secret flag keeps a
// part out of both.
TEST(shopTest, tabsSellPricedPartsOnTheirSideOfId1000) {
  struct row {
    parts p;
    bool terrain, events;
  };
  const row rows[] = {
      {part(4, 500), true, false},       {part(999, 1), true, false},
      {part(1000, 1), false, true},      {part(1045, 5000), false, true},
      {part(5, 0), false, false},        {part(1001, 0), false, false},
      {part(36, 1, true), false, false}, {part(1077, 900, true), false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.p.id);
    EXPECT_EQ(shop::listed(r.p, shop::terrain), r.terrain);
    EXPECT_EQ(shop::listed(r.p, shop::events), r.events);
    EXPECT_FALSE(shop::listed(r.p, shop::bodies));
  }
}

TEST(shopTest, buyingNeedsTheWholePriceAndTakesIt) {
  struct row {
    int gold, price;
    bool bought;
    int left;
  };
  const row rows[] = {{1000, 500, true, 500}, {500, 500, true, 0}, {499, 500, false, 499}, {0, 1, false, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.gold);
    savedata s = savedata::fresh();
    s.gold = r.gold;
    bool owned = false;
    // The price and the hand-over are separate callbacks, so owned staying false shows that a
    // refused purchase gives nothing away.
    bool bought = shop::buy(
        s, r.price, [&s](int price) { s.reduceGold(price); }, [&owned] { owned = true; });
    EXPECT_EQ(bought, r.bought);
    EXPECT_EQ(owned, r.bought);
    EXPECT_EQ(s.gold, r.left);
  }
}

TEST(shopTest, padLinksFollowTheGridAndFallToTheLastCard) {
  // Ten cards in rows of four: 0-3, 4-7, 8-9.
  struct row {
    int card;
    shop::links l;
  };
  // Links read up, down, left, right, with -1 for no neighbour. Card 5 goes up to 5 - 4 = 1 and
  // down to 5 + 4 = 9.
  const row rows[] = {
      {0, {-1, 4, -1, 1}}, {3, {-1, 7, 2, -1}}, {5, {1, 9, 4, 6}}, {6, {2, 9, 5, 7}},  // nothing below 6: the last card
      {7, {3, 9, 6, -1}},  {9, {5, -1, 8, -1}},  // the last card leads nowhere right
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.card);
    shop::links l = shop::padLinks(r.card, 10, 4);
    EXPECT_EQ(l.up, r.l.up);
    EXPECT_EQ(l.down, r.l.down);
    EXPECT_EQ(l.left, r.l.left);
    EXPECT_EQ(l.right, r.l.right);
  }
  EXPECT_EQ(shop::columns(960.f), 4);
  EXPECT_EQ(shop::columns(1706.f), 7);
  EXPECT_EQ(shop::columns(100.f), 1);
}

TEST(shopTest, scrollBringsTheWholeRowIntoView) {
  // Part cards 430 high, rows 456 apart, a view 1000 high.
  const float h = shop::partCellHeight, p = shop::partRowPitch;
  // Positions fall below zero going down: the centre of row 0 is -215, that of row 2 is -215 - 912
  // = -1127.
  auto centreOfRow = [&](int row) { return -h / 2.f - row * p; };
  EXPECT_EQ(shop::scrollFor(centreOfRow(0), 0.f, 1000.f, p, h), 0.f);             // in view
  // 3 * 456 - 1000 = 368 puts the view's end at 1368, past the card's own end at 1342, so the gap
  // under the row shows too.
  EXPECT_EQ(shop::scrollFor(centreOfRow(2), 0.f, 1000.f, p, h), 3 * p - 1000.f);  // bottom meets bottom
  EXPECT_EQ(shop::scrollFor(centreOfRow(1), 3 * p, 1000.f, p, h), p);             // top meets top
}

TEST(equipmentTest, aTapEquipsAnOwnedPieceAndASecondTapTakesItOff) {
  savedata s = savedata::fresh();
  ASSERT_EQ(s.sword, equipment::none);
  ASSERT_EQ(s.shield, equipment::none);
  s.swordList[3] = s.swordList[7] = true;
  s.shieldList[5] = true;
  struct step {
    int id;
    bool changed;
    int sword, shield;
  };
  // Shield ids start at 12, so 17 is shield 17 - 12 = 5, and 24 lies past the last shield.
  const step steps[] = {
      {3, true, 3, -1},    {7, true, 7, -1},    {7, true, -1, -1},  // off again
      {4, false, -1, -1},                                           // not owned
      {17, true, -1, 5},   {17, true, -1, -1},                      // shield 5 is id 17
      {12, false, -1, -1}, {24, false, -1, -1}, {-1, false, -1, -1},
  };
  for (const step& st : steps) {
    SCOPED_TRACE(st.id);
    EXPECT_EQ(equipment::choose(s, st.id), st.changed);
    EXPECT_EQ(s.sword, st.sword);
    EXPECT_EQ(s.shield, st.shield);
  }
}

TEST(equipmentTest, theFirstBodyIsAlwaysWornOthersOnlyWhenOwned) {
  savedata s = savedata::fresh();
  s.myBody.clear();
  const std::vector<int> listed = {0, 1, 5, 33};
  // wear takes a place in the list, not a body id: place 2 is body 5.
  EXPECT_FALSE(equipment::wear(s, listed, 2));
  EXPECT_EQ(s.nowBody, 0);
  s.getBody(5);
  EXPECT_TRUE(equipment::wear(s, listed, 2));
  EXPECT_EQ(s.nowBody, 5);
  EXPECT_TRUE(equipment::wear(s, listed, 0));  // body 0 without owning it
  EXPECT_EQ(s.nowBody, 0);
  EXPECT_FALSE(equipment::wear(s, listed, 4));
  EXPECT_FALSE(equipment::wear(s, listed, -1));
  EXPECT_EQ(equipment::cardOf(listed, 33), 3);
  EXPECT_EQ(equipment::cardOf(listed, 36), 0);  // not listed: the first card
}

}  // namespace
}  // namespace zmk
