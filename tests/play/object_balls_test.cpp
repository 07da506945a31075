// Rolling balls on a small field built from the game's own templates: walls, pits, panels,
// switches, lava, bonfires and what they roll into.
#include <gtest/gtest.h>

#include "app/common/sound_numbers.h"
#include "play/objects/balls/ball.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/rafts/raft.h"
#include "object_field.h"

namespace zmk {
namespace {

using fixtures::listener;

struct ballWorld : fixtures::world {
  // Each record has its own allocation because field->active keeps raw pointers to them; growing
  // this vector must not move the records.
  std::vector<std::unique_ptr<eventAction>> records;
  ballWorld() { scene.setTemplates(testing::gameContent()); }
  static glm::vec3 at(int x, int y, float height = 0.f) { return {x * cellSize, height, -y * cellSize}; }

  // A ball as the builder places it, with its active-event record.
  ball& roll(int x, int y, int direction, int kind = 0) {
    // A direction code counts quarter turns about the vertical axis.
    glm::quat turn = glm::angleAxis(glm::radians(90.f * direction), glm::vec3(0, 1, 0));
    engine::Object* o = scene.instantiate("event/ball" + std::to_string(kind), at(x, y, 0.9f), turn);
    ball* b = o->get<ball>();
    b->initialize(x, y, direction, kind);
    auto& ev = records.emplace_back(std::make_unique<eventAction>(eventAction::make(action::ball, {0}, {})));
    ev->eventObj.value = o;
    ev->active = true;
    // The ball's record joins the active events as well as the scene, so field code can find the
    // ball by way of eventObj.
    field->active.push_back(ev.get());
    return *b;
  }
  void pit(int x, int y, int water = 0) {
    field->m.pitfall[field->at(x, y)] = true;
    field->m.water[field->at(x, y)] = water;
  }
  void wall(int x, int y) { field->m.walkable[field->at(x, y)] = false; }
  eventAction& event(int x, int y, int act, std::vector<int> options = {}) {
    // The field stores the event by cell, but its own coordinates are filled in here by hand; the
    // rechecks compare against xy.
    field->put(x, y, act, options);
    eventAction& ev = field->events[field->at(x, y)];
    ev.xy = field->at(x, y);
    ev.x = x, ev.y = y;
    return ev;
  }
  listener& thing(std::string_view tagName, int x, int y) {
    engine::Object& o = scene.create(std::string(tagName));
    o.addTag(std::string(tagName));
    o.local().position = at(x, y);
    auto& c = o.add<engine::Collider>();
    c.size = {1.2f, 1.2f, 1.2f};
    c.center = {0, 0.6f, 0};
    return o.add<listener>();
  }
  // Rolls the ball until it rests or leaves play, at most `seconds`.
  void rest(ball& b, float seconds = 4.f) {
    // A placed ball stays still until its first check, which looks at the cell ahead and starts
    // the roll.
    b.checkNext();
    // Any one of the three flags keeps the loop going: a step under way, an active ball, or a
    // check put off by a pause. The time limit ends the loop for a ball that does not settle.
    for (float t = 0; t < seconds && (b.nowMove || b.active || b.pauseCheck); t += engine::Time::frameSeconds)
      run(engine::Time::frameSeconds);
    run(0.05f);
  }
  bool ballAt(int x, int y) const { return field->m.ball[field->at(x, y)]; }
};

class balls : public ::testing::Test, public ballWorld {};

TEST_F(balls, aBallFacingAWallStaysAndDoesNotShake) {
  field->player = {3, 4};
  ball& b = roll(3, 3, dir::right);
  wall(4, 3);
  // Checking three times shows that a blocked ball does not shake again on each check. The player
  // stands next to it, so distance is not what keeps the camera still.
  for (int i = 0; i < 3; ++i) rest(b);
  EXPECT_EQ(glm::ivec2(b.x, b.y), glm::ivec2(3, 3));
  EXPECT_FALSE(walkable(3, 3));
  EXPECT_TRUE(ballAt(3, 3));
  EXPECT_EQ(field->shakes, 0);
}

TEST_F(balls, aBallRollsToTheEdgeAndShakesTheCameraNearThePlayer) {
  field->player = {6, 5};
  ball& b = roll(1, 3, dir::right);
  rest(b);
  // The field is 8 cells wide, so column 7 is the last one and the edge acts as a wall.
  EXPECT_EQ(glm::ivec2(b.x, b.y), glm::ivec2(7, 3));
  EXPECT_NEAR(b.object().local().position.x, 7 * cellSize, 0.01f);
  EXPECT_EQ(field->shakes, 1);
  // The ball takes its blocked cell and its ball mark along: the start and the cells between are
  // free again, and only the resting cell keeps both.
  EXPECT_TRUE(walkable(1, 3));
  EXPECT_FALSE(walkable(7, 3));
  EXPECT_FALSE(ballAt(1, 3));
  EXPECT_FALSE(ballAt(4, 3));
  EXPECT_TRUE(ballAt(7, 3));
}

TEST_F(balls, aBallDropsIntoTheFirstOpenPitAndFillsIt) {
  pit(5, 3);
  ball& b = roll(1, 3, dir::right);
  rest(b);
  // Extra time for the drop, which goes on after the ball has reached the pit's cell.
  run(0.4f);
  EXPECT_EQ(glm::ivec2(b.x, b.y), glm::ivec2(5, 3));
  EXPECT_TRUE(b.destroyed);
  EXPECT_NEAR(b.object().local().position.y, ball::sunkHeight, 0.01f);
  int c = field->at(5, 3);
  // The sunk ball turns the pit into floor for the player and monsters alike, yet its ball mark
  // stays.
  EXPECT_FALSE(field->m.pitfall[c]);
  EXPECT_TRUE(field->m.walkable[c]);
  EXPECT_TRUE(field->m.monserWalkable[c]);
  EXPECT_TRUE(ballAt(5, 3));
  EXPECT_EQ(field->balls, std::vector<int>{c});
  // A second ball rolls over the filled pit, and the grid marks the sunk ball again after it.
  ball& second = roll(1, 3, dir::right);
  rest(second);
  EXPECT_EQ(second.x, 7);
  EXPECT_FALSE(second.destroyed);
  EXPECT_TRUE(ballAt(5, 3));
  EXPECT_FALSE(ballAt(6, 3));
}

TEST_F(balls, aBallEntersADroppedFloorAndSinksAtItsNextCheck) {
  pit(4, 3);
  event(4, 3, action::stepFloor);
  ball& b = roll(1, 3, dir::right);
  rest(b);
  EXPECT_EQ(b.x, 4);
  EXPECT_TRUE(b.destroyed);
  // The cell is reported twice here, against once for a plain pit.
  EXPECT_EQ(field->balls, (std::vector<int>{field->at(4, 3), field->at(4, 3)}));
  EXPECT_TRUE(ballAt(4, 3));
}

TEST_F(balls, panelsTurnAndHoldTheBall) {
  struct panelCase {
    const char* what;
    int action;
    int rotation;
    glm::ivec2 end;
  };
  // The first ball turns down at column 3 and runs to the bottom row. The second turns back and
  // passes its starting column on the way to column 0.
  for (panelCase c : {panelCase{"a direction panel", action::skipPanel, dir::down, {3, 7}},
                      panelCase{"a reverse panel", action::confusePanel, 0, {0, 3}}}) {
    SCOPED_TRACE(c.what);
    ballWorld t;
    t.event(3, 3, c.action);
    t.field->m.rotateEv[t.field->at(3, 3)] = c.rotation;
    ball& b = t.roll(1, 3, dir::right);
    t.rest(b);
    EXPECT_EQ(glm::ivec2(b.x, b.y), c.end);
  }
}

TEST_F(balls, aStopPanelHoldsTheBallTwentyToThirtyTwoFrames) {
  std::set<int> seen;
  // Each seed gets a new world, so a wait depends on the seed alone and a failure can be repeated.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    ballWorld t;
    t.scene.random().seed(seed);
    t.event(3, 3, action::stopPanel);
    ball& b = t.roll(1, 3, dir::right);
    b.checkNext();
    int frames = 0, held = 0;
    // Stops once the ball has left the panel for column 4; the cap of 300 frames keeps a ball that
    // is stuck from hanging the test.
    while (frames++ < 300 && b.x < 4) {
      t.run(engine::Time::frameSeconds);
      if (b.x == 3 && !b.active) ++held;
    }
    EXPECT_EQ(b.x, 4);
    seen.insert(held);
    // The upper bound allows one frame more than the 32 of the title.
    EXPECT_TRUE(held >= 20 && held <= 33) << held;
  }
  EXPECT_GE(seen.size(), 2u);  // the wait is drawn
}

TEST_F(balls, aBallStoppingOnASwitchPressesItAgain) {
  for (int toggle : {1, 0}) {
    SCOPED_TRACE(toggle ? "toggle switch" : "one-way switch");
    ballWorld t;
    eventAction& sw = t.event(7, 3, action::stepSwitch, {5, 0, 0, toggle, 1, 0});
    ball& b = t.roll(5, 3, dir::right);
    t.rest(b);
    EXPECT_EQ(b.x, 7);
    // The ball presses the switch twice, as the two sounds below confirm. A toggle goes 0, 1, 0,
    // while a one-way switch stays at 1 after the first press.
    EXPECT_EQ(t.field->flags[5], toggle ? 0 : 1);
    EXPECT_EQ(sw.active, !toggle);
    EXPECT_EQ(std::count(t.field->sounds.begin(), t.field->sounds.end(), se::floorSwitch), 2);
  }
}

TEST_F(balls, aBallLeavingASwitchOrDoorHasItCheckedAgain) {
  // The ball starts on top of the switch, so its first step is the one that has to ask for the
  // recheck.
  eventAction& sw = event(2, 3, action::stepSwitch, {5, 0, 0, 0, 1, 0});
  ball& b = roll(2, 3, dir::right);
  rest(b);
  EXPECT_EQ(field->ballRechecked, std::vector<int>{sw.xy});
  EXPECT_GE(field->ballPolls, 1);
}

TEST_F(balls, anIceBallMeltsInLavaAndTheRaftItSankRisesAgain) {
  // The third argument fills the pit, and the raft is put over the same cell, so the ball sinks
  // both itself and the raft.
  pit(4, 3, 3);
  engine::Object* ro = scene.instantiate("event/raft0", at(4, 3), glm::quat(1, 0, 0, 0));
  raft* r = ro->get<raft>();
  r->initialize(4, 3, 0, 0, 0, false, 0);
  ball& b = roll(1, 3, dir::right, 1);
  rest(b);
  EXPECT_TRUE(b.destroyed);
  EXPECT_TRUE(r->nowSink);
  EXPECT_EQ(b.sinkedRaft.get(), ro);
  EXPECT_EQ(field->sounds, std::vector<int>{se::fire});
  // Long enough for the sunk ball to melt away. The filling then has to be undone: the pit opens,
  // monsters lose the cell, the ball mark goes and the pit is checked for whatever now stands
  // there.
  run(3.2f);
  int c = field->at(4, 3);
  EXPECT_TRUE(field->m.pitfall[c]);
  EXPECT_FALSE(field->m.monserWalkable[c]);
  EXPECT_FALSE(ballAt(4, 3));
  EXPECT_EQ(field->pitChecks, std::vector<int>{c});
  // No cell was recorded when the ball sank, only the -1 when it melted.
  EXPECT_EQ(field->balls, std::vector<int>{-1});
  EXPECT_EQ(b.object().child("ballobj"), nullptr);
  // The raft is released by the melting, so it needs time of its own to rise.
  run(1.f);
  EXPECT_GT(ro->local().position.y, -0.5f);  // the raft came up again
}

TEST_F(balls, aRaftRisingUnderAnotherBallStaysDownForIt) {
  engine::Object& raftObj = scene.create("raft");
  ball& sunk = roll(2, 3, dir::right);
  sunk.destroyed = true;  // the one that sank the raft, melted
  // A destroyed ball does not hold the raft down, even though its cell matches. Otherwise the
  // melted ball would keep down the raft it is meant to release.
  EXPECT_FALSE(ball::holdRaft(*field, 2, 3, raftObj));
  ball& other = roll(4, 3, dir::right);
  EXPECT_FALSE(ball::holdRaft(*field, 3, 3, raftObj));
  EXPECT_TRUE(ball::holdRaft(*field, 4, 3, raftObj));
  // The ball that holds the raft takes over the link to it, as the ball that sinks a raft does.
  EXPECT_EQ(other.sinkedRaft.get(), &raftObj);
}

TEST_F(balls, aLitBonfireMeltsAnIceBallAndAnyBallPutsItOut) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind ? "ice ball" : "boulder");
    ballWorld t;
    eventAction& fire = t.event(3, 3, action::bonfire);
    fire.active = true;
    ball& b = t.roll(1, 3, dir::right, kind);
    t.rest(b);
    EXPECT_FALSE(fire.active);
    if (kind == 1) {
      EXPECT_TRUE(b.destroyed);
      // A melted ball has x = -1, meaning it is on no cell. It melted in front of the fire, so (2,
      // 3) is the cell it must give back.
      EXPECT_EQ(b.x, -1);
      EXPECT_TRUE(t.walkable(2, 3));
      EXPECT_FALSE(t.ballAt(2, 3));
      EXPECT_EQ(t.field->sounds, std::vector<int>{se::fire});
    } else {
      EXPECT_EQ(b.x, 7);
    }
  }
}

TEST_F(balls, fireMeltsAnIceBallAndReleasesTheSwitchUnderIt) {
  eventAction& sw = event(3, 3, action::stepSwitch, {5, 0, 0, 0, 1, 0});
  ball& b = roll(3, 3, dir::right, 1);
  b.object().send(message::burn);  // a fire arrow or the fireball
  EXPECT_TRUE(b.destroyed);
  EXPECT_EQ(b.x, -1);
  EXPECT_TRUE(walkable(3, 3));
  EXPECT_FALSE(ballAt(3, 3));
  EXPECT_EQ(field->switchesRechecked, std::vector<int>{sw.xy});
  // The ball is moved far off the field with its collider off but is not deleted, so references to
  // it still work and nothing can touch it.
  EXPECT_EQ(b.object().local().position, glm::vec3(-50.f, 0.f, 50.f));
  EXPECT_FALSE(b.object().get<engine::Collider>()->enabled());
  b.checkNext();  // nothing more moves it
  EXPECT_EQ(b.object().local().position, glm::vec3(-50.f, 0.f, 50.f));
}

TEST_F(balls, aRollingBallHurtsWhatItMeetsAndARestingOneDoesNot) {
  listener& monster = thing(tag::monster, 4, 3);
  thing(tag::player, 5, 3);
  engine::Object& barrel = *scene.instantiate("event/barrel0", at(6, 3), glm::quat(1, 0, 0, 0));
  // A handle reads null once its object is gone, so the test can ask about the cask after the ball
  // has smashed it.
  engine::Handle<brokable> cask(barrel.get<brokable>());
  cask->initialize(field->at(6, 3), 0, 0);
  event(6, 3, action::barrel);
  // The barrel's cell is blocked like a wall. The ball still reaches column 7, so breaking the
  // barrel must come before the walkable test stops it.
  wall(6, 3);
  ball& b = roll(1, 3, dir::right);
  rest(b);
  // The two colliders overlap for several frames, but exactly one hit of 100 may arrive.
  EXPECT_EQ(monster.heard, (std::vector<std::pair<std::string, int>>{{"attackedFromPlayer", 100}}));
  EXPECT_EQ(field->hurt, std::vector<std::string>{"ball 100"});
  EXPECT_EQ(cask.get(), nullptr);
  EXPECT_EQ(b.x, 7);
  // A resting ball next to the player, or under it at spawn, does nothing.
  ballWorld t;
  t.thing(tag::player, 3, 3);
  // The ball appears on the player's own cell and the wall keeps it there, so the two overlap
  // without any rolling.
  ball& still = t.roll(3, 3, dir::right);
  t.wall(4, 3);
  t.rest(still);
  t.run(0.2f);
  EXPECT_TRUE(t.field->hurt.empty());
}

TEST_F(balls, blocksAhead) {
  // A block riding a raft stops the ball; an ice block is smashed and the ball rolls on.
  for (bool riding : {true, false}) {
    SCOPED_TRACE(riding ? "a block on a raft" : "an ice block");
    ballWorld t;
    engine::Object* o = t.scene.instantiate(riding ? "event/box0" : "event/box1", at(4, 3), glm::quat(1, 0, 0, 0));
    box* blk = o->get<box>();
    t.field->list.emplace_back(blk);
    blk->initialize(4, 3, riding ? boxKind::plain : boxKind::ice, 0, 0, 0);
    // The ice block is deleted during the roll, so it is followed by handle; blk must not be used
    // after that.
    engine::Handle<box> h(blk);
    // Only the flag is set and there is no raft, as the ball's decision rests on the flag.
    if (riding) blk->onRaft = true;
    ball& b = t.roll(1, 3, dir::right);
    t.rest(b);
    EXPECT_EQ(b.x, riding ? 3 : 7);
    EXPECT_EQ(h.get() == nullptr, !riding);
  }
}

TEST_F(balls, aBallWaitsWhileThePlayIsPaused) {
  ball& b = roll(1, 3, dir::right);
  b.checkNext();
  field->isPaused = true;
  run(1.f);
  // The step begun before the pause brings the ball to column 2. The check that would follow is
  // held back and remembered in pauseCheck.
  EXPECT_EQ(b.x, 2);
  EXPECT_TRUE(b.pauseCheck);
  field->isPaused = false;
  rest(b);
  EXPECT_EQ(b.x, 7);
}

}  // namespace
}  // namespace zmk
