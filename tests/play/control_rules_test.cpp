/*
 * Pins the play's rule functions to worked numbers, from time limits and rewards to combat values
 * and directions. The tests call them directly with literal inputs and build no scene or field, so
 * no state passes from one test to another. Where a rule has a threshold, values on both sides of
 * it are used, so a shifted comparison fails.
 */
#include <gtest/gtest.h>

#include "data/dungeon.h"
#include "play/control/direction.h"
#include "play/control/rules.h"

namespace zmk {
namespace {

TEST(ControlRules, TimeLimitFollowsTheCellCountAtEveryBoundary) {
  // The pairs hold the last count of one bracket and the first of the next. Brackets open at
  // square maps: 225 is 15 x 15 and already gets 360 s, 224 still gets 300.
  const std::pair<int, int> cases[] = {{25, 300},   {224, 300},   {225, 360},   {323, 360},   {324, 420}, {399, 420},
                                       {400, 480},  {528, 480},   {529, 600},   {624, 600},   {625, 780}, {899, 780},
                                       {900, 1020}, {1224, 1020}, {1225, 1500}, {10000, 1500}};
  for (auto [cells, seconds] : cases) EXPECT_EQ(timeLimitFor(cells), seconds) << cells;
}

TEST(ControlRules, ClearTimeIsCutToHundredthsAndShownInFivePieces) {
  // The second argument is the time left. 123.456 s were used, and 12345.6 hundredths are cut to
  // 12345, not rounded up.
  int t = clearHundredths(300.f, 300.f - 123.456f);
  EXPECT_EQ(t, 12345);
  EXPECT_EQ(timeText(t, "m", "s"), "2m03s45");
  EXPECT_EQ(timeText(0, "m", "s"), "0m00s00");
  EXPECT_EQ(timeText(6000 * 12 + 5 * 100 + 7, "'", "\""), "12'05\"07");
}

TEST(ControlRules, ClearRewardAddsThePriceForYoungOrQuickDungeonsElseAShare) {
  dungeonCard card;
  card.price = 10;
  card.playCount = 20;
  card.clearCount = 5;
  card.avaragePlayTime = 300;
  // The share is 2 * price * failed plays / plays, here 2 * 10 * 15 / 20 = 15. It comes on top of
  // 5 plus the second argument.
  EXPECT_EQ(clearReward(card, 0), 5 + 15);
  EXPECT_EQ(clearReward(card, 5), 10 + 15);
  card.playCount = 10;  // young: the price whole
  EXPECT_EQ(clearReward(card, 0), 15);
  card.playCount = 20;
  card.avaragePlayTime = 250;  // quick: the price whole
  EXPECT_EQ(clearReward(card, 3), 18);
  // One past 250 is no longer quick, so the share applies again: 5 + 1 = 6.
  card.avaragePlayTime = 251;
  card.clearCount = 19;  // 2 * 10 * 1 / 20 = 1
  EXPECT_EQ(clearReward(card, 0), 6);
}

TEST(ControlRules, ScoreHasEightDigits) { EXPECT_EQ(scoreText(42), "SCORE 00000042"); }

TEST(ControlRules, ExperienceNeedGrowsWithTheSquareOfTheLevel) {
  // The three values fit 50 + 2.5 * level * level.
  EXPECT_FLOAT_EQ(expNeed(1), 52.5f);
  EXPECT_FLOAT_EQ(expNeed(2), 60.f);
  EXPECT_FLOAT_EQ(expNeed(3), 72.5f);
}

TEST(ControlRules, StatusCorrectionIgnoresBodyAndSwordInOwnPlays) {
  jobLibrary status;
  combatValues normal = statusCorrection(status, 7, 25, 4, 1, false);
  EXPECT_EQ(normal.equip_attack, 11);
  EXPECT_EQ(normal.attackPoint, 10 + 11 + 1);
  EXPECT_EQ(normal.criticalPoint, 25 / 10 + 1);
  combatValues own = statusCorrection(status, 7, 25, 4, 1, true);
  EXPECT_EQ(own.attackPoint, 13) << "10 + 1 + 2 whatever the body";
  EXPECT_EQ(own.criticalPoint, 3) << "the critical chance still follows the body";
  // Negative inputs are floored: equip_attack stops at 0 instead of -6, and the critical at 1
  // instead of -2.
  combatValues negative = statusCorrection(status, -5, -30, -1, 10, false);
  EXPECT_EQ(negative.equip_attack, 0);
  EXPECT_EQ(negative.attackPoint, 10 + 11);
  EXPECT_EQ(negative.criticalPoint, 1);
}

TEST(ControlRules, PlayKindsFollowTheTwoFlags) {
  EXPECT_EQ(playKindOf(false, false), playKind::normal);
  EXPECT_EQ(playKindOf(true, false), playKind::editorPreview);
  EXPECT_EQ(playKindOf(true, true), playKind::ownLocal);
  EXPECT_EQ(playKindOf(false, true), playKind::ownPublished);
}

TEST(ControlRules, DirectionsKnowStepAngleAndOpposite) {
  EXPECT_EQ(Direction::down.dy(), 1);
  EXPECT_EQ(Direction::left.dx(), -1);
  EXPECT_EQ(Direction::up.dy(), -1);
  EXPECT_EQ(Direction::right.dx(), 1);
  for (const Direction& d : Direction::all) {
    EXPECT_EQ(d.opposite().opposite(), d);
    EXPECT_EQ(d.opposite().dx(), -d.dx());
    EXPECT_EQ(Direction::fromAngle(d.angle())->code(), d.code());
    EXPECT_EQ(Direction::fromAngle(d.angle() + 360.f)->code(), d.code());
  }
  EXPECT_EQ(Direction::down.turnedRight(), Direction::left);
  // Taking off two full turns leaves 279, which must not pass for one of the four directions
  // either.
  EXPECT_FALSE(Direction::fromAngle(999.f).has_value()) << "999 is a hop in place";
  EXPECT_FALSE(Direction::fromAngle(45.f).has_value());
}

}  // namespace
}  // namespace zmk
