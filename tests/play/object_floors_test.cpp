// Falling floors over pits and jump panels that throw the player.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "play/objects/balls/ball.h"
#include "play/objects/floors/floors.h"
#include "object_field.h"

namespace zmk {
namespace {

// Cell coordinates turn into world positions with y counted towards negative z, so cell (3, 3)
// lies at (3 * cellSize, 0, -3 * cellSize). The templates must be set before floor() or panel()
// can instantiate anything.
struct floorWorld : fixtures::world {
  floorWorld() { scene.setTemplates(testing::gameContent()); }
  static glm::vec3 at(int x, int y) { return {x * cellSize, 0.f, -y * cellSize}; }
  // A floor as the builder sets it up: (cell, a, b) with a and b in tenths of a second.
  fallFloor& floor(int x, int y, int a, int b, bool down = false, int variant = 0) {
    engine::Object* o = scene.instantiate("event/fallFloor" + std::to_string(variant), at(x, y), glm::quat(1, 0, 0, 0));
    // The message alone picks the starting state. The cell index and both times travel as floats
    // in one vector.
    o->broadcast(down ? message::initializeDown : message::initialize,
                 glm::vec3(static_cast<float>(field->at(x, y)), static_cast<float>(a), static_cast<float>(b)));
    if (variant == 16) o->broadcast(message::setWalkable, false);
    return *o->get<fallFloor>();
  }
  bool pit(int x, int y) const { return field->m.pitfall[field->at(x, y)]; }
  // The drop is read from the "floor" child, in its parent's space, because the floor's own object
  // keeps the position it was created at.
  float height(fallFloor& f) { return f.object().child("floor")->local().position.y; }
};

class floors : public ::testing::Test, public floorWorld {};

TEST_F(floors, aStepOnFloorDropsAfterItsTimeAndRisesLater) {
  // Stepped on at 0 s, it drops at 1.5 s and rises 3 s later, at 4.5 s. The runs below add up to
  // 1.45, 1.55, 2.05, 4.45 and 4.65 s, so each change is caught between two close checks.
  fallFloor& f = floor(3, 3, 15, 30);
  EXPECT_FALSE(pit(3, 3));
  EXPECT_TRUE(walkable(3, 3));
  field->player = {3, 3};
  f.object().send(message::playerOn);
  run(1.45f);
  EXPECT_FALSE(f.fall);
  run(0.1f);
  EXPECT_TRUE(f.fall);
  EXPECT_TRUE(pit(3, 3));
  EXPECT_EQ(field->pitChecks, std::vector<int>{field->at(3, 3)});  // the player on it falls
  // The player has to leave before 4.5 s, since a floor refuses to rise while its cell is the
  // player's.
  field->player = {0, 0};
  run(0.5f);
  EXPECT_NEAR(height(f), fallFloor::dropDepth, 0.01f);
  run(2.4f);
  EXPECT_TRUE(f.fall);
  run(0.2f);
  EXPECT_FALSE(f.fall);
  EXPECT_FALSE(pit(3, 3));
  run(0.5f);
  EXPECT_NEAR(height(f), 0.f, 0.01f);
  // It is idle again: the next step starts it once more.
  EXPECT_FALSE(f.active);
  f.object().send(message::playerOn);
  EXPECT_TRUE(f.active);
}

TEST_F(floors, stepOnFloorsThatDropOnceOrNever) {
  // With b at 0 there is no way back up. The interval reads 0 after the drop because no further
  // change is pending.
  fallFloor& once = floor(2, 2, 10, 0);
  once.object().send(message::playerOn);
  run(1.2f);
  EXPECT_TRUE(once.fall);
  run(5.f);
  EXPECT_TRUE(once.fall);  // no rise time: it stays down
  EXPECT_EQ(once.interval, 0.f);
  // With a at 0 a step does not even start the floor, whatever its rise time is.
  fallFloor& never = floor(4, 4, 0, 30);
  never.object().send(message::playerOn);
  EXPECT_FALSE(never.active);
  run(2.f);
  EXPECT_FALSE(never.fall);
}

TEST_F(floors, anUpDownFloorCyclesFromItsStartState) {
  // Starting down, it first waits b (2 s) and then a (1 s) by turns: up at 2 s, down again at 3 s,
  // next rise due at 5 s.
  fallFloor& f = floor(3, 3, 10, 20, true);
  f.object().send(message::startUpDown, 1);
  EXPECT_TRUE(pit(3, 3));
  EXPECT_NEAR(height(f), fallFloor::dropDepth, 0.01f);
  run(1.9f);
  EXPECT_TRUE(f.fall);
  run(0.2f);
  EXPECT_FALSE(f.fall);  // up after option 1 tenths
  run(1.1f);
  EXPECT_TRUE(f.fall);  // down again after option 0 tenths
  // A rise refused by the player standing there counts the interval again, floor still down.
  field->player = {3, 3};
  // This run goes from 3.2 to 5.3 s, past the rise refused at 5 s. The cycle still moves on: a
  // drop comes due at 6 s and changes nothing, and the next rise succeeds at 8 s, before the last
  // check at 8.6 s.
  run(2.1f);
  EXPECT_TRUE(f.fall);
  EXPECT_TRUE(f.active);
  field->player = {0, 0};
  run(1.2f);
  EXPECT_TRUE(f.fall);  // the drop did nothing; it waits out its down time again
  run(2.1f);
  EXPECT_FALSE(f.fall);
}

TEST_F(floors, aFloorDoesNotRiseUnderWhatStandsOnIt) {
  struct blocker {
    const char* what;
    std::function<void(floorWorld&)> put;
  };
  // Each case occupies cell (3, 3) in a different way. The raft leaves no mark in the field's
  // tables; it is only a tagged object with a layer and a collider, so it has to be found by
  // those.
  std::vector<blocker> cases{
      {"a resting ball", [](floorWorld& t) { t.field->m.ball[t.field->at(3, 3)] = true; }},
      {"a standing block", [](floorWorld& t) { t.place(3, 3); }},
      {"a monster", [](floorWorld& t) { t.field->m.monsterXY[t.field->at(3, 3)] = 2; }},
      {"the player",
       [](floorWorld& t) {
         t.field->player = {3, 3};
       }},
      {"the player stepping onto it",
       [](floorWorld& t) {
         t.field->stepping = {3, 3};
       }},
      {"a raft",
       [](floorWorld& t) {
         engine::Object& r = t.scene.create("raft");
         r.addTag(std::string(tag::raft));
         r.setLayer(layer::bossRaft);
         r.local().position = at(3, 3);
         auto& c = r.add<engine::Collider>();
         c.size = {1.4f, 0.3f, 1.4f}, c.center = {0, 0.1f, 0};
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps one blocker from causing the next refusal. Both times are 0,
    // so only the direct upFloor() call can move the floor.
    floorWorld t;
    fallFloor& f = t.floor(3, 3, 0, 0, true);
    c.put(t);
    EXPECT_FALSE(f.upFloor());
    EXPECT_TRUE(f.fall);
    EXPECT_TRUE(t.pit(3, 3));
  }
}

TEST_F(floors, aBlockThatFellIntoTheHoleRisesWithTheFloor) {
  fallFloor& f = floor(3, 3, 0, 0, true);
  box& b = place(3, 3);
  // Unlike the standing block in the test above, this one is told that its ground has gone. It
  // must be falling before upFloor(), or it would count as a blocker and the rise would be
  // refused.
  b.deckGo();
  run(0.5f);
  ASSERT_TRUE(b.nowFall);
  ASSERT_TRUE(f.upFloor());
  EXPECT_TRUE(f.boxExist);
  EXPECT_FALSE(b.nowFall);
  EXPECT_FALSE(walkable(3, 3));  // the block stands on the risen floor
  run(0.5f);
  EXPECT_NEAR(b.object().local().position.y, 0.f, 0.01f);
}

TEST_F(floors, theFloorTurnsGreyWhileItIsDown) {
  fallFloor& f = floor(3, 3, 0, 0);
  engine::Model* m = f.object().child("floor")->get<engine::Model>();
  // The colour is copied before the drop because m points at the live model, whose tint changes.
  glm::vec4 up = m->tint;
  f.downFloor();
  run(0.5f);
  EXPECT_NEAR(m->tint.r, up.r * 0.6f, 0.001f);
  // No time runs between this call and the check, so the colour has to come back at once, without
  // waiting for the floor to finish rising.
  f.upFloor();
  EXPECT_NEAR(m->tint.r, up.r, 0.001f);
}

TEST_F(floors, aVariantSixteenFloorIsNeverWalkedOnWhileUp) {
  // Being walkable and being a pit are separate marks. Here the usual walkable state is turned
  // round: closed while up, open while down, and closed again after each rise.
  fallFloor& f = floor(3, 3, 0, 0, false, 16);
  EXPECT_FALSE(walkable(3, 3));
  f.downFloor();
  EXPECT_TRUE(walkable(3, 3));
  EXPECT_TRUE(pit(3, 3));
  ASSERT_TRUE(f.upFloor());
  EXPECT_FALSE(walkable(3, 3));
}

TEST_F(floors, theIcyFloorMarksItsCellIcy) {
  floor(3, 3, 0, 0, false, 6);
  // The plain variant is the control: it shows that the ice comes from variant 6 and not from
  // placing a floor.
  floor(4, 3, 0, 0, false, 0);
  EXPECT_TRUE(field->m.ice[field->at(3, 3)]);
  EXPECT_FALSE(field->m.ice[field->at(4, 3)]);
}

// --- Jump panels -----------------------------------------------------------------------------

struct panelWorld : floorWorld {
  jumpPanel& panel(int x, int y, int tx, int ty, bool walk = true) {
    engine::Object* o = scene.instantiate("event/jump", at(x, y), glm::quat(1, 0, 0, 0));
    jumpPanel* p = o->get<jumpPanel>();
    // The landing cell goes first, then the panel's own cell as an index and again as coordinates.
    // A false walk stands for a wall still covering the panel.
    p->initialize(tx, ty, field->at(x, y), x, y, walk);
    return *p;
  }
  float plate(jumpPanel& p) { return p.object().child("jump")->local().position.y; }
};

class panels : public ::testing::Test, public panelWorld {};

TEST_F(panels, aRisingPanelThrowsThePlayerToTheLandingCell) {
  engine::Object& model = scene.create("model");
  // The throw is seen as the height of this object, so the field needs it before the panel rises.
  field->model = &model;
  field->player = {2, 2};
  jumpPanel& p = panel(2, 2, 6, 5);
  p.object().send(message::jumpUp);
  EXPECT_EQ(field->warps, std::vector<glm::ivec4>{glm::ivec4(2, 2, 6, 5)});
  EXPECT_EQ(field->sounds, std::vector<int>{jumpPanel::throwSE});
  // The player's arc and the plate are separate movements: the model is near 1.3 after 0.1 s and
  // back at 0 by 0.7 s, while the plate stays up at 0.9 and keeps the cell blocked.
  run(0.1f);
  EXPECT_NEAR(model.local().position.y, 1.3f, 0.05f);
  run(0.6f);
  EXPECT_NEAR(model.local().position.y, 0.f, 0.01f);
  EXPECT_NEAR(plate(p), 0.9f, 0.01f);
  EXPECT_FALSE(walkable(2, 2));
}

TEST_F(panels, aRaisedPanelBlocksItsCellUntilItLowers) {
  jumpPanel& p = panel(2, 2, 6, 5);
  p.object().send(message::jumpUp);
  EXPECT_FALSE(walkable(2, 2));
  EXPECT_TRUE(field->warps.empty());
  // A panel ignores messages while it moves and for a rest afterwards. The first jumpDown comes at
  // 0.2 s and is lost, the second at 0.7 s is obeyed, and the jumpUp 0.25 s after that is lost
  // again.
  run(0.2f);
  p.object().send(message::jumpDown);  // still rising: ignored
  EXPECT_TRUE(p.nowon);
  run(0.5f);  // risen and rested
  p.object().send(message::jumpDown);
  run(0.25f);
  EXPECT_FALSE(p.nowon);
  EXPECT_TRUE(walkable(2, 2));
  EXPECT_NEAR(plate(p), 0.f, 0.01f);
  p.object().send(message::jumpUp);  // resting after lowering
  EXPECT_FALSE(p.nowon);
}

TEST_F(panels, aPanelThatDoesNotRise) {
  struct stay {
    const char* why;
    std::function<void(panelWorld&, jumpPanel&)> put;
  };
  // A monster is marked with the number 0 here, so 0 in monsterXY means an occupied cell and must
  // not be read as empty.
  std::vector<stay> cases{
      {"a ball on it",
       [](panelWorld& t, jumpPanel&) {
         engine::Object* o =
             t.scene.instantiate("event/ball0", glm::vec3(2 * cellSize, 0.9f, -2 * cellSize), glm::quat(1, 0, 0, 0));
         o->get<ball>()->initialize(2, 2, 0, 0);
         // The field's active list keeps a pointer to this event after the lambda has returned, so
         // a plain local would dangle.
         static eventAction ev;
         ev = eventAction::make(action::ball, {0}, {});
         ev.eventObj.value = o;
         t.field->active.push_back(&ev);
       }},
      {"a block on it", [](panelWorld& t, jumpPanel&) { t.place(2, 2); }},
      {"a monster on it", [](panelWorld& t, jumpPanel&) { t.field->m.monsterXY[t.field->at(2, 2)] = 0; }},
      {"the player warping", [](panelWorld& t, jumpPanel&) { t.field->warping = true; }},
      {"a wall over it", [](panelWorld&, jumpPanel& p) { p.mapchipWalk = false; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.why);
    panelWorld t;
    t.field->player = {2, 2};
    jumpPanel& p = t.panel(2, 2, 6, 5);
    // The obstacle is put in place after the panel is built, because one case changes the panel
    // itself. The player already stands on it, so a wrong rise would also show up as a warp.
    c.put(t, p);
    p.object().send(message::jumpUp);
    EXPECT_FALSE(p.nowon);
    EXPECT_TRUE(t.field->warps.empty());
  }
}

TEST_F(panels, aPanelUnderABrokenWallWorksOnceTheWallIsGone) {
  jumpPanel& p = panel(2, 2, 6, 5, false);
  p.object().send(message::jumpUp);
  EXPECT_FALSE(p.nowon);
  // The wall is broken through the wallPanel base, which shows that the panel can be uncovered by
  // code that knows nothing of jump panels.
  wallPanel& asWall = p;
  asWall.brokeWall();
  p.object().send(message::jumpUp);
  EXPECT_TRUE(p.nowon);
}

}  // namespace
}  // namespace zmk
