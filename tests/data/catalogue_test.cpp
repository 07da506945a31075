/*
 * Pins the contents of the parts table and the rules for looking parts up in it. Each test builds
 * its own mapparts, optionally with edition flags and a function that turns a message number into
 * text, so no state is shared between tests. The row counts, order and sample values are fixed
 * numbers, so an intended change to the table has to be made here too.
 */
#include "data/catalogue.h"

#include <set>

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(Catalogue, HoldsEveryPartOnceInPaletteOrder) {
  mapparts catalogue;
  ASSERT_EQ(catalogue.partsList.size(), 120u);
  std::set<int32_t> ids, terrainValues;
  int terrain = 0;
  for (const parts& p : catalogue.partsList) {
    EXPECT_TRUE(ids.insert(p.id).second) << p.id;
    // Saved ids must be unique only among the mode 0 rows; other rows may reuse one, as 34 does in
    // the next test.
    if (p.mode == 0) {
      ++terrain;
      EXPECT_TRUE(terrainValues.insert(p.originalID).second) << "terrain saved ids are unique";
      EXPECT_EQ(p.pctab, p.tab);
    }
  }
  EXPECT_EQ(terrain, 41);
  EXPECT_EQ(catalogue.partsList.front().tab, 999);
  EXPECT_EQ(catalogue.partsList[7].id, 29) << "rows keep the table's order, not id order";
  EXPECT_EQ(catalogue.partsList.back().id, 1101);
}

TEST(Catalogue, LookUpsFindTheFirstMatch) {
  mapparts catalogue;
  const parts* p = catalogue.getIdByOriginalID(34);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, 11) << "terrain before the switch whose code is also 34";
  const parts* npc = catalogue.getPartsByID(1065);
  ASSERT_TRUE(npc);
  EXPECT_TRUE(npc->link && npc->linkhole && npc->initpos && npc->message);
  EXPECT_EQ(npc->dualput, 2);
  EXPECT_EQ(npc->raftput, 2);
  EXPECT_EQ(npc->color, 20);
  EXPECT_FLOAT_EQ(npc->height, 0.6f);
  EXPECT_EQ(catalogue.getPartsByID(1062)->op, 6);
  EXPECT_EQ(catalogue.getPartsByID(1062)->price, 30000);
  EXPECT_TRUE(catalogue.getPartsByID(36)->secret);
  // An id that isn't in the table gives a null pointer, so callers must test the result before
  // using it.
  EXPECT_FALSE(catalogue.getPartsByID(1078));
}

TEST(Catalogue, EditionsChangeTheirRows) {
  mapparts chinese({.chinese = true}, {});
  EXPECT_EQ(chinese.getPartsByID(1061)->color, 1);
  EXPECT_EQ(chinese.getPartsByID(1060)->color, 3);
  mapparts review({.review = true}, {});
  // One row fewer than the usual 120: part 1066 is left out.
  EXPECT_EQ(review.partsList.size(), 119u);
  EXPECT_FALSE(review.getPartsByID(1066));
  EXPECT_EQ(mapparts().getPartsByID(1060)->color, 4);
}

TEST(Catalogue, NamesComeFromTheTextTable) {
  mapparts catalogue({}, [](int n) { return "m" + std::to_string(n); });
  EXPECT_EQ(catalogue.getPartsByID(39)->getTitle(), "m6751");
  EXPECT_EQ(catalogue.getPartsByID(39)->getDescription(), "m368");
  EXPECT_EQ(catalogue.getPartsByID(1001)->getTitle(), "m403");
  EXPECT_EQ(catalogue.getPartsByID(0)->getTitle(), "");
}

TEST(Catalogue, TemplatePaths) {
  mapparts catalogue;
  // Here the argument becomes part of the path, 3 giving door3, while the paths for 1066, 1069 and
  // 1005 below carry no number.
  EXPECT_EQ(catalogue.getPartsByID(1004)->getEventResouce(3), "event/door3");
  EXPECT_EQ(catalogue.getPartsByID(1066)->getEventResouce(7), "event/switchKey");
  EXPECT_EQ(catalogue.getPartsByID(1069)->getEventResouce(2), "event/logicalCondencer");
  EXPECT_EQ(catalogue.getPartsByID(1030)->getEventResouce(0), "monsters/mon0");
  EXPECT_EQ(catalogue.getPartsByID(1005)->getEventResouce(4), "event/doorkey");
}

}  // namespace
}  // namespace zmk
