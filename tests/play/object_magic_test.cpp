/*
 * Casts fireballs, a flame and an ice wall at simple tagged objects and checks what they hit, how
 * they end and when they time out. castField places targets on cells 1.6 units apart and launches
 * fireballs at a height that meets their colliders; listener records the messages a target
 * receives. Nothing happens until the world is run, so each test sets up, runs for a chosen time
 * and then looks. Magic that has ended is recognised by its object's name no longer being found in
 * the scene, so the names given at creation matter.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "play/objects/codes.h"
#include "play/objects/magic/magic.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/weapons/arrow.h"
#include "monster_play.h"
#include "object_field.h"

namespace zmk {
namespace {

// Counts the messages an object receives.
struct listener : engine::Component {
  std::vector<std::pair<std::string, int>> heard;
  bool receive(std::string_view name, const engine::MessageArg& arg) override {
    // Only an int argument is recorded as such. Every other kind, and a message without one, shows
    // as -1.
    const int* v = std::get_if<int>(&arg);
    heard.emplace_back(std::string(name), v ? *v : -1);
    return true;
  }
};

// A field to cast across, with the things the magic meets.
struct castField {
  fixtures::world w;

  engine::Object& thing(float x, int y, std::string_view t, std::string name = "thing") {
    engine::Object& o = w.scene.create(std::move(name));
    o.addTag(std::string(t));
    o.local().position = {x * 1.6f, 0.f, -y * 1.6f};
    auto& c = o.add<engine::Collider>();
    c.size = {1.2f, 1.2f, 1.2f};
    // Raising the box by half its height stands it on the ground, from 0 to 1.2, where a fireball
    // at 0.7 meets it.
    c.center = {0.f, 0.6f, 0.f};
    return o;
  }
  // A fireball cast from cell (x, y) at the height the wand casts it.
  fireball& cast(int x, int y, int dir, int attackPoint = 10) {
    engine::Object& o = w.scene.create("fireball");
    o.local().position = {x * 1.6f, 0.7f, -y * 1.6f};
    o.add<engine::Collider>().shape = engine::Collider::Shape::sphere;
    fireball& f = o.add<fireball>();
    f.initialize(dir, attackPoint);
    return f;
  }
  bool alive(const char* name) { return w.scene.find(name) != nullptr; }
};

struct Magic : ::testing::Test, castField {};

TEST_F(Magic, AFireballFliesAlongItsDirectionAndGoesAfterItsTime) {
  struct flightCase {
    int dir;
    engine::Vec3 velocity;
  };
  // The 7 is no direction, which gives a velocity of zero; such a fireball must still time out.
  // There are no colliders here, so only the timer can end a flight.
  for (flightCase c : {flightCase{dir::down, {0, 0, -9}},
                       {dir::left, {-9, 0, 0}},
                       {dir::up, {0, 0, 9}},
                       {dir::right, {9, 0, 0}},
                       {7, {0, 0, 0}}}) {
    fixtures::world fresh;
    engine::Object& o = fresh.scene.create("fireball");
    fireball& f = o.add<fireball>();
    f.initialize(c.dir, 10);
    EXPECT_EQ(f.moveDir, c.velocity) << c.dir;
    fresh.run(1.f);
    EXPECT_NEAR(glm::length(o.position()), glm::length(c.velocity), 0.3f) << c.dir;
    fresh.run(0.3f);
    EXPECT_EQ(fresh.scene.find("fireball"), nullptr) << c.dir << ": gone after 1.2 s, moving or not";
  }
}

TEST_F(Magic, AFireballStopsAtSolidThingsAndPassesWhatItsTableDoesNotList) {
  struct tagCase {
    std::string_view tag;
    bool stops;
  };
  // From x = 1.6 at 9 units a second the fireball covers 5.4 in 0.6 s and would be at 7.0, beyond
  // the target's far side at 5.4. One still alive has therefore passed through, and none has
  // reached its 1.2 s limit.
  for (tagCase c : {tagCase{tag::mapchips, true},
                    {tag::hardWall, true},
                    {tag::door, true},
                    {tag::box, true},
                    {tag::player, false},
                    {tag::door0, false},
                    {tag::shell, false},
                    {tag::raft, false},
                    {tag::bomitem, false}}) {
    castField t;
    t.thing(3, 2, c.tag);
    t.cast(1, 2, dir::right);
    t.w.run(0.6f);
    EXPECT_EQ(!t.alive("fireball"), c.stops) << c.tag;
  }
}

TEST_F(Magic, AFireballLightsABonfireAndEndsButFliesPastAGong) {
  // Both targets carry the same tag, so the event's action code alone decides between lighting and
  // flying past.
  for (int act : {action::bonfire, action::gong}) {
    castField t;
    engine::Object& target = t.thing(3, 2, tag::switchTarget);
    t.w.scene.create("fire", &target);
    arrowTarget& a = target.add<arrowTarget>();
    a.initialize(eventAction::make(act, {0, 0, 0, 0, 0}, {}));
    t.cast(1, 2, dir::right);
    t.w.run(0.6f);
    bool bonfire = act == action::bonfire;
    EXPECT_EQ(a.burning(), bonfire);
    EXPECT_EQ(t.alive("fireball"), !bonfire) << act;
  }
}

TEST_F(Magic, AFireballActsOnceOnEachCandleOrIceBlockByName) {
  engine::Object& c1 = thing(2, 2, tag::candle, "candle18");
  engine::Object& c2 = thing(3, 2, tag::candle, "candle19");
  auto& l1 = c1.add<listener>();
  auto& l2 = c2.add<listener>();
  (void)l1;
  (void)l2;
  fireball& f = cast(1, 2, dir::right);
  // After 0.45 s it is at about 5.65, past both candles. lastname keeps the latest one touched,
  // which is why the candles have names of their own.
  w.run(0.45f);
  EXPECT_TRUE(alive("fireball")) << "it flies on through candles";
  EXPECT_EQ(f.lastname, "candle19");
  // Two objects share this name because a hit is told apart by name, not by object. The fireball
  // is only 0.85 s old at the last check, so it is the ice that ends it and not its timer.
  engine::Object& ice = thing(5, 2, tag::icebox, "ice");
  thing(5, 2, tag::icebox, "ice");  // a second collider of the same block
  (void)ice;
  w.run(0.4f);
  EXPECT_FALSE(alive("fireball")) << "a melt ends it";
}

TEST_F(Magic, AFireballHurtsAMonsterByHalfAgainItsPowerAndMeltsTheSnowman) {
  struct hitCase {
    int objectID, attackPoint, hpAfter;
  };
  // Power 10 deals 15 and leaves 85. Power 5 makes 7.5, of which 7 comes off, leaving 93. The
  // snowman loses all 100 whatever the power.
  for (hitCase c : {hitCase{1, 10, 85}, {1, 5, 93}, {kind::snowman, 10, 0}}) {
    castField t;
    fixtures::playAround play;
    monsterLibrary kind;
    kind.objectID = c.objectID;
    kind.maxhp = 100;
    kind.interval = 100.f;
    kind.moveSpeed = 0.5f;
    engine::Object& parent = t.w.scene.create("monster");
    engine::Object& o = t.w.scene.create("mon", &parent);
    o.addTag(std::string(tag::monster));
    t.w.scene.create("body", &o);
    auto& col = o.add<engine::Collider>();
    col.center = {0.f, 0.7f, 0.f};
    auto& m = monsterController::on(o);
    m.initialize(play, kind, 3, 2, 0, 0, 0, 0, 0);
    // The parent is what gets moved, and the monster with its collider follows as its child.
    parent.local().position = {3 * 1.6f, 0.f, -2 * 1.6f};
    t.cast(1, 2, dir::right, c.attackPoint);
    t.w.run(0.5f);
    EXPECT_EQ(m.hp, c.hpAfter) << c.objectID << " " << c.attackPoint;
    EXPECT_FALSE(t.alive("fireball"));
  }
}

TEST_F(Magic, TheFlameAndTheIceWallActOnEveryTouchAndGoByThemselves) {
  engine::Object& monster = thing(2, 2, tag::monster, "m");
  auto& heardM = monster.add<listener>();
  engine::Object& candle = thing(2, 2, tag::burnable, "c");
  auto& heardC = candle.add<listener>();

  engine::Object& flame = w.scene.create("fireframe");
  // This is the centre of cell (2, 2), where both listeners stand, so the flame touches them
  // without moving.
  flame.local().position = {3.2f, 0.f, -3.2f};
  flame.local().scale = engine::Vec3{0.2f};
  flame.add<engine::Collider>().center = {0.f, 0.5f, 0.f};
  flame.add<fireframe>().initialize(12);
  w.run(0.5f);
  EXPECT_GT(flame.local().scale.x, 0.2f);
  w.run(0.6f);
  EXPECT_NEAR(flame.local().scale.x, 1.f, 1e-4f) << "full size after 1 s";
  // The whole list is compared, so more than a second of steady contact must have sent each target
  // exactly one message.
  EXPECT_EQ(heardM.heard, (std::vector<std::pair<std::string, int>>{{"attackedFromPlayer", 12}}));
  EXPECT_EQ(heardC.heard, (std::vector<std::pair<std::string, int>>{{"burn", -1}}));
  w.run(2.f);
  EXPECT_FALSE(alive("fireframe")) << "gone after 3 s";

  engine::Object& wall = w.scene.create("wall");
  wall.local().position = {3.2f, 0.f, -3.2f};
  wall.add<engine::Collider>().center = {0.f, 0.5f, 0.f};
  engine::Object& ice = w.scene.create("icewall", &wall);
  wall.add<icewall>().initialize(8);
  w.run(0.25f);
  EXPECT_GE(ice.local().scale.x, 3.f);
  EXPECT_LE(ice.local().scale.x, 5.5f);
  // The lists still hold the flame's messages, so only the newest entry is checked. The same
  // candle that the flame lit is now told to go out.
  EXPECT_EQ(heardM.heard.back(), (std::pair<std::string, int>{"attackedFromPlayer", 8}));
  EXPECT_EQ(heardC.heard.back(), (std::pair<std::string, int>{"blowout", -1}));
  w.run(3.f);
  EXPECT_FALSE(alive("wall")) << "it collapsed";
}

}  // namespace
}  // namespace zmk
