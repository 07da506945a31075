// Blasts pushing blocks: away from the blast, in place, along a shell's flight and along the
// floor of a pit.
#include <gtest/gtest.h>

#include "object_field.h"

namespace zmk {
namespace {

using fixtures::world;

struct pushWorld : world {
  // A blast standing at a point of the field, as the pushes read it.
  engine::Object& blastAt(float cx, float cy, float height = 0.f) {
    engine::Object& o = scene.create("blast");
    o.local().position = {cx * cellSize, height, -cy * cellSize};
    return o;
  }
};

class blastPushes : public ::testing::Test, public pushWorld {};

TEST_F(blastPushes, aBlockGoesAwayFromTheBlastAndSlidesOn) {
  struct pushCase {
    const char* where;
    glm::vec2 blast;
    glm::ivec2 end;  // where a plain block at (3, 3) comes to rest on the open 8 × 8 field
  };
  for (pushCase c : {pushCase{"left of it", {2, 3}, {7, 3}}, pushCase{"right of it", {4, 3}, {0, 3}},
                     pushCase{"above it", {3, 2}, {3, 7}}, pushCase{"below it", {3, 4}, {3, 0}},
                     pushCase{"diagonally beside it", {2, 2}, {3, 3}}, pushCase{"two cells away", {1, 3}, {3, 3}}}) {
    SCOPED_TRACE(c.where);
    world t;
    box& b = t.place(3, 3);
    engine::Object& blast = t.scene.create("blast");
    blast.local().position = {c.blast.x * cellSize, 0.f, -c.blast.y * cellSize};
    b.push(blast);
    t.run(2.f);
    EXPECT_EQ(glm::ivec2(b.x, b.y), c.end);
    EXPECT_FALSE(b.nowBomPush);
    EXPECT_FALSE(b.nowMove);
    EXPECT_EQ(t.walkable(3, 3), c.end == glm::ivec2(3, 3) ? false : true);
    EXPECT_FALSE(t.walkable(c.end.x, c.end.y));
  }
}

TEST_F(blastPushes, aPushedBlockMeetingAMonster) {
  struct monsterCase {
    int kind;
    int damage;      // what the monster takes; -1 crushed
    bool shattered;  // the block is gone
    int endX;
  };
  for (monsterCase c : {monsterCase{boxKind::plain, 50, true, 3}, monsterCase{boxKind::iron, -1, false, 4}}) {
    SCOPED_TRACE(c.kind);
    world t;
    box& b = t.place(3, 3, c.kind);
    t.field->m.monsterXY[t.field->at(5, 3)] = 7;
    engine::Handle<box> h(&b);
    engine::Object& blast = t.scene.create("blast");
    blast.local().position = {2 * cellSize, 0, -3 * cellSize};
    b.push(blast);
    t.run(1.f);
    if (c.damage == -1) {
      // An iron block moves one cell only: the monster beyond is not reached.
      EXPECT_TRUE(t.field->monsterHits.empty());
      ASSERT_NE(h.get(), nullptr);
      EXPECT_EQ(b.x, c.endX);
      // Pushed again, it crushes the monster in its way.
      blast.local().position = {3 * cellSize, 0, -3 * cellSize};
      b.push(blast);
      t.run(0.5f);
      EXPECT_EQ(t.field->monsterHits, (std::vector<std::pair<int, int>>{{7, -1}}));
      EXPECT_EQ(b.x, 5);
    } else {
      EXPECT_EQ(t.field->monsterHits, (std::vector<std::pair<int, int>>{{7, c.damage}}));
      EXPECT_EQ(h.get(), nullptr);
      EXPECT_TRUE(t.walkable(4, 3));
    }
  }
}

TEST_F(blastPushes, aShellsBlastPushesOnlyAlongTheShell) {
  box& b = place(3, 3, boxKind::iron);
  engine::Object& blast = blastAt(2, 3);
  b.push(blast, 0);  // a shell flying up, exploding left of the block
  run(0.5f);
  EXPECT_EQ(b.x, 3);
  EXPECT_EQ(b.lastdir, 0);
  EXPECT_FALSE(b.nowBomPush);
  b.push(blast, 90);
  run(0.5f);
  EXPECT_EQ(b.x, 4);
  // A directed push reaches 1.7 only.
  engine::Object& far = blastAt(2.9f, 3);
  b.push(far, 90);
  run(0.5f);
  EXPECT_EQ(b.x, 4);
}

TEST_F(blastPushes, aBlastOnTheBlocksCellMakesItJumpInPlace) {
  for (bool sunk : {false, true}) {
    SCOPED_TRACE(sunk ? "sunk" : "standing");
    world t;
    if (sunk) t.field->m.pitfall[t.field->at(3, 3)] = true;
    box& b = t.place(3, 3);
    if (sunk) b.deckGo(), t.run(0.5f);
    engine::Object& blast = t.scene.create("blast");
    blast.local().position = {3 * cellSize + 0.3f, sunk ? -1.f : 0.f, -3 * cellSize};
    b.push(blast);
    t.run(0.3f);
    EXPECT_NEAR(b.object().local().position.y, sunk ? -0.2f : 1.2f, 0.06f);
    EXPECT_TRUE(b.nowBomPush);
    t.field->player = {2, 3};
    EXPECT_FALSE(t.push(b, 90));  // the player cannot push it meanwhile
    t.run(0.45f);
    EXPECT_NEAR(b.object().local().position.y, sunk ? -1.4f : 0.f, 0.01f);
    EXPECT_FALSE(b.nowBomPush);
    EXPECT_EQ(glm::ivec2(b.x, b.y), glm::ivec2(3, 3));
  }
}

TEST_F(blastPushes, chestsAndBombBlocksStay) {
  for (int kind : {boxKind::chest, boxKind::bomb}) {
    world t;
    box& b = t.place(3, 3, kind);
    engine::Object& blast = t.scene.create("blast");
    blast.local().position = {2 * cellSize, 0, -3 * cellSize};
    b.push(blast);
    t.run(0.5f);
    EXPECT_EQ(b.x, 3) << kind;
    EXPECT_FALSE(b.nowBomPush);
  }
}

// A pit channel along row 3 from x = 2 to x = 5, with a block sunk at (3, 3).
struct channelWorld : pushWorld {
  box* sunk = nullptr;
  channelWorld() {
    for (int x = 2; x <= 5; ++x) field->m.pitfall[field->at(x, 3)] = true;
    sunk = &place(3, 3);
    sunk->deckGo();
    run(0.5f);
  }
};

class pitChannel : public ::testing::Test, public channelWorld {};

TEST_F(pitChannel, aBlastDownInThePitMovesTheSunkBlockAlongAndCarriesThePlayer) {
  ASSERT_TRUE(sunk->nowFall);
  field->player = {3, 3};
  sunk->push(blastAt(2, 3, -1.f));
  run(0.3f);
  EXPECT_EQ(glm::ivec2(sunk->x, sunk->y), glm::ivec2(4, 3));
  EXPECT_NEAR(sunk->object().local().position.x, 4 * cellSize, 0.01f);
  EXPECT_NEAR(sunk->object().local().position.y, -1.4f, 0.01f);
  EXPECT_TRUE(field->m.pitfall[field->at(3, 3)]);  // the cell it left is open again
  EXPECT_FALSE(field->m.pitfall[field->at(4, 3)]);
  EXPECT_EQ(field->carried, std::vector<glm::ivec2>{glm::ivec2(4, 3)});
  EXPECT_FALSE(sunk->nowMove);
  EXPECT_FALSE(sunk->nowBomPush);
}

TEST_F(pitChannel, sunkBlocksThatStay) {
  struct stayCase {
    const char* why;
    std::function<void(channelWorld&)> arrange;
    glm::vec3 blast;
  };
  std::vector<stayCase> cases{
      {"a blast above ground", [](channelWorld&) {}, {2, 3, 0.f}},
      {"the channel ends", [](channelWorld& t) { t.field->m.pitfall[t.field->at(4, 3)] = false; }, {2, 3, -1.f}},
      {"a block standing in the next pit cell", [](channelWorld& t) { t.place(4, 3); }, {2, 3, -1.f}},
      {"a diagonal blast", [](channelWorld&) {}, {2, 2, -1.f}},
      {"a raised drawbridge", [](channelWorld& t) { t.field->put(4, 3, action::drawbridge); }, {2, 3, -1.f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.why);
    channelWorld t;
    c.arrange(t);
    t.sunk->push(t.blastAt(c.blast.x, c.blast.y, c.blast.z));
    t.run(0.3f);
    EXPECT_EQ(glm::ivec2(t.sunk->x, t.sunk->y), glm::ivec2(3, 3));
    EXPECT_FALSE(t.field->m.pitfall[t.field->at(3, 3)]);
    EXPECT_FALSE(t.sunk->nowBomPush);
  }
}

}  // namespace
}  // namespace zmk
