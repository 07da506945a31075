// Blocks meeting switches, pits, ice, monsters, panels and one another on a small field.
#include <gtest/gtest.h>

#include "app/common/sound_numbers.h"
#include "object_field.h"

namespace zmk {
namespace {

using fixtures::fieldFixture;
using fixtures::world;

class blocks : public ::testing::Test, public world {};

TEST_F(blocks, aBlockHoldsTheSwitchItStandsOnAndReleasesItAsItLeaves) {
  field->put(2, 2, action::stepSwitch);
  // The event's cell number is set before the block is placed, since placing it presses the switch
  // at once and records that number.
  field->events[field->at(2, 2)].xy = field->at(2, 2);
  box& b = place(2, 2);
  EXPECT_EQ(field->switchesPressed, std::vector<int>{field->at(2, 2)});
  EXPECT_TRUE(b.object().child("on")->activeSelf());
  field->player = {1, 2};
  ASSERT_TRUE(push(b, 90));
  // No frame has run yet: the push itself releases the switch, frees the old cell and blocks the
  // new one. The sliding that follows only moves the block, so nothing else can enter the target
  // meanwhile.
  EXPECT_FALSE(b.object().child("on")->activeSelf());
  EXPECT_EQ(field->switchesRechecked, std::vector<int>{field->at(2, 2)});
  EXPECT_TRUE(walkable(2, 2));
  EXPECT_FALSE(walkable(3, 2));
  run(0.2f);
  EXPECT_EQ(b.x, 3);
  EXPECT_FALSE(b.nowMove);
}

TEST_F(blocks, pushesThatAreRefused) {
  struct refusal {
    const char* why;
    std::function<void(world&)> arrange;
  };
  // Without its arrangement each of these pushes would be a plain step from (3, 3) to (4, 3). For
  // the edge case the field is reopened 4 cells wide, which makes column 3 the last.
  std::vector<refusal> cases{
      {"the player is not beside the block",
       [](world& t) {
         t.field->player = {0, 0};
       }},
      {"a wall", [](world& t) { t.field->m.walkable[t.field->at(4, 3)] = false; }},
      {"another block that has not sunk", [](world& t) { t.place(4, 3); }},
      {"the player on the target",
       [](world& t) {
         t.field->player = {4, 3};
       }},
      {"the map's edge", [](world& t) { t.field->open(4, 8); }},
      {"a monster, for a block that does not slide", [](world& t) { t.field->m.monsterXY[t.field->at(4, 3)] = 0; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.why);
    world t;
    box& b = t.place(3, 3);
    t.field->player = {2, 3};
    // Runs after the block and player are placed, so that a case can move the player or resize the
    // field.
    c.arrange(t);
    EXPECT_FALSE(t.push(b, 90));
    EXPECT_EQ(b.x, 3);
    EXPECT_FALSE(b.nowMove);
    // A refused push must not hurt the monster that caused the refusal.
    EXPECT_TRUE(t.field->monsterHits.empty());
  }
}

TEST_F(blocks, aBlockPushedIntoAPitSinksAndFillsItForTheNext) {
  field->m.pitfall[field->at(3, 2)] = true;
  box& first = place(2, 2);
  field->player = {1, 2};
  ASSERT_TRUE(push(first, 90));
  // Covers both the slide to the pit and the sinking after it.
  run(0.6f);
  EXPECT_TRUE(first.nowFall);
  EXPECT_FALSE(first.active);
  EXPECT_FALSE(field->m.pitfall[field->at(3, 2)]);
  EXPECT_TRUE(walkable(3, 2));
  EXPECT_LT(first.object().local().position.y, -0.1f);  // below the raft's low ray
  // The filled pit is floor: the next block crosses it.
  box& second = place(2, 2);
  ASSERT_TRUE(push(second, 90));
  run(0.2f);
  EXPECT_EQ(second.x, 3);
  EXPECT_FALSE(second.nowFall);
  // Pushing does not move the player on this field, so the test walks it up behind the block; from
  // farther away the push would be refused.
  field->player = {2, 2};
  ASSERT_TRUE(push(second, 90));
  run(0.2f);
  EXPECT_EQ(second.x, 4);
}

TEST_F(blocks, anIceBlockSlidesToTheWallAndAnIceFloorCarriesAPlainBlock) {
  field->m.walkable[field->at(6, 1)] = false;
  box& ice = place(1, 1, boxKind::ice);
  field->player = {0, 1};
  ASSERT_TRUE(push(ice, 90));
  run(1.f);
  EXPECT_EQ(ice.x, 5);
  EXPECT_FALSE(ice.autoMove);
  EXPECT_FALSE(walkable(5, 1));
  // A long slide must free every cell it crossed, not only the one it began on.
  for (int x = 1; x < 5; ++x) EXPECT_TRUE(walkable(x, 1)) << x;

  // The ice covers rows 3 to 5, so a block pushed down from row 2 comes to rest on row 6.
  for (int y = 3; y < 6; ++y) field->m.ice[field->at(2, y)] = true;
  box& plain = place(2, 2);
  field->player = {2, 1};
  ASSERT_TRUE(push(plain, 180));
  run(1.f);
  EXPECT_EQ(plain.y, 6);  // the first cell past the ice
}

TEST_F(blocks, aSlidingIceBlockShattersOnAMonsterAndAPlainOneStops) {
  field->m.monsterXY[field->at(5, 1)] = 3;
  box& ice = place(1, 1, boxKind::ice);
  field->player = {0, 1};
  ASSERT_TRUE(push(ice, 90));
  run(1.f);
  ASSERT_EQ(field->monsterHits.size(), 1u);
  EXPECT_EQ(field->monsterHits[0], std::make_pair(3, 50));
  // The block has been removed along with its list entry, so ice must not be touched from here on.
  EXPECT_TRUE(field->list.empty());
  EXPECT_TRUE(walkable(4, 1));
  EXPECT_EQ(field->sounds, std::vector<int>{se::crumble});
}

TEST_F(blocks, aPanelSentBlockThatAMonsterStopsCanBePushedAgain) {
  // A direction panel (rotation 3: along facing 90) sends the block on into a monster.
  field->put(2, 2, action::skipPanel);
  field->m.rotateEv[field->at(2, 2)] = 3;
  // Monster numbers begin at 0 and -1 means none, so this cell is occupied.
  field->m.monsterXY[field->at(3, 2)] = 0;
  box& b = place(2, 3);
  field->player = {2, 4};
  ASSERT_TRUE(push(b, 0));
  run(0.5f);
  EXPECT_EQ(b.x, 2);
  EXPECT_EQ(b.y, 2);
  // If the flag stayed set after the monster stopped the block, the block would count as still
  // sliding and the last push would fail.
  EXPECT_FALSE(b.autoMove);
  EXPECT_TRUE(field->monsterHits.empty());
  ASSERT_EQ(field->list.size(), 1u);
  field->m.monsterXY[field->at(3, 2)] = -1;
  field->player = {1, 2};
  EXPECT_TRUE(push(b, 90));
}

TEST_F(blocks, aStopPanelHoldsAPlainBlockForSixPushes) {
  field->put(3, 2, action::stopPanel);
  box& b = place(2, 2);
  field->player = {1, 2};
  ASSERT_TRUE(push(b, 90));
  run(0.3f);
  field->player = {2, 2};
  // Six pushes are swallowed and the seventh moves the block. The time between them separates one
  // push from the next.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(push(b, 90)) << i;
    run(0.15f);
  }
  EXPECT_TRUE(push(b, 90));
}

TEST_F(blocks, aBlockSinkingOntoSunkBombBlocksRemovesEveryOneWhoseFuseIsOut) {
  int pit = field->at(3, 2);
  field->m.pitfall[pit] = true;
  box& bombA = place(3, 2, boxKind::bomb);
  // Two bomb blocks share the cell and sit side by side in the list, so a removal loop that skips
  // the entry after an erased one would leave the second behind.
  box& bombB = place(3, 2, boxKind::bomb);
  bombA.deckGo();
  bombB.deckGo();
  run(0.5f);
  ASSERT_TRUE(field->m.pitfall[pit]);  // bomb blocks leave the pit open
  box& b = place(2, 2);
  field->player = {1, 2};
  ASSERT_TRUE(push(b, 90));
  run(0.6f);
  ASSERT_EQ(field->list.size(), 1u);
  EXPECT_EQ(field->list[0].get(), &b);
  EXPECT_TRUE(b.nowFall);
}

TEST_F(blocks, aChestOpensOnceAndDropsWhatAFullStockCannotTake) {
  field->stockFull = true;
  box& chest = place(4, 4, boxKind::chest, 2);
  field->player = {4, 5};
  // Opening the chest still counts as a failed push, because the chest does not move. With the
  // stock full its content lands in the drops, on the chest's own cell.
  EXPECT_FALSE(push(chest, 0));
  EXPECT_TRUE(chest.treasureOpen);
  EXPECT_EQ(field->drops, (std::vector<std::pair<int, int>>{{37, field->at(4, 4)}}));
  EXPECT_FALSE(push(chest, 0));
  EXPECT_EQ(field->drops.size(), 1u);
  chest.broke(-1);
  EXPECT_EQ(field->list.size(), 1u);  // a chest never breaks
}

TEST_F(blocks, aBlockStruckTwiceBreaksOnce) {
  box& b = place(1, 1, boxKind::plain, 1);
  b.broke(-1);
  // The second blow comes before any frame has run, so the block itself must remember that it is
  // broken. Otherwise it would drop its content and sound twice.
  b.broke(-1);
  EXPECT_EQ(field->drops.size(), 1u);
  EXPECT_EQ(field->sounds.size(), 1u);
  EXPECT_TRUE(walkable(1, 1));
}

}  // namespace
}  // namespace zmk
