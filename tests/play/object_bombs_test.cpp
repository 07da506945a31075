// Bomb items, bomb blocks and blasts on a small field built from the game's own templates.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/traps/candle.h"
#include "play/objects/weapons/arrow.h"
#include "object_field.h"

namespace zmk {
namespace {

using fixtures::listener;

// Loads the game's own templates into the 8 by 8 field, so blasts, barrels and bomb items come
// with their real components. GM::bombCount is global and outlives a scene, so building a world
// sets it back to zero; otherwise blasts left by one case would count against the next.
struct bombWorld : fixtures::world {
  bombWorld() {
    scene.setTemplates(testing::gameContent());
    GM::bombCount = 0;
  }
  // Rows count downwards on the map while z falls, hence the minus: cell (2, 3) lies at x = 2
  // cells, z = -3 cells.
  static glm::vec3 at(int x, int y, float height = 0.f) { return {x * cellSize, height, -y * cellSize}; }
  engine::Object& make(std::string_view path, int x, int y, float height = 0.f) {
    engine::Object* o = scene.instantiate(path, at(x, y, height), glm::quat(1, 0, 0, 0));
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // A thing of one tag on a cell, a cell-sized collider hearing what it is sent.
  listener& thing(std::string_view tagName, int x, int y) {
    engine::Object& o = scene.create(std::string(tagName));
    o.addTag(std::string(tagName));
    o.local().position = at(x, y);
    auto& c = o.add<engine::Collider>();
    c.size = {1.2f, 1.2f, 1.2f};
    // Half its height up, the collider stands on the floor from 0 to 1.2. At 1.2 wide it stays 0.2
    // inside a 1.6 cell on both sides, so a hit on it means the blast reached this cell.
    c.center = {0, 0.6f, 0};
    return o.add<listener>();
  }
  itemBomCollision& blast(int x, int y) {
    engine::Object& o = make(blastTemplate, x, y);
    auto* b = o.get<itemBomCollision>();
    // The blast is started by hand; callers must then run the scene before they look at what it
    // hit.
    b->startCollider();
    return *b;
  }
  box& bombBlock(int x, int y) {
    box* b = placeBombBlock(scene, *field, x, y, nullptr);
    EXPECT_NE(b, nullptr);
    return *b;
  }
  itemBomStart& bombItem(int x, int y) {
    engine::Object& o = make("event/itemBom", x, y, 0.3f);
    auto* item = o.get<itemBomStart>();
    item->init(false, nullptr);
    // The item needs its cell's event as well: ignition is checked by this event's active flag. A
    // std::map keeps its entries in place, so the address put in pickUps stays good when more
    // events are added.
    eventAction& ev = field->events[field->at(x, y)] = eventAction::make(action::bombItem, {1}, {});
    ev.xy = field->at(x, y);
    ev.active = true;
    field->pickUps.push_back(&ev);
    return *item;
  }
  // Counts by name alone and ignores the argument, for checks where other messages may arrive too.
  int heard(listener& l, std::string_view name) const {
    int n = 0;
    for (auto& [what, arg] : l.heard) n += what == name;
    return n;
  }
};

// Each test gets a fresh world by inheritance. Tests that loop over cases build a further
// bombWorld per case, so leftovers of one case can't touch the next.
class bombs : public ::testing::Test, public bombWorld {};

TEST_F(bombs, aBlastDealsOnceWithEachThingOnItsCellAndTheEightAround) {
  struct reach {
    glm::ivec2 cell;
    std::string_view tag;
  };
  // The blast's own cell, two side neighbours and two corners, then (5, 3), which is two columns
  // from 3 and must hear nothing.
  for (reach r : {reach{{3, 3}, tag::monster}, reach{{2, 3}, tag::monster}, reach{{3, 2}, tag::monster},
                  reach{{4, 4}, tag::monster}, reach{{2, 2}, tag::monster}, reach{{5, 3}, tag::monster}}) {
    SCOPED_TRACE(::testing::Message() << r.cell.x << "," << r.cell.y);
    bombWorld t;
    listener& l = t.thing(r.tag, r.cell.x, r.cell.y);
    t.blast(3, 3);
    t.run(0.1f);
    bool inReach = std::abs(r.cell.x - 3) <= 1 && std::abs(r.cell.y - 3) <= 1;
    // Comparing the whole list, not a count, also fails on a second hit, another message or
    // another damage.
    EXPECT_EQ(l.heard, (inReach ? std::vector<std::pair<std::string, int>>{{"attackedFromPlayer", 100}}
                                : std::vector<std::pair<std::string, int>>{}));
  }
}

TEST_F(bombs, aMonsterReachedByTheColumnAndARayIsHurtOnce) {
  // Wide enough to stand in the blast's column and in its ray to the right.
  listener& l = thing(tag::monster, 3, 3);
  auto* c = l.object().get<engine::Collider>();
  c->size = {1.4f, 1.2f, 1.2f};
  // Centred 0.75 to the right and 1.4 wide, the collider runs from 0.05 to 1.45 off the cell's
  // middle. The cell ends at 0.8, so it stands in two cells at once and two parts of the blast
  // meet it.
  c->center = {0.75f, 0.6f, 0};
  blast(3, 3);
  run(0.1f);
  EXPECT_EQ(heard(l, message::attackedFromPlayer), 1);
}

TEST_F(bombs, whatABlastDoesByTag) {
  // The player, on the blast's cell or beside it.
  for (glm::ivec2 cell : {glm::ivec2(3, 3), glm::ivec2(4, 3)}) {
    bombWorld t;
    t.thing(tag::player, cell.x, cell.y);
    t.blast(3, 3);
    t.run(0.1f);
    // The player's damage goes through the field's playerAttackedFromBom(), not a message, so it
    // is read from hurt. One entry means one hit.
    EXPECT_EQ(t.field->hurt, std::vector<std::string>{"bomb 50"});
  }
  // Messages for the things that are told.
  for (auto [tagName, said] :
       {std::pair{tag::switchTarget, message::hitArrowFromBom}, std::pair{tag::bomitem, message::ignition}}) {
    bombWorld t;
    listener& l = t.thing(tagName, 2, 3);
    t.blast(3, 3);
    t.run(0.1f);
    EXPECT_EQ(t.heard(l, said), 1) << tagName;
  }
  // A barrel breaks, an ice block shatters, a candle flips, a hard wall throws its lever.
  bombWorld t;
  engine::Object& barrel = t.make("event/barrel0", 2, 3);
  // A handle turns null when its component is destroyed, so it can still be asked after the barrel
  // has gone.
  engine::Handle<brokable> wall(barrel.get<brokable>());
  wall->initialize(t.field->at(2, 3), 0, 0);
  // The field opens with all cells walkable. Blocking this one first makes the later walkable
  // check show a change.
  t.field->m.walkable[t.field->at(2, 3)] = false;
  box& ice = t.place(4, 3, boxKind::ice);
  // place() builds a bare block without collider or tag, and the blast needs both to find the ice.
  auto& iceCollider = ice.object().add<engine::Collider>();
  iceCollider.size = {1.3f, 1.2f, 1.3f}, iceCollider.center = {0, 0.6f, 0};
  ice.object().addTag(std::string(tag::icebox));
  engine::Handle<box> iceHandle(&ice);
  engine::Object& candleObj = t.make("event/candle", 3, 2);
  auto* flame = candleObj.get<candle>();
  flame->initialize(0, 0, 0, 0, 0, 0);
  // Must come before the wall is initialized, which takes this cell's event. When the wall throws
  // it, the field's actionEvent() notes it in switchesPressed.
  t.field->put(3, 4, action::stepSwitch);
  engine::Object& hard = t.scene.create("hard");
  hard.addTag(std::string(tag::hardWall));
  hard.local().position = at(3, 4);
  auto& hc = hard.add<engine::Collider>();
  hc.size = {1.4f, 1.2f, 1.4f}, hc.center = {0, 0.6f, 0};
  hard.add<hardwall>().initialize(t.field->events[t.field->at(3, 4)], t.field);
  t.blast(3, 3);
  t.run(0.1f);
  EXPECT_EQ(wall.get(), nullptr);  // broken and gone
  EXPECT_TRUE(t.walkable(2, 3));
  EXPECT_EQ(iceHandle.get(), nullptr);
  EXPECT_TRUE(flame->active);
  EXPECT_EQ(t.field->switchesPressed.size(), 1u);
}

// The bonfire and the gong from their templates: the blast's message reaches them by name.
TEST_F(bombs, aBlastLightsAndPutsOutABonfireAndLeavesAGong) {
  bombWorld t;
  engine::Object& fire = t.make("event/bonfire", 2, 3);
  engine::Handle<arrowTarget> bonfire(fire.get<arrowTarget>());
  ASSERT_TRUE(bonfire);
  bonfire->initialize(eventAction::make(action::bonfire, {0}, {}));
  engine::Object& dora = t.make("event/switchdora", 4, 3);
  engine::Handle<arrowTarget> gong(dora.get<arrowTarget>());
  ASSERT_TRUE(gong);
  gong->initialize(eventAction::make(action::gong, {0, 0, 0}, {}));
  t.blast(3, 3);
  t.run(0.1f);
  EXPECT_TRUE(bonfire->burning());
  EXPECT_FALSE(gong->burning());
  // A blast turns the bonfire over: the first lit it, so a second one is needed to put it out.
  t.blast(3, 3);
  t.run(0.1f);
  EXPECT_FALSE(bonfire->burning());
}

TEST_F(bombs, aBlastPushesABlockAndAShellsBlastOnlyAlongItsFlight) {
  struct shellCase {
    int direction;  // -1: a bomb's blast
    glm::ivec2 end;
  };
  // The block stands to the right of the blast. A bomb pushes it away, and so does a shell flying
  // at 90, as far as column 7, the last of eight. A shell flying at 0 doesn't head for the block,
  // which stays at 3.
  for (shellCase c : {shellCase{-1, {7, 3}}, shellCase{90, {7, 3}}, shellCase{0, {3, 3}}}) {
    SCOPED_TRACE(c.direction);
    bombWorld t;
    engine::Object& o = t.make("event/box0", 3, 3);
    box* b = o.get<box>();
    t.field->list.emplace_back(b);
    b->initialize(3, 3, boxKind::plain, 0, 0, 0);
    engine::Object& blastObj = t.make(blastTemplate, 2, 3);
    auto* blast = blastObj.get<itemBomCollision>();
    if (c.direction == -1)
      blast->startCollider();
    else
      blast->initializeShell(c.direction);
    t.run(1.5f);
    EXPECT_EQ(glm::ivec2(b->x, b->y), c.end);
  }
}

TEST_F(bombs, theEleventhLiveBlastShowsNoSmokeAndTheCountEmpties) {
  std::vector<engine::Handle<engine::Object>> made;
  // Eleven blasts don't fit in a row of eight, so they wrap: number 10 stands on (2, 1).
  for (int i = 0; i < 11; ++i) made.emplace_back(&blast(i % 8, i / 8).object());
  EXPECT_EQ(GM::bombCount, 11);
  // Index 9 is the tenth blast and still smokes; index 10 is the first beyond the ten.
  EXPECT_TRUE(made[9]->child("smk")->activeSelf());
  EXPECT_FALSE(made[10]->child("smk")->activeSelf());
  run(0.5f);
  EXPECT_EQ(GM::bombCount, 0);
  for (auto& h : made) EXPECT_EQ(h.get(), nullptr);
}

TEST_F(bombs, aFuseBurnsTwoSecondsOfPlayAndTheBlockBursts) {
  box& b = bombBlock(3, 3);
  engine::Handle<box> h(&b);
  EXPECT_EQ(b.object().name(), objectName::bomball);
  EXPECT_TRUE(b.object().child("fire")->activeSelf());
  EXPECT_EQ(field->sounds, std::vector<int>{se::bombSet});
  EXPECT_FALSE(walkable(3, 3));
  field->isPaused = true;
  // If this second counted, the block would be 2.9 s old at the next check and already gone.
  run(1.f);  // paused time does not count
  field->isPaused = false;
  run(1.9f);
  ASSERT_NE(h.get(), nullptr);
  // Takes the fuse from 1.9 to 2.1 s. The step past 2 s is short so that the new blast is still
  // alive for the count below.
  run(0.2f);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_TRUE(field->list.empty());
  EXPECT_TRUE(walkable(3, 3));
  EXPECT_EQ(field->sounds, (std::vector<int>{se::bombSet, se::explosion}));
  EXPECT_EQ(GM::bombCount, 1);  // the blast it made
}

TEST_F(bombs, aBombSetDownOnARaftRidesItAndDoesNotSink) {
  // The whole row becomes pit, so the raft alone keeps the bomb from falling wherever it drifts.
  for (int x = 0; x < 8; ++x) {
    field->m.pitfall[field->at(x, 3)] = true;
    field->m.walkable[field->at(x, 3)] = false;
  }
  engine::Object& ro = make("event/raft0", 3, 3);
  raft* r = ro.get<raft>();
  r->initialize(3, 3, 0, 0, 0, false, 0);
  box* b = placeBombBlock(scene, *field, 3, 3, &ro);
  ASSERT_NE(b, nullptr);
  engine::Handle<box> h(b);
  // Looks at 0.15 s and at 1 s in all. The height is compared with the raft's own, which may
  // change as it floats.
  for (float t : {0.15f, 0.85f}) {
    run(t);
    EXPECT_NEAR(b->object().local().position.y, ro.local().position.y, 0.01f) << t;
  }
  EXPECT_TRUE(b->onRaft);
  EXPECT_FALSE(b->nowFall);
  EXPECT_TRUE(r->rideBoxOn());
  // Brings the total to 2.1 s, past the fuse. The raft must then be free to take another block.
  run(1.1f);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_FALSE(r->rideBoxOn());
}

TEST_F(bombs, aFuseBlownOutAndRelitBurnsTwoSecondsFromTheRelighting) {
  box& b = bombBlock(3, 3);
  engine::Handle<box> h(&b);
  auto* fuse = b.object().get<itemBomball>();
  run(1.5f);
  b.object().send(message::blowout);
  EXPECT_FALSE(fuse->active);
  EXPECT_FALSE(b.object().child("fire")->activeSelf());
  run(3.f);
  ASSERT_NE(h.get(), nullptr);
  b.object().send(message::ignition);
  // 1.5 s had burnt before it was blown out. A fuse that carried on would burst after 0.5 s, so a
  // block still there at 1.9 s proves a fresh start.
  run(1.9f);
  EXPECT_NE(h.get(), nullptr);
  run(0.2f);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(bombs, aFuseSharingItsCellWithAPlainBlockCannotBeBlownOut) {
  box& b = bombBlock(3, 3);
  // A second block on the same cell shields the fuse, so the blowout message must change nothing.
  place(3, 3);
  b.object().send(message::blowout);
  EXPECT_TRUE(b.object().get<itemBomball>()->active);
}

TEST_F(bombs, aBombItemSetOff) {
  struct ignitionCase {
    const char* what;
    bool fire;
    bool underBlock;
    float age;  // seconds since its set-up
    bool goesOff;
  };
  // A covering block stops fire but not a blast, and an item only 0.05 s old ignores even a blast.
  for (ignitionCase c :
       {ignitionCase{"a blast", false, false, 0.2f, true}, ignitionCase{"fire", true, false, 0.2f, true},
        ignitionCase{"a blast under a block", false, true, 0.2f, true},
        ignitionCase{"fire under a block", true, true, 0.2f, false},
        ignitionCase{"a blast at once", false, false, 0.05f, false}}) {
    SCOPED_TRACE(c.what);
    bombWorld t;
    itemBomStart& item = t.bombItem(3, 3);
    engine::Handle<itemBomStart> h(&item);
    if (c.underBlock) t.place(3, 3);
    t.run(c.age);
    item.ignition(c.fire);
    eventAction& ev = t.field->events[t.field->at(3, 3)];
    if (!c.goesOff) {
      EXPECT_TRUE(item.active);
      EXPECT_TRUE(ev.active);
      continue;
    }
    // The event closes and the score comes at once, before another frame; the item itself needs
    // the frames below to go.
    EXPECT_FALSE(ev.active);
    EXPECT_EQ(t.field->scored, 80);
    t.run(0.05f);
    EXPECT_EQ(h.get(), nullptr);
    ASSERT_FALSE(t.field->list.empty());
    // The new bomb is the last in the list, since the covering block, if there is one, was added
    // before it.
    box* bomb = t.field->list.back().get();
    EXPECT_EQ(bomb->object().name(), objectName::bomball);
    EXPECT_EQ(glm::ivec2(bomb->x, bomb->y), glm::ivec2(3, 3));
    EXPECT_TRUE(bomb->object().get<itemBomball>()->active);
  }
}

TEST_F(bombs, aBombItemUnderABombBlockStaysAndGoesOffOnce) {
  itemBomStart& item = bombItem(3, 3);
  run(0.2f);
  bombBlock(3, 3);
  // Unlike a plain block, a bomb block on the cell holds off a blast too.
  item.ignition(false);
  EXPECT_TRUE(item.active);
  bombWorld t;
  itemBomStart& other = t.bombItem(2, 2);
  t.run(0.2f);
  other.ignition(true);
  // The item still exists until a frame runs, so it must refuse the second call itself: one bomb
  // and 80 points, not two and 160.
  other.ignition(false);  // an arrow and a blast in one frame
  EXPECT_EQ(t.field->list.size(), 1u);
  EXPECT_EQ(t.field->scored, 80);
}

TEST_F(bombs, aBlastSphereGrowsHurtsThePlayerItMeetsAndVanishes) {
  listener& player = thing(tag::player, 3, 3);
  engine::Object& sphere = scene.create("sphere");
  sphere.local().position = at(3, 4, 0.6f);
  sphere.setActive(false);
  auto& c = sphere.add<engine::Collider>();
  c.shape = engine::Collider::Shape::sphere;
  // The player's collider begins 1.6 - 0.6 = 1.0 from the sphere's centre. A radius of 0.4 falls
  // short of that, and 0.4 * 2.8 = 1.12 reaches it.
  c.radius = 0.4f;  // 1.12 grown: it reaches the cell beside it
  auto& meteo = sphere.add<itemBomMeteo>();
  engine::Handle<engine::Object> h(&sphere);
  meteo.initializeMeteo(70);
  run(0.12f);
  EXPECT_NEAR(sphere.local().scale.x, 2.8f, 0.01f);
  EXPECT_EQ(player.heard, (std::vector<std::pair<std::string, int>>{{"attackedFromMonster", 70}}));
  run(0.45f);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(bombs, aBombBreaksABarrelAndPushesABlockThenSetsOffABombBeyond) {
  engine::Object& barrel = make("event/barrel0", 4, 3);
  engine::Handle<brokable> wall(barrel.get<brokable>());
  wall->initialize(field->at(4, 3), 0, 0);
  field->m.walkable[field->at(4, 3)] = false;
  engine::Object& o = make("event/box0", 3, 2);
  box* b = o.get<box>();
  field->list.emplace_back(b);
  b->initialize(3, 2, boxKind::plain, 0, 0, 0);
  itemBomStart& item = bombItem(2, 4);
  engine::Handle<itemBomStart> itemHandle(&item);
  bombBlock(3, 3);
  // Two seconds of fuse and a little for the blast to act. The bomb lit at the corner has barely
  // begun its own fuse and must still be there.
  run(2.2f);
  EXPECT_EQ(wall.get(), nullptr);
  EXPECT_TRUE(walkable(4, 3));
  EXPECT_EQ(glm::ivec2(b->x, b->y), glm::ivec2(3, 0));  // slid up to the field's edge
  EXPECT_EQ(itemHandle.get(), nullptr);                 // the diagonal bomb went off
  // The pushed block and the new bomb; the first bomb has left the list.
  ASSERT_EQ(field->list.size(), 2u);
  EXPECT_EQ(field->list.back()->object().name(), objectName::bomball);
}

}  // namespace
}  // namespace zmk
