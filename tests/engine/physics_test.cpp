/*
 * Checks contacts, overlap queries, ray and sphere casts, swept motion and particle hits against a
 * real Scene. The fixture's helpers create objects with colliders; scene.frame() advances the
 * scene and delivers contacts to the components, while queries are asked directly between frames.
 * Small components record, move or destroy what takes part in a contact. Found objects are mostly
 * compared by name and in order, so the order of creation matters in several tests.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float frame = Time::frameSeconds;

// Remembers the names of what touched its object, in order; into a log of the test's own
// when the object may be freed first.
struct Recorder : Component {
  std::vector<std::string> met;
  // Points into the component itself by default, so names land in met unless a test supplies a log
  // that outlives the object.
  std::vector<std::string>* log = &met;
  void onTriggerEnter(Collider& other) override { log->push_back(other.object().name()); }
};

struct PhysicsTest : ::testing::Test {
  Scene scene;
  Physics& physics() { return scene.physics(); }

  // The size is the full edge length: the default box reaches 0.5 from its centre each way.
  Object& box(std::string name, Vec3 at, Vec3 size = Vec3(1.f), int layer = 0) {
    Object& o = scene.create(std::move(name));
    o.local().position = at;
    o.setLayer(layer);
    o.add<Collider>().size = size;
    return o;
  }
  Object& ball(std::string name, Vec3 at, float radius) {
    Object& o = scene.create(std::move(name));
    o.local().position = at;
    Collider& c = o.add<Collider>();
    c.shape = Collider::Shape::sphere;
    c.radius = radius;
    return o;
  }
  static std::vector<std::string> names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name());
    return out;
  }
  static std::vector<std::string> names(const std::vector<RayHit>& hits) {
    std::vector<std::string> out;
    for (const RayHit& h : hits) out.push_back(h.object->name());
    return out;
  }
};

TEST_F(PhysicsTest, ContactFiresOncePerPairFromSpawnAndAgainAfterLeavingOrReenabling) {
  Object& a = box("a", {0, 0, 0});
  Object& b = box("b", {0.5f, 0, 0});
  box("far", {5, 0, 0});
  auto& ra = a.add<Recorder>();
  auto& rb = b.add<Recorder>();

  // The boxes overlap from x = 0 to 0.5 from the moment they are made, and the first frame already
  // reports that as a contact to both sides.
  scene.frame(frame);
  EXPECT_EQ(ra.met, std::vector<std::string>{"b"});
  EXPECT_EQ(rb.met, std::vector<std::string>{"a"});
  for (int i = 0; i < 5; ++i) scene.frame(frame);
  EXPECT_EQ(ra.met.size(), 1u) << "a pair that stays together meets once";

  b.local().position = {3, 0, 0};
  // A frame has to run while the boxes are apart. Without it the separation would go unseen and
  // the return would be no new contact.
  scene.frame(frame);
  b.local().position = {0.5f, 0, 0};
  scene.frame(frame);
  EXPECT_EQ(ra.met.size(), 2u) << "leaving and coming back is a new contact";

  // Switched off and on between two passes: still a new contact.
  b.get<Collider>()->setEnabled(false);
  b.get<Collider>()->setEnabled(true);
  // No frame ran while the collider was off, so the switching itself has to make the pair forget
  // that it had met.
  scene.frame(frame);
  EXPECT_EQ(ra.met.size(), 3u);

  b.get<Collider>()->setEnabled(false);
  for (int i = 0; i < 3; ++i) scene.frame(frame);
  EXPECT_EQ(ra.met.size(), 3u) << "a switched-off collider meets nothing";
  b.get<Collider>()->setEnabled(true);
  scene.frame(frame);
  EXPECT_EQ(ra.met.size(), 4u);
}

TEST_F(PhysicsTest, AVolumeMovedOnItsObjectReachesANeighbour) {
  // A candle lifts its volume for a moment to reach what burns beside it.
  Object& candle = box("candle", {0, 0, 0});
  // The tree begins at y = 2.5, out of reach of the candle's volume, which ends at 0.5.
  box("tree", {0, 3, 0});
  auto& seen = candle.add<Recorder>();
  Collider& flame = *candle.get<Collider>();
  for (int reach = 0; reach < 2; ++reach) {
    // This frame sees the volume in its low place, which ends the contact of the round before and
    // lets the second lift count anew.
    scene.frame(frame);
    flame.center = {0, 3, 0};
    scene.frame(frame);
    // At this height the volume ends at 1.09, still well below the tree.
    flame.center = {0, 0.59f, 0};
  }
  scene.frame(frame);
  EXPECT_EQ(seen.met, (std::vector<std::string>{"tree", "tree"}));
}

TEST_F(PhysicsTest, QueriesSeeAMoveAfterSync) {
  Object& a = box("a", {0, 0, 0});
  scene.frame(frame);
  ASSERT_EQ(physics().overlapBox({0, 0, 0}, Vec3(0.1f)).size(), 1u);
  a.local().position = {5, 0, 0};
  // Brings the moved transform into the physics without running a frame, so the queries below find
  // the box at its new place.
  physics().sync();
  EXPECT_TRUE(physics().overlapBox({0, 0, 0}, Vec3(0.1f)).empty());
  EXPECT_EQ(physics().overlapBox({5, 0, 0}, Vec3(0.1f)).size(), 1u);
}

TEST_F(PhysicsTest, TouchingFacesAndPartsOfOneObjectDoNotMeet) {
  // Neighbouring cells, 1.6 apart, with full-cell volumes: they touch, they do not overlap.
  Object& a = box("a", {0, 0, 0}, Vec3(1.6f));
  box("b", {1.6f, 0, 0}, Vec3(1.6f));
  // The part lies wholly inside its parent's volume, but colliders of one object tree do not
  // report each other.
  Object& part = scene.create("part", &a);
  part.add<Collider>();
  auto& ra = a.add<Recorder>();
  scene.frame(frame);
  EXPECT_TRUE(ra.met.empty());
  // A query across the shared face at x = 0.8 finds both boxes. The part ends at 0.5 and is not
  // reached.
  EXPECT_EQ(names(physics().overlapBox({0.8f, 0, 0}, {0.1f, 0.1f, 0.1f})), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PhysicsTest, RaysAreNearestFirstSeeMasksAndSkipWhatTheyStartIn) {
  // Surrounds the origin, so a ray from there begins inside this box and must pass it over.
  box("self", {0, 0, 0});
  box("near", {2, 0, 0}, Vec3(1.f), 3);
  box("far", {4, 0, 0});
  box("behind", {-3, 0, 0});
  ball("orb", {6, 0, 0}, 0.5f);
  box("floor", {0, -2, 0}, {400, 0.2f, 400}, 9);  // wider than the grid lists column by column

  auto all = physics().raycastAll({0, 0, 0}, {1, 0, 0}, 10.f);
  EXPECT_EQ(names(all), (std::vector<std::string>{"near", "far", "orb"}));
  // The distance runs to the near face, 2 - 0.5 = 1.5. In the same way the ray meets the orb at 6
  // - 0.5 = 5.5.
  EXPECT_NEAR(all[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(all[2].point.x, 5.5f, 1e-4f);

  // Each row changes one thing about the ray: direction, length, mask or starting place. A length
  // of 1.4 falls just short of the face at 1.5, and a zero direction hits nothing.
  struct Case {
    Vec3 origin, direction;
    float length;
    uint32_t mask;
    const char* expected;  // nullptr for no hit
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 10.f, allLayers, "near"},
      {{0, 0, 0}, {3, 0, 0}, 10.f, allLayers, "near"},  // direction need not be unit
      {{0, 0, 0}, {1, 0, 0}, 10.f, ~layerBit(3), "far"},
      {{0, 0, 0}, {1, 0, 0}, 1.4f, allLayers, nullptr},  // too short
      {{0, 0, 0}, {-1, 0, 0}, 10.f, allLayers, "behind"},
      {{0, 0, 0}, {0, 1, 0}, 10.f, allLayers, nullptr},
      {{0, 0, 0}, {0, -1, 0}, 10.f, allLayers, "floor"},
      {{0, 0, 0}, {0, 0, 0}, 10.f, allLayers, nullptr},
      {{2, 0, 0}, {1, 0, 0}, 10.f, allLayers, "far"},  // starts inside "near"
      {{4.1f, 5, 0}, {0, -1, 0}, 10.f, allLayers, "far"},
      {{-20, 0, 0}, {1, 0, 0}, 100.f, layerBit(3), "near"},  // a long walk over many columns
      {{30, 0, 30}, {0, -1, 0}, 10.f, allLayers, "floor"},
      {{30, 0, 30}, {0, -1, 0}, 10.f, ~layerBit(9), nullptr},
  };
  for (const Case& c : cases) {
    auto hit = physics().raycast(c.origin, c.direction, c.length, c.mask);
    if (!c.expected)
      EXPECT_FALSE(hit) << "from " << c.origin.x << "," << c.origin.y;
    else
      EXPECT_TRUE(hit && hit->object->name() == c.expected) << "expected " << c.expected;
  }
}

TEST_F(PhysicsTest, SphereCastsWidenTheRayAndSkipWhatTheyStartIn) {
  // The wall covers z from 0.1 to 1.1, so it starts 0.1 beside the ray.
  box("wall", {3, 0, 0.6f});
  // A ray along z = 0 passes beside the wall; a sphere of radius 0.2 grazes it.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {1, 0, 0}, 10.f));
  auto hit = physics().sphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "wall");
  // The face at x = 2.5 less the radius gives 2.3. The box counts as grown by the radius with
  // square corners; against a rounded edge the distance would be about 2.327.
  EXPECT_NEAR(hit->distance, 2.3f, 1e-3f);
  // A radius of 0.05 does not bridge the gap of 0.1.
  EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.05f, {1, 0, 0}, 10.f));
  // Starting with the sphere already in the wall.
  EXPECT_FALSE(physics().sphereCast({3, 0, 0}, 0.2f, {1, 0, 0}, 10.f));
  EXPECT_EQ(physics().sphereCastAll({3, 0, -3}, 0.2f, {0, 0, 1}, 10.f).size(), 1u);
}

TEST_F(PhysicsTest, OverlapsFollowTurnedBoxesMasksAndTheOrderOfMaking) {
  box("first", {0, 0, 0});
  Object& turned = box("turned", {3, 0, 0}, {2.f, 0.2f, 0.2f});
  // Turning by 45 degrees about y points the bar's +x end towards -z, so its ends lie near (3.7,
  // -0.7) and (2.3, 0.7).
  turned.setEuler({0, 45, 0});
  box("masked", {0, 0, 0.5f}, Vec3(1.f), 7);
  ball("orb", {0.5f, 0, 0}, 0.3f);

  // Results come in the order in which the colliders were made, not by distance.
  EXPECT_EQ(names(physics().overlapBox({0, 0, 0}, Vec3(0.6f))), (std::vector<std::string>{"first", "masked", "orb"}));
  EXPECT_EQ(names(physics().overlapBox({0, 0, 0}, Vec3(0.6f), ~layerBit(7))),
            (std::vector<std::string>{"first", "orb"}));
  // The sphere reaches back to z = 0.9. The masked box ends at 1.0 and is met, while the first
  // ends at 0.5.
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 1.2f}, 0.3f)), (std::vector<std::string>{"masked"}));
  // The turned bar runs along the diagonal: its ends are in, the corner of its bounds is not.
  EXPECT_EQ(names(physics().overlapBox({3.6f, 0, -0.6f}, Vec3(0.1f))), (std::vector<std::string>{"turned"}));
  // The bar's bounds reach about 0.78 from its centre on both axes, so this spot lies inside them.
  // Being left out shows that the turned shape itself is tested.
  EXPECT_TRUE(physics().overlapBox({3.6f, 0, 0.6f}, Vec3(0.1f)).empty());
}

// Moves its object a fixed distance every fixed step, and stops for good at the first contact.
struct Shell : Component {
  // Longer than the wall and the shell together, 0.05 + 0.2, so a single step can carry the shell
  // from one side to the other.
  Vec3 step{0.48f, 0, 0};
  std::vector<std::string>* met = nullptr;  // outlives the shell
  void fixedUpdate() override { object().local().position += step; }
  void onTriggerEnter(Collider& other) override {
    met->push_back(other.object().name());
    object().destroy();
  }
};

TEST_F(PhysicsTest, ASweptShellCannotPassAThinWall) {
  for (bool swept : {true, false}) {
    // Each round gets a scene of its own, so the first shell and its contacts do not affect the
    // second.
    Scene local;
    auto make = [&](const char* name, Vec3 at, Vec3 size) {
      Object& o = local.create(name);
      o.local().position = at;
      o.add<Collider>().size = size;
      return &o;
    };
    make("wall", {2.0f, 0, 0}, {0.05f, 2, 2});
    make("target", {4.0f, 0, 0}, {1, 1, 1});
    Object* shell = make("shell", {0, 0, 0}, Vec3(0.2f));
    shell->get<Collider>()->swept = swept;
    std::vector<std::string> met;
    shell->add<Shell>().met = &met;
    // Start the shell just short of where its unswept steps would skip the wall.
    shell->local().position.x = 1.7f;
    // From 1.7 the next step lands on 2.18. The shell then ends at 1.8 before the step and begins
    // at 2.08 after it, and the wall lies between, from 1.975 to 2.025. Unswept, it goes on to
    // 3.62 and overlaps the target, which begins at 3.5.
    for (int i = 0; i < 20; ++i) local.frame(frame);
    if (swept)
      EXPECT_EQ(met, std::vector<std::string>{"wall"});
    else
      EXPECT_EQ(met, std::vector<std::string>{"target"}) << "the unswept shell steps over the wall";
  }
}

TEST_F(PhysicsTest, DestroyedAndInactiveObjectsLeaveAtOnce) {
  Object& a = box("a", {0, 0, 0});
  Object& holder = scene.create("holder");
  Object& b = box("b", {0, 0, 2});
  b.setParent(&holder);
  scene.frame(frame);
  ASSERT_EQ(physics().overlapBox({0, 0, 1}, Vec3(1.2f)).size(), 2u);

  a.destroy();
  // Neither a frame nor a sync runs after destroy(), so the query itself must already pass over
  // the box.
  auto first = physics().raycast({0, 0, -3}, {0, 0, 1}, 10.f);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object, &b) << "the ray passes where the destroyed box stood";
  EXPECT_EQ(names(physics().overlapBox({0, 0, 0}, Vec3(0.4f))), std::vector<std::string>{});
  // Switching off the parent takes the child's collider out as well, and switching it on again
  // brings it back, both without a frame.
  holder.setActive(false);
  EXPECT_TRUE(physics().overlapBox({0, 0, 1}, Vec3(1.2f)).empty());
  EXPECT_FALSE(physics().raycast({0, 0, -3}, {0, 0, 1}, 10.f));
  holder.setActive(true);
  EXPECT_EQ(names(physics().overlapBox({0, 0, 1}, Vec3(1.2f))), std::vector<std::string>{"b"});
}

// Destroys whatever it meets.
struct Breaker : Component {
  void onTriggerEnter(Collider& other) override { other.object().destroy(); }
};

TEST_F(PhysicsTest, AnObjectDestroyedDuringContactsMeetsNothingMore) {
  // The three boxes stand 0.3 apart and are 1 wide, so every pair of them overlaps.
  Object& breaker = box("breaker", {0, 0, 0});
  breaker.add<Breaker>();
  std::vector<std::string> victimMet, otherMet;
  Object& victim = box("victim", {0.3f, 0, 0});
  // The recorders are freed together with their objects, so the logs have to live outside them.
  victim.add<Recorder>().log = &victimMet;
  Object& other = box("other", {0.6f, 0, 0});
  other.add<Recorder>().log = &otherMet;
  // A handle turns false once its object is gone, whereas the references above may no longer be
  // used after the frame.
  Handle<Object> victimHandle(&victim), otherHandle(&other);
  scene.frame(frame);
  EXPECT_TRUE(victimMet.empty()) << "the victim is gone before its side of the contact";
  EXPECT_TRUE(otherMet.empty()) << "so is the other, and the two never meet";
  EXPECT_FALSE(victimHandle);
  EXPECT_FALSE(otherHandle);
}

// Counts the reports its own object receives; which particle source they came from does not
// matter.
struct ParticleCounter : Component {
  int hits = 0;
  void onParticleHit(Object& source) override { ++hits; }
};

TEST_F(PhysicsTest, ParticlesReportEachColliderOncePerParticle) {
  Object& fire = box("fireframe", {0, 0, 0});
  auto& self = fire.add<ParticleCounter>();
  Object& target = box("target", {2, 0, 0});
  auto& hit = target.add<ParticleCounter>();
  box("masked", {4, 0, 0}, Vec3(1.f), 5).add<ParticleCounter>();

  // Positions and ids go together by index: particle 1 lies in the source, 2 and 3 in the target,
  // and 4 in the box on layer 5, which the mask leaves out.
  std::vector<Vec3> at = {{0, 0, 0}, {2, 0, 0}, {2.1f, 0, 0}, {4, 0, 0}};
  std::vector<uint32_t> ids = {1, 2, 3, 4};
  physics().particleHits(fire, at, ids, 0.05f, ~layerBit(5));
  EXPECT_EQ(self.hits, 0) << "a source's own colliders are passed over";
  EXPECT_EQ(hit.hits, 2);
  // The same ids again add nothing, because a particle that has reported a collider is remembered
  // between calls.
  physics().particleHits(fire, at, ids, 0.05f, ~layerBit(5));
  EXPECT_EQ(hit.hits, 2) << "particles 2 and 3 already reported the target";
  // Id 9 is new, so it reports the target although other particles have been at the same place.
  physics().particleHits(fire, {{2, 0, 0}}, {9}, 0.05f, allLayers);
  EXPECT_EQ(hit.hits, 3);
  physics().particleHits(fire, {{2, 0, 0}}, 0.05f, allLayers);
  EXPECT_EQ(hit.hits, 4) << "without ids every call reports";
}

}  // namespace
}  // namespace engine
