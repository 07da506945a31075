/*
 * Checks two small lookups without a scene: which action a held item drops as, and how the four
 * directions step.
 */
#include <gtest/gtest.h>

#include "play/objects/codes.h"

namespace zmk {

TEST(MonsterCodes, HeldItemsDropTheirPickUpsAndNothingElse) {
  EXPECT_EQ(heldItem::dropAction(heldItem::arrows), 38);
  EXPECT_EQ(heldItem::dropAction(heldItem::key), 40);
  EXPECT_EQ(heldItem::dropAction(heldItem::heart1), 147);
  EXPECT_FALSE(heldItem::dropAction(heldItem::none));
  EXPECT_FALSE(heldItem::dropAction(8));
}

TEST(MonsterCodes, DirectionsStepAndTurnBack) {
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(dir::dx(d) + dir::dx(dir::opposite(d)), 0);
    EXPECT_EQ(dir::dy(d) + dir::dy(dir::opposite(d)), 0);
    // One axis moves by one cell and the other rests, so no direction is diagonal.
    EXPECT_EQ(std::abs(dir::dx(d)) + std::abs(dir::dy(d)), 1);
  }
  EXPECT_EQ(dir::dy(dir::down), 1);
  EXPECT_EQ(dir::dx(dir::left), -1);
}

}  // namespace zmk
