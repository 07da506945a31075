/*
 * Checks event tables, their actions and the dungeon flags without a map. A table draws one of its
 * alternatives by weight through a range function that the caller passes in, and keeps the choice
 * until initialize. Actions share their option arrays when cloned but get new ones when read from
 * stored bytes. The tests hand in their own range functions, which makes each draw predictable and
 * countable.
 */
#include <gtest/gtest.h>

#include "data/eventData.h"

namespace zmk {
namespace {

eventTable twoWay(int32_t first, int32_t second) {
  eventTable t = eventTable::make(4, eventAction::make(34, {1}, {""}));
  t.eventActions[0].random = first;
  eventAction b = eventAction::make(35, {2}, {""});
  b.random = second;
  t.eventActions.add(b);
  return t;
}

// The weights are added up in order, and the first sum that reaches the draw wins: with 3000 and
// 7000, a draw of 3000 picks the first and 3001 the second. Weights of 1000 and 1000 reach 2000 at
// most, so a draw of 5000 falls back to the first.
TEST(EventData, DrawsOnceByWeight) {
  struct row {
    int32_t first, second, draw, chosen;
  };
  row rows[] = {
      {3000, 7000, 0, 0}, {3000, 7000, 3000, 0}, {3000, 7000, 3001, 1}, {3000, 7000, 9999, 1}, {1000, 1000, 5000, 0}};
  for (const row& r : rows) {
    eventTable t = twoWay(r.first, r.second);
    int calls = 0;
    auto range = [&](int lo, int hi) {
      ++calls;
      EXPECT_EQ(lo, 0);
      EXPECT_EQ(hi, 10000);
      return r.draw;
    };
    eventAction* a = t.getEventNum(range);
    ASSERT_TRUE(a);
    EXPECT_EQ(t.selectedEventnum, r.chosen) << r.draw;
    // The chosen action receives the id of its table.
    EXPECT_EQ(a->pid, 4);
    EXPECT_EQ(t.selectedAction, a->action);
    EXPECT_EQ(t.getEventNum(range), a) << "kept for the play";
    EXPECT_EQ(calls, 1);
    t.initialize();
    EXPECT_EQ(t.selectedEventnum, -1);
  }
}

TEST(EventData, OneAlternativeDrawsNothing) {
  eventTable t = eventTable::make(-1, eventAction::make(49, {0}, {""}));
  // A single alternative is taken whatever its weight, even 1 in 10000.
  t.eventActions[0].random = 1;
  bool drew = false;
  eventAction* a = t.getEventNum([&](int, int) { return drew = true, 0; });
  ASSERT_TRUE(a);
  EXPECT_EQ(a->action, 49);
  EXPECT_FALSE(drew);
  EXPECT_FALSE(eventTable::make().getEventNum([](int, int) { return 0; })) << "a table read without alternatives";
}

TEST(EventData, CopiesShareTheirOptionsButNotTheirState) {
  eventAction a = eventAction::make(9, {0, 0, 0}, {"text"});
  eventAction copy = a.Clone();
  // Written through the copy but seen in the original, because both hold the same array.
  copy.option[1] = 7;
  copy.active = true;
  EXPECT_EQ(a.option[1], 7);
  EXPECT_FALSE(a.active);
  EXPECT_TRUE(copy.option.sharesWith(a.option));
  eventAction fresh = eventAction::make(9, {0, 0, 0}, {"text"});
  EXPECT_FALSE(fresh.option.sharesWith(a.option));
  EXPECT_EQ(fresh.random, 10000);

  // A stored play map gives each alternative arrays of its own.
  auto back = unpack<eventAction>(pack(a));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->option.sharesWith(a.option));
  EXPECT_EQ(back->option.values(), (std::vector<int32_t>{0, 7, 0}));
}

TEST(EventData, FlagConditions) {
  dungeonFlags flags;
  EXPECT_FALSE(flags.checkIF(0, 0)) << "flag 0 is no flag";
  EXPECT_TRUE(flags.checkIF(5, 0));
  flags.value[5] = -1;
  EXPECT_FALSE(flags.checkIF(5, 0));
  EXPECT_TRUE(flags.checkIF(5, -1));
  // Numbers past the end or below zero answer false and are not used as an index.
  EXPECT_FALSE(flags.checkIF(550, 0));
  EXPECT_FALSE(flags.checkIF(-3, 0));
  flags.value[499] = 2, flags.value[520] = 3;
  // The clearing stops somewhere between these two: 499 is reset, while 520 keeps its value into
  // the next build.
  flags.clearForBuild();
  EXPECT_EQ(flags.value[499], 0);
  EXPECT_EQ(flags.value[520], 3);
}

TEST(EventData, StoredActionsWriteThePlacedObjectAsNil) {
  auto bytes = pack(eventAction::make(1, {}, {}));
  std::string hex;
  for (uint8_t b : bytes) hex += fmt::format("{:02x}", b);
  EXPECT_NE(hex.find("a8"
                     "6576656e744f626a"
                     "c0"),
            std::string::npos)
      << "\"eventObj\": nil";
  // The value behind the key is an empty map, and that makes the whole action unreadable; the
  // field is not just passed over.
  EXPECT_FALSE(unpack<eventAction>(std::vector<uint8_t>{0x81, 0xa8, 'e', 'v', 'e', 'n', 't', 'O', 'b', 'j', 0x80}))
      << "only nil stands for a placed object";
}

}  // namespace
}  // namespace zmk
