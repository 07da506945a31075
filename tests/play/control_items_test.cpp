/*
 * Tests the item counts and the clock of a play as plain values, without a scene or a controller.
 * playItems::take changes a count and answers with a pickUp that tells the caller what else
 * follows, such as healing. playClock::step moves the countdown, the poll timer and the combo
 * window together, so each result depends on the steps and kills before it.
 */
#include <gtest/gtest.h>

#include "play/control/clock.h"
#include "play/control/items.h"

namespace zmk {
namespace {

TEST(ControlItems, ConsumablesPassTheCapOnceThenRefuseWithFull) {
  playItems items;
  // 250 is still under the cap, so all 10 are added; at 260 the next pickup is refused.
  items.MyItemArrow = 250;
  pickUp first = items.take(itemkind::arrow, 10);
  EXPECT_TRUE(first.taken);
  EXPECT_EQ(items.MyItemArrow, 260);
  pickUp second = items.take(itemkind::arrow, 1);
  EXPECT_FALSE(second.taken);
  EXPECT_TRUE(second.full);
  EXPECT_EQ(items.MyItemArrow, 260);
}

TEST(ControlItems, EachKindChangesItsOwnCount) {
  struct row {
    int kind;
    int playItems::*count;
  };
  const row rows[] = {{itemkind::arrow, &playItems::MyItemArrow},
                      {itemkind::bomb, &playItems::MyItemBom},
                      {itemkind::wand, &playItems::MyItemWand},
                      {itemkind::itemBox, &playItems::MyItemBox},
                      {itemkind::key, &playItems::key}};
  for (const row& r : rows) {
    playItems items;
    EXPECT_TRUE(items.take(r.kind, 3).taken);
    EXPECT_EQ(items.*r.count, 3) << r.kind;
    // 3 - 10 would give -7, which is held at 0.
    items.take(r.kind, -10);
    EXPECT_EQ(items.*r.count, 0) << "never below 0: " << r.kind;
  }
}

TEST(ControlItems, HeartsHealWithoutAPanelAndOtherKindsAreTakenUnchanged) {
  playItems items;
  pickUp heart = items.take(itemkind::heart, 1);
  EXPECT_EQ(heart.heal, 10);
  EXPECT_FALSE(heart.panel);
  EXPECT_EQ(items.take(itemkind::bigHeart, 1).heal, 50);
  EXPECT_TRUE(items.take(itemkind::stepPower, 7).stepPower);
  for (int kind : {7, 12, 0, 99}) {
    pickUp p = items.take(kind, 5);
    EXPECT_TRUE(p.taken);
    EXPECT_TRUE(p.panel);
    EXPECT_EQ(p.heal, 0);
  }
  EXPECT_EQ(items.MyItemArrow + items.MyItemBom + items.MyItemBox + items.MyItemWand + items.key, 0);
}

TEST(ControlClock, TimeReachingZeroKillsOnlyOnTheFrameThatPassesIt) {
  playClock clock;
  clock.begin(1.f);
  // 1, 0.5 and 0 are exact in a float, so the second step lands on 0 itself and not near it.
  EXPECT_FALSE(clock.step(0.5f, true).timeUp);
  EXPECT_FALSE(clock.step(0.5f, true).timeUp) << "exactly 0 does not kill";
  EXPECT_EQ(clock.dungeonTime, 0.f);
  EXPECT_TRUE(clock.step(0.01f, true).timeUp);
  EXPECT_EQ(clock.dungeonTime, 0.f);
}

TEST(ControlClock, NothingRunsWhenThePlayerIsDeadOrTheGoalReached) {
  playClock clock;
  clock.begin(10.f);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(clock.step(1.f, false).poll);
  EXPECT_EQ(clock.dungeonTime, 10.f);
}

TEST(ControlClock, PollsWhenMoreThanHalfASecondPassedAndDropsTheExcess) {
  playClock clock;
  clock.begin(300.f);
  EXPECT_FALSE(clock.step(0.5f, true).poll) << "exactly 0.5 s is not more";
  EXPECT_TRUE(clock.step(0.001f, true).poll);
  EXPECT_TRUE(clock.step(0.7f, true).poll);
  // The timer goes back to 0 and not to 0.2, so the 0.4 s that follow do not add up to 0.6 and
  // poll.
  EXPECT_EQ(clock.activeEventTime, 0.f) << "the excess is dropped";
  EXPECT_FALSE(clock.step(0.4f, true).poll);
}

TEST(ControlClock, ComboShowsFromTheSecondKillAndEndsAfterOneAndAHalfSeconds) {
  playClock clock;
  clock.begin(300.f);
  EXPECT_FALSE(clock.kill());
  clock.step(1.4f, true);
  EXPECT_TRUE(clock.kill()) << "a kill resets the window";
  // This is 2.8 s after the first kill but only 1.4 s after the second, so the combo holds; 0.2 s
  // more makes 1.6 s and ends it.
  clock.step(1.4f, true);
  EXPECT_EQ(clock.comboCount, 2);
  clock.step(0.2f, true);
  EXPECT_EQ(clock.comboCount, 0);
  EXPECT_FALSE(clock.kill());
}

}  // namespace
}  // namespace zmk
