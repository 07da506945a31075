/*
 * Checks two ways a record gains rewards: rows claimed once enough clears are reached, and
 * presents numbered by their id. Both keep their progress in counter slots of savedata: claim sets
 * a bit for the row, while receive stores the greatest number it has handled. Gold goes out
 * through a callback, which goldLog records, and bodies and parts are added to the lists of the
 * record.
 */
#include <gtest/gtest.h>

#include "data/savedata.h"
#include "account/rewards.h"

namespace zmk {
namespace {

present gift(std::string id, int kind, int data) { return present::make(std::move(id), kind, data); }

presentData record(std::vector<present> list) {
  presentData d;
  d.presentlist = List<present>(std::move(list));
  return d;
}

uint64_t received(const savedata& s) { return s.counter[presents::slot]; }

struct goldLog {
  std::vector<int> amounts;
  // The callback holds a pointer to this log, so the log must outlive it and stay where it is.
  std::function<void(int)> add() {
    return [this](int g) { amounts.push_back(g); };
  }
};

TEST(clearRewardsTest, rowsAreClaimedOnceAndOnlyWhenReached) {
  struct step {
    int row, clears;
    bool granted;
    std::vector<int> gold;  // all gold handed out so far
  };
  // The steps run in order on one record, so each builds on the claims before it. Row 3 pays 300,
  // which takes the log from 100 to 100 and 400 only if amounts are running totals.
  const step steps[] = {
      {0, 4, false, {}},       // 5 clears needed
      {0, 5, true, {100}},     // reached
      {0, 500, false, {100}},  // claimed already
      {3, 30, true, {100, 400}},
      {41, 10000, false, {100, 400}},  // out of the table
      {-1, 10000, false, {100, 400}},
  };
  savedata s = savedata::fresh();
  goldLog log;
  for (const step& st : steps) {
    SCOPED_TRACE(st.row);
    EXPECT_EQ(clearRewards::claim(s, st.row, st.clears, log.add()), st.granted);
    EXPECT_EQ(log.amounts, st.gold);
  }
  EXPECT_TRUE(clearRewards::claimed(s, 0));
  EXPECT_TRUE(clearRewards::claimed(s, 3));
  EXPECT_FALSE(clearRewards::claimed(s, 1));
}

TEST(clearRewardsTest, marksUseTheBitsOfTheRecord) {
  // Row 0 is bit 63 of slot 10, rows 1 to 40 bits 0 to 39; stored records rely on it.
  savedata s = savedata::fresh();
  ASSERT_TRUE(clearRewards::claim(s, 0, 5, {}));
  EXPECT_EQ(s.counter[clearRewards::slot], uint64_t{1} << 63);
  ASSERT_TRUE(clearRewards::claim(s, 1, 10, {}));
  ASSERT_TRUE(clearRewards::claim(s, 40, 10000, {}));
  // Row r above 0 uses bit r - 1, so row 40 sets bit 39. The shifts need a 64-bit one, because an
  // int is too narrow for them.
  EXPECT_EQ(s.counter[clearRewards::slot], (uint64_t{1} << 63) | 1u | (uint64_t{1} << 39));
}

TEST(clearRewardsTest, bodyRowsGiveTheBodyNotGold) {
  savedata s = savedata::fresh();
  goldLog log;
  struct row {
    int r, body;
  };
  for (row w : {row{12, 33}, row{18, 34}, row{28, 35}}) {
    EXPECT_FALSE(s.checkBody(w.body));
    ASSERT_TRUE(clearRewards::claim(s, w.r, 1000, log.add()));
    EXPECT_TRUE(s.checkBody(w.body));
  }
  EXPECT_TRUE(log.amounts.empty());
  // A record that lost body 33 after its claim gets it back.
  s.myBody = List<int32_t>();
  clearRewards::restoreBodies(s);
  EXPECT_TRUE(s.checkBody(33));
  // Row 18 was claimed in the loop as well, yet its body 34 stays away: a claimed row alone is not
  // enough for restoreBodies to give a body back.
  EXPECT_FALSE(s.checkBody(34));
}

TEST(clearRewardsTest, nextAndHighestDueSkipClaimedRows) {
  savedata s = savedata::fresh();
  EXPECT_FALSE(clearRewards::next(s, 4));
  // With 4 clears nothing is due, and highestDue still answers 0, the same as for row 0. Only next
  // tells the two apart, by returning no value.
  EXPECT_EQ(clearRewards::highestDue(s, 4), 0);
  EXPECT_EQ(clearRewards::next(s, 30), 0);
  EXPECT_EQ(clearRewards::highestDue(s, 30), 3);
  ASSERT_TRUE(clearRewards::claim(s, 0, 30, {}));
  ASSERT_TRUE(clearRewards::claim(s, 2, 30, {}));
  // Rows 0 to 3 are reached at 30 clears. With 0 and 2 claimed, next gives the lowest one left,
  // which is 1.
  EXPECT_EQ(clearRewards::next(s, 30), 1);
  for (int r : {1, 3}) ASSERT_TRUE(clearRewards::claim(s, r, 30, {}));
  EXPECT_FALSE(clearRewards::next(s, 30));
}

TEST(presentsTest, numbersAreWholeDecimalsComparedAsNumbers) {
  struct c {
    const char* id;
    std::optional<uint64_t> n;
  };
  for (c k : {c{"9", 9}, c{"10", 10}, c{"0", 0}, c{"", std::nullopt}, c{"12a", std::nullopt}, c{"-3", std::nullopt},
              c{" 4", std::nullopt}, c{"x", std::nullopt}}) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(presents::number(gift(k.id, 0, 1)), k.n);
  }
  // As text "9" would sort after "10"; as numbers 10 is the greatest. The id that is no number is
  // left out.
  EXPECT_EQ(presents::greatest(record({gift("9", 0, 1), gift("10", 0, 1), gift("bad", 0, 1)})), 10u);
  EXPECT_EQ(presents::greatest(record({})), 0u);
}

TEST(presentsTest, onlyPresentsNewerThanTheReceivedNumberAreGranted) {
  savedata s = savedata::fresh();
  // The slot says that presents up to 7 were received, so 5 is old while 8 and 9 are new.
  s.counter.set(presents::slot, 7);
  presentData r = record({gift("5", presents::gold, 50), gift("8", presents::gold, 80), gift("9", presents::gold, 90)});
  auto fresh = presents::fresh(r, s);
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_EQ(fresh[0].id, "8");
  goldLog log;
  presents::receive(r, s, log.add(), {});
  EXPECT_EQ(log.amounts, (std::vector<int>{80, 90}));
  EXPECT_EQ(received(s), 9u);
  // Granted once: the same record again changes nothing.
  presents::receive(r, s, log.add(), {});
  EXPECT_EQ(log.amounts.size(), 2u);
}

TEST(presentsTest, recordsOfOneReplyFollowEachOther) {
  savedata s = savedata::fresh();
  goldLog log;
  presents::receive(record({gift("10", presents::gold, 1), gift("11", presents::gold, 2)}), s, log.add(), {});
  presentData second = record({gift("11", presents::gold, 2), gift("12", presents::gold, 3)});
  // The first receive left 11 in the slot, so the repeated 11 is dropped and only 12 is new. The
  // records must be received one after the other for this to work.
  ASSERT_EQ(presents::fresh(second, s).size(), 1u);
  presents::receive(second, s, log.add(), {});
  EXPECT_EQ(log.amounts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(received(s), 12u);
}

TEST(presentsTest, bodiesAndPartsAreAddedWithoutDuplicatesAndUnknownsPassedOver) {
  savedata s = savedata::fresh();
  s.getBody(4);
  size_t bodies = s.myBody.size(), parts = s.myParts.size();
  presentData r = record({gift("1", presents::body, 4), gift("2", presents::body, 5), gift("3", presents::part, 1001),
                          gift("4", presents::part, 99999), gift("5", 7, 1), gift("six", presents::gold, 1000)});
  goldLog log;
  // The callback decides which part ids are accepted; it turns down 99999 only.
  presents::receive(r, s, log.add(), [](int id) { return id != 99999; });
  EXPECT_EQ(s.myBody.size(), bodies + 1);
  EXPECT_TRUE(s.checkBody(5));
  EXPECT_EQ(s.myParts.size(), parts + 1);
  EXPECT_TRUE(s.checkParts(1001));
  EXPECT_FALSE(s.checkParts(99999));
  EXPECT_TRUE(log.amounts.empty());  // the gold present's id is no number
  // The number moves on to 5 although present 4 was turned down and 5 has an unknown kind, so
  // neither is tried again.
  EXPECT_EQ(received(s), 5u);
}

}  // namespace
}  // namespace zmk
