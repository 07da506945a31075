// Walls and barrels breaking, things burning, and what their cells become.
#include <gtest/gtest.h>

#include "play/objects/breakables/breakables.h"
#include "object_field.h"

namespace zmk {
namespace {

// Counts ignitions. It is a component so that it can sit on an object, and a hiddenBomb so that a
// wall handed that object can reach ignition().
struct bomb : engine::Component, hiddenBomb {
  int lit = 0;
  void ignition(bool) override { ++lit; }
};

// Cell (2, 2) is index 2 + 2 * 8 = 18. It starts blocked as if a wall stood there, so a walkable
// cell afterwards is the wall's doing.
struct cellWorld : fixtures::world {
  int cell = 0;
  cellWorld() {
    cell = field->at(2, 2);
    field->m.walkable[cell] = false;
  }
  brokable& wall(int durability = 0, int item = 0) {
    engine::Object& o = scene.create("wall");
    brokable& b = o.add<brokable>();
    b.initialize(cell, item, 1);
    // Set after initialize(), so the test's durability is the one that stands.
    b.durability = durability;
    b.GC = field;
    return b;
  }
  void under(int action, std::vector<int> options = {}) {
    field->tables[cell] = eventTable::make(0, eventAction::make(action, options, {}));
    // The 4 is the table row that checkEvent() receives when the freed event appears; the monster
    // case looks for it in placed.
    field->m.events[cell] = 4;
  }
};

TEST(breakables, aWallTakesItsDurabilityInHitsAndBreaksOnce) {
  cellWorld w;
  brokable& b = w.wall(2);
  engine::Object& burnt = w.scene.create("burnt", &b.object());
  burnt.setActive(false);
  b.broke();
  // The first hit already shows the burnt child, though the wall still stands.
  EXPECT_TRUE(burnt.activeSelf());
  b.broke();
  EXPECT_FALSE(b.broken);
  b.broke();
  // Durability 2 takes two hits and the third breaks it. This fourth must add no score and no
  // second sound.
  b.broke();
  EXPECT_TRUE(b.broken);
  EXPECT_EQ(w.field->scored, 10);
  EXPECT_EQ(w.field->sounds, std::vector<int>{14});
  EXPECT_TRUE(w.field->m.walkable[w.cell]);
}

TEST(breakables, whatTheFreedCellBecomes) {
  struct cellCase {
    const char* under;
    int action;
    std::vector<int> options;
    bool walkable;
  };
  // Pairs with one action differ in a single option: the sign's sixth, 1 or 2, and the goal's
  // first, 1 or 3.
  std::vector<cellCase> cases{
      {"nothing", 0, {}, true},
      {"a monster", 2, {}, true},
      {"a sign that stays", 3, {0, 0, 0, 0, 0, 1}, false},
      {"a sign that goes", 3, {0, 0, 0, 0, 0, 2}, true},
      {"a cannon", 26, {}, false},
      {"a logic part", 143, {}, false},
      {"the goal, open", 49, {1}, true},
      {"the goal, closed", 49, {3}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.under);
    cellWorld w;
    if (c.action) w.under(c.action, c.options);
    w.wall().broke();
    EXPECT_EQ(w.field->m.walkable[w.cell], c.walkable);
    if (c.action == 2) {
      EXPECT_EQ(w.field->placed, (std::vector<std::pair<int, int>>{{4, w.cell}}));  // it rises
    }
  }
}

TEST(breakables, aBarrelLeavesItsItemOrTakesItsEventAwayAndAHiddenBombGoesOff) {
  cellWorld w;
  engine::Object& o = w.scene.create("barrel");
  brokable& barrel = o.add<brokable>();
  barrel.GC = w.field;
  eventAction ea = eventAction::make(52, {0}, {});
  ea.xy = w.cell;
  barrel.initializeBarrel(w.cell, 0, 1, ea);
  w.field->m.events[w.cell] = 3;
  barrel.broke();
  // With item 0 the barrel leaves nothing, so the event number 3 on its cell is cleared and drops
  // stays empty.
  EXPECT_EQ(w.field->m.events[w.cell], 0);
  EXPECT_TRUE(w.field->drops.empty());

  cellWorld v;
  // Item 5 is expected to come out as a drop with action 40.
  brokable& wall = v.wall(0, 5);
  auto& hidden = v.scene.create("bomb").add<bomb>();
  wall.setInitBomb(hidden.object());
  wall.broke();
  EXPECT_EQ(hidden.lit, 1);
  EXPECT_EQ(v.field->drops, (std::vector<std::pair<int, int>>{{40, v.cell}}));  // the key
}

TEST(burnables, burnOnceAndMeltWithSteamWhenIce) {
  cellWorld w;
  auto& b = w.scene.create("vines").add<burnable>();
  b.GC = w.field;
  b.initialize(w.cell, 0, 0);
  b.ice = true;
  b.object().send("burn");
  // The message above already burnt it; a second burn by direct call must not make the score 60.
  b.burn();
  EXPECT_EQ(w.field->scored, 30);
  EXPECT_EQ(w.field->sounds, std::vector<int>{61});
  EXPECT_TRUE(w.field->m.walkable[w.cell]);
}

}  // namespace
}  // namespace zmk
