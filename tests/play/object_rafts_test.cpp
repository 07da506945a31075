// Rafts carrying riders over water, meeting doors and the map's edge.
#include <gtest/gtest.h>

#include "app/common/sound_numbers.h"
#include "play/objects/rafts/raft.h"
#include "game_content.h"
#include "object_field.h"

namespace zmk {
namespace {

// A river along row 1 of an 8 × 3 field; land above and below.
struct river : fixtures::world {
  river() {
    for (int x = 0; x < 8; ++x) {
      field->m.pitfall[field->at(x, 1)] = true;
      field->m.walkable[field->at(x, 1)] = false;
    }
  }
  raft& launch(int x, int dir, int speed = 20) {
    engine::Object& o = scene.create("raft");
    o.addTag("raft");
    raft& r = o.add<raft>();
    r.initialize(x, 1, speed, 0, dir, false, 0);
    return r;
  }
  void door(int x, bool closed) { field->put(x, 1, action::doorClosed, {0, 0, 0, closed ? 0 : 5}); }
  // A block aboard the raft, set on its cell.
  box& load(raft& r, int x) {
    engine::Object& o = scene.create("block");
    box& b = o.add<box>();
    field->list.emplace_back(&b);
    b.initialize(x, 1, boxKind::plain, 0, 0, 0);
    b.initOnRaft(r.object());
    return b;
  }
  // Runs until the raft's centre passes world x, or the time is up; whether it got there.
  bool reaches(raft& r, float worldX, float seconds) {
    for (float t = 0; t < seconds; t += engine::Time::frameSeconds) {
      run(engine::Time::frameSeconds);
      if (r.posX >= worldX) return true;
    }
    return false;
  }
};

class rafts : public ::testing::Test, public river {};

TEST_F(rafts, aRiderKnockedOffAtTheEdgeLeavesTheRaftOnTheMap) {
  raft& r = launch(6, 3);
  field->riding = &r.object();
  run(0.3f);
  r.nextFall = true;  // the player's own door test found a raised bridge behind
  float furthest = 0;
  for (int i = 0; i < 360; ++i) {
    run(engine::Time::frameSeconds);
    furthest = std::max(furthest, r.posX);
    ASSERT_LT(r.lastX, 8);
  }
  ASSERT_FALSE(field->playerCalls.empty());
  EXPECT_EQ(field->playerCalls.front(), "hitBarrierOnraft");
  EXPECT_LE(furthest, 7 * 1.6f + 0.05f);  // it turns at the last cell's centre
}

TEST_F(rafts, aRaftAtAClosedDoor) {
  struct doorCase {
    const char* rider;
    bool passes;  // goes on through the door's cell rather than turning back
  };
  for (doorCase c : {doorCase{"none", true}, doorCase{"block", true}, doorCase{"shooter", false}}) {
    SCOPED_TRACE(c.rider);
    river t;
    t.door(4, true);
    raft& r = t.launch(1, 3);
    box* carried = nullptr;
    if (std::string(c.rider) == "block") {
      engine::Object& o = t.scene.create("block");
      carried = &o.add<box>();
      t.field->list.emplace_back(carried);
      carried->initialize(1, 1, boxKind::plain, 0, 0, 0);
      carried->initOnRaft(r.object());
    } else if (std::string(c.rider) == "shooter") {
      r.setShooter();
    }
    bool reached = false;
    for (int i = 0; i < 300 && !reached; ++i) {
      t.run(engine::Time::frameSeconds);
      reached = r.posX >= 4 * 1.6f;
    }
    EXPECT_EQ(reached, c.passes);
    if (carried) {
      t.run(1.f);
      EXPECT_FALSE(r.rideBoxOn());
      EXPECT_FALSE(carried->onRaft);
      EXPECT_TRUE(carried->nowFall);  // it sank into the water by the door
      EXPECT_EQ(carried->x, 3);
    }
  }
}

TEST_F(rafts, aRaftTurnsBackAtLandAndStaysOnTheWater) {
  field->m.pitfall[field->at(5, 1)] = false;
  raft& r = launch(2, 3);
  float furthest = 0;
  for (int i = 0; i < 600; ++i) {
    run(engine::Time::frameSeconds);
    furthest = std::max(furthest, r.posX);
  }
  EXPECT_LE(furthest, 4 * 1.6f + 0.05f);
  EXPECT_GE(r.posX, -0.05f);
}

TEST_F(rafts, aRisingRaftLiftsOnlyABlockThatIsStillThere) {
  raft& r = launch(3, 3, 0);
  engine::Object& o = scene.create("block");
  o.local().position = {3 * 1.6f, -1.4f, -1.6f};
  box& b = o.add<box>();
  field->list.emplace_back(&b);
  b.initialize(3, 1, boxKind::plain, 0, 0, 0);
  ASSERT_TRUE(r.sink());
  run(0.6f);
  r.reup();
  b.broke(-1);  // the block goes while the raft rises
  engine::Object& other = scene.create("other");
  box& o2 = other.add<box>();
  field->list.emplace_back(&o2);
  o2.initialize(6, 2, boxKind::plain, 0, 0, 0);
  run(1.2f);
  EXPECT_TRUE(r.active);
  EXPECT_FALSE(r.rideBoxOn());
  EXPECT_FALSE(o2.onRaft);
}

TEST_F(rafts, aRaftMovesATenthOfItsSpeedNumberEachSecond) {
  raft& r = launch(1, 3, 10);
  run(1.f);
  EXPECT_NEAR(r.posX, 1.6f + 1.f, 0.05f);
  EXPECT_NEAR(r.posY, -1.6f, 1e-4f);
}

TEST_F(rafts, anArrowPanelTurnsTheRaftOnlyWhereItsArrowLeadsIntoWater) {
  struct panelCase {
    int arrow;       // the panel's rotation code
    bool turnsDown;  // the raft leaves along the column below the panel
  };
  for (panelCase c : {panelCase{dir::down, true}, panelCase{dir::up, false}, panelCase{dir::right, false}}) {
    SCOPED_TRACE(c.arrow);
    river t;
    for (int y = 2; y < 6; ++y) {
      t.field->m.pitfall[t.field->at(5, y)] = true;
      t.field->m.walkable[t.field->at(5, y)] = false;
    }
    t.field->put(5, 1, action::turningRaft);
    t.field->m.rotateEv[t.field->at(5, 1)] = static_cast<uint8_t>(c.arrow);
    raft& r = t.launch(2, dir::right);
    t.run(3.5f);
    if (c.turnsDown) {
      EXPECT_EQ(r.dir, dir::down);
      EXPECT_NEAR(r.posX, 5 * 1.6f, 0.05f);  // it turned at the panel's centre
      EXPECT_LT(r.posY, -2 * 1.6f);
    } else {
      EXPECT_NEAR(r.posY, -1.6f, 1e-4f);
      EXPECT_GT(r.posX, 5 * 1.6f + 0.1f);  // over the panel like plain water
    }
  }
}

TEST_F(rafts, aRaisedDrawbridgeKnocksTheBlockOff) {
  struct bridgeCase {
    int side;      // the bridge's option 6
    int fallsOnX;  // the cell where the block drops into the water
  };
  // Raised towards the raft, the bridge drops the block before its cell; raised the other
  // way, the raft passes into the bridge's cell and loses the block at the next boundary.
  for (bridgeCase c : {bridgeCase{dir::right, 3}, bridgeCase{dir::left, 4}}) {
    SCOPED_TRACE(c.side);
    river t;
    t.field->put(4, 1, action::drawbridge, {0, 0, 0, 0, 0, 0, c.side});
    raft& r = t.launch(1, dir::right);
    box& b = t.load(r, 1);
    t.run(3.f);
    EXPECT_FALSE(r.rideBoxOn());
    EXPECT_FALSE(b.onRaft);
    EXPECT_TRUE(b.nowFall);
    EXPECT_EQ(b.x, c.fallsOnX);
  }
}

TEST_F(rafts, boardingTakesThePickUpAndARiderDecides) {
  scene.setTemplates(testing::gameContent());
  raft& withKey = launch(1, dir::right, 0);
  withKey.offMon(heldItem::key);  // a monster died aboard holding a key
  ASSERT_EQ(withKey.objectid, 40);
  ASSERT_TRUE(withKey.onObject);
  EXPECT_TRUE(withKey.rideon(90));
  EXPECT_EQ(withKey.objectid, 0);
  EXPECT_FALSE(withKey.onObject);
  EXPECT_EQ(field->scored, 50);
  EXPECT_EQ(field->sounds, std::vector<int>{se::collect});

  raft& carriesMonster = launch(3, dir::right, 0);
  carriesMonster.setRideMon(0);
  EXPECT_FALSE(carriesMonster.rideon(90));
  EXPECT_EQ(field->playerCalls, std::vector<std::string>{"Attack"});

  raft& carriesIron = launch(5, dir::right, 0);
  engine::Object& o = scene.create("iron");
  box& iron = o.add<box>();
  field->list.emplace_back(&iron);
  iron.initialize(5, 1, boxKind::iron, 0, 0, 0);
  iron.initOnRaft(carriesIron.object());
  EXPECT_FALSE(carriesIron.rideon(90));
}

}  // namespace
}  // namespace zmk
