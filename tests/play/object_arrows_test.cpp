/*
 * Shoots arrows over a small field and lets the frames run, then reads the results from the arrow,
 * the field's records and the targets' flags. The range helper builds arrows, tagged obstacles,
 * gongs and bonfires on cells 1.6 units wide, with rows growing towards negative z. The count of
 * arrows in flight is a global that outlives each world, so it is reset whenever a range is built.
 * Tests that loop over cases build a new world for each, so that nothing carries over.
 */
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/physics/physics.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/bombs/bombs.h"
#include "play/objects/codes.h"
#include "play/objects/weapons/arrow.h"
#include "object_field.h"

namespace zmk {
namespace {

using fixtures::world;

// A field to shoot arrows across, with the things they meet.
struct range {
  world w;
  range() { GM::arrowCount = 0; }

  // An arrow at cell (x, y), flying by `value` (a facing angle or 1000 + a direction code).
  itemArrow& shoot(int x, int y, int value) {
    engine::Object& o = w.scene.create("arrow");
    // The minus sign turns a growing row number into falling z, so an arrow with facing 0, which
    // flies towards positive z, moves to smaller y.
    o.local().position = {x * 1.6f, 0.f, -y * 1.6f};
    auto& c = o.add<engine::Collider>();
    c.size = {0.3f, 0.3f, 0.9f};
    c.center = {0.f, 0.7f, 0.f};
    c.swept = true;
    w.scene.create("fire", &o);
    itemArrow& a = o.add<itemArrow>();
    a.initialize(value, w.field);
    return a;
  }
  // Something standing on cell (x, y) with the tag, one cell wide.
  engine::Object& thing(int x, int y, std::string_view t, std::string name = "thing") {
    engine::Object& o = w.scene.create(std::move(name));
    o.addTag(std::string(t));
    o.local().position = {x * 1.6f, 0.f, -y * 1.6f};
    auto& c = o.add<engine::Collider>();
    c.size = {1.2f, 1.2f, 1.2f};
    c.center = {0.f, 0.6f, 0.f};
    return o;
  }
  arrowTarget& gong(int x, int y, int flag, int facing) {
    engine::Object& o = thing(x, y, tag::switchTarget, "gong");
    w.scene.create("kane", &o).add<engine::Animator>();
    auto& t = o.add<arrowTarget>();
    t.initialize(eventAction::make(action::gong, {flag, 0, 0, facing, 0}, {}));
    return t;
  }
  arrowTarget& bonfire(int x, int y, bool lit) {
    engine::Object& o = thing(x, y, tag::switchTarget, "bonfire");
    // The flame starts hidden before initialize runs, so a test that later finds it active knows
    // that lighting the bonfire switched it on.
    w.scene.create("fire", &o).setActive(false);
    auto& t = o.add<arrowTarget>();
    t.initialize(eventAction::make(action::bonfire, {lit ? 1 : 0}, {}));
    return t;
  }
  bool gone(itemArrow& a) { return !a.active; }
};

// Each test gets its own range, and so an empty field and a zero arrow count.
struct Arrows : ::testing::Test, range {};

TEST_F(Arrows, FlyAlongTheirLineAndLeaveThreeCellsBeyondTheMap) {
  struct flightCase {
    int value;
    engine::Vec3 velocity;
    int reverse, dircode;
  };
  // Every direction appears twice, once as a facing angle and once as 1000 plus a direction code.
  // Both forms must give the same velocity, reverse angle and code.
  for (flightCase c : {flightCase{0, {0, 0, 18}, 180, dir::up},
                       {1002, {0, 0, 18}, 180, dir::up},
                       {90, {18, 0, 0}, 270, dir::right},
                       {1003, {18, 0, 0}, 270, dir::right},
                       {180, {0, 0, -18}, 0, dir::down},
                       {1000, {0, 0, -18}, 0, dir::down},
                       {270, {-18, 0, 0}, 90, dir::left},
                       {1001, {-18, 0, 0}, 90, dir::left}}) {
    world fresh;
    GM::arrowCount = 0;
    engine::Object& o = fresh.scene.create("arrow");
    o.local().position = {4 * 1.6f, 0.f, -4 * 1.6f};
    itemArrow& a = o.add<itemArrow>();
    a.initialize(c.value, fresh.field);
    EXPECT_EQ(a.moveDiff, c.velocity) << c.value;
    EXPECT_EQ(a.reverseDir, c.reverse) << c.value;
    EXPECT_EQ(a.dircode, c.dircode) << c.value;
    EXPECT_EQ(GM::arrowCount, 1);
    fresh.run(0.5f);
    // Half a second at 18 units a second is 9 units; the tolerance of 0.4 is a little more than
    // one frame's travel.
    engine::Vec3 moved = o.position() - engine::Vec3{4 * 1.6f, 0.f, -4 * 1.6f};
    EXPECT_NEAR(glm::length(moved), 9.f, 0.4f) << c.value << ": 18 units a second";
    // By now the arrow has had 1.5 seconds, enough for 27 units or almost 17 cells, so it is past
    // the limit from the middle of the map in every direction.
    fresh.run(1.f);  // 8 cells of map and 3 beyond are behind it
    EXPECT_FALSE(a.active) << c.value;
    EXPECT_EQ(GM::arrowCount, 0) << c.value;
  }
}

TEST_F(Arrows, AnArrowOfAnotherFacingStaysWhereItIs) {
  itemArrow& a = shoot(3, 3, 45);
  w.run(3.f);
  EXPECT_TRUE(a.active);
  EXPECT_NEAR(a.object().position().x, 3 * 1.6f, 1e-4f);
}

TEST_F(Arrows, WaitWhileThePlayIsPaused) {
  itemArrow& a = shoot(3, 3, 90);
  // The pause is set before the first frame, so the arrow's start time must still be zero
  // afterwards.
  w.field->isPaused = true;
  w.run(1.f);
  EXPECT_NEAR(a.object().position().x, 3 * 1.6f, 1e-4f);
  EXPECT_EQ(a.startTime, 0.f);
}

TEST_F(Arrows, ThePlayersArrowPassesThePlayerATrapsArrowHurtsWithTheSideItCameFrom) {
  // The field's player cell and the tagged collider are separate things, so both are put on (5,
  // 3).
  w.field->player = {5, 3};
  thing(5, 3, tag::player);
  itemArrow& own = shoot(3, 3, 90);
  // 0.3 seconds carries the arrow about 5.4 units, well past the player 3.2 units away.
  w.run(0.3f);
  EXPECT_TRUE(w.field->arrowHits.empty());
  // Removes the first arrow before the second is shot. It leaves the count here and the trap's
  // arrow leaves it on its hit, so an arrow counted out twice would bring the total below zero.
  own.destroyArrow();

  itemArrow& trap = shoot(3, 3, 90);
  trap.setDamege();
  w.run(0.3f);
  ASSERT_EQ(w.field->arrowHits.size(), 1u);
  // The recorded angle is the reverse of the flight: an arrow flying at 90 reports 270.
  EXPECT_EQ(w.field->arrowHits[0], (std::pair<int, float>{10, 270.f}));
  EXPECT_TRUE(gone(trap));
  EXPECT_EQ(GM::arrowCount, 0) << "each arrow leaves the count once";
}

TEST_F(Arrows, AMonstersArrowIgnoresEverythingAtFirstAndPassesMonsters) {
  thing(2, 3, tag::mapchips);  // the archer's own cell holds a wall piece
  itemArrow& a = shoot(2, 3, 1003);
  a.initializeMonster(1003, 15, w.field);
  // shoot() has already initialised this arrow once, so the count is set to the one arrow that
  // exists.
  GM::arrowCount = 1;
  w.scene.frame(engine::Time::frameSeconds);
  EXPECT_TRUE(a.active) << "what it starts inside does not stop it";
  // The monster is added only after the first frame, so the arrow has to pass it by its tag and
  // not merely because it overlapped it at the start.
  thing(4, 3, tag::monster);
  w.field->player = {6, 3};
  thing(6, 3, tag::player);
  w.run(0.4f);
  ASSERT_EQ(w.field->arrowHits.size(), 1u) << "it flew through the monster into the player";
  EXPECT_EQ(w.field->arrowHits[0].first, 15);
}

TEST_F(Arrows, StrikeSolidThingsWithASoundOnlyNearThePlayer) {
  for (bool near : {true, false}) {
    world fresh;
    GM::arrowCount = 0;
    // The near player stands three columns from the box and one row off the arrow's line; the far
    // one is outside the map.
    fresh.field->player = near ? glm::ivec2{3, 4} : glm::ivec2{-5, -5};
    engine::Object& wall = fresh.scene.create("wall");
    wall.addTag(std::string(tag::box));
    wall.local().position = {6 * 1.6f, 0.f, -3 * 1.6f};
    wall.add<engine::Collider>().center = {0.f, 0.6f, 0.f};
    engine::Object& o = fresh.scene.create("arrow");
    o.local().position = {2 * 1.6f, 0.f, -3 * 1.6f};
    auto& c = o.add<engine::Collider>();
    c.center = {0.f, 0.7f, 0.f};
    c.swept = true;
    itemArrow& a = o.add<itemArrow>();
    a.initialize(90, fresh.field);
    fresh.run(0.5f);
    EXPECT_FALSE(a.active) << near;
    EXPECT_EQ(std::count(fresh.field->sounds.begin(), fresh.field->sounds.end(), se::arrowStrike), near ? 1 : 0)
        << near;
    // A struck arrow is inactive but its object still exists, so a and o can be read here. After
    // the next second the scene has dropped it, and neither reference may be used.
    EXPECT_LT(o.position().y, 0.f) << "it drops to the floor";
    fresh.run(1.f);
    EXPECT_EQ(fresh.scene.find("arrow"), nullptr);
  }
}

TEST_F(Arrows, ALitBonfireSetsAnArrowBurningAndItHitsTwiceAsHard) {
  struct fireCase {
    bool lit;
    int damage;
  };
  for (fireCase c : {fireCase{true, 20}, {false, 10}}) {
    // Building a new range also resets the global count, which the fixture's own range shares.
    range t;
    t.bonfire(4, 3, c.lit);
    t.w.field->player = {6, 3};
    t.thing(6, 3, tag::player);
    itemArrow& a = t.shoot(2, 3, 90);
    a.setDamege();
    t.w.run(0.5f);
    ASSERT_EQ(t.w.field->arrowHits.size(), 1u) << c.lit << ": it flew on past the bonfire";
    // The arrow has to pass the bonfire at column 4 before it reaches the player at column 6, so a
    // lit fire doubles the 10 to 20 on the way.
    EXPECT_EQ(t.w.field->arrowHits[0].first, c.damage) << c.lit;
    EXPECT_EQ(a.fire, c.lit);
  }
}

TEST_F(Arrows, AGongSwitchesOnceForTwoArrowsInASwingAndNotAtAllFromTheSide) {
  arrowTarget& g = gong(4, 3, 7, dir::left);  // it faces left: arrows along the row hit its faces
  itemArrow& a = shoot(2, 3, 90);
  w.run(3 * engine::Time::frameSeconds);
  itemArrow& b = shoot(2, 3, 90);  // 0.05 s behind the first
  w.run(0.3f);
  EXPECT_TRUE(gone(a) && gone(b));
  EXPECT_EQ(w.field->flags[7], 1) << "the second arrow came while it swung";
  EXPECT_TRUE(g.ea->active);
  // Lets the swing end; an arrow arriving during it is used up without switching anything.
  w.run(0.2f);
  shoot(2, 3, 90);
  w.run(0.3f);
  EXPECT_EQ(w.field->flags[7], 0) << "a later hit switches it back";
  EXPECT_FALSE(g.ea->active);

  // It starts three rows below the gong and meets it at right angles to the faces. The arrow is
  // still stopped, but the flag keeps its value.
  itemArrow& side = shoot(4, 6, 0);  // flying up the column: it strikes the gong's edge
  w.run(0.3f);
  EXPECT_TRUE(gone(side));
  EXPECT_EQ(w.field->flags[7], 0);
}

TEST_F(Arrows, ABonfireAnswersBlastsAndFire) {
  // The target's methods are called directly here, with no arrow and no frame run between them.
  arrowTarget& b = bonfire(3, 3, false);
  EXPECT_FALSE(b.hitArrow(dir::right)) << "an arrow flies on through a bonfire";
  EXPECT_TRUE(b.hitFire());
  EXPECT_TRUE(b.burning());
  EXPECT_TRUE(b.object().child("fire")->activeSelf());
  // A blast toggles the bonfire: burning to out, then out to burning.
  b.hitArrowFromBom();
  EXPECT_FALSE(b.burning()) << "a blast puts a burning one out";
  b.hitArrowFromBom();
  EXPECT_TRUE(b.burning()) << "and lights one that is out";
  arrowTarget& g = gong(5, 5, 2, 0);
  EXPECT_FALSE(g.hitFire()) << "fire does nothing to a gong";
  g.hitArrowFromBom();
  EXPECT_EQ(w.field->flags[2], 0);
}

TEST_F(Arrows, AnArrowLightsOrPutsOutABombBlocksFuseAndFliesOn) {
  // Each case starts the fuse in the state opposite to the expected one, so an arrow that did
  // nothing would fail both.
  for (bool burning : {true, false}) {
    range t;
    engine::Object& bomb = t.thing(4, 3, tag::box, std::string(objectName::bomball));
    itemBomball& fuse = bomb.add<itemBomball>();
    fuse.GC = t.w.field;
    fuse.item = false;
    fuse.active = !burning;  // out for the burning arrow, lit for the other
    itemArrow& a = t.shoot(2, 3, 90);
    // Sets the arrow alight directly, so the case needs no bonfire in its path.
    if (burning) a.setFire();
    t.w.run(0.3f);
    EXPECT_EQ(fuse.active, burning) << burning;
    EXPECT_TRUE(a.active) << "it flies on past the fuse";
  }
}

}  // namespace
}  // namespace zmk
